#include "desktop.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTranslator>

namespace desktop {
namespace {

// Gives each calendar the Spanish names and each box the look of what it
// takes, when the widget is first polished and whenever a box's read-only
// state changes.
class Watcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::ReadOnlyChange) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (auto* calendar = qobject_cast<QCalendarWidget*>(w); calendar && type == QEvent::Polish)
                calendar->setLocale(calendarLocale());
            else
                fitLook(w);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isBox(const QWidget* w)
    {
        // A help text or any other browsed document is a page, not a box.
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
               (qobject_cast<const QTextEdit*>(w) && !qobject_cast<const QTextBrowser*>(w)) ||
               qobject_cast<const QAbstractSpinBox*>(w);
    }

    // A read-only box takes the window's colour for its background; an
    // editable one the box colour its class has. The text colour stays.
    static void fitLook(QWidget* w)
    {
        if (!isBox(w))
            return;
        const bool readOnly = isReadOnlyBox(w);
        // A box never made read-only keeps its palette untouched.
        if (!readOnly && !w->property(kMarked).toBool())
            return;
        const QPalette own = QApplication::palette(w);
        QPalette p = w->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setBrush(group, QPalette::Base,
                       own.brush(group, readOnly ? QPalette::Window : QPalette::Base));
        w->setPalette(p);
        w->setProperty(kMarked, readOnly);
    }

    static constexpr const char* kMarked = "readOnlyLook";
};

bool g_installed = false;
bool g_spanish = false;

}  // namespace

bool install()
{
    if (g_installed)
        return g_spanish;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    g_installed = true;
    auto* qt = new QTranslator(app);
    g_spanish = qt->load(kQtTranslation, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (g_spanish)
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    if (qobject_cast<QApplication*>(app))
        app->installEventFilter(new Watcher(app));
    return g_spanish;
}

QLocale calendarLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::Spanish ? system : QLocale(QLocale::Spanish, QLocale::Spain);
}

bool isReadOnlyBox(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return e->isReadOnly();
    return false;
}

}  // namespace desktop
