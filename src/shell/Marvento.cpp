/*
 * Runs the main window: builds the menus and toolbar from the tables in menus, opens what the user
 * picks, and starts and ends the program. The constructor only builds; load() then finds the data
 * directory, puts it in Label2, where Camino() and showReadOnly() read it, and leaves the window
 * hidden until the splash is dismissed. Each action is stored beside its table row, so that
 * refreshEntries() can enable or disable it. The Exit entry and a confirmed close both go through
 * endProgram().
 */
#include "Marvento.h"

#include "form1.h"
#include "ui_Marvento.h"

#include "Ayuda.h"
#include "failure.h"
#include "form.h"
#include "frmSplash.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "pictures.h"
#include "settings.h"
#include "sounds.h"
#include "startup.h"
#include "windows.h"
#include "writerefusal.h"
#include "widths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

Marvento::Marvento(QWidget* parent) : QMainWindow(parent), ui(new Ui::Marvento)
{
    ui->setupUi(this);
    setWindowIcon(pictures::programIcon());
    ui->mdiArea->setBackground(palette().brush(QPalette::Dark));
    for (const char* panel : {"CAPS", "NUM", "INS", "SCRL"}) {
        auto* l = new QLabel(QString::fromLatin1(panel), ui->StatusBar2);
        l->setObjectName(QStringLiteral("Panel") + QString::fromLatin1(panel));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // Five characters leave one to spare beside CAPS or SCRL, and the width follows the
        // label's font.
        widths::atLeast(l, 5);
        l->setAlignment(Qt::AlignCenter);
        ui->StatusBar2->addPermanentWidget(l);
    }
    buildMenus();
    buildToolbar();
    refreshEntries();
    ui->mdiArea->viewport()->installEventFilter(this);
    ui->Picture1->installEventFilter(this);
    qApp->installEventFilter(this);
    ender_ = [] { QCoreApplication::exit(0); };
}

void Marvento::buildMenus()
{
    QList<QMenu*> open;  // the menu of each level above the current row
    for (const menus::Entry& e : menus::menuTree()) {
        // Cuts the list back to the menus above this row, so that open.last() is its parent: a row
        // at level 2 keeps two menus and lands in the second. Rows must therefore come in tree
        // order, and a row at level 0 must be a submenu, since no menu is open above it.
        open.resize(e.level);
        QAction* a = nullptr;
        if (e.how == menus::How::Submenu) {
            QMenu* m = e.level == 0 ? menuBar()->addMenu(e.caption) : open.last()->addMenu(e.caption);
            // What is available can change while the program runs, so it is asked again just
            // before a menu appears.
            connect(m, &QMenu::aboutToShow, this, &Marvento::refreshEntries);
            open.append(m);
            a = m->menuAction();
        } else if (e.how == menus::How::Separator) {
            a = open.last()->addSeparator();
        } else {
            a = open.last()->addAction(e.caption);
            if (!e.shortcut.isEmpty())
                a->setShortcut(QKeySequence(e.shortcut));
            connect(a, &QAction::triggered, this, [this, e] { choose(e); });
        }
        a->setObjectName(e.name);
        entries_.append({a, e});
    }
}

void Marvento::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, bar);
    for (const menus::Button& b : menus::toolbar()) {
        // An empty key marks a separator; it gets no action, and buttonClick() passes over it.
        if (b.key.isEmpty()) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(QIcon(pictures::toolbar(b.image, 48)), QString());
        a->setObjectName(b.key);
        a->setToolTip(b.tooltip);
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { buttonClick(key); });
        buttons_.append({a, b});
    }
}

void Marvento::refreshEntries()
{
    for (const auto& [a, e] : entries_)
        a->setEnabled(menus::available(e.how, e.window));
    for (const auto& [a, b] : buttons_)
        a->setEnabled(menus::available(b.how, b.window));
}

void Marvento::choose(const menus::Entry& e)
{
    if (e.how == menus::How::Exit) {
        endProgram();
        return;
    }
    menus::open(e.how, e.window, this);
}

void Marvento::buttonClick(const QString& key)
{
    menus::WaitPointer h(this);
    for (const menus::Button& b : menus::toolbar()) {
        if (!b.key.isEmpty() && b.key == key) {
            menus::open(b.how, b.window, this);
            break;
        }
    }
}

void Marvento::load()
{
    Hourglass h;
    QString stored;
    if (Form* cfg = windows::kept(QStringLiteral("g_configuracion"), this)) {
        if (auto* box = cfg->findChild<QLineEdit*>(QStringLiteral("Text1")))
            stored = box->text();
    } else {
        // Read only when the configuration window can't be made. A failed read is reported and
        // leaves the stored path empty, and the start goes on.
        try {
            stored = settings::current().Camino;
        } catch (const Failure& f) {
            msg::error(f.text());
        }
    }
    ui->Label2->setText(startup::dataDirectory(stored));
    setCamino(ui->Label2->text());
    showReadOnly();
    hide();
    splash_ = new frmSplash(this);
    connect(splash_, &frmSplash::dismissed, this, [this] {
        refreshEntries();
        showMaximized();
    });
    splash_->show();
    Variables().Text2 = QStringLiteral("Abort");
}

QString Marvento::Transferir(QVariant&) const { return QStringLiteral("1"); }

QString Marvento::Camino(QVariant&) const { return ui->Label2->text(); }

// The note is stored first, while cancelling can still leave the windows loaded. The Exit entry
// comes here without the question that closeEvent() asks, so a note that could not be stored is
// the one thing that makes it ask.
void Marvento::endProgram()
{
    // The notes book keeps its pending note until it is stored: store it now.
    if (!storeNotesBook() &&
        msg::box(QStringLiteral("No se pudo guardar la nota pendiente. ¿Salir de todas formas?"),
                 msg::Buttons::OkCancel, msg::Icon::Warning, QString(), this) != msg::Answer::Ok)
        return;
    // Unloading the windows that stay loaded writes what they still hold.
    windows::unloadAll();
    if (ender_)
        ender_();
}

void Marvento::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: OK ends the whole program.
    event->ignore();
    if (msg::box(QStringLiteral("Seguro de salir de Tirsal 2.0? "), msg::Buttons::OkCancel, msg::Icon::Question,
                 QString(), this) == msg::Answer::Ok)
        endProgram();
}

void Marvento::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    refreshEntries();
    showReadOnly();
}

void Marvento::showReadOnly()
{
    // A farm the start opened for reading only says so in the title for as
    // long as the program runs, not only in the start's box.
    if (baseTitle_.isEmpty())
        baseTitle_ = windowTitle();
    const bool readOnly = !db::writeRefusal(ui->Label2->text()).isEmpty();
    // Built from baseTitle_, not from the current title, so that repeated calls don't add the
    // suffix twice.
    setWindowTitle(readOnly ? baseTitle_ + QStringLiteral(" — solo consulta") : baseTitle_);
}

bool Marvento::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == ui->mdiArea->viewport() || watched == ui->Picture1)) {
        sounds::playClick();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The filter is installed on the application, so F1 works in other windows too. F1 with
        // Shift, Ctrl or Alt is passed on.
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier && !inHelp_) {
            showHelp();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Marvento::showHelp()
{
    // Set before exec(), whose own event loop still sends keys through eventFilter(); without it,
    // F1 inside the help would open a second one.
    inHelp_ = true;
    // With the active window as parent, help asked for over a modal dialog opens in front of that
    // dialog.
    Ayuda help(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    help.exec();
    inHelp_ = false;
}

Marvento::~Marvento() = default;
