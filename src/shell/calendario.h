#pragma once
#include "form.h"

class QCalendarWidget;

// A month calendar set to today each time the window becomes active; the
// user closes it with its close box.
class Calendario : public Form {
    Q_OBJECT
public:
    explicit Calendario(QWidget* parent = nullptr);

protected:
    void onActivate() override;

private:
    QCalendarWidget* calendar_;
};
