// Headings over a grid's columns: a text laid whole, broken between words or
// shortened after a whole word with a mark, never cut inside a word; labels
// that follow their columns as they grow and scroll, at the normal font and
// at 125%.
#include <QTest>

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gridheadings.h"
#include "overcolumns.h"

namespace {

QFont mono()
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPointSizeF(9);
    return f;
}

}  // namespace

class TstGridHeadings : public QObject {
    Q_OBJECT
private slots:
    // Widths in characters of a fixed-pitch font.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("fits whole") << "Concentrado Inicio" << 18 << 2 << QStringList{"Concentrado Inicio"};
        QTest::newRow("blanks are one") << "  Inicio   Cerdas " << 13 << 1 << QStringList{"Inicio Cerdas"};
        QTest::newRow("broken between words") << "Concentrado Inicio" << 12 << 2
                                              << QStringList{"Concentrado", "Inicio"};
        QTest::newRow("shortened after a whole word")
            << "Concentrado Levante Premium" << 12 << 2 << QStringList{"Concentrado", "Levante\u2026"};
        QTest::newRow("one line, shortened") << "Concentrado Inicio" << 14 << 1 << QStringList{"Concentrado\u2026"};
        QTest::newRow("no whole word fits with the mark")
            << "Concentrado Inicio" << 11 << 1 << QStringList{"Concentrad\u2026"};
        QTest::newRow("a word wider than the room") << "Preiniciadores" << 8 << 2 << QStringList{"Preinic\u2026"};
        QTest::newRow("empty") << "" << 5 << 2 << QStringList{""};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(int, chars);
        QFETCH(int, lines);
        QFETCH(QStringList, shown);
        const QFontMetrics fm(mono());
        QCOMPARE(fm.horizontalAdvance(QStringLiteral("\u2026")), fm.horizontalAdvance(QLatin1Char('0')));
        QCOMPARE(headingLines(text, fm, fm.horizontalAdvance(QString(chars, u'0')), lines), shown);
    }

    // A grid with a long feed name over two columns: the labels stand over
    // their columns as the columns grow, at both fonts, and the long name
    // shows whole words only, its tooltip whole.
    void labelsFollowTheirColumns_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::newRow("normal font") << 9.0;
        QTest::newRow("font at 125%") << 11.25;
    }
    void labelsFollowTheirColumns()
    {
        QFETCH(qreal, points);
        QWidget window;
        QFont font = window.font();
        font.setPointSizeF(points);
        window.setFont(font);
        auto* layout = new QVBoxLayout(&window);
        layout->setSpacing(0);
        auto* strip = new QWidget;
        auto* grid = new QTableWidget(3, 5);
        grid->horizontalHeader()->hide();
        layout->addWidget(strip);
        layout->addWidget(grid);
        auto* headings = new GridHeadings(grid, strip, {2, 1});
        auto label = [strip](const char* name) {
            auto* l = new QLabel(strip);
            l->setObjectName(QLatin1String(name));
            l->setFrameShape(QFrame::Panel);
            return l;
        };
        QLabel* day = label("day");
        QLabel* feed = label("feed");
        QLabel* quantity = label("quantity");
        QLabel* second = label("second");
        headings->add(day, 0, 0, 0, 2);
        headings->add(feed, 1, 2, 0);
        headings->add(quantity, 1, 1, 1);
        headings->add(second, 3, 4, 0);
        const QString name = QStringLiteral("Concentrado Levante Premium");
        GridHeadings::setHeading(feed, name);
        GridHeadings::setHeading(second, QStringLiteral("Inicio"));
        window.resize(900, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int width : {60, 35, 90}) {
            for (int c = 0; c < 5; ++c)
                grid->setColumnWidth(c, width + 7 * c);
            QCoreApplication::processEvents();
            QCOMPARE(overcolumns::offset(day, grid, 0, 0), QString());
            QCOMPARE(overcolumns::offset(feed, grid, 1, 2), QString());
            QCOMPARE(overcolumns::offset(quantity, grid, 1, 1), QString());
            QCOMPARE(overcolumns::offset(second, grid, 3, 4), QString());
            QCOMPARE(overcolumns::reading(feed, name), QString());
            QCOMPARE(GridHeadings::heading(feed), name);
            QVERIFY(quantity->y() >= feed->y() + feed->height());
        }
        QCOMPARE(second->text(), QStringLiteral("Inicio"));
        // Scrolled, a heading whose columns are in view still stands over them.
        window.resize(300, 300);
        for (int c = 0; c < 5; ++c)
            grid->setColumnWidth(c, 120);
        QCoreApplication::processEvents();
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        if (second->isVisible())
            QCOMPARE(overcolumns::offset(second, grid, 3, 4), QString());
        QVERIFY(!day->isVisible());
    }
};

QTEST_MAIN(TstGridHeadings)
#include "tst_gridheadings.moc"
