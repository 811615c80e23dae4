// What the litter summary window adds: its list and report date, the boxes
// filled on a pick and emptied for a sow whose file is missing, and its
// figures agreeing with the weaning window's for the same day.
#include <QTest>

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "breeding_reports_windows.h"
#include "c_introdestete.h"
#include "clock.h"
#include "controls.h"
#include "cr_resumenLechigada.h"
#include "format.h"
#include "littersummary.h"
#include "messages.h"
#include "numbers.h"
#include "summaryfarm.h"
#include "windows.h"

namespace {

using controls::entries;
using controls::pick;

QString label(QWidget& w, const QString& name)
{
    return child<QLabel>(w, name)->text();
}

QStringList items(QWidget& w)
{
    QStringList out;
    auto* list = child<QListWidget>(w, "List1");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The header, the ten totals and the three feeding tabs' totals.
QStringList boxes(QWidget& w)
{
    QStringList out;
    for (const char* n : {"Label139", "Label128", "Label3", "Label5", "Label137", "Label141", "Label125", "Label130",
                          "Label135", "Label142", "Label129", "Label127", "Label145", "Label9", "Label10", "Label132"})
        out << label(w, n);
    for (const char* f : {"Frame3", "Frame4", "Frame5"})
        out << child<QLabel>(*child<QWidget>(w, f), "total")->text();
    return out;
}

}  // namespace

class TestLitterSummaryWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::reset(); }

    void registeredByName()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        registerBreedingReportWindows();
        msg::Script s;
        std::unique_ptr<Form> w{windows::create(QStringLiteral("cr_resumenLechigada"))};
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Resumen de lechigada"));
        QStringList tabs;
        auto* t = child<QTabWidget>(*w, "SSTab1");
        for (int i = 0; i < t->count(); ++i)
            tabs << t->tabText(i);
        QCOMPARE(tabs, (QStringList{"Resumen", "Alimentación Cerda", "Adicional Cerda", "Alimentación Lechones"}));
    }

    // Opened: the sows in lactation, nothing picked, every box empty. A pick
    // fills every box up to today; a second sow replaces every figure and the
    // piglet list; the sow whose file is missing says so and leaves every box
    // empty.
    void picks()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        Clock::setToday(QDate(2024, 4, 29));
        msg::Script s;
        cr_resumenLechigada w;
        w.show();
        w.activate();
        QCOMPARE(entries(w), (QStringList{"12.5", "12.10", "12.7"}));
        QVERIFY(child<QComboBox>(w, "Combo1")->currentText().isEmpty());
        QCOMPARE(controls::text(w, "Text1"), QString("29/04/2024"));
        const QStringList empty = boxes(w);
        QCOMPARE(empty, QStringList(empty.size(), QString()));

        pick(w, QString("12.5"), "Combo1");
        QCOMPARE(boxes(w), (QStringList{"3.7", "20", "P1", "4", "3", "01/04/2024", "$7.", "$25.", "$2.", "$39.", "$6.",
                                       "$1,011.", "$120.5", "$1,210.5", "$302.63", "$60.53", "$7.", "$25.", "$2."}));
        QCOMPARE(items(w), (QStringList{"101 - 6", "102 - 7", "103 - 7"}));
        auto* her = child<QWidget>(w, "Frame4");
        QCOMPARE(child<QLabel>(*her, "cantidad1")->text(), QString("10"));
        QCOMPARE(child<QLabel>(*her, "valor3")->text(), QString("$5."));

        pick(w, QString("12.10"), "Combo1");
        QCOMPARE(items(w), QStringList{"201 - 4.5"});
        QCOMPARE(label(w, "Label3"), QString("P2"));
        QCOMPARE(label(w, "Label145"), QString("$15."));
        // Her own file, the lot's feed per head (7) and no lot drug of animal 10.
        QCOMPARE(label(w, "Label10"), QString("$75."));

        pick(w, QString("12.7"), "Combo1");
        QCOMPARE(s.texts(), QStringList{"No se encuentra el archivo de la cerda 12.7"});
        QCOMPARE(boxes(w), empty);
        QVERIFY(items(w).isEmpty());
        QVERIFY(w.isVisible());
    }

    // With no report date the litter is costed to her farrowing plus 28 days,
    // and that date stays for the next pick until the window is activated.
    void noReportDate()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        Clock::setToday(QDate(2024, 6, 1));
        msg::Script s;
        cr_resumenLechigada w;
        w.show();
        controls::type(w, "Text1", "");
        pick(w, QString("12.5"), "Combo1");
        QCOMPARE(controls::text(w, "Text1"), QString("29/04/2024"));
        QCOMPARE(label(w, "Label9"), QString("$1,210.5"));
        w.activate();
        QCOMPARE(controls::text(w, "Text1"), QString("01/06/2024"));
    }

    // The weaning window charges the litter what this window shows for the
    // same day, to the cent.
    void agreesWithTheWeaning()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = 'Descanso' WHERE Numero <> '12.5'");
        Clock::setToday(QDate(2024, 4, 20));
        msg::Script s;
        cr_resumenLechigada report;
        report.show();
        pick(report, QString("12.5"), "Combo1");
        c_introdestete weaning;
        weaning.show();
        weaning.activate();
        controls::type(weaning, "Text1", "20/04/2024");
        pick(weaning, QString("12.5"), "Combo1");
        auto money = [&](const char* name) {
            return fmt::format(num::leading(label(weaning, name)), littersummary::kMoney);
        };
        QCOMPARE(money("Label9"), label(report, "Label9"));
        QCOMPARE(money("Label10"), label(report, "Label10"));
        QCOMPARE(label(report, "Label9"), QString("$1,208.5"));  // the lot's last feeding day is after the 20th
        QVERIFY(s.texts().isEmpty());
    }
};

QTEST_MAIN(TestLitterSummaryWindow)
#include "tst_littersummary_window.moc"
