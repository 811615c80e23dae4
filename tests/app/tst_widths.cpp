// Boxes that show what they hold: windows opened by their names on a small
// farm, at the normal font and with the application font at 125%, each box
// of a known kind given its longest realistic value, which it must show whole.
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "all_windows.h"
#include "fixture.h"
#include "form.h"
#include "handover.h"
#include "messages.h"
#include "wholetext.h"
#include "windows.h"

namespace {

enum class Kind { Date, Money, Amount, Kilos, Name, Company, Path };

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
    QList<Box> newLot = range("Text3(%)", 85, 94, Kind::Name);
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

}  // namespace

class TstWidths : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFarm> farm_;

    // The window by its name, shown and loaded, on a lot of the farm.
    std::unique_ptr<Form> open(const QString& name)
    {
        Variables().Text1 = farm_->lotPath(4);
        Variables().Text3 = QStringLiteral("4");
        Variables().Text4 = QStringLiteral("2");
        std::unique_ptr<Form> w(windows::create(name));
        if (!w)
            return w;
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

private slots:
    void initTestCase()
    {
        registerAllWindows();
        farm_ = std::make_unique<FixtureFarm>();
        farm_->addLot(4, QDate(2024, 3, 1), 2);
        farm_->addAnimal(4, QStringLiteral("1"), QDate(2024, 3, 1), 105.125, 185000.75);
        farm_->addAnimal(4, QStringLiteral("2"), QDate(2024, 3, 1), 98.5, 1250000);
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
    void newLotBoxesAsWideAsTheEditors_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("normal font") << 100;
        QTest::newRow("font at 125%") << 125;
    }
    void newLotBoxesAsWideAsTheEditors()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        msg::Script script;
        std::unique_ptr<Form> created = open(QStringLiteral("InicializaLote"));
        std::unique_ptr<Form> editor = open(QStringLiteral("ModificaLote"));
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
};

QTEST_MAIN(TstWidths)
#include "tst_widths.moc"
