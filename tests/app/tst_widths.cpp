// Boxes that show what they hold: windows opened by their names on a small
// farm, at the normal font and with the application font at 125%, each box
// of a known kind given its longest realistic value, which it must show whole.
// Every window: its width kept while lines are added, inside a 1366x768
// screen with its title bar, its lists of names as wide as their longest
// entries, its figures' boxes no wider than their kinds, and a change of
// font that leaves it as it opens at that font. A lot's file shows its name;
// a window takes its room from the screen it is on and stays on it; the
// lot's weight grid holds its figures.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "all_windows.h"
#include "boundgrid.h"
#include "controls.h"
#include "drawntext.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "handover.h"
#include "messages.h"
#include "recordbar.h"
#include "wholetext.h"
#include "widths.h"
#include "windows.h"

namespace {

enum class Kind { Date, Money, Amount, Kilos, Name, Company, Path, Count };

// The longest value of each kind that a farm is likely to show.
QString longest(Kind kind)
{
    switch (kind) {
    case Kind::Date:
        return QStringLiteral("13/03/2025");
    case Kind::Money:
        return QStringLiteral("$1,250,000.00");
    case Kind::Amount:  // money as typed
        return QStringLiteral("1250000.75");
    case Kind::Kilos:
        return QStringLiteral("1,105.125");
    case Kind::Name:
        return QStringLiteral("Granja El Porvenir");
    case Kind::Company:
        return QStringLiteral("Carnes Andinas del Valle S.A.");
    case Kind::Path:
        return QStringLiteral("/home/granja/Ovindo_Tirsal20/Data/");
    case Kind::Count:  // a count, a percentage, days
        return QStringLiteral("12,500");
    }
    return {};
}

struct Box {
    QString name;
    Kind kind;
};

struct Window {
    const char* name;
    QList<Box> boxes;
};

// Boxes of one kind whose names differ by a number: "Text1(%)" for Text1(1)..
QList<Box> range(const QString& pattern, int from, int to, Kind kind)
{
    QList<Box> out;
    for (int i = from; i <= to; ++i)
        out.append({QString(pattern).replace(QLatin1Char('%'), QString::number(i)), kind});
    return out;
}

QList<Window> windowsToMeasure()
{
    // The new lot's boxes by what they take: figures and names.
    QList<Box> newLot{{"Text3(85)", Kind::Count}, {"Text3(86)", Kind::Kilos}, {"Text3(87)", Kind::Money},
                      {"Text3(88)", Kind::Name},  {"Text3(89)", Kind::Money}, {"Text3(90)", Kind::Money},
                      {"Text3(91)", Kind::Name},  {"Text3(92)", Kind::Count}, {"Text3(93)", Kind::Count},
                      {"Text3(94)", Kind::Count}};
    newLot << Box{"Text7(95)", Kind::Name} << Box{"Text4(98)", Kind::Name} << Box{"Text5(100)", Kind::Name}
           << Box{"Text2", Kind::Date};

    QList<Box> status{{"Label64", Kind::Date}, {"Label37", Kind::Money}, {"Label36", Kind::Money},
                      {"Label53", Kind::Money}, {"Label55", Kind::Money}, {"Label69", Kind::Kilos}};
    status << range("Label%", 14, 14, Kind::Money) << range("Label%", 11, 11, Kind::Kilos);

    QList<Box> feeding = range("Text1(%)", 1, 7, Kind::Kilos) + range("Text1(%)", 8, 14, Kind::Money);
    feeding << Box{"Text2", Kind::Date} << Box{"Text3", Kind::Date};

    return {
        {"InicializaLote", newLot},
        {"ModificaLote", {{"Text3", Kind::Money}, {"Text5", Kind::Name}, {"Text12", Kind::Name}}},
        {"NombresCerdos",
         {{"Text5", Kind::Kilos}, {"Text6", Kind::Money}, {"Text7", Kind::Money}, {"Text2", Kind::Kilos},
          {"Text3", Kind::Money}}},
        {"c_ingresacompra",
         {{"Label14", Kind::Money}, {"Label15", Kind::Money}, {"Label11", Kind::Money}, {"Label6", Kind::Money},
          {"Text1", Kind::Date}, {"Combo1", Kind::Company}}},
        {"LoteStatus", status},
        {"BatAlim2", feeding},
        {"c_alimentacionLechones", feeding},
        {"c_registraralimentcerda", feeding},
        {"g_configuracion", {{"Text1", Kind::Path}}},
        {"ResumenAnimal",
         {{"Label6", Kind::Date}, {"Label74", Kind::Date}, {"Label14", Kind::Kilos}, {"Label16", Kind::Money},
          {"Label70", Kind::Money}}},
        {"cont_factura",
         {{"Text1", Kind::Date}, {"Label19", Kind::Kilos}, {"Label20", Kind::Money}, {"Combo1", Kind::Company}}},
        {"c_introparto", {{"Text1", Kind::Date}}},
        {"b_consignacion", {{"Text1", Kind::Date}, {"Text3", Kind::Amount}, {"Label1", Kind::Money}}},
        {"cont_ingresapago",
         {{"Text3", Kind::Date}, {"Text4", Kind::Amount}, {"Label7", Kind::Date}, {"Label9", Kind::Money},
          {"Label10", Kind::Money}, {"Combo1", Kind::Company}}},
    };
}

QString measure(QWidget& window, const Box& box)
{
    const QString& name = box.name;
    const QString value = longest(box.kind);
    QWidget* w = window.findChild<QWidget*>(name);
    if (!w)
        return name + ": no such box";
    bool whole = false;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        whole = wholetext::shows(e, value);
    else if (auto* l = qobject_cast<QLabel*>(w))
        whole = wholetext::shows(l, value);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        whole = wholetext::shows(c, value);
    else
        return name + ": not a box";
    return whole ? QString() : QStringLiteral("%1 cuts \"%2\" at %3 px").arg(name, value).arg(w->width());
}

// The windows that add lines as the user works, and how a user adds long
// figures to each, then empties it.
struct Adding {
    const char* window;
    std::function<void(Form&)> add;
    const char* emptyAll;  // the button that empties the lines
};

void choose(QWidget& w, const char* list, const QString& entry)
{
    auto* c = child<QComboBox>(w, QString::fromLatin1(list));
    c->setCurrentIndex(c->findText(entry));
    emit c->activated(c->currentIndex());
}

QList<Adding> windowsThatAddLines()
{
    return {
        {"cont_comprarcerdos",
         [](Form& w) {
             choose(w, "Combo1", "Agro Sur");
             controls::type(w, "Text7", "4471");
             for (const auto& [number, kilos, price] :
                  {std::tuple{"7", "47", "570000"}, {"8", "1105.125", "99999999.99"}}) {
                 controls::type(w, "Text8", number);
                 controls::type(w, "Text4", kilos);
                 controls::type(w, "Text5", price);
                 controls::click(w, "Command4");
             }
             controls::type(w, "Text6", "40");
             controls::type(w, "Text9", "100");
             controls::type(w, "Text4", "1105.125");
             controls::type(w, "Text5", "1250000");
             controls::click(w, "Command3");
         },
         "Command8"},
        {"cont_factura",
         [](Form& w) {
             controls::pick(w, 0, "Combo1");
             choose(w, "Combo2", "5");
             // The costs shown, and the lot's animals listed and hidden again.
             child<QCheckBox>(w, "Check3")->click();
             child<QCheckBox>(w, "Check1")->click();
             child<QCheckBox>(w, "Check1")->click();
             controls::type(w, "Text2", "1250000.75");
             controls::click(w, "Command2");
             controls::click(w, "Command8");
         },
         "Command5"},
        {"c_ingresacompra",
         [](Form& w) {
             choose(w, "Combo1", "Agro Sur");
             controls::pick(w, 0, "Combo2");
             controls::type(w, "Text7", "4471");
             for (int i = 0; i < 12; ++i) {
                 choose(w, "Combo3", "Maiz");
                 controls::type(w, "Text4", "100000");
                 controls::type(w, "Text5", "1250000.75");
                 controls::click(w, "Command4");
             }
         },
         "Command8"},
    };
}

// The names a farm's lists hold at their longest: a drug, a feed, a supplier.
const QString kDrug = QStringLiteral("Ivermectina 1% inyectable");
const QString kFeed = QStringLiteral("Concentrado Levante Premium");
const QString kSupplier = QStringLiteral("Carnes Andinas del Valle S.A.");

// The small farm with lists of long names.
void farmOfLongNames(FixtureFarm& farm)
{
    everywindow::smallFarm(farm);
    farm.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia, Unidad) VALUES (9, ?, 2, 5, 'ml')",
              {kDrug});
    farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Precio, Unidad) VALUES (9, ?, 2.5, '40')",
              {kFeed});
    farm.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES (?, 0, 0)", {kSupplier});
    farm.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES (?)", {kSupplier});
}

// A window's size as it stands on the screen, with its title bar.
QString outside(const QWidget& w)
{
    return QStringLiteral("%1x%2").arg(w.frameGeometry().width()).arg(w.height() + widths::kTitleBar);
}

// The folders a farm's lots lie in when its folder is deep: a lot's path
// longer than any box gives it.
const QString kDeepLots = QStringLiteral("Explotaciones/Granja El Porvenir del Valle/Lotes");

// Lot 12, active, and the farm's inactive lot 6 kept in the deep folder.
void lotsInDeepFolders(FixtureFarm& farm)
{
    farm.addLot(12, QDate(2024, 2, 1), 250);
    for (int code : {12, 6}) {
        const QString deep = farm.root() + u'/' + kDeepLots + QStringLiteral("/%1.mdb").arg(code);
        QVERIFY(QDir().mkpath(QFileInfo(deep).path()));
        QVERIFY(QFile::rename(farm.lotPath(code), deep));
        farm.exec("actual.mdb", "UPDATE Lotesb SET archivo = ? WHERE trim(Codigo) = ?", {deep, QString::number(code)});
    }
}

// Lot 21 kept in a folder so deep that its path is longer than any box
// could show (212 characters at least), whatever the farm's own folder.
QString lotInAVeryDeepFolder(FixtureFarm& farm)
{
    farm.addLot(21, QDate(2024, 2, 1), 3);
    QString folder = farm.root() + u'/' + kDeepLots;
    while (folder.size() + 8 < 212)
        folder += QStringLiteral("/Respaldo de lotes");
    const QString deep = folder + QStringLiteral("/21.mdb");
    if (!QDir().mkpath(folder) || !QFile::rename(farm.lotPath(21), deep))
        return {};
    farm.exec("actual.mdb", "UPDATE Lotesb SET archivo = ? WHERE trim(Codigo) = '21'", {deep});
    return deep;
}

// The tests' screens: the 1366x768 one, then the smaller ones.
QScreen* testScreen(int index)
{
    return QGuiApplication::screens().value(index);
}

// A window inside its screen's available area, its title bar included;
// empty when it is.
QString pastTheScreen(const QWidget& w)
{
    const QRect available = w.screen()->availableGeometry();
    const QRect outer = w.frameGeometry().adjusted(0, w.frameGeometry().top() == w.geometry().top() ? -widths::kTitleBar : 0, 0, 0);
    if (available.contains(outer))
        return {};
    return QStringLiteral("%1,%2 %3x%4 on %5x%6")
        .arg(outer.x())
        .arg(outer.y())
        .arg(outer.width())
        .arg(outer.height())
        .arg(available.width())
        .arg(available.height());
}

void screensAndFonts()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("percent");
    for (int percent : {100, 125}) {
        QTest::addRow("1366x768 at %d%%", percent) << 0 << percent;
        QTest::addRow("1024x600 at %d%%", percent) << 1 << percent;
        QTest::addRow("800x600 at %d%%", percent) << 2 << percent;
    }
}

void bothFonts()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("normal font") << 100;
    QTest::newRow("font at 125%") << 125;
}

}  // namespace

class TstWidths : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFarm> farm_;
    QString deepLot_;  // lot 21's file, its path of 212 characters or more

    // The window by its name, shown and loaded, on a lot of the farm.
    std::unique_ptr<Form> open(const QString& name, const QString& lotFile = {}, const QString& code = {})
    {
        Variables().Text1 = lotFile.isEmpty() ? farm_->lotPath(4) : lotFile;
        Variables().Text3 = code.isEmpty() ? QStringLiteral("4") : code;
        Variables().Text4 = QStringLiteral("2");
        std::unique_ptr<Form> w(windows::create(name));
        if (!w)
            return w;
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    // A window of the small farm, handed over the farm's lot 5 as the lot
    // chooser does; null when it ends while loading.
    std::unique_ptr<Form> openOnFarm(const QString& name)
    {
        Variables().Text1 = farm_->lotPath(5);
        Variables().Text3 = QStringLiteral(" 5");
        Variables().Text4 = QStringLiteral("3");
        Variables().Text5 = QStringLiteral("09/01/2024");
        return everywindow::open(name);
    }

private slots:
    void initTestCase()
    {
        registerAllWindows();
        farm_ = std::make_unique<FixtureFarm>();
        farmOfLongNames(*farm_);
        farm_->addLot(4, QDate(2024, 3, 1), 2);
        farm_->addAnimal(4, QStringLiteral("1"), QDate(2024, 3, 1), 105.125, 185000.75);
        farm_->addAnimal(4, QStringLiteral("2"), QDate(2024, 3, 1), 98.5, 1250000);
        // Lists of companies hold a long name.
        farm_->exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES (?, 0)", {longest(Kind::Company)});
        farm_->exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES (?)", {longest(Kind::Company)});
        lotsInDeepFolders(*farm_);
        deepLot_ = lotInAVeryDeepFolder(*farm_);
        QVERIFY(deepLot_.size() >= 212);
        // Two sows weighed in a lot of 4,000 head: a total estimated past a million.
        farm_->addLot(14, QDate(2024, 3, 1), 4000);
        farm_->addAnimal(14, QStringLiteral("1"), QDate(2024, 3, 1), 312.555, 100);
        farm_->addAnimal(14, QStringLiteral("2"), QDate(2024, 3, 1), 312.57, 100);
        // A lot of 240 animals, two in the middle with long numbers: one
        // with letters, one of six digits.
        farm_->addLot(15, QDate(2024, 3, 1), 240);
        for (int i = 1; i <= 240; ++i) {
            const QString number = i == 120 ? QStringLiteral("PIE-2025-026")
                                   : i == 121 ? QStringLiteral("100215")
                                              : QString::number(i);
            farm_->addAnimal(15, number, QDate(2024, 3, 1), 105.125, 100);
        }
    }
    void cleanupTestCase() { farm_.reset(); }

    void boxesHoldTheirLongestValues_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125})
            for (const Window& w : windowsToMeasure())
                QTest::addRow("%s at %d%%", w.name, percent) << QString::fromLatin1(w.name) << percent;
    }
    void boxesHoldTheirLongestValues()
    {
        QFETCH(QString, window);
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = open(window);
        QVERIFY2(w, qPrintable(window));
        QList<Box> boxes;
        for (const Window& entry : windowsToMeasure())
            if (window == QLatin1String(entry.name))
                boxes = entry.boxes;
        QStringList cut;
        for (const Box& box : boxes)
            if (const QString problem = measure(*w, box); !problem.isEmpty())
                cut << problem;
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The new lot's boxes are as wide as the lot editor's for the same field.
    // The same under a folder deep enough that the lot's path is longer
    // than any box.
    void newLotBoxesAsWideAsTheEditors_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("deep");
        QTest::newRow("normal font") << 100 << false;
        QTest::newRow("font at 125%") << 125 << false;
        QTest::newRow("normal font, a deep folder") << 100 << true;
        QTest::newRow("font at 125%, a deep folder") << 125 << true;
    }
    void newLotBoxesAsWideAsTheEditors()
    {
        QFETCH(int, percent);
        QFETCH(bool, deep);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> created = open(QStringLiteral("InicializaLote"));
        std::unique_ptr<Form> editor =
            deep ? open(QStringLiteral("ModificaLote"), deepLot_, QStringLiteral("21")) : open(QStringLiteral("ModificaLote"));
        QVERIFY(editor);
        QCOMPARE(child<QLabel>(*editor, "lblArchivo")->text(), deep ? deepLot_ : farm_->lotPath(4));
        const QList<QPair<const char*, const char*>> sameField{
            {"Text3(86)", "Text4"}, {"Text3(87)", "Text3"}, {"Text3(88)", "Text5"}, {"Text3(89)", "Text6"},
            {"Text3(90)", "Text7"}, {"Text3(91)", "Text8"}, {"Text3(92)", "Text9"}, {"Text3(93)", "Text10"},
            {"Text3(94)", "Text11"}, {"Text7(95)", "Text12"}, {"Text4(98)", "Text1"}, {"Text5(100)", "Text2"},
        };
        for (const auto& [mine, theirs] : sameField) {
            auto* a = created->findChild<QLineEdit*>(QString::fromLatin1(mine));
            auto* b = editor->findChild<QLineEdit*>(QString::fromLatin1(theirs));
            QVERIFY2(a && b, mine);
            QVERIFY2(a->width() >= b->width(),
                     qPrintable(QStringLiteral("%1 %2 px, the editor's %3 %4 px")
                                    .arg(QLatin1String(mine))
                                    .arg(a->width())
                                    .arg(QLatin1String(theirs))
                                    .arg(b->width())));
        }
    }

    // Every column of the animals' grid is as wide as its header and its values.
    void gridColumnsHoldHeaderAndValues_data() { newLotBoxesAsWideAsTheEditors_data(); }
    void gridColumnsHoldHeaderAndValues()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = open(QStringLiteral("NombresCerdos"));
        auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        QCoreApplication::processEvents();
        QHeaderView* header = grid->horizontalHeader();
        QCOMPARE(header->count(), 4);
        const QFontMetrics fm(grid->font());
        for (int c = 0; c < header->count(); ++c) {
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(caption));
            for (int r = 0; r < 2; ++r) {
                const QString value = grid->model()->index(r, c).data().toString();
                QVERIFY2(header->sectionSize(c) >= fm.horizontalAdvance(value), qPrintable(caption + ": " + value));
            }
        }
    }

    // The data folder box names the whole path in its tooltip and shows its start.
    void dataFolderShowsItsStart()
    {
        msg::Script script;
        std::unique_ptr<Form> w = open(QStringLiteral("g_configuracion"));
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(box);
        QCOMPARE(box->text(), Camino());
        QCOMPARE(box->toolTip(), Camino());
        QCOMPARE(box->cursorPosition(), 0);
    }

    // A window keeps the width it opened with while the user adds lines of
    // long figures, and after it empties them.
    void widthKeptWhileLinesAreAdded_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125})
            for (const Adding& a : windowsThatAddLines())
                QTest::addRow("%s at %d%%", a.window, percent) << QString::fromLatin1(a.window) << percent;
    }
    void widthKeptWhileLinesAreAdded()
    {
        QFETCH(QString, window);
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(window);
        QVERIFY2(w, qPrintable(window));
        const int opened = w->width();
        Adding adding;
        for (const Adding& a : windowsThatAddLines())
            if (window == QLatin1String(a.window))
                adding = a;
        adding.add(*w);
        QCoreApplication::processEvents();
        QVERIFY2(child<BoundGrid>(*w, "DBGrid1")->storedRows() > 0, qPrintable(script.texts().join(u'|')));
        QCOMPARE(w->width(), opened);
        controls::click(*w, QString::fromLatin1(adding.emptyAll));
        QCoreApplication::processEvents();
        QCOMPARE(child<BoundGrid>(*w, "DBGrid1")->storedRows(), 0);
        QCOMPARE(w->width(), opened);
    }

    // A box of a known width that a window hides when it opens keeps its
    // room: shown as the user works, it never widens its window, in every
    // window at both fonts.
    void hiddenBoxesKeepTheirRoom_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125})
            for (const QString& n : windows::names())
                QTest::addRow("%s at %d%%", qPrintable(n), percent) << n << percent;
    }
    void hiddenBoxesKeepTheirRoom()
    {
        QFETCH(QString, window);
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(window);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        const int opened = w->width();
        QStringList shown;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isHidden() && !c->isWindow() && c->parentWidget()->isVisible() &&
                (c->property("minChars").isValid() || c->property("maxChars").isValid())) {
                c->show();
                shown << c->objectName();
            }
        QCoreApplication::processEvents();
        QVERIFY2(w->width() == opened, qPrintable(QStringLiteral("%1 -> %2 px with %3 shown")
                                                      .arg(opened)
                                                      .arg(w->width())
                                                      .arg(shown.join(u','))));
    }

    // Every window opened at 125%: with its title bar it fits a 1366x768
    // screen, and no box of a figure's kind is wider than the kind. Opened
    // at the normal font and given 125% while open, it has the size it
    // opens with at 125%.
    void everyWindowAt125_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& n : windows::names())
            QTest::newRow(qPrintable(n)) << n;
    }
    void everyWindowAt125()
    {
        QFETCH(QString, window);
        msg::Script script;
        QSize fresh;
        {
            wholetext::FontScale scale(125);
            std::unique_ptr<Form> w = openOnFarm(window);
            if (!w)
                QSKIP("the window has nothing to show on this farm");
            QVERIFY2(w->frameGeometry().width() <= widths::kScreenWidth &&
                         w->height() + widths::kTitleBar <= widths::kScreenHeight,
                     qPrintable(outside(*w)));
            QStringList wide;
            for (QWidget* c : w->findChildren<QWidget*>()) {
                const QVariant kind = c->property("minChars");
                if (!c->isVisible() || !widths::isFigure(kind) || c->property("maxChars").isValid())
                    continue;
                if (c->width() > widths::forChars(c, widths::chars(kind)))
                    wide << QStringLiteral("%1 (%2) %3 px").arg(c->objectName(), kind.toString()).arg(c->width());
            }
            QVERIFY2(wide.isEmpty(), qPrintable(wide.join(u',')));
            fresh = w->size();
        }
        std::unique_ptr<Form> w = openOnFarm(window);
        QVERIFY(w);
        wholetext::FontScale scale(125);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), fresh);
    }

    // The lists of names hold their longest entry whole and no more: the
    // farrowing window's drugs, the feeding windows' feeds, the purchases'
    // suppliers; a box that takes a bank's or a supplier's name is as wide
    // as a list's most.
    void nameListsHoldTheirLongestEntry_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("longest");
        QTest::addColumn<int>("percent");
        const QStringList feeds{"DBCombo1", "DBCombo2", "DBCombo3", "DBCombo4", "DBCombo5", "DBCombo6", "DBCombo7"};
        for (int percent : {100, 125}) {
            const QByteArray at = " at " + QByteArray::number(percent) + "%";
            QTest::newRow("farrowing's drugs" + at) << "c_introparto" << QStringList{"Combo2", "Combo3"} << kDrug << percent;
            QTest::newRow("lot feeding's feeds" + at) << "BatAlim2" << feeds << kFeed << percent;
            QTest::newRow("piglets' feeding's feeds" + at) << "c_alimentacionLechones" << feeds << kFeed << percent;
            QTest::newRow("sow's feeding's feeds" + at) << "c_registraralimentcerda" << feeds << kFeed << percent;
            QTest::newRow("animal purchase's suppliers" + at)
                << "cont_comprarcerdos" << QStringList{"Combo1"} << kSupplier << percent;
            QTest::newRow("purchase's suppliers" + at) << "c_ingresacompra" << QStringList{"Combo1"} << kSupplier
                                                        << percent;
            QTest::newRow("payment's bank" + at) << "cont_ingresapago" << QStringList{"Text2"} << QString() << percent;
            QTest::newRow("feed editor's supplier" + at)
                << "Edición_Alimentos" << QStringList{"txtFields(2)"} << QString() << percent;
            QTest::newRow("drug editor's supplier" + at)
                << "EditDrogas" << QStringList{"txtFields(9)"} << QString() << percent;
            QTest::newRow("inventory's supplier" + at)
                << "InvFisico" << QStringList{"txtFields(6)"} << QString() << percent;
        }
    }
    void nameListsHoldTheirLongestEntry()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, lists);
        QFETCH(QString, longest);
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(window);
        QVERIFY2(w, qPrintable(window));
        for (const QString& name : lists) {
            auto* list = w->findChild<QWidget*>(name);
            QVERIFY2(list, qPrintable(name));
            const int most = widths::forChars(list, widths::kNamesMost);
            if (auto* box = qobject_cast<QLineEdit*>(list)) {
                QCOMPARE(box->width(), most);
                QVERIFY(wholetext::shows(box, kSupplier));
                continue;
            }
            auto* combo = qobject_cast<QComboBox*>(list);
            QVERIFY2(combo && combo->findText(longest) >= 0, qPrintable(name));
            QVERIFY2(wholetext::shows(combo, longest), qPrintable(QStringLiteral("%1 %2 px").arg(name).arg(combo->width())));
            QVERIFY2(combo->width() < most || longest.size() >= widths::kNamesMost,
                     qPrintable(QStringLiteral("%1 %2 px, at most %3").arg(name).arg(combo->width()).arg(most)));
            combo->setCurrentIndex(combo->findText(longest));
            QCOMPARE(widths::cutText(combo), QString());
        }
    }

    // A box that takes a figure is about as wide as the figure: the VAT
    // percentage, the days of gestation, the new lot's counts; in every
    // window, no box of a figure's kind wider than the kind.
    void figureBoxesAsWideAsTheirFigures_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125}) {
            const QByteArray at = " at " + QByteArray::number(percent) + "%";
            QTest::newRow("VAT" + at) << "g_configuracion" << "Text8" << "16" << percent;
            QTest::newRow("gestation days" + at) << "g_configuracion" << "Text10" << "114" << percent;
            QTest::newRow("animals of a new lot" + at) << "InicializaLote" << "Text3(85)" << "250" << percent;
            QTest::newRow("cubic metres of a new lot" + at) << "InicializaLote" << "Text3(92)" << "120.5" << percent;
            QTest::newRow("temperature of a new lot" + at) << "InicializaLote" << "Text3(93)" << "28.5" << percent;
            QTest::newRow("drinkers of a new lot" + at) << "InicializaLote" << "Text3(94)" << "12" << percent;
            QTest::newRow("drinkers of a lot" + at) << "ModificaLote" << "Text11" << "12" << percent;
        }
    }
    void figureBoxesAsWideAsTheirFigures()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, figure);
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(window);
        QVERIFY2(w, qPrintable(window));
        auto* e = w->findChild<QLineEdit*>(box);
        QVERIFY2(e, qPrintable(box));
        QVERIFY2(e->width() <= widths::forChars(e, 8), qPrintable(QString::number(e->width())));
        QVERIFY(wholetext::shows(e, figure));
    }
    // The lot's feeding days grid shows all its columns, the seventh meal
    // too, with no scroll bar across.
    void feedDaysGridWhole_data() { bothFonts(); }
    void feedDaysGridWhole()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(QStringLiteral("Feed2"));
        QVERIFY(w);
        const int opened = w->width();
        controls::pick(*w, 0);
        QCoreApplication::processEvents();
        auto* grid = child<BoundGrid>(*w, "DBGrid1");
        QVERIFY(grid->isBound());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(w->width(), opened);
        for (const char* heading : {"Comida7", "LabelValor7"})
            QVERIFY2(child<QLabel>(*w, heading)->isVisible(), heading);
    }

    // A window already open follows a change of the application font.
    void openWindowFollowsAFontChange()
    {
        msg::Script script;
        std::unique_ptr<Form> w = open(QStringLiteral("c_ingresacompra"));
        auto* total = w->findChild<QLabel*>(QStringLiteral("Label11"));
        QVERIFY(total);
        const int before = total->minimumWidth();
        wholetext::FontScale scale(125);
        QCoreApplication::processEvents();
        QVERIFY2(total->minimumWidth() > before, qPrintable(QString::number(total->minimumWidth())));
        QCOMPARE(measure(*w, {"Label11", Kind::Money}), QString());
    }

    // The lists of lots show each lot's file by its name, inside the list:
    // a path too long for its room is cut at its start.
    void lotFilesShowTheirName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125}) {
            QTest::addRow("active lots at %d%%", percent) << "LotesDispo" << 12 << percent;
            QTest::addRow("inactive lots at %d%%", percent) << "LotesInactivos" << 6 << percent;
        }
    }
    void lotFilesShowTheirName()
    {
        QFETCH(QString, window);
        QFETCH(int, code);
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(window);
        QVERIFY2(w, qPrintable(script.texts().join(u'|')));
        QCoreApplication::processEvents();
        QWidget* list = w->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        if (!list)
            list = w->findChild<QPlainTextEdit*>(QStringLiteral("a"));
        QVERIFY(list);
        QWidget* inside = static_cast<QAbstractScrollArea*>(list)->viewport();
        const QString name = kDeepLots.section(u'/', -1) + QStringLiteral("/%1.mdb").arg(code);
        QStringList drawn;
        bool shown = false;
        for (const drawntext::Text& t : drawntext::of(inside)) {
            drawn << QStringLiteral("\"%1\" %2..%3").arg(t.text).arg(t.place.left()).arg(t.place.right());
            if (t.text.trimmed().endsWith(name) && t.place.left() >= 0 && t.place.right() <= inside->width())
                shown = true;
        }
        QVERIFY2(shown, qPrintable(QStringLiteral("%1 in %2 px: %3").arg(name).arg(inside->width()).arg(drawn.join(u','))));
    }

    // The supply purchase's money boxes hold a money figure, and the window
    // keeps its width while the user chooses what is bought and the item.
    void purchaseHoldsMoneyWhileChoosing_data() { bothFonts(); }
    void purchaseHoldsMoneyWhileChoosing()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(QStringLiteral("c_ingresacompra"));
        QVERIFY(w);
        const int opened = w->width();
        choose(*w, "Combo1", "Agro Sur");
        // The lists refit once the events queued have run, the window's layout after them.
        const auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        choose(*w, "Combo2", "Alimentos");
        settle();
        QCOMPARE(w->width(), opened);
        choose(*w, "Combo3", kFeed);
        settle();
        QCOMPARE(w->width(), opened);
        QVERIFY(wholetext::shows(child<QLineEdit>(*w, "Text5"), QStringLiteral("1.250.000")));
        for (const char* total : {"Label14", "Label15", "Label11", "Label6"})
            QCOMPARE(measure(*w, {QString::fromLatin1(total), Kind::Money}), QString());
    }

    // A window takes its room from the screen it is on: one too wide for
    // the smaller screen scrolls its content there, and not on the larger.
    void roomFollowsTheScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("on the 1366 px screen") << 0 << false;
        QTest::newRow("on the 1024 px screen") << 1 << true;
    }
    void roomFollowsTheScreen()
    {
        QFETCH(int, screen);
        QFETCH(bool, scrolls);
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(screens.size() > screen, "the tests' screens are not configured");
        QScreen* on = screens[screen];
        QWidget window;
        window.setScreen(on);
        window.move(on->availableGeometry().topLeft() + QPoint(10, widths::kTitleBar));
        auto* layout = new QVBoxLayout(&window);
        auto* wide = new QLabel(QStringLiteral("Total"));
        wide->setProperty("minChars", 1100 / widths::forChars(wide, 1));  // about 1100 px
        layout->addWidget(wide);
        widths::watch(&window);
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(window.screen(), on);
        const QRect available = on->availableGeometry();
        const QSize room = widths::room(&window);
        QVERIFY2(room.width() <= available.width() && room.width() > available.width() - widths::kTitleBar &&
                     room.height() <= available.height() - widths::kTitleBar,
                 qPrintable(QStringLiteral("%1x%2").arg(room.width()).arg(room.height())));
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("widthsScroll")) != nullptr, scrolls);
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
    }

    // A window near the screen's right edge that grows with the font comes
    // back inside the screen.
    void grownWindowStaysOnTheScreen()
    {
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(QStringLiteral("c_ingresacompra"));
        QVERIFY(w);
        const QRect available = w->screen()->availableGeometry();
        w->move(available.right() - w->frameGeometry().width() - 4, available.top() + widths::kTitleBar);
        QCoreApplication::processEvents();
        const int before = w->width();
        wholetext::FontScale scale(125);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(w->width() > before, qPrintable(QString::number(w->width())));
        QVERIFY2(w->frameGeometry().right() <= available.right(),
                 qPrintable(QStringLiteral("%1 past the edge").arg(w->frameGeometry().right() - available.right())));
    }

    // The lot's weight grid shows every figure whole, a large estimated
    // total too, at both fonts.
    void weightGridHoldsItsFigures_data() { bothFonts(); }
    void weightGridHoldsItsFigures()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        Variables().Text1 = farm_->lotPath(14);
        Variables().Text3 = QStringLiteral("14");
        Variables().Text4 = QStringLiteral("4000");
        std::unique_ptr<Form> w(windows::create(QStringLiteral("ResumenPesoLote")));
        QVERIFY(w);
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        w->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto* grid = child<QTableView>(*w, "Grid1");
        QVERIFY(grid->model());
        QStringList figures;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (const QString f = grid->model()->index(r, c).data().toString(); !f.isEmpty())
                    figures << f;
        QVERIFY2(!figures.filter(QStringLiteral("E:1,250,250")).isEmpty(), qPrintable(figures.join(u',')));
        QStringList drawn;
        for (const drawntext::Text& t : drawntext::of(grid->viewport()))
            drawn << t.text;
        for (const QString& f : std::as_const(figures))
            QVERIFY2(drawn.contains(f), qPrintable(f + QStringLiteral(" drawn as: ") + drawn.join(u',')));
    }

    // A lot's file in the lot editor and in the lot activation shows its
    // end, the file's name, its start cut with "…", the whole path in its
    // tooltip: the box keeps the width of a path, and the window its
    // screen, on every screen and at both fonts.
    void pathLabelsShowTheirEnd_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("percent");
        for (int screen : {0, 1, 2})
            for (int percent : {100, 125})
                for (const auto& [window, label] : {std::pair{"ModificaLote", "lblArchivo"}, {"ActivaLote", "Label8"}})
                    QTest::addRow("%s on screen %d at %d%%", window, screen, percent)
                        << QString::fromLatin1(window) << QString::fromLatin1(label) << screen << percent;
    }
    void pathLabelsShowTheirEnd()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(int, screen);
        QFETCH(int, percent);
        QScreen* on = testScreen(screen);
        QVERIFY2(on, "the tests' screens are not configured");
        wholetext::FontScale scale(percent);
        msg::Script script;
        Variables().Text1 = deepLot_;
        Variables().Text3 = QStringLiteral("21");
        Variables().Text4 = QStringLiteral("3");
        Variables().Text5 = QStringLiteral("01/02/2024");
        std::unique_ptr<Form> w = everywindow::open(window, on);
        QVERIFY2(w, qPrintable(script.texts().join(u'|')));
        QCOMPARE(w->screen(), on);
        auto* shown = child<QLabel>(*w, label);
        const int opened = w->width();
        // The activation shows one lot at a time: the one in the deep folder.
        if (auto* bar = w->findChild<RecordBar*>(QStringLiteral("Data1"))) {
            emit bar->first();
            for (int i = 0; i < 50 && !shown->text().endsWith(QStringLiteral("/21.mdb")); ++i)
                emit bar->next();
            QCoreApplication::processEvents();
            QCOMPARE(w->width(), opened);
        }
        QVERIFY2(shown->text().endsWith(QStringLiteral("/21.mdb")), qPrintable(shown->text()));
        QCOMPARE(shown->width(), widths::forChars(shown, widths::kPath));
        QCOMPARE(widths::cutText(shown), shown->text());
        const QList<drawntext::Text> drawn = drawntext::of(shown);
        QStringList texts;
        for (const drawntext::Text& t : drawn)
            texts << QStringLiteral("\"%1\" %2..%3").arg(t.text).arg(t.place.left()).arg(t.place.right());
        QVERIFY2(drawn.size() == 1 && drawn[0].text.startsWith(QChar(0x2026)) &&
                     drawn[0].text.endsWith(QStringLiteral("/21.mdb")) && drawn[0].place.right() <= shown->width(),
                 qPrintable(texts.join(u',')));
        QCOMPARE(pastTheScreen(*w), QString());
    }

    // The row headings of the lot's weight grid hold the longest animal's
    // number whole, at both fonts and after a change of font.
    void weightGridHeadingsHoldTheNumbers_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("percent");
        QTest::newRow("normal font") << 100 << 100;
        QTest::newRow("font at 125%") << 125 << 125;
        QTest::newRow("font changed to 125% while open") << 100 << 125;
    }
    void weightGridHeadingsHoldTheNumbers()
    {
        QFETCH(int, opened);
        QFETCH(int, percent);
        msg::Script script;
        Variables().Text1 = farm_->lotPath(15);
        Variables().Text3 = QStringLiteral("15");
        Variables().Text4 = QStringLiteral("240");
        std::unique_ptr<Form> w;
        std::unique_ptr<wholetext::FontScale> scale = std::make_unique<wholetext::FontScale>(opened);
        w.reset(windows::create(QStringLiteral("ResumenPesoLote")));
        QVERIFY(w);
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        w->show();
        QCoreApplication::processEvents();
        if (percent != opened) {
            scale.reset();
            scale = std::make_unique<wholetext::FontScale>(percent);
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        auto* grid = child<QTableView>(*w, "Grid1");
        QVERIFY(grid->model());
        QHeaderView* rows = grid->verticalHeader();
        QCOMPARE(rows->font().pointSizeF(), QApplication::font().pointSizeF());
        QStringList headings;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            headings << grid->model()->headerData(r, Qt::Vertical).toString();
        QVERIFY2(!headings.filter(QStringLiteral("PIE-2025-026")).isEmpty(), qPrintable(headings.join(u',')));
        // Each long heading brought into sight and drawn whole.
        for (const QString& number : {QStringLiteral("PIE-2025-026"), QStringLiteral("100215")}) {
            const int r = int(headings.indexOf(headings.filter(number).value(0)));
            QVERIFY2(r >= 0, qPrintable(number));
            grid->scrollTo(grid->model()->index(r, 0));
            QCoreApplication::processEvents();
            // Drawn whole, and inside the headings' width: a text drawn
            // past it is clipped.
            QStringList drawn;
            bool whole = false;
            for (const drawntext::Text& t : drawntext::of(rows->viewport())) {
                drawn << QStringLiteral("\"%1\" %2..%3").arg(t.text).arg(t.place.left()).arg(t.place.right());
                if (t.text == headings[r] && t.place.left() >= 0 && t.place.right() <= rows->viewport()->width())
                    whole = true;
            }
            QVERIFY2(whole, qPrintable(QStringLiteral("%1 in %2 px: %3")
                                           .arg(headings[r])
                                           .arg(rows->viewport()->width())
                                           .arg(drawn.filter(number).join(u','))));
        }
    }

    // The supply purchase's chosen item shows whole: the list is as wide as
    // its longest entry, within the window's width.
    void chosenItemShownWhole_data() { bothFonts(); }
    void chosenItemShownWhole()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> w = openOnFarm(QStringLiteral("c_ingresacompra"));
        QVERIFY(w);
        const int opened = w->width();
        const auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        choose(*w, "Combo1", "Agro Sur");
        choose(*w, "Combo2", "Alimentos");
        settle();
        choose(*w, "Combo3", kFeed);
        settle();
        auto* items = child<QComboBox>(*w, "Combo3");
        QCOMPARE(items->currentText(), kFeed);
        QVERIFY2(wholetext::shows(items, kFeed), qPrintable(QStringLiteral("%1 px").arg(items->width())));
        QCOMPARE(widths::cutText(items), QString());
        QCOMPARE(w->width(), opened);
    }

    // The quantity to give in the drug windows holds a quantity on the
    // small screens, where the windows scroll, at both fonts; and the
    // windows stay inside the screen.
    void drugQuantityShownWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("percent");
        for (const char* window : {"DrogaxAnimal", "DrogaxLotes", "c_drogalechones", "c_drogaUnLechon"})
            for (int screen : {1, 2})
                for (int percent : {100, 125})
                    QTest::addRow("%s on screen %d at %d%%", window, screen, percent)
                        << QString::fromLatin1(window) << screen << percent;
    }
    void drugQuantityShownWhole()
    {
        QFETCH(QString, window);
        QFETCH(int, screen);
        QFETCH(int, percent);
        QScreen* on = testScreen(screen);
        QVERIFY2(on, "the tests' screens are not configured");
        wholetext::FontScale scale(percent);
        msg::Script script;
        Variables().Text1 = farm_->lotPath(5);
        Variables().Text3 = QStringLiteral(" 5");
        Variables().Text4 = QStringLiteral("3");
        Variables().Text5 = QStringLiteral("09/01/2024");
        std::unique_ptr<Form> w = everywindow::open(window, on);
        QVERIFY2(w, qPrintable(script.texts().join(u'|')));
        QLineEdit* quantity = nullptr;
        for (auto* frame : w->findChildren<QGroupBox*>())
            if (frame->title().startsWith(QStringLiteral("Cantidad a aplicar")))
                quantity = frame->findChild<QLineEdit*>();
        QVERIFY2(quantity, "no quantity box");
        QVERIFY2(wholetext::shows(quantity, QStringLiteral("105.125")),
                 qPrintable(QStringLiteral("%1 px").arg(quantity->width())));
        QCOMPARE(pastTheScreen(*w), QString());
    }

    // Every window opens inside the small screens' available area, its
    // title bar included, at the larger font: one larger scrolls.
    void everyWindowInsideSmallScreens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("screen");
        for (const QString& n : windows::names())
            for (int screen : {1, 2})
                QTest::addRow("%s on screen %d", qPrintable(n), screen) << n << screen;
    }
    void everyWindowInsideSmallScreens()
    {
        QFETCH(QString, window);
        QFETCH(int, screen);
        QScreen* on = testScreen(screen);
        QVERIFY2(on, "the tests' screens are not configured");
        wholetext::FontScale scale(125);
        msg::Script script;
        Variables().Text1 = farm_->lotPath(5);
        Variables().Text3 = QStringLiteral(" 5");
        Variables().Text4 = QStringLiteral("3");
        Variables().Text5 = QStringLiteral("09/01/2024");
        std::unique_ptr<Form> w = everywindow::open(window, on);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        QCoreApplication::processEvents();
        QCOMPARE(pastTheScreen(*w), QString());
    }
};

QTEST_MAIN(TstWidths)
#include "tst_widths.moc"
