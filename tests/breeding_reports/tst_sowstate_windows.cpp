// What the sow state windows add: the three names with their captions and
// tips, the grid and totals as shown, the list built again after the preview
// closes, the refusal of an empty register and "Salir" as the way out.
#include <QTest>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "breeding_reports_windows.h"
#include "controls.h"
#include "cr_estadocerdas.h"
#include "menutable.h"
#include "messages.h"
#include "sowstatefarm.h"
#include "windows.h"
#include "modal.h"

namespace {

using Rows = QList<QStringList>;

Rows shownRows(QWidget& w)
{
    auto* g = child<QTableWidget>(w, "MSFlexGrid1");
    Rows out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g->columnCount(); ++c)
            row << (g->item(r, c) ? g->item(r, c)->text() : QString("<none>"));
        out << row;
    }
    return out;
}

QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }

const sowstate::Kind& kind(const char* name) { return *sowstate::kind(QString::fromLatin1(name)); }

}  // namespace

class TstSowStateWindows : public QObject {
    Q_OBJECT
private slots:
    void threeNamesOneWindow()
    {
        FixtureFarm farm;
        sowstatefarm::build(farm);
        registerBreedingReportWindows();
        const QStringList names{"Cr_cerdasgestacion", "cr_cerdasdescanso", "cr_cerdaslactancia"};
        const QStringList captions{"Cerdas en gestación:", "Cerdas en descanso:", "Cerdas en lactancia"};
        const QStringList tips{"Imprimir el reporte", "", "Imprimir el reporte"};
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(menus::available(menus::How::Standard, names[i]));
            msg::Script s;
            std::unique_ptr<Form> w{windows::create(names[i])};
            QCOMPARE(w->objectName(), names[i]);
            QCOMPARE(w->windowTitle(), captions[i]);
            QCOMPARE(child<QPushButton>(*w, "Command1")->text(), QString("Imprimir"));
            QCOMPARE(child<QPushButton>(*w, "Command1")->toolTip(), tips[i]);
            QCOMPARE(child<QPushButton>(*w, "Salir")->text(), QString("Salir"));
            QCOMPARE(child<QLabel>(*w, "Label4")->isVisibleTo(w.get()), i == 2);
            QCOMPARE(child<QTableWidget>(*w, "MSFlexGrid1")->columnCount(), 9);
            QVERIFY(s.texts().isEmpty());
        }
    }

    // The lactation window shows its sows and both totals; "Imprimir" prints
    // the grid, and once the preview closes the list is read again.
    void printedAndRebuilt()
    {
        FixtureFarm farm;
        sowstatefarm::build(farm);
        msg::Script s;
        cr_estadocerdas w(kind("cr_cerdaslactancia"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        QCOMPARE(shownRows(w).size(), 4);
        QCOMPARE(shownRows(w)[0], (QStringList{"3.1", "200", "4", "4", "05/03/2024", "10", "16", "P3", "M3"}));
        QCOMPARE(label(w, "Label2"), QString(" 4"));
        QCOMPARE(label(w, "Label4"), QString(" 18"));
        QString printed;
        onNextPreview([&](const QString& text) {
            printed = text;
            farm.exec("cerdas/3.1.mdb", "UPDATE configuracion SET NoLechones = 9");
        });
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(printed.contains("\r\nTotal Cerdas    : 4\r\nTotal Lechones : 18\r\n"));
        QCOMPARE(label(w, "Label4"), QString(" 17"));
        QVERIFY(!w.ended());
        child<QPushButton>(w, "Salir")->click();
        QVERIFY(w.ended());
    }

    // With no sow registered the window says so and does not open.
    void emptyRegisterIsRefused()
    {
        FixtureFarm farm;
        msg::Script s;
        cr_estadocerdas w(kind("Cr_cerdasgestacion"));
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"No existe ninguna cerda en gestación"});
    }
};

QTEST_MAIN(TstSowStateWindows)
#include "tst_sowstate_windows.moc"
