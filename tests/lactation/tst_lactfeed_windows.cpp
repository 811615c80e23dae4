// What the lactation windows add to their functions: the sow lists and their
// messages, a missing sow file leaving no sow chosen, the feeding entry's
// dates, refusals and focus, the feeding-day grids' feed labels and cell
// checks, the piglet editor's count and refusal, the work flags' boxes.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "boundgrid.h"
#include "c_modificalechones.h"
#include "c_registraravarios.h"
#include "controls.h"
#include "feeddayswindow.h"
#include "fixture.h"
#include "lactfarm.h"
#include "lactfeedingwindow.h"
#include "messages.h"
#include "overcolumns.h"

namespace {

// Selects by text and then emits activated(), which setCurrentIndex() does not do, so that the
// window reacts as to a user's choice. The text must be in the list; if not, the failure is
// recorded but the calling test continues.
void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Reads the entries in list order, so the comparisons also fix the order of the sows.
QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Expected in three tests whenever sow 20.2 is chosen: she is in the lists but has no file of her
// own.
const QString kNoFile = "Lo siento, no se encuentra el archivo de la cerda.";

}  // namespace

// The windows here are mostly opened with activate() instead of being shown, so focus is compared
// with care; the test of the headings needs real geometry and shows its window. Each test has a
// farm of its own and reads the results back from the farm's files.
class TstLactfeedWindows : public QObject {
    Q_OBJECT
private slots:
    // Two different reasons to close at once, each with its own message: no sows at all, and sows
    // of which none is in lactation.
    void feedingEntryClosesWithoutNursingSows()
    {
        FixtureFarm empty;
        {
            // The inner block ends the first window and its script before the farm changes, so the
            // second script starts without messages.
            msg::Script s;
            c_alimentacionLechones w;
            w.activate();
            QVERIFY(w.ended());
            QCOMPARE(s.texts(), QStringList{"Lo siento, no hay cerdas registradas."});
        }
        // A sow in gestation: the farm is no longer empty, but she must not count as nursing.
        lactfarm::addSow(empty, "3.8", "Gestacion");
        msg::Script s;
        c_registraralimentcerda w;
        w.activate();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"No hay cerdas en lactancia"});
    }

    // Goes through one feeding entry for a litter: a sow without a file, the date range fitted to
    // the farrowing, a bad amount, then a valid entry checked in the sow's file and in the feed
    // stock.
    void feedingEntryPicksTheSowAndRegisters()
    {
        FixtureFarm farm;
        lactfarm::build(farm);
        msg::Script s;
        c_alimentacionLechones w;
        w.activate();
        QCOMPARE(w.windowTitle(), QString("Registrar alimentación de lechigada"));
        auto* sows = child<QComboBox>(w, "Combo8");
        // Sow 20.2 is offered although her file is missing, so the file matters only once she is
        // chosen.
        QCOMPARE(items(sows), (QStringList{"12.105", "20.2"}));

        // Her file is missing: one message, no sow chosen, the window open.
        choose(sows, "20.2");
        QCOMPARE(s.texts(), QStringList{kNoFile});
        QCOMPARE(sows->currentIndex(), -1);
        QVERIFY(!w.ended());

        // A range starting before her farrowing moves up to it.
        controls::type(w, "Text2", "01/03/2024");
        choose(sows, "12.105");
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("3"));
        QCOMPARE(child<QListWidget>(w, "List1")->count(), 3);
        // 01/03 lies before the farrowing on 05/03, so the start moves to 05/03; the end of the
        // range stays where it was.
        QCOMPARE(controls::text(w, "Text2"), QString("05/03/2024"));
        QCOMPARE(controls::text(w, "Text3"), QString("15/03/2024"));

        choose(child<QComboBox>(w, "DBCombo1"), "Preiniciador");
        // Filled in by choosing the feed, before any amount is typed.
        QCOMPARE(controls::text(w, "Text1(8)"), QString("4"));
        controls::type(w, "Text1(1)", "dos");
        // Drops the message about the missing file, so the list compared next holds the refusal
        // alone.
        s.clear();
        controls::click(w, "Command1");
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        // Without an active window Qt reports no focus widget, which depends on the platform
        // running the test. The expected name is therefore empty in that case, and the bad
        // amount's box otherwise.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                 w.isActiveWindow() ? QString("Text1(1)") : QString());
        QVERIFY(!w.ended());

        controls::type(w, "Text1(1)", "2");
        controls::type(w, "Text2", "14/03/2024");
        controls::click(w, "Command1");
        QVERIFY(w.ended());
        // One record per day with both ends counted: 14/03 and 15/03 make two.
        QCOMPARE(farm.value(lactfarm::sowPath(farm, "12.105"), "SELECT count(*) FROM alimentacionlechones").toInt(), 2);
        // Two a day for two days takes 4 from the stock, 100 - 4 = 96. The amount is for the whole
        // litter; counted for each of the three piglets it would take 12.
        QCOMPARE(farm.value("alimentos.mdb", "SELECT Unidad FROM Alimentos WHERE Nombre = 'Preiniciador'").toString(),
                 QString("96"));
    }

    // The feed labels over the grid belong to the current row, so they change with it. Bad cells
    // are refused one by one, and the button stores the good ones.
    void feedingGridShowsFeedsAndRefusesBadCells()
    {
        FixtureFarm farm;
        lactfarm::build(farm);
        const QString sow = lactfarm::sowPath(farm, "12.105");
        // The first day uses feeds 1 and 7, the two ends of the row; the second day uses feed 2
        // alone. Moving between them must both fill and empty labels.
        farm.exec(sow, "INSERT INTO alimentacioncerda (fecha, cod1, c1, val1, cod7, c7, val7) "
                       "VALUES ('2024-03-10', 'Preiniciador', 2, 4, 'Cerdas', 1, 3)");
        farm.exec(sow, "INSERT INTO alimentacioncerda (fecha, cod2, c2, val2) VALUES ('2024-03-11', 'Cerdas', 5, 1)");
        msg::Script s;
        c_modificaalimentlcerda w;
        w.activate();
        QCOMPARE(w.windowTitle(), QString("Modificar alimentación adicional de la cerda"));
        auto* sows = child<QComboBox>(w, "Combo1");
        choose(sows, "20.2");
        QCOMPARE(s.texts(), QStringList{kNoFile});
        QCOMPARE(sows->currentIndex(), -1);

        choose(sows, "12.105");
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 2);  // no line to add rows on
        QCOMPARE(child<QLabel>(w, "Label12")->text(), QString("Preiniciador"));
        QCOMPARE(child<QLabel>(w, "Label30")->text(), QString("Cerdas"));
        // Column 0 is the date and each feed has an amount and a value after it, so column 3 is
        // the amount of feed 2. The row changes too: feed 1 is unused on that day and its label
        // goes blank.
        grid->setCurrentIndex(grid->model()->index(1, 3));
        QCOMPARE(child<QLabel>(w, "Label12")->text(), QString());
        QCOMPARE(child<QLabel>(w, "Label15")->text(), QString("Cerdas"));

        auto* m = grid->model();
        // setData() returning false is the refusal: a word for an amount, then a date that
        // February does not have. The amount of 5 read back below shows that the old value
        // survived.
        QVERIFY(!m->setData(m->index(1, 3), "cinco"));
        QVERIFY(!m->setData(m->index(1, 0), "31/02/2024"));
        QVERIFY(m->setData(m->index(0, 1), "2.5"));
        controls::click(w, "Command1");
        QVERIFY(w.ended());
        QCOMPARE(farm.value(sow, "SELECT c1 FROM alimentacioncerda WHERE fecha = '2024-03-10'").toDouble(), 2.5);
        QCOMPARE(farm.value(sow, "SELECT c2 FROM alimentacioncerda WHERE fecha = '2024-03-11'").toDouble(), 5.0);
        // Changing a recorded day from 2 to 2.5 leaves the feed stock alone, unlike registering a
        // new feeding.
        QCOMPARE(farm.value("alimentos.mdb", "SELECT Unidad FROM Alimentos WHERE Nombre = 'Preiniciador'").toString(),
                 QString("100"));
    }

    // The headings over the feeding-day grids of the sow and of her litter
    // stand over their columns, also when a column grows to hold a long value
    // or a larger font; a long feed name shows whole words, two lines high,
    // shortened after a whole word when even so it does not fit, its tooltip
    // whole.
    void feedingGridHeadingsFollowTheirColumns_data()
    {
        // The column names and types must match the QFETCH lines of the test, which looks them up
        // by name.
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("litter");
        QTest::newRow("the sow's, normal font") << 100 << false;
        QTest::newRow("the sow's, font at 125%") << 125 << false;
        QTest::newRow("the litter's, normal font") << 100 << true;
        QTest::newRow("the litter's, font at 125%") << 125 << true;
    }
    void feedingGridHeadingsFollowTheirColumns()
    {
        QFETCH(int, percent);
        QFETCH(bool, litter);
        const QFont normal = QApplication::font();
        QFont larger = normal;
        // Scales in points, so a font of 10 becomes 12.5 at 125%; at 100% the size is unchanged.
        larger.setPointSizeF(normal.pointSizeF() * percent / 100.0);
        QApplication::setFont(larger);
        // The font belongs to the whole application, and a failed check returns early from the
        // test. The guard puts the font back on every way out, so the next rows and tests start
        // from the normal one.
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });
        FixtureFarm farm;
        lactfarm::build(farm);
        const QString sow = lactfarm::sowPath(farm, "12.105");
        // One name per feed: short, long and repeated ones, and an empty one in third place for a
        // feed not used that day.
        const QStringList names{"Concentrado Inicio", "Preiniciador", "", "Concentrado Levante Premium", "Leche",
                                "Suero de leche en polvo", "Concentrado Levante Premium"};
        // The column list grows to ten: the date, c1, val1 and cod1 to cod7. The ten placeholders
        // and the values below must keep that order.
        QString sql = QString("INSERT INTO %1 (fecha, c1, val1").arg(litter ? "alimentacionlechones" : "alimentacioncerda");
        for (int k = 1; k <= 7; ++k)
            sql += QString(", cod%1").arg(k);
        sql += ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The amount is far wider than usual, so its column has to grow and push the later
        // headings along.
        QVariantList values{QStringLiteral("2024-03-10"), 1250000.125, 4};
        for (const QString& n : names)
            values << n;
        farm.exec(sow, sql, values);
        msg::Script s;
        std::unique_ptr<FeedDaysWindow> w;
        if (litter)
            w = std::make_unique<c_modificaalimentlechones>();
        else
            w = std::make_unique<c_modificaalimentlcerda>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        choose(child<QComboBox>(*w, "Combo1"), "12.105");
        // Lets the layout and resize events caused by the choice run before any position is
        // measured.
        QCoreApplication::processEvents();
        auto* grid = child<BoundGrid>(*w, "DBGrid1");
        const QString value = grid->model()->index(0, 1).data().toString();
        QVERIFY(grid->columnWidth(1) >= QFontMetrics(grid->font()).horizontalAdvance(value));
        // In the order of the feeds, which is not that of the label numbers: the fifth feed has
        // Label27 and the sixth Label24.
        const char* const feedLabels[] = {"Label12", "Label15", "Label18", "Label21", "Label27", "Label24", "Label30"};
        // An empty string from the overcolumns helpers means that the heading fits; any other text
        // shows up in the failure message.
        QCOMPARE(overcolumns::offset(child<QLabel>(*w, "Label4"), grid, 0, 0), QString());
        for (int k = 0; k < 7; ++k) {
            auto* feed = child<QLabel>(*w, feedLabels[k]);
            // Feed k, from 0, covers its amount and value columns, 1 + 2k and 2 + 2k: columns 1
            // and 2 for the first feed, 13 and 14 for the seventh. The cant and valor headings
            // below each stand over one of the two.
            QCOMPARE(overcolumns::offset(feed, grid, 1 + 2 * k, 2 + 2 * k), QString());
            QCOMPARE(overcolumns::offset(child<QLabel>(*w, QString("cant%1").arg(k + 1)), grid, 1 + 2 * k, 1 + 2 * k),
                     QString());
            QCOMPARE(overcolumns::offset(child<QLabel>(*w, QString("valor%1").arg(k + 1)), grid, 2 + 2 * k, 2 + 2 * k),
                     QString());
            QCOMPARE(overcolumns::reading(feed, names[k]), QString());
        }
        QCOMPARE(child<QLabel>(*w, "Label15")->text(), QString("Preiniciador"));
    }

    // A bad weight is refused in the cell itself, but a repeated number only when the button is
    // pressed, since it depends on the other rows.
    void pigletEditorRefusesARepeatedNumberThenWrites()
    {
        FixtureFarm farm;
        lactfarm::build(farm);
        const QString sow = lactfarm::sowPath(farm, "12.105");
        msg::Script s;
        c_modificaLechones w;
        w.activate();
        controls::click(w, "Command2");  // no sow chosen: nothing
        QVERIFY(!w.ended());
        choose(child<QComboBox>(w, "Combo1"), "12.105");
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("3"));
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        auto* m = grid->model();
        QCOMPARE(m->rowCount(), 3);
        QVERIFY(!m->setData(m->index(0, 2), "mucho"));
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        s.clear();
        // Piglet 3 is renumbered as 2, which is taken. The cell accepts it for now, and the
        // current row then moves off the edited one before the button is pressed.
        QVERIFY(m->setData(m->index(2, 0), "2"));
        grid->setCurrentIndex(m->index(0, 0));
        controls::click(w, "Command2");
        QCOMPARE(s.texts(), QStringList{"Numero de animal repetido"});
        QVERIFY(!w.ended());
        // The refusal came before anything was written: the file still has piglet 3.
        QCOMPARE(farm.value(sow, "SELECT count(*) FROM lechones WHERE Numero = '3'").toInt(), 1);

        // The window kept the edits after the refusal, so the same row can be corrected and the
        // button pressed again.
        QVERIFY(m->setData(m->index(2, 0), "4"));
        QVERIFY(m->setData(m->index(2, 2), "5.5"));
        grid->setCurrentIndex(m->index(0, 0));
        controls::click(w, "Command2");
        QVERIFY(w.ended());
        QCOMPARE(farm.value(sow, "SELECT Pesoactual FROM lechones WHERE Numero = '4'").toDouble(), 5.5);
        // Still three piglets: the renumbered one was changed in place, not added beside the old
        // one.
        QCOMPARE(farm.value(sow, "SELECT count(*) FROM lechones").toInt(), 3);
    }

    // Check5 decides whether the flags go to the whole litter or to the piglet in Combo2, which is
    // hidden while the box is ticked. Both ways are written in turn from the same window.
    void workFlagsForOnePigletOrAll()
    {
        FixtureFarm farm;
        lactfarm::build(farm);
        const QString sow = lactfarm::sowPath(farm, "12.105");
        // Gives piglet 2 a flag of its own, so that picking it must tick a box that the test has
        // not touched.
        farm.exec(sow, "UPDATE lechones SET descolmillado = 1 WHERE Numero = '2'");
        msg::Script s;
        c_registraravarios w;
        w.activate();
        QCOMPARE(controls::text(w, "Text1"), QString("15/03/2024"));
        auto* all = child<QCheckBox>(w, "Check5");
        QVERIFY(all->isChecked());
        QVERIFY(child<QComboBox>(w, "Combo2")->isHidden());

        choose(child<QComboBox>(w, "Combo1"), "20.2");
        QCOMPARE(s.texts(), QStringList{kNoFile});
        controls::click(w, "Command2");  // no sow chosen: nothing written

        choose(child<QComboBox>(w, "Combo1"), "12.105");
        // click() toggles the box and also emits clicked(), as a user's press does; setChecked()
        // would not emit that signal.
        all->click();
        QVERIFY(!child<QComboBox>(w, "Combo2")->isHidden());
        choose(child<QComboBox>(w, "Combo2"), "2");
        QVERIFY(child<QCheckBox>(w, "Check2")->isChecked());
        child<QCheckBox>(w, "Check2")->setChecked(false);
        child<QCheckBox>(w, "Check1")->setChecked(true);
        controls::click(w, "Command2");
        // In SQL || joins texts, so "10" reads as castrado 1 and descolmillado 0. Clearing a box
        // is thus stored just like ticking one; the piglet began with descolmillado set.
        QCOMPARE(farm.value(sow, "SELECT castrado || descolmillado FROM lechones WHERE Numero = '2'").toString(),
                 QString("10"));
        // A sum of 1 over the litter shows that the other two piglets were left alone.
        QCOMPARE(farm.value(sow, "SELECT sum(castrado) FROM lechones").toInt(), 1);

        all->click();
        controls::click(w, "Command2");
        // With Check5 ticked again all three piglets are written, so each sum equals the size of
        // the litter.
        QCOMPARE(farm.value(sow, "SELECT sum(castrado) FROM lechones").toInt(), 3);
        QCOMPARE(farm.value(sow, "SELECT sum(vermifugado) FROM lechones").toInt(), 3);
        // Storing does not close this window, so several entries can follow one another.
        QVERIFY(!w.ended());
    }
};

QTEST_MAIN(TstLactfeedWindows)
#include "tst_lactfeed_windows.moc"
