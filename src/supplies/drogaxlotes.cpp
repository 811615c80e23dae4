/*
 * Builds the controls first and then opens the form as a whole-lot window, with numeric lot codes
 * listed with the sign blank.
 */
#include "drogaxlotes.h"

#include "ui_drogaxlotes.h"

DrogaxLotes::DrogaxLotes(QWidget* parent) : DrugWindow(parent), ui(std::make_unique<Ui::DrogaxLotes>())
{
    ui->setupUi(this);
    open(QStringLiteral("DrogaxLotes"), true);
}

DrogaxLotes::~DrogaxLotes() = default;
