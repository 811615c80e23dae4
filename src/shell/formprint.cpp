#include "formprint.h"

// Placeholder until the report preview is built.
QString EncabezadoReporte() { return QString(); }
void showReport(const QString&, QWidget*) {}
