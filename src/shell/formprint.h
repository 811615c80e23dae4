#pragma once
#include <QString>

class QWidget;

// The company block that heads every printed report.
QString EncabezadoReporte();

// Shows a report text in the report preview, modally; the user prints from there.
void showReport(const QString& text, QWidget* parent = nullptr);
