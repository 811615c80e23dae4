#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class formPrinting;
}
namespace printing {
struct Target;
}
namespace textprint {
class Sheet;
}

// The progress of a printed document: the printer it is printing on, and
// "Cancelar", which abandons the document and closes the window.
class formPrinting : public Form {
    Q_OBJECT
public:
    explicit formPrinting(QWidget* parent = nullptr);
    ~formPrinting() override;

    // The document being laid out on the sheet, going where the target says;
    // both must outlive the window's watch.
    void watch(textprint::Sheet& sheet, printing::Target& target);

public slots:
    // Abandons the watched document (a PDF file half-written is removed) and
    // closes the window.
    void cancel();

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::formPrinting> ui;
    textprint::Sheet* sheet_ = nullptr;
    printing::Target* target_ = nullptr;
};
