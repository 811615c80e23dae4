#pragma once
#include <QWidget>
#include <optional>

#include "messages.h"
#include "venta.h"

// Shows a refusal of an invoice window in a message box and puts the focus
// on its control; answers whether there was one.
inline bool rechaza(QWidget* window, const std::optional<venta::Rechazo>& r)
{
    if (!r)
        return false;
    msg::info(r->mensaje, QString(), window);
    if (QWidget* w = window->findChild<QWidget*>(r->control))
        w->setFocus();
    return true;
}
