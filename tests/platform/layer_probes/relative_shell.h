// Refused: a header of a window folder reached relatively.
#  include "../../shell/formprint.h"
