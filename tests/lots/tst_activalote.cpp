// Switching lots between active and inactive, and what the other lists of
// lots then offer.
#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "activalote.h"
#include "fixture.h"
#include "lot_activation.h"
#include "lot_lists.h"
#include "messages.h"
#include "recordbar.h"

namespace {

// The codes that the view of active lots offers, as the lot chooser reads them.
QStringList offered(const FixtureFarm& farm)
{
    // The codes come from the database, not from a window, and are sorted by rid, so a comparison
    // with a literal list does not depend on the order in which SQLite happens to return rows.
    auto c = farm.open(QStringLiteral("actual.mdb"));
    QStringList out;
    for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT Codigo FROM Activo ORDER BY rid")))
        out << r.value(0).toString();
    return out;
}

// Reads the flag from Lotesb itself, so a lot can still be asked about after it has been switched
// off and has left Activo.
QVariant stateOf(const FixtureFarm& farm, int code)
{
    return farm.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT Activo FROM Lotesb WHERE Codigo = ?"),
                      {code});
}

// Both object names must exist in the window: findChild returns null for an unknown one, and the
// chained calls would dereference it.
void navigate(ActivaLote& w, const char* button)
{
    w.findChild<RecordBar*>(QStringLiteral("Data1"))->findChild<QToolButton*>(QLatin1String(button))->click();
}

QString shownCode(ActivaLote& w) { return w.findChild<QLabel*>(QStringLiteral("Label2"))->text(); }

}  // namespace

class TstActivaLote : public QObject {
    Q_OBJECT
private slots:
    void togglingChangesWhatIsOffered()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 10), 30, true);
        farm.addLot(2, QDate(2024, 2, 1), 45, true);
        farm.addLot(3, QDate(2024, 3, 5), 120, false);
        const QList<lotactivation::IndexRow> rows = lotactivation::indexRows(farm.dataDir());
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].activo && rows[1].activo && !rows[2].activo);

        // The rid was read before any change and serves for both switches, so it has to stay the
        // same lot's key while flags change. With lot 2 off, the active total is lot 1's 30 alone,
        // and lots 2 and 3 make the inactive count 2.
        lotactivation::setActive(farm.dataDir(), rows[1].rid, false);
        QCOMPARE(offered(farm), (QStringList{"1"}));
        QCOMPARE(lotlists::activeLots(farm.dataDir()).total, 30.0);
        QCOMPARE(lotlists::inactiveLots(farm.dataDir()).count, 2);

        lotactivation::setActive(farm.dataDir(), rows[2].rid, true);
        QCOMPARE(offered(farm), (QStringList{"1", "3"}));
        // Lots 1 and 3 are active now: 30 + 120 = 150.
        QCOMPARE(lotlists::activeLots(farm.dataDir()).total, 150.0);
        // Nothing else of the lot changes, and its file stays.
        QCOMPARE(farm.value(QStringLiteral("actual.mdb"),
                            QStringLiteral("SELECT num(NumeroCerdos) || '|' || FechaInicia FROM Lotesb WHERE Codigo = 2"))
                     .toString(),
                 QStringLiteral("45.0|2024-02-01"));
        QVERIFY(QFile::exists(farm.lotPath(2)));
    }

    void aRowThatIsGoneIsReported()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 10), 30, true);
        // The rid is taken while the row still exists, so the later call carries a key that was
        // once valid. An update that matches no row is no error to SQLite, hence setActive has to
        // notice it and throw.
        const qint64 rid = lotactivation::indexRows(farm.dataDir()).first().rid;
        farm.exec(QStringLiteral("actual.mdb"), QStringLiteral("DELETE FROM Lotesb"));
        QVERIFY_THROWS_EXCEPTION(Failure, lotactivation::setActive(farm.dataDir(), rid, false));
    }

    void windowStoresAtOnceAndBrowses()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 10), 30, true);
        farm.addLot(2, QDate(2024, 2, 1), 45, false);
        farm.addLot(3, QDate(2024, 3, 5), 120, true);
        // Declared before the window so that it is already in place if the constructor has
        // something to say.
        msg::Script s;
        ActivaLote w;
        QVERIFY(!w.ended());
        auto* check = w.findChild<QCheckBox*>(QStringLiteral("Check1"));
        QCOMPARE(shownCode(w), QStringLiteral("1"));
        QVERIFY(check->isChecked());

        // click() acts as the user does and emits clicked, which setChecked would not. The
        // database is read on the next line, with no move or closing between, so the tick itself
        // must do the storing.
        check->click();  // untick lot 1
        QCOMPARE(stateOf(farm, 1).toInt(), 0);
        navigate(w, "previous");  // stops at the first lot
        QCOMPARE(shownCode(w), QStringLiteral("1"));
        QVERIFY(!check->isChecked());

        // Lot 2 is inactive from the start and is still reached: the window walks through all
        // three lots, while offered() would list just the active ones.
        navigate(w, "next");
        QCOMPARE(shownCode(w), QStringLiteral("2"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("01/02/2024"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("45"));
        QVERIFY(!check->isChecked());
        check->click();  // tick lot 2
        QCOMPARE(stateOf(farm, 2).toInt(), 1);

        navigate(w, "last");
        navigate(w, "next");  // stops at the last lot
        QCOMPARE(shownCode(w), QStringLiteral("3"));
        QVERIFY(check->isChecked());
        // Back on lot 1 after visiting the others, the box has to show the stored state, unticked,
        // and not the tick left over from lot 3.
        navigate(w, "first");
        QVERIFY(!check->isChecked());

        w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(w.ended());
        // Lot 1 was switched off, lot 2 on, and lot 3 was merely visited, so browsing past a lot
        // must not alter its flag.
        QCOMPARE(offered(farm), (QStringList{"2", "3"}));
        QCOMPARE(stateOf(farm, 3).toInt(), 1);
        QVERIFY(s.texts().isEmpty());
    }

    void emptyIndexEndsWithMessage()
    {
        FixtureFarm farm;
        msg::Script s;
        ActivaLote w;
        // The window has ended by the time its constructor returns, so a caller can test ended()
        // before showing it; showModal on such a window must not block.
        QVERIFY(w.ended());
        w.showModal();  // returns at once
        QCOMPARE(s.texts(), (QStringList{"No hay lotes registrados"}));
    }
};

QTEST_MAIN(TstActivaLote)
#include "tst_activalote.moc"
