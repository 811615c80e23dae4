#pragma once
#include <memory>

#include <QDialog>

namespace Ui {
class Ayuda;
}

// The program's own short help, shown on F1 from any window.
class Ayuda : public QDialog {
    Q_OBJECT
public:
    explicit Ayuda(QWidget* parent = nullptr);
    ~Ayuda() override;

    // The help text (HTML).
    static QString text();

private:
    std::unique_ptr<Ui::Ayuda> ui;
};
