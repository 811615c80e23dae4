// Refused: a widgets header named by its module folder, quoted.
#include "QtWidgets/QWidget"
