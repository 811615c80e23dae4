// The menu bar and toolbar of the main window: every entry's name, caption,
// place and shortcut, the toolbar's buttons, and which of them can be used.
#include "Ayuda.h"
#include "Marvento.h"
#include "menutable.h"
#include "escogefecha.h"
#include "fixture.h"
#include "form.h"
#include "menu_expected.h"
#include "shell_windows.h"
#include "windows.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QMenuBar>
#include <QToolBar>
#include <QTest>

namespace {

// An action met while walking the menus, with the titles above it joined by " > ". The path is
// empty for a title of the menu bar itself. The action still belongs to the window, so a Seen must
// not outlive the Marvento it was read from.
struct Seen {
    QString path;
    QAction* action;
};

// Works on a copy because remove() changes the string in place. Every "&" goes, so "&Editar"
// becomes "Editar", the form used in paths.
QString title(const QString& caption) { return QString(caption).remove(u'&').trimmed(); }

// Goes depth first and adds an entry before the entries of its submenu. That is the row order of
// kMenuTree, so the two can be compared side by side.
void walk(QMenu* menu, const QString& path, QList<Seen>& out)
{
    for (QAction* a : menu->actions()) {
        out.append({path, a});
        if (a->menu())
            walk(a->menu(), path.isEmpty() ? title(a->text()) : path + QStringLiteral(" > ") + title(a->text()), out);
    }
}

// Titles of the bar get an empty path and their children start from the bare title, so no path
// begins with " > ".
QList<Seen> menuTreeOf(Marvento& w)
{
    QList<Seen> out;
    for (QAction* a : w.menuBar()->actions()) {
        out.append({QString(), a});
        if (a->menu())
            walk(a->menu(), title(a->text()), out);
    }
    return out;
}

// A Form with nothing added, enough to register a window name when only the state of its entry
// matters.
class Plain : public Form {
public:
    using Form::Form;
};

}  // namespace

class TestMenuTree : public QObject {
    Q_OBJECT
private slots:
    void entriesInTheirOrder();
    void entry_data();
    void entry();
    void toolbarButtons_data();
    void toolbarButtons();
    void toolbarPicturesAreDistinct();
    void entriesFollowTheirWindows();
    void calendarPictureForTheDatePicker();
    void helpNamesMenuEntries();
};

// Compares the names as whole lists, separators included, so a missing, extra or swapped entry
// fails here even where entry() would find each name in its place.
void TestMenuTree::entriesInTheirOrder()
{
    Marvento w;
    QStringList names;
    for (const Seen& s : menuTreeOf(w))
        names << s.action->objectName();
    QStringList expected;
    for (const MenuRow& r : kMenuTree)
        expected << QString::fromUtf8(r.name);
    QCOMPARE(names, expected);
}

void TestMenuTree::entry_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    for (const MenuRow& r : kMenuTree)
        QTest::newRow(r.name) << QString::fromUtf8(r.path) << QString::fromUtf8(r.caption)
                              << QString::fromUtf8(r.shortcut);
}

void TestMenuTree::entry()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    // The row's tag is the object name, so entry_data() needs no column for it.
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    Marvento w;
    const QList<Seen> tree = menuTreeOf(w);
    // A name that is nowhere in the tree would run none of the checks in the loop. The count makes
    // that fail, and a name used twice as well.
    int found = 0;
    for (const Seen& s : tree) {
        if (s.action->objectName() != name)
            continue;
        ++found;
        QCOMPARE(s.path, path);
        // A caption of "-" in the table marks a separator, whose text is not compared.
        if (caption == QLatin1String("-"))
            QVERIFY(s.action->isSeparator());
        else
            QCOMPARE(s.action->text(), caption);
        QCOMPARE(s.action->shortcut().toString(), shortcut);
        QVERIFY(s.action->isVisible());
    }
    QCOMPARE(found, 1);
}

void TestMenuTree::toolbarButtons_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tooltip");
    int pos = 0;
    for (const ToolRow& r : kToolbar) {
        // Positions count from 1, so the first row is tagged "1" and toolbarButtons() takes one
        // off to index the actions.
        ++pos;
        QTest::addRow("%d", pos) << pos << QString::fromUtf8(r.key) << QString::fromUtf8(r.tooltip);
    }
}

void TestMenuTree::toolbarButtons()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QString, tooltip);
    Marvento w;
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(bar);
    const QList<QAction*> items = bar->actions();
    // A failed QCOMPARE leaves the function, so at() below is reached only with 40 items and
    // positions 1 to 40 are in range.
    QCOMPARE(items.size(), 40);
    QAction* a = items.at(position - 1);
    if (key.isEmpty()) {
        QVERIFY(a->isSeparator());
        return;
    }
    QCOMPARE(a->objectName(), key);
    QCOMPARE(a->toolTip(), tooltip);
    QVERIFY(a->text().isEmpty());
    QVERIFY(!a->icon().isNull());
}

void TestMenuTree::toolbarPicturesAreDistinct()
{
    Marvento w;
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QList<QImage> seen;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        // Drawn at one size, so that the comparison is of pixels: the same picture under two file
        // names is still caught.
        const QImage img = a->icon().pixmap(32, 32).toImage();
        QVERIFY(!img.isNull());
        for (const QImage& other : seen)
            QVERIFY2(img != other, qPrintable(a->objectName()));
        seen << img;
    }
    // 29 pictures among the bar's 40 items leave 11 separators.
    QCOMPARE(seen.size(), 29);
}

// An entry or button is usable once its window is registered; until then it
// is shown disabled. "Salir" always works; "Para ayuda F1" never does.
void TestMenuTree::entriesFollowTheirWindows()
{
    FixtureFarm farm;
    Marvento w;
    // Searches all children of the window by object name, so it finds menu entries and toolbar
    // buttons alike.
    auto action = [&w](const char* name) { return w.findChild<QAction*>(QString::fromUtf8(name)); };

    // Nothing registered yet: every leaf entry but "Salir" is disabled.
    for (const MenuRow& r : kMenuTree) {
        QAction* a = action(r.name);
        QVERIFY2(a, r.name);
        // Submenus and separators open no window and stay enabled; Exit is the only other kind
        // that is.
        const bool usable = r.how == How::Submenu || r.how == How::Separator || r.how == How::Exit;
        QVERIFY2(a->isEnabled() == usable, r.name);
    }
    // *r.key is the first character of the key, zero for a separator's empty key, so separators
    // are passed over.
    for (const ToolRow& r : kToolbar)
        if (*r.key)
            QVERIFY2(!action(r.key)->isEnabled(), r.key);

    // Registrations go to the windows registry and not to w, so no test run before this one may
    // add these names, or the checks above fail.
    windows::add(QStringLiteral("EmpEdita"), [](QWidget* p) { return new Plain(p); });
    windows::add(QStringLiteral("ModificaLote"), [](QWidget* p) { return new Plain(p); });
    w.refreshEntries();
    QVERIFY(action("mepl")->isEnabled());
    QVERIFY(action("F")->isEnabled());
    // A lot-scoped entry also needs the lot chooser.
    QVERIFY(!action("mlote")->isEnabled());
    QVERIFY(!action("P")->isEnabled());
    windows::add(QStringLiteral("SelectLote"), [](QWidget* p) { return new Plain(p); });
    w.refreshEntries();
    QVERIFY(action("mlote")->isEnabled());
    QVERIFY(action("P")->isEnabled());

    registerShellWindows();
    w.refreshEntries();
    QVERIFY(action("Configuración")->isEnabled());
    QVERIFY(action("A")->isEnabled());
    QVERIFY(action("acs")->isEnabled());
    QVERIFY(!action("help")->isEnabled());
    QVERIFY(action("sei")->isEnabled());
}

// The date picker's button carries the program's calendar picture.
void TestMenuTree::calendarPictureForTheDatePicker()
{
    // A path starting with ":/" is a Qt resource, so this asks whether the picture is built into
    // the program.
    QVERIFY(QFile::exists(QStringLiteral(":/icons/calendario.png")));
    QLineEdit box;
    EscogeFecha picker(&box, EscogeFecha::Rule::A);
    QVERIFY(!picker.icon().isNull());
    QVERIFY(picker.text().isEmpty());
}

// The help's first steps send the user to the menu entries where the work
// is: every path it names ("Editar > Información de Alimentos") is an entry
// of the menu bar, and the entries of the first steps are named by their
// place.
void TestMenuTree::helpNamesMenuEntries()
{
    // Every entry's path, and the path of each window's entry.
    QStringList paths;
    QHash<QString, QString> pathOf;
    QStringList open;  // the titles above the entry being read, by level
    for (const menus::Entry& e : menus::menuTree()) {
        if (e.how == menus::How::Separator)
            continue;
        // Cuts the titles back to those above this entry. With "Editar", "X" and "Y" open, an
        // entry "Z" of level 1 leaves "Editar" and gives "Editar > Z". Levels must go down one
        // step at a time, as a jump would pad the path with empty titles.
        open.resize(e.level);
        open << title(e.caption);
        paths << open.join(QStringLiteral(" > "));
        if (!e.window.isEmpty())
            pathOf.insert(e.window, paths.last());
    }
    const QString help = Ayuda::text();
    // Matches bold text holding an escaped ">", which is how the help writes a path; other bold
    // words are ignored. Excluding "<" keeps a match inside one tag.
    static const QRegularExpression named(QStringLiteral("<b>([^<]*&gt;[^<]*)</b>"));
    QStringList inHelp;
    for (const QRegularExpressionMatch& m : named.globalMatch(help))
        inHelp << m.captured(1).replace(QStringLiteral("&gt;"), QStringLiteral(">")).simplified();
    // With no path found the loop below would pass without checking anything.
    QVERIFY(!inHelp.isEmpty());
    for (const QString& p : inHelp)
        QVERIFY2(paths.contains(p), qPrintable(p + QStringLiteral(" is no menu entry")));
    for (const char* window : {"g_configuracion", "Edición_Alimentos", "EditDrogas", "EmpEdita", "tabladeprecios",
                               "InicializaLote", "NombresCerdos", "repair"}) {
        // value() gives an empty string for a window without an entry, so the first check tells a
        // missing entry from one the help leaves out.
        const QString p = pathOf.value(QString::fromUtf8(window));
        QVERIFY2(!p.isEmpty(), window);
        QVERIFY2(inHelp.contains(p), qPrintable(p + QStringLiteral(" is not in the help")));
    }
}

QTEST_MAIN(TestMenuTree)
#include "tst_menu_tree.moc"
