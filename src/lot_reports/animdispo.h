#pragma once
#include <QString>
#include <memory>

#include "form.h"

namespace Ui {
class AnimDispo;
}

// The active lots, one line each (code, head count, start date, days on the
// farm), with their total of animals, and the printed list.
class AnimDispo : public Form {
    Q_OBJECT
public:
    explicit AnimDispo(QWidget* parent = nullptr);
    ~AnimDispo() override;

    // Blanks that fill a column text to 12 characters.
    static QString space(const QString& x);

protected:
    void onActivate() override;

private:
    void imprimir();

    std::unique_ptr<Ui::AnimDispo> ui;
};
