// What the feeding entry and its correction grid add to the feeding
// functions: the lot lists, the ticks and their column switches, the offered
// price, the dates moved to the lot's start, the refusals with their focus,
// and the grid's headings and cell checks.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "batalim2.h"
#include "boundgrid.h"
#include "controls.h"
#include "feed2.h"
#include "fixture.h"
#include "lotinputs.h"
#include "feedslots.h"
#include "messages.h"
#include "overcolumns.h"

namespace {

QLineEdit* box(QWidget& w, const QString& name) { return child<QLineEdit>(w, name); }

void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

QStringList feedNames(QWidget& w)
{
    QStringList out;
    for (int k = 1; k <= 7; ++k)
        out << child<QLabel>(w, QString("Comida%1").arg(k))->text();
    return out;
}

// Lots 2 (no animals), 4 (two animals, from 20/03/2024) and 9 (inactive);
// feeds "Inicio" and "Engorde".
void farmWithLots(FixtureFarm& farm)
{
    farm.addLot(2, QDate(2024, 1, 1), 0);
    farm.addLot(4, QDate(2024, 3, 20), 2);
    farm.addAnimal(4, "7", QDate(2024, 3, 20), 20, 100);
    farm.addAnimal(4, "8", QDate(2024, 3, 20), 20, 100);
    farm.addLot(9, QDate(2023, 1, 1), 1, false);
    farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES ('Inicio', '50', 2.25)");
    farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES ('Engorde', '80', NULL)");
}

}  // namespace

class TstFeedingWindows : public QObject {
    Q_OBJECT
private slots:
    void noActiveLot()
    {
        FixtureFarm farm;
        farm.addLot(9, QDate(2023, 1, 1), 1, false);
        msg::Script s;
        BatAlim2 w;
        w.activate();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"Lo siento, no lotes disponibles."});
    }

    void entryOpensPicksAndRegisters()
    {
        FixtureFarm farm;
        farmWithLots(farm);
        msg::Script s;
        BatAlim2 w;
        w.activate();
        QCOMPARE(w.windowTitle(), QString("Registrar alimentación del lote"));
        auto* lots = child<QComboBox>(w, "Combo8");
        QCOMPARE(lots->count(), 2);
        QCOMPARE(lots->itemText(1), QString("4"));
        QCOMPARE(box(w, "Text2")->text(), QString("15/03/2024"));
        QCOMPARE(box(w, "Text3")->text(), QString("15/03/2024"));
        for (int i = 0; i < 21; ++i)
            QVERIFY(child<QCheckBox>(w, QString("Check4(%1)").arg(i))->isChecked());

        // No lot yet.
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"Por favor escoja un lote"});

        // A lot without animals disables "Registrar"; one with animals enables it,
        // and moves both days up to its start.
        s.clear();
        choose(lots, "2");
        QCOMPARE(s.texts(), QStringList{"No hay animales en el lote"});
        QVERIFY(!child<QPushButton>(w, "Command1")->isEnabled());
        choose(lots, "4");
        QVERIFY(child<QPushButton>(w, "Command1")->isEnabled());
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("2"));
        QCOMPARE(box(w, "Text2")->text(), QString("20/03/2024"));
        QCOMPARE(box(w, "Text3")->text(), QString("20/03/2024"));
        auto* animals = child<QListWidget>(w, "List1");
        QCOMPARE(animals->count(), 2);
        QCOMPARE(animals->item(1)->text(), QString("8"));

        // Picking a feed offers its price; a feed without a price offers nothing.
        auto* feed1 = child<QComboBox>(w, "DBCombo1");
        auto* feed3 = child<QComboBox>(w, "DBCombo3");
        QCOMPARE(feed3->itemText(0), QString());
        choose(feed1, "Inicio");
        QCOMPARE(box(w, "Text1(8)")->text(), QString("2.25"));
        choose(feed3, "Engorde");
        QCOMPARE(box(w, "Text1(10)")->text(), QString());

        // The refusal puts the focus where it points and sets a day back.
        w.show();
        s.clear();
        box(w, "Text1(1)")->setText("4");
        box(w, "Text1(3)")->setText("3");
        box(w, "Text3")->setText("19/03/2024");
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"La fecha final es mayor que la inicial "});
        QCOMPARE(box(w, "Text3")->text(), QString("20/03/2024"));
        QCOMPARE(w.focusWidget(), box(w, "Text3"));
        box(w, "Text3")->setText("21/03/2024");
        s.clear();
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        QCOMPARE(w.focusWidget(), box(w, "Text1(10)"));

        // The column switch unticks all seven P boxes; slot 3 then goes in
        // without a price, as its cost is typed.
        child<QCheckBox>(w, "Check2")->click();
        for (int i = 7; i < 14; ++i)
            QVERIFY(!child<QCheckBox>(w, QString("Check4(%1)").arg(i))->isChecked());
        QVERIFY(child<QCheckBox>(w, "Check4(0)")->isChecked());
        box(w, "Text1(10)")->setText("1.5");
        s.clear();
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList());
        QVERIFY(w.ended());
        auto lot = farm.open(farm.lotPath(4));
        QStringList days;
        for (const auto& r : lot->rows("SELECT Fecha, Alimento, cantidad, valor, Ali03, cant03, val03, animales "
                                       "FROM Alimxdia1 ORDER BY rowid")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << r.value(i).toString();
            days << cells.join(' ');
        }
        QCOMPARE(days, (QStringList{"2024-03-20 Inicio 4 2.25 Engorde 3 1.5 2", "2024-03-21 Inicio 4 2.25 Engorde 3 1.5 2"}));
        auto feeds = farm.open("alimentos.mdb");
        QCOMPARE(feeds->value("SELECT group_concat(Unidad || '/' || ifnull(Precio, '-'), ' ') FROM Alimentos")
                     .toString(),
                 QString("42/2.25 74/-"));
    }

    void borrarEmptiesTheSlots()
    {
        FixtureFarm farm;
        farmWithLots(farm);
        msg::Script s;
        BatAlim2 w;
        w.activate();
        choose(child<QComboBox>(w, "Combo8"), "4");
        choose(child<QComboBox>(w, "DBCombo7"), "Inicio");
        box(w, "Text1(7)")->setText("3");
        child<QCheckBox>(w, "Check4(20)")->setChecked(false);
        child<QPushButton>(w, "Command5")->click();
        QCOMPARE(child<QComboBox>(w, "DBCombo7")->currentText(), QString());
        QCOMPARE(box(w, "Text1(7)")->text(), QString());
        QCOMPARE(box(w, "Text1(14)")->text(), QString());
        QVERIFY(!child<QCheckBox>(w, "Check4(20)")->isChecked());  // ticks stay
        QCOMPARE(child<QComboBox>(w, "Combo8")->currentText(), QString("4"));
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"No ha escogido ningún alimento a suministrar"});
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(w.ended());
    }

    void gridWithoutLots()
    {
        FixtureFarm farm;
        msg::Script s;
        Feed2 w;
        w.activate();
        QCOMPARE(s.texts(), QStringList{"No hay lotes activos"});
        QVERIFY(!w.ended());
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(w.ended());
    }

    void gridCorrectsAnInactiveLot()
    {
        FixtureFarm farm;
        farmWithLots(farm);
        const QString file = farm.lotPath(9);
        farm.exec(file, "INSERT INTO Alimxdia1 (Fecha, lote, Alimento, Ali02, Ali03, Ali04, Ali05, Ali06, Ali07) "
                        "VALUES ('2023-01-01', 9, 'Ninguno', 'Ninguno', 'Ninguno', 'Ninguno', 'Ninguno', 'Ninguno', "
                        "'Ninguno')");
        farm.exec(file, "INSERT INTO Alimxdia1 (Fecha, animales, Alimento, cantidad, valor, Ali04, can04, val04) "
                        "VALUES ('2023-01-02', 1, 'Inicio', 10, 2, 'Engorde', 5, 3)");
        msg::Script s;
        Feed2 w;
        w.activate();
        QCOMPARE(w.windowTitle(), QString("Edita / Ingresar datos de Alimentación"));
        auto* lots = child<QComboBox>(w, "Combo1");
        QCOMPARE(lots->count(), 3);
        QCOMPARE(feedNames(w), QStringList(7, "Comida 1"));
        choose(lots, "9");
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QCOMPARE(grid->storedRows(), 2);
        QCOMPARE(grid->model()->rowCount(), 2);  // no line to add rows on
        QVERIFY(grid->horizontalHeader()->isHidden());
        QCOMPARE(feedNames(w), QStringList(7, "Ninguno"));

        // Tab runs along a row and wraps to the next (the feed names are no
        // cells to stop on); the names over the columns follow the current row.
        w.show();
        grid->setCurrentIndex(grid->model()->index(0, 14));
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), 0);
        QCOMPARE(feedNames(w), (QStringList{"Inicio", "", "", "Engorde", "", "", ""}));
        auto* m = grid->model();
        QCOMPARE(m->index(1, 7).data().toString(), QString("5"));  // slot 4's quantity
        QVERIFY(!m->setData(m->index(1, 7), "cinco"));
        QVERIFY(!m->setData(m->index(1, 0), "31/02/2023"));
        QCOMPARE(s.texts(), (QStringList{"Valor invalido", "Fecha Invalida"}));
        QCOMPARE(m->index(1, 7).data().toString(), QString("5"));
        QVERIFY(m->setData(m->index(1, 7), "4.5"));
        QVERIFY(m->setData(m->index(1, 0), "03/01/2023"));
        child<QPushButton>(w, "Command1")->click();  // stores the row before leaving
        QVERIFY(w.ended());
        auto c = farm.open(file);
        QCOMPARE(c->value("SELECT Fecha || ' ' || can04 || ' ' || Ali04 FROM Alimxdia1 WHERE rowid = 2").toString(),
                 QString("2023-01-03 4.5 Engorde"));
    }

    // The feed names over the lot's grid stand over their two columns, and the
    // captions over theirs, at the normal font and at 125%, before a lot is
    // picked and after; a long name shows whole words, two lines high,
    // shortened after a whole word when even so it does not fit, its tooltip
    // whole.
    void gridHeadingsStandOverTheirColumns_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("normal font") << 100;
        QTest::newRow("font at 125%") << 125;
    }
    void gridHeadingsStandOverTheirColumns()
    {
        QFETCH(int, percent);
        const QFont normal = QApplication::font();
        QFont larger = normal;
        larger.setPointSizeF(normal.pointSizeF() * percent / 100.0);
        QApplication::setFont(larger);
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });
        FixtureFarm farm;
        farmWithLots(farm);
        const QStringList names{"Concentrado Inicio", "Inicio", "", "Concentrado Levante Premium", "Engorde",
                                "Suero de leche en polvo", "Concentrado Levante Premium"};
        QString fields = "Fecha, animales, cantidad, valor";
        QString marks = "?, ?, ?, ?";
        QVariantList values{QStringLiteral("2024-03-20"), 2, 1250000.125, 3};
        for (int k = 0; k < 7; ++k) {
            fields += ", " + feedslots::kLot[k].feedField();
            marks += ", ?";
            values << names[k];
        }
        farm.exec(farm.lotPath(4), QString("INSERT INTO Alimxdia1 (%1) VALUES (%2)").arg(fields, marks), values);
        msg::Script s;
        Feed2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        auto check = [&](const QStringList& shown) {
            QCoreApplication::processEvents();
            for (int k = 0; k < 7; ++k) {
                auto* feed = child<QLabel>(w, QString("Comida%1").arg(k + 1));
                if (!feed->isVisible())
                    continue;  // its columns are scrolled out of view
                QCOMPARE(overcolumns::offset(feed, grid, 1 + 2 * k, 2 + 2 * k), QString());
                QCOMPARE(overcolumns::offset(child<QLabel>(w, QString("LabelCant%1").arg(k + 1)), grid, 1 + 2 * k,
                                             1 + 2 * k),
                         QString());
                QCOMPARE(overcolumns::offset(child<QLabel>(w, QString("LabelValor%1").arg(k + 1)), grid, 2 + 2 * k,
                                             2 + 2 * k),
                         QString());
                QCOMPARE(overcolumns::reading(feed, shown[k]), QString());
            }
        };
        choose(child<QComboBox>(w, "Combo1"), "4");
        QCOMPARE(grid->storedRows(), 1);
        QCOMPARE(overcolumns::offset(child<QLabel>(w, "LabelFecha"), grid, 0, 0), QString());
        check(names);
        QCOMPARE(child<QLabel>(w, "Comida2")->text(), QString("Inicio"));
        QVERIFY(child<QLabel>(w, "Comida1")->isVisible());
    }
};

QTEST_MAIN(TstFeedingWindows)
#include "tst_feeding_windows.moc"
