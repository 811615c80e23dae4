// The boar list: every boar in register order, its printout line for line,
// and the window's grid, printout and refusal of an empty register.
#include <QTest>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "boars.h"
#include "breeding_reports_windows.h"
#include "clock.h"
#include "controls.h"
#include "cr_estadoverracos.h"
#include "fixture.h"
#include "menutable.h"
#include "messages.h"
#include "reporttext.h"
#include "settings.h"
#include "windows.h"
#include "modal.h"

namespace {

using Rows = QList<QStringList>;

// Three boars, registered in this order: 8.1 active with matings and
// piglets; 1234567890.2 inactive, of a lot with a six-character code, with
// nothing recorded; 9.3 with no registration date and zero counts.
void build(FixtureFarm& farm)
{
    const QVariant N;
    const QList<QVariantList> boars{
        {"8.1", "8", "2023-01-10", 1, 12, "2024-03-01", 85},
        {"1234567890.2", "123456", "2022-12-31", 0, N, N, N},
        {"9.3", "9", N, 1, 0, N, 0},
    };
    for (const QVariantList& b : boars)
        farm.exec("actual.mdb",
                  "INSERT INTO Verracos (Numero, Lote, Animal, Archivo, Fecha, Activo, numeromontas, Ultimamonta, "
                  "numerocrias) VALUES (?,?,'1','x.mdb',?,?,?,?,?)",
                  b);
}

const Rows kRows{{"8.1", "8", "10/01/2023", "12", "85", "01/03/2024"},
                 {"1234567890.2", "123456", "31/12/2022", "", "", ""},
                 {"9.3", "9", "", "0", "0", ""}};

using reporttext::company;
using reporttext::companyLines;
using reporttext::lines;

}  // namespace

class TstBoars : public QObject {
    Q_OBJECT
private slots:
    void everyBoarInRegisterOrder()
    {
        FixtureFarm farm;
        QVERIFY(boars::rows(farm.dataDir()).isEmpty());
        build(farm);
        QCOMPARE(boars::rows(farm.dataDir()), kRows);
    }

    // Lines of 52 characters; the last mating keeps its day with a two-digit
    // year; a lot code wider than its cell prints whole, a blank apart from
    // the code before it, and only its line grows; the code keeps its first
    // nine characters.
    void printout()
    {
        FixtureFarm farm;
        company();
        build(farm);
        const QString text = boars::report(boars::rows(farm.dataDir()), Clock::today());
        QVERIFY(text.endsWith("\r\n"));
        const QString rule(52, '_');
        const QStringList expected = companyLines() + QStringList{
            "",
            rule,
            "",
            "               REPRODUCTORES DISPONIBLES",
            "                        15/03/2024",
            rule,
            "",
            "NUMERO     LOTE    FECHA    NUMERO   NUMERO  ULTIMA",
            "                            MONTAS   CRIAS   MONTA",
            rule,
            "8.1          8 10/01/2023       12       85 01/03/24",
            "123456789 123456 31/12/2022                           ",
            "9.3          9                   0        0         ",
            rule,
            "",
            "Total animales: 3",
            rule,
        };
        QCOMPARE(lines(text), expected);
        QCOMPARE(expected[16].size(), 52);
        QCOMPARE(expected[17].size(), 54);  // the lot code's overflow and its blank
        QCOMPARE(expected[18].size(), 52);
    }

    // The window shows five columns, the lot left out, and prints the register.
    void windowShowsAndPrints()
    {
        FixtureFarm farm;
        build(farm);
        registerBreedingReportWindows();
        QVERIFY(menus::available(menus::How::Standard, "cr_estadoverracos"));
        msg::Script s;
        std::unique_ptr<Form> w{windows::create("cr_estadoverracos")};
        QCOMPARE(w->windowTitle(), QString("Estado de reproductores"));
        auto* g = child<QTableWidget>(*w, "DBGrid1");
        QStringList heads;
        for (int c = 0; c < g->columnCount(); ++c)
            heads << g->horizontalHeaderItem(c)->text();
        QCOMPARE(heads, (QStringList{"Número", "Registro", "No. Montas", "Acum. Crías", "Fecha Ultima Monta"}));
        QCOMPARE(g->rowCount(), 3);
        QStringList first;
        for (int c = 0; c < 5; ++c)
            first << g->item(0, c)->text();
        QCOMPARE(first, (QStringList{"8.1", "10/01/2023", "12", "85", "01/03/2024"}));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QString printed;
        onNextPreview([&](const QString& text) {
            printed = text;
        });
        child<QPushButton>(*w, "Command2")->click();
        QVERIFY(printed.contains("\r\nTotal animales: 3\r\n"));
        QVERIFY(!w->ended());
        child<QPushButton>(*w, "Command1")->click();
        QVERIFY(w->ended());
        QVERIFY(s.texts().isEmpty());
    }

    // An empty register opens with an empty grid; "Imprimir" then says so
    // and the window closes.
    void emptyRegister()
    {
        FixtureFarm farm;
        msg::Script s;
        cr_estadoverracos w;
        QVERIFY(!w.ended());
        QCOMPARE(child<QTableWidget>(w, "DBGrid1")->rowCount(), 0);
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"No hay reproductores"});
        QVERIFY(w.ended());
    }
};

QTEST_MAIN(TstBoars)
#include "tst_boars.moc"
