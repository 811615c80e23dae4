// Refused: a header that only the widgets have, by its bare name.
#include "messages.h"
