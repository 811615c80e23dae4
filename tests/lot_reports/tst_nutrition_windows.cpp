// The three nutrition windows: what they show of the balance, their range
// boxes and ticks, their refusals and messages, and printing.
#include <QTest>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "balancenutgraf.h"
#include "balancenutri.h"
#include "fixture.h"
#include "imprimeventana.h"
#include "lot.h"
#include "messages.h"
#include "nutrifixture.h"
#include "printtarget.h"
#include "proporcionnutrientes.h"

using nutrifixture::kDay1;

namespace {

const QString kNoRows = QStringLiteral("Lo siento, en este lote no se han introducido datos de alimentación.");

template <class T>
T* child(const QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

std::unique_ptr<Form> make(const QString& window)
{
    if (window == QLatin1String("BalanceNutri"))
        return std::make_unique<BalanceNutri>();
    if (window == QLatin1String("BalanceNutgraf"))
        return std::make_unique<BalanceNutgraf>();
    return std::make_unique<ProporcionNutrientes>();
}

QStringList texts(const BalanceNutri& w, const QList<int>& cells)
{
    QStringList out;
    for (int i : cells)
        out << w.cell(i)->text();
    return out;
}

QList<int> list(const std::array<int, 5>& a) { return QList<int>(a.begin(), a.end()); }

void setRange(const QWidget& w, const QString& from, const QString& to)
{
    child<QLineEdit>(w, "Text1")->setText(from);
    child<QLineEdit>(w, "Text2")->setText(to);
}

void calcular(const QWidget& w) { child<QPushButton>(w, "Command2")->click(); }

// A chart's bars from the top down: each label (without the marks that
// keep equal labels apart) and length. The axis stacks them from the bottom.
QList<QPair<QString, double>> bars(const QChartView* view)
{
    QList<QPair<QString, double>> out;
    const auto series = view->chart()->series();
    if (series.size() != 1)
        return out;
    const QBarSet* set = static_cast<QHorizontalBarSeries*>(series.first())->barSets().first();
    const auto* axis = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    if (!axis)
        return out;
    for (int i = set->count() - 1; i >= 0; --i)
        out << qMakePair(axis->at(i).remove(QChar(0x200B)), set->at(i));
    return out;
}

QString seriesName(const QChartView* view)
{
    return static_cast<QHorizontalBarSeries*>(view->chart()->series().first())->barSets().first()->label();
}

}  // namespace

class TstNutritionWindows : public QObject {
    Q_OBJECT
private slots:
    // The table over the full range, over one day, with a slot unticked, and
    // a narrower range in which slot 2 no longer counts.
    void balanceTable()
    {
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        BalanceNutri w;
        w.activate();
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("04/01/2024"));
        QCOMPARE(child<QLabel>(w, "Label19")->text(), QStringLiteral(" 8"));
        QCOMPARE(child<QLabel>(w, "Label20")->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(child<QLabel>(w, "Label21")->text(), QStringLiteral("4"));
        QCOMPARE(texts(w, {0, 1, 2, 6}), (QStringList{"Alimento 1", "Alimento 2", "Alimento 3", "Alimento 7"}));
        for (int k = 0; k < 7; ++k)
            QVERIFY(child<QCheckBox>(w, QStringLiteral("Check3(%1)").arg(k))->isChecked());

        calcular(w);
        QCOMPARE(texts(w, {0, 1, 2}), (QStringList{" inicio ", "Engorde", "Alimento 3"}));
        QCOMPARE(texts(w, {8, 9, 10, 14}), (QStringList{"400", "200", "", ""}));
        QCOMPARE(texts(w, list(BalanceNutri::nutrientCells(0))), (QStringList{"80", "20", "40", "16", "0"}));
        QCOMPARE(texts(w, list(BalanceNutri::nutrientCells(1))), (QStringList{"24", "8", "24", "12", "10"}));
        QCOMPARE(texts(w, list(BalanceNutri::nutrientCells(2))), QStringList(5, QString()));
        QCOMPARE(texts(w, list(BalanceNutri::totalCells())), (QStringList{"104", "28", "64", "28", "10"}));
        QCOMPARE(texts(w, list(BalanceNutri::percentCells())),
                 (QStringList{"17.33", "4.67", "10.67", "4.67", "1.67"}));

        setRange(w, "03/01/2024", "03/01/2024");
        calcular(w);
        QCOMPARE(texts(w, {0, 1, 8, 9}), (QStringList{"Inicio", "Engorde", "100", "100"}));
        QCOMPARE(texts(w, list(BalanceNutri::totalCells())), (QStringList{"32", "9", "22", "10", "5"}));
        QCOMPARE(texts(w, list(BalanceNutri::percentCells())), (QStringList{"16.", "4.5", "11.", "5.", "2.5"}));

        // The last day: slot 2 counts on no day; it keeps its name, shows no
        // quantity and 0 of each nutrient.
        setRange(w, "04/01/2024", "04/01/2024");
        calcular(w);
        QCOMPARE(texts(w, {0, 1, 8, 9}), (QStringList{" inicio ", "Engorde", "100", ""}));
        QCOMPARE(texts(w, list(BalanceNutri::nutrientCells(1))), QStringList(5, "0"));

        // Slot 2 unticked over the full range: slot 1's feed alone.
        setRange(w, "01/01/2024", "04/01/2024");
        child<QCheckBox>(w, "Check3(1)")->click();
        calcular(w);
        QCOMPARE(texts(w, {8, 9}), (QStringList{"400", ""}));
        QCOMPARE(texts(w, list(BalanceNutri::percentCells())), (QStringList{"20.", "5.", "10.", "4.", "0."}));
        QCOMPARE(s.texts(), QStringList());
        QVERIFY(!w.ended());
    }

    // A slot whose feed left the catalogue shows no nutrients, not those of
    // the computation before, so the table adds up.
    void feedGoneFromCatalogue()
    {
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        BalanceNutri w;
        w.activate();
        calcular(w);
        QCOMPARE(texts(w, list(BalanceNutri::nutrientCells(1))), (QStringList{"24", "8", "24", "12", "10"}));
        farm.exec("alimentos.mdb", "UPDATE Alimentos SET Nombre = 'Engorde viejo' WHERE Nombre = 'Engorde'");
        calcular(w);
        QCOMPARE(w.cell(1)->text(), QStringLiteral("Engorde"));
        QCOMPARE(w.cell(9)->text(), QStringLiteral("200"));
        QCOMPARE(texts(w, list(BalanceNutri::nutrientCells(1))), QStringList(5, QString()));
        QCOMPARE(texts(w, list(BalanceNutri::totalCells())), (QStringList{"80", "20", "40", "16", "0"}));
        QCOMPARE(s.texts(), QStringList());
    }

    // "Calcular" refuses a box that is no date and a reversed range: the
    // message, the focus on the box, nothing computed, the window stays.
    void calcularRefuses_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("start no date") << "01/13/2024" << "04/01/2024" << "Fecha invalida" << "Text1";
        QTest::newRow("end empty") << "01/01/2024" << "" << "Fecha invalida" << "Text2";
        QTest::newRow("end with sql") << "01/01/2024" << "04/01/2024'; DROP TABLE Alimxdia1" << "Fecha invalida"
                                      << "Text2";
        QTest::newRow("reversed") << "03/01/2024" << "02/01/2024"
                                  << "La fecha inicial no puede ser mayor que la final" << "Text1";
    }
    void calcularRefuses()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        BalanceNutri w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QPushButton>(w, "Command2")->setFocus();
        QCoreApplication::processEvents();
        setRange(w, from, to);
        s.clear();
        calcular(w);
        QCoreApplication::processEvents();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, focus));
        QCOMPARE(texts(w, {0, 8}), (QStringList{"Alimento 1", ""}));
        QVERIFY(!w.ended());
    }

    // Leaving a date box checks it against the lot's feeding days, in each
    // of the three windows.
    void leavingTheBoxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        for (const char* window : {"BalanceNutri", "BalanceNutgraf", "ProporcionNutrientes"}) {
            QTest::addRow("%s, day before the first", window)
                << window << "Text1" << "31/12/2023" << "No hay alimentación antes de: 01/01/2024" << "01/01/2024";
            QTest::addRow("%s, the first day", window) << window << "Text1" << "01/01/2024" << "" << "01/01/2024";
            QTest::addRow("%s, day after the last", window)
                << window << "Text2" << "05/01/2024" << "No hay alimentación despues de: 04/01/2024" << "04/01/2024";
            QTest::addRow("%s, no date", window) << window << "Text1" << "hola" << "Fecha invalida" << "hola";
        }
        QTest::newRow("end before the start passes")
            << "BalanceNutri" << "Text2" << "01/01/2024" << "" << "01/01/2024";
        QTest::newRow("end empty") << "BalanceNutri" << "Text2" << "" << "Fecha invalida" << "";
    }
    void leavingTheBoxes()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        auto w = make(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCoreApplication::processEvents();  // the activation
        auto* edit = child<QLineEdit>(*w, box);
        edit->setFocus();
        QCoreApplication::processEvents();
        edit->setText(typed);
        s.clear();
        child<QPushButton>(*w, "Command1")->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(s.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit->text(), after);
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(!w->ended());
    }

    // A lot without feeding rows is refused on opening; a range with less
    // than 1 of feed closes the window on "Calcular", with each window's text.
    void noFeeding_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("noData");
        QTest::newRow("BalanceNutri") << "BalanceNutri"
                                      << "Lo siento, en este lote no se han introducido datos de alimentación o no "
                                         "hay alimentación en ese rango de fechas";
        QTest::newRow("BalanceNutgraf") << "BalanceNutgraf"
                                        << "Lo siento, en este lote no se han introducido datos de alimentación";
        QTest::newRow("ProporcionNutrientes")
            << "ProporcionNutrientes" << "Lo siento, en este lote no se han introducido datos de alimentación";
    }
    void noFeeding()
    {
        QFETCH(QString, window);
        QFETCH(QString, noData);
        FixtureFarm farm;
        const QString file = farm.addLot(9, kDay1, 4);
        lots::handOver(lots::Lot{"9", file, "2024-01-01", 4, true});
        {
            msg::Script s;
            auto w = make(window);
            w->activate();
            QVERIFY(w->ended());
            QCOMPARE(s.texts(), QStringList{kNoRows});
        }
        // The rows a new lot starts with name no feed and hold no quantity.
        farm.exec(file, "INSERT INTO Alimxdia1 (Fecha, Alimento, Ali02) VALUES ('2024-01-01', '', 'Ninguno'), "
                        "('2024-01-02', '', 'Ninguno')");
        msg::Script s;
        auto w = make(window);
        w->activate();
        QCOMPARE(child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(child<QLineEdit>(*w, "Text2")->text(), QStringLiteral("02/01/2024"));
        QVERIFY(!w->ended());
        calcular(*w);
        QVERIFY(w->ended());
        QCOMPARE(s.texts(), QStringList{noData});
    }

    // "Todos los alimentos" ticks and unticks the seven slots; "Todas las
    // fechas" puts the full range back when ticked, and nothing else.
    void ticks()
    {
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        BalanceNutri w;
        w.activate();
        auto* all = child<QCheckBox>(w, "Check1");
        auto* dates = child<QCheckBox>(w, "Check2");
        QVERIFY(all->isChecked() && dates->isChecked());
        all->click();
        for (int k = 0; k < 7; ++k)
            QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check3(%1)").arg(k))->isChecked());
        child<QCheckBox>(w, "Check3(4)")->click();
        QVERIFY(!all->isChecked());  // the slots do not act back on it
        all->click();
        for (int k = 0; k < 7; ++k)
            QVERIFY(child<QCheckBox>(w, QStringLiteral("Check3(%1)").arg(k))->isChecked());

        setRange(w, "02/01/2024", "03/01/2024");
        dates->click();
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("02/01/2024"));
        dates->click();
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("04/01/2024"));

        // Every slot unticked: nothing is fed.
        all->click();
        calcular(w);
        QVERIFY(w.ended());
        QCOMPARE(s.texts().size(), 1);
    }

    // The chart: hidden on opening, then five bars in the rows' order with
    // the rows' texts and no series name.
    void balanceChart()
    {
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        BalanceNutgraf w;
        w.show();
        w.activate();
        QVERIFY(w.chartView()->isHidden());
        calcular(w);
        QVERIFY(!w.chartView()->isHidden());
        const auto b = bars(w.chartView());
        QCOMPARE(b.size(), 5);
        QCOMPARE(b[0], qMakePair(QStringLiteral("Proteina:    17.33%"), 104 * (100.0 / 600)));
        QCOMPARE(b[1].first, QStringLiteral("Grasas:      4.67%"));
        QCOMPARE(b[2].first, QStringLiteral("Humedad: 10.67%"));
        QCOMPARE(b[3].first, QStringLiteral("Ceniza:      4.67%"));
        QCOMPARE(b[4], qMakePair(QStringLiteral("Fibra:         1.67%"), 10 * (100.0 / 600)));
        QCOMPARE(seriesName(w.chartView()), QString());
        QCOMPARE(child<QLabel>(w, "Label3(0)")->text(), QStringLiteral(" inicio "));

        // Slot 1 alone: the chart shows Inicio's own contents.
        child<QCheckBox>(w, "Check3(1)")->click();
        calcular(w);
        QCOMPARE(bars(w.chartView())[0], qMakePair(QStringLiteral("Proteina:    20.%"), 20.0));
        // A reversed range leaves the chart as it was.
        setRange(w, "04/01/2024", "01/01/2024");
        calcular(w);
        QCOMPARE(bars(w.chartView())[0].second, 20.0);
        QVERIFY(!w.chartView()->isHidden());
        QCOMPARE(s.texts(), QStringList{"La fecha inicial no puede ser mayor que la final"});
    }

    // Five tabs, "Fibra" in front and no chart on opening; each chart one
    // bar a slot valued by its share, named by its nutrient.
    void shareCharts()
    {
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        ProporcionNutrientes w;
        w.show();
        w.activate();
        auto* tabs = child<QTabWidget>(w, "SSTab1");
        QStringList titles;
        for (int t = 0; t < tabs->count(); ++t)
            titles << tabs->tabText(t);
        QCOMPARE(titles, (QStringList{"Proteina", "Grasa", "Cenizas", "Humedad", "Fibra"}));
        QCOMPARE(tabs->currentIndex(), 4);
        for (int t = 0; t < 5; ++t)
            QVERIFY(w.chartView(t)->isHidden());
        // The slot choice is out of the user's reach, every slot ticked.
        QVERIFY(!child<QGroupBox>(w, "Frame4")->isVisible());
        QVERIFY(child<QCheckBox>(w, "Check3(6)")->isChecked());

        calcular(w);
        const QStringList series{"Proteinas:", "Grasas:", "Cenizas:", "Humedad:", "Fibra:"};
        for (int t = 0; t < 5; ++t) {
            QVERIFY(!w.chartView(t)->isHidden());
            QCOMPARE(seriesName(w.chartView(t)), series[t]);
            QCOMPARE(bars(w.chartView(t)).size(), 7);
        }
        const auto protein = bars(w.chartView(0));
        QCOMPARE(protein[0].first, QStringLiteral(" inicio :  76.92%"));
        QCOMPARE(protein[1].first, QStringLiteral("Engorde:  23.08%"));
        QCOMPARE(protein[6], qMakePair(QStringLiteral("Alimento 7:  0.%"), 0.0));
        // Ash (tab 3): 16 of Inicio and 12 of Engorde.
        QCOMPARE(bars(w.chartView(2))[1].second, 12 * (100.0 / 28));
        QCOMPARE(bars(w.chartView(4))[1], qMakePair(QStringLiteral("Engorde:  100.%"), 100.0));

        // On the last day only Inicio counts, which has no fibre: the fibre
        // chart is all 0, not the shares of the chart before it.
        setRange(w, "04/01/2024", "04/01/2024");
        calcular(w);
        QCOMPARE(bars(w.chartView(3))[0].second, 100.0);
        for (const auto& bar : bars(w.chartView(4)))
            QCOMPARE(bar.second, 0.0);
        QCOMPARE(bars(w.chartView(4))[0].first, QStringLiteral(" inicio :  0.%"));
        QCOMPARE(s.texts(), QStringList());
    }

    // The feeds' shares and the nutrient balance at their own size and
    // larger: each date box stays beside its caption's text, level with it,
    // its calendar button beside it, and the range frame keeps its height.
    void rangeBoxesBesideCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("size");
        for (const char* window : {"ProporcionNutrientes", "BalanceNutri"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, its own size").arg(window))) << window << QSize();
            QTest::newRow(qPrintable(QStringLiteral("%1, 1200 x 800").arg(window))) << window << QSize(1200, 800);
            QTest::newRow(qPrintable(QStringLiteral("%1, 1800 x 1000").arg(window))) << window << QSize(1800, 1000);
        }
    }
    void rangeBoxesBesideCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        msg::Script s;
        std::unique_ptr<Form> made;
        QList<QStringList> rows;
        if (window == "BalanceNutri") {
            made = std::make_unique<BalanceNutri>();
            rows = {{"Label1", "Text1", "Command4"}, {"Label2", "Text2", "Command5"}};
        } else {
            made = std::make_unique<ProporcionNutrientes>();
            rows = {{"Label1", "Text1", "Command3"}, {"Label2", "Text2", "Command4"}};
        }
        Form& w = *made;
        w.show();
        w.activate();
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        const int ownHeight = child<QWidget>(w, "Frame1")->height();
        if (!size.isEmpty())
            w.resize(size);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        const auto at = [&](const QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); };
        for (const QStringList& row : rows) {
            const auto* label = child<QLabel>(w, row[0]);
            const QRect caption = at(label);
            const int textEnd = caption.left() + label->contentsRect().left() +
                                label->fontMetrics().horizontalAdvance(label->text());
            const QRect box = at(child<QWidget>(w, row[1]));
            const QRect button = at(child<QWidget>(w, row[2]));
            const QString where = row.join(QLatin1Char(' ')) +
                                  QStringLiteral(": text to %1, box %2 to %3, button from %4")
                                      .arg(textEnd)
                                      .arg(box.left())
                                      .arg(box.right())
                                      .arg(button.left());
            QVERIFY2(box.left() > textEnd && box.left() - textEnd <= 16, qPrintable(where));
            QVERIFY2(button.left() > box.right() && button.left() - box.right() <= 16, qPrintable(where));
            QVERIFY2(std::abs(box.center().y() - caption.center().y()) <= 4, qPrintable(where));
        }
        if (window == "BalanceNutri")
            QCOMPARE(child<QWidget>(w, "Frame1")->height(), ownHeight);
    }

    // "Imprimir" prints the window's image on one page and closes it; the
    // chart window prints without its chart before "Calcular".
    void printing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("computeFirst");
        QTest::newRow("BalanceNutri") << "BalanceNutri" << "Command3" << true;
        QTest::newRow("BalanceNutgraf") << "BalanceNutgraf" << "Command5" << true;
        QTest::newRow("BalanceNutgraf before Calcular") << "BalanceNutgraf" << "Command5" << false;
    }
    void printing()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(bool, computeFirst);
        FixtureFarm farm;
        nutrifixture::twoFeedsLot(farm);
        QTemporaryDir pdfs;
        printing::setPdfFolder(pdfs.path());
        msg::Script s;
        auto w = make(window);
        w->show();
        w->activate();
        if (computeFirst)
            calcular(*w);
        child<QPushButton>(*w, button)->click();
        printing::setPdfFolder(QString());
        QVERIFY(w->ended());
        QVERIFY(lastWindowPdf().startsWith(pdfs.path()));
        QVERIFY(QFileInfo(lastWindowPdf()).size() > 0);
        QCOMPARE(s.texts().size(), 1);  // where the PDF file went
    }
};

QTEST_MAIN(TstNutritionWindows)
#include "tst_nutrition_windows.moc"
