/*
 * Builds the progress dialog on the first message and reuses it for later ones.
 */
#include "worknote.h"

#include "messages.h"

#include <QCoreApplication>
#include <QProgressDialog>

WorkNote::WorkNote() = default;
// Defined here, where QProgressDialog is a complete type that unique_ptr can delete.
WorkNote::~WorkNote() = default;

void WorkNote::say(const QString& text)
{
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>();
        dialog_->setWindowTitle(msg::kTitle);
        dialog_->setCancelButton(nullptr);
        dialog_->setRange(0, 0);  // how long it takes is not known
        dialog_->setMinimumDuration(0);
        dialog_->setWindowModality(Qt::ApplicationModal);
    }
    dialog_->setLabelText(text);
    dialog_->show();
    QCoreApplication::processEvents();
}
