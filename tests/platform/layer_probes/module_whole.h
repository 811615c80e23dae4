// Refused: a whole Qt module the layer may not use.
#include <QtWidgets>
