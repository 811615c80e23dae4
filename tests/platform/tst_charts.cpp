// The shared charts on their own, each in a view of its own size: the round
// steps of value axes.
#include <QtTest>

#include "charts.h"

class TstCharts : public QObject {
    Q_OBJECT
private slots:
    void roundStep_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("intervals");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("step");
        QTest::newRow("a weight range") << 74.3 << 4 << false << 20.0;
        QTest::newRow("exactly ten steps") << 80.0 << 8 << false << 10.0;
        QTest::newRow("two and a half") << 11.0 << 5 << false << 2.5;
        QTest::newRow("whole: no halves") << 11.0 << 5 << true << 5.0;
        QTest::newRow("tenths") << 0.3 << 4 << false << 0.1;
        QTest::newRow("whole: at least 1") << 3.0 << 10 << true << 1.0;
        QTest::newRow("head counts") << 120.0 << 6 << true << 20.0;
        QTest::newRow("fifty") << 230.0 << 5 << false << 50.0;
        QTest::newRow("nothing to cover") << 0.0 << 5 << false << 1.0;
    }
    void roundStep()
    {
        QFETCH(double, span);
        QFETCH(int, intervals);
        QFETCH(bool, whole);
        QFETCH(double, step);
        QCOMPARE(charts::roundStep(span, intervals, whole), step);
    }
};

QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
