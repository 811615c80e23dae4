// Refused: a header of the widgets reached relatively.
#include "../widgets/form.h"
