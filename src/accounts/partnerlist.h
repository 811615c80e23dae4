#pragma once
#include <QString>

#include "form.h"

namespace partners {
struct Book;
}

// The printed list of a partner file. The window only stands, unseen, behind
// the report preview: it builds the list when it is loaded, shows the
// preview once it is shown, and hides when the preview closes. A file of no
// row gives its message and ends at once, leaving the preview alone.
class PartnerList : public Form {
    Q_OBJECT
public:
    PartnerList(const partners::Book& book, const QString& name, const QString& caption, QWidget* parent = nullptr);

    const QString& text() const { return text_; }

protected:
    void onActivate() override;

private:
    QString text_;
    bool previewed_ = false;
};

// "cont_listadoclientes".
class cont_listadoclientes : public PartnerList {
    Q_OBJECT
public:
    explicit cont_listadoclientes(QWidget* parent = nullptr);
};

// "cont_listadoproveedores".
class cont_listadoproveedores : public PartnerList {
    Q_OBJECT
public:
    explicit cont_listadoproveedores(QWidget* parent = nullptr);
};
