// Refused: a Gui header named by its module folder.
#include <QtGui/QPainter>
