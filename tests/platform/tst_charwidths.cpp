// Widths in characters: the kinds a form names, a least width that is never
// lowered, a lifted limit, a window of fixed size that grows to its content,
// a box that follows a change of font, and a grid's columns fitted to the
// model it is given after its window was fitted.
#include <QtTest>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "form.h"
#include "wholetext.h"
#include "widths.h"

namespace {

// A window of fixed size holding one box of the given characters.
struct FixedWindow {
    Form window;
    QLineEdit* box = new QLineEdit(&window);

    explicit FixedWindow(int chars)
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(box);
        box->setProperty("minChars", chars);
        window.setFixedSize(120, 40);
    }
};

}  // namespace

class TstCharWidths : public QObject {
    Q_OBJECT
private slots:
    void kindsAndCounts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("chars");
        QTest::newRow("a date") << QVariant("date") << 10;
        QTest::newRow("money") << QVariant("money") << 13;
        QTest::newRow("kilos") << QVariant("kilos") << 9;
        QTest::newRow("a name") << QVariant("name") << 20;
        QTest::newRow("a count") << QVariant(14) << 14;
        QTest::newRow("a count as text, as a form gives it") << QVariant("14") << 14;
        QTest::newRow("an unknown kind") << QVariant("colour") << 0;
        QTest::newRow("nothing") << QVariant() << 0;
    }
    void kindsAndCounts()
    {
        QFETCH(QVariant, value);
        QFETCH(int, chars);
        QCOMPARE(widths::chars(value), chars);
    }

    // A box held at some characters holds a value of that many digits.
    void boxHoldsItsCharacters()
    {
        for (int percent : {100, 125}) {
            wholetext::FontScale scale(percent);
            QWidget w;
            auto* row = new QHBoxLayout(&w);
            auto* box = new QLineEdit(&w);
            row->addWidget(box);
            row->addStretch(1);
            widths::atLeast(box, 13);
            w.show();
            w.resize(w.minimumSizeHint());
            row->activate();
            QVERIFY2(wholetext::shows(box, QStringLiteral("1250000000000")), qPrintable(QString::number(percent)));
            QVERIFY(!wholetext::shows(box, QStringLiteral("125000000000000000")));
        }
    }

    void atLeastNeverLowersAndAtMostZeroLifts()
    {
        QLineEdit box;
        widths::atLeast(&box, 20);
        const int twenty = box.minimumWidth();
        widths::atLeast(&box, 10);
        QCOMPARE(box.minimumWidth(), twenty);

        widths::atMost(&box, 30);
        QCOMPARE(box.maximumWidth(), widths::forChars(&box, 30));
        widths::atMost(&box, 0);
        QCOMPARE(box.maximumWidth(), QWIDGETSIZE_MAX);
        QVERIFY(!box.property("maxChars").isValid());
    }

    // A window of fixed size grows to hold its content at its font.
    void fixedWindowGrowsToItsContent()
    {
        FixedWindow f(40);
        f.window.show();
        QVERIFY(f.box->width() >= widths::forChars(f.box, 40));
        QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
        QVERIFY(f.window.width() > 120);
    }

    // A box already shown follows a larger font, and so does its window.
    void boxFollowsAFontChange()
    {
        FixedWindow f(20);
        f.window.show();
        const int before = f.box->minimumWidth();
        QFont larger = f.box->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
        f.window.setFont(larger);
        QCoreApplication::processEvents();
        QVERIFY(f.box->minimumWidth() > before);
        QVERIFY(f.window.width() >= f.window.layout()->totalMinimumSize().width());
    }

    // A grid given its model once its window was fitted, shown or hidden,
    // or given a second model of as many columns while hidden: each column
    // as wide as its widest value.
    void gridFitsTheModelItIsGiven_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("second");
        QTest::newRow("given while shown") << false << false;
        QTest::newRow("given while hidden") << true << false;
        QTest::newRow("a second model while hidden") << true << true;
    }
    void gridFitsTheModelItIsGiven()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, second);
        Form window;
        auto* grid = new QTableView(&window);
        (new QHBoxLayout(&window))->addWidget(grid);
        grid->horizontalHeader()->setDefaultSectionSize(30);
        const auto model = [&](const QString& text) {
            auto* m = new QStandardItemModel(3, 2, &window);
            m->setItem(2, 1, new QStandardItem(text));
            return m;
        };
        if (second)
            grid->setModel(model(QStringLiteral("1")));
        window.show();
        QCoreApplication::processEvents();
        grid->setVisible(!hidden);
        grid->setModel(model(QStringLiteral("E:12,345,678.90")));
        grid->show();
        QCoreApplication::processEvents();
        const int want = static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(1);
        QVERIFY(want > 30);
        QVERIFY2(grid->columnWidth(1) >= want, qPrintable(QStringLiteral("%1 < %2").arg(grid->columnWidth(1)).arg(want)));
    }
};

QTEST_MAIN(TstCharWidths)
#include "tst_charwidths.moc"
