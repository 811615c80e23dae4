// Widths in characters: the kinds a form names, a least width that is never
// lowered, a lifted limit, a window of fixed size that grows to its content,
// a box that follows a change of font, a grid's columns fitted to the
// model it is given after its window was fitted; a display label that keeps
// its width whatever it shows, a figure's box no wider than its kind, a list
// of names as wide as its longest entry, a grid that shows all its columns, a
// window too large for the screen that scrolls, and a change of font that
// leaves a window as it opens at that font.
#include <QTest>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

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

// What the tooltip of a widget shows when the user rests the mouse on it.
QString tooltipOf(QWidget* w)
{
    QToolTip::hideText();
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
    return QToolTip::isVisible() ? QToolTip::text() : w->toolTip();
}

// A window as the program makes them: a form of labelled boxes, each held
// in characters as its .ui would hold it.
struct Window {
    Form window;
    QGridLayout* grid = new QGridLayout(&window);

    template <class T>
    T* add(const QVariant& chars, int row = -1)
    {
        auto* w = new T(&window);
        w->setProperty("minChars", chars);
        grid->addWidget(new QLabel(QStringLiteral("Dato:"), &window), row < 0 ? grid->rowCount() : row, 0);
        grid->addWidget(w, grid->rowCount() - 1, 1);
        return w;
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
        QTest::newRow("a count, a percentage, days") << QVariant("count") << 6;
        QTest::newRow("a list of names, at its most") << QVariant("names") << 30;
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

    // A display label keeps the width it was measured at, whatever it shows:
    // the window keeps its width, a longer figure is cut with "…" and whole
    // in its tooltip; a figure that fits shows whole, its tooltip the form's.
    void labelKeepsItsWidth_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("normal font") << 100;
        QTest::newRow("font at 125%") << 125;
    }
    void labelKeepsItsWidth()
    {
        QFETCH(int, percent);
        wholetext::FontScale scale(percent);
        Window f;
        auto* total = f.add<QLabel>(QStringLiteral("money"));
        total->setFrameShape(QFrame::Panel);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setToolTip(QStringLiteral("Total de la factura"));
        f.window.show();
        QCoreApplication::processEvents();
        const int label = total->width(), window = f.window.width();
        QCOMPARE(label, widths::forChars(total, widths::kMoney));

        total->setText(QStringLiteral("$1,250,000.00"));
        QCoreApplication::processEvents();
        QVERIFY(wholetext::shows(total, QStringLiteral("$1,250,000.00")));
        QCOMPARE(widths::cutText(total), QString());
        QCOMPARE(tooltipOf(total), QStringLiteral("Total de la factura"));

        const QString longer = QStringLiteral("$1,250,000,000.00");
        total->setText(longer);
        QCoreApplication::processEvents();
        QCOMPARE(total->width(), label);
        QCOMPARE(f.window.width(), window);
        QCOMPARE(f.window.minimumWidth(), f.window.layout()->totalMinimumSize().width());
        QCOMPARE(widths::cutText(total), longer);
        QCOMPARE(tooltipOf(total), longer);
        // Drawn as a label draws its text cut with "…", from its first figure.
        QLabel drawn(total->fontMetrics().elidedText(longer, Qt::ElideRight, total->contentsRect().width() -
                                                                                  total->fontMetrics().horizontalAdvance(u'x') / 2));
        drawn.setFrameShape(QFrame::Panel);
        drawn.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        drawn.setFont(total->font());
        drawn.resize(total->size());
        QVERIFY(drawn.text().endsWith(QChar(0x2026)));
        QCOMPARE(total->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 drawn.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // A box of a figure's kind is no wider than its kind, in a column that
    // a longer box makes wide; a box of a count of characters takes the
    // column's width.
    void figureBoxNoWiderThanItsKind()
    {
        for (int percent : {100, 125}) {
            wholetext::FontScale scale(percent);
            Window f;
            auto* path = f.add<QLineEdit>(40);
            auto* days = f.add<QLineEdit>(QStringLiteral("count"));
            auto* note = f.add<QLineEdit>(10);
            f.window.show();
            QCoreApplication::processEvents();
            QCOMPARE(days->width(), widths::forChars(days, widths::kCount));
            QVERIFY(wholetext::shows(days, QStringLiteral("114")));
            QVERIFY(path->width() >= widths::forChars(path, 40));
            QCOMPARE(note->width(), path->width());
        }
    }

    // A list of names is as wide as its longest entry, no narrower than its
    // least and no wider than its most; it follows entries added after it
    // was shown; its drop-down shows every entry whole; a longer name shows
    // whole in its tooltip. A box that takes a name is as wide as the most.
    void nameListFollowsItsEntries()
    {
        for (int percent : {100, 125}) {
            wholetext::FontScale scale(percent);
            Window f;
            auto* drugs = f.add<QComboBox>(QStringLiteral("names"));
            auto* bank = f.add<QLineEdit>(QStringLiteral("names"));
            f.window.show();
            QCoreApplication::processEvents();
            QCOMPARE(drugs->width(), widths::forChars(drugs, widths::kNamesLeast));
            QCOMPARE(bank->width(), widths::forChars(bank, widths::kNamesMost));

            const QString drug = QStringLiteral("Ivermectina 1% inyectable");
            drugs->addItems({QStringLiteral("Hierro"), drug});
            QCoreApplication::processEvents();
            drugs->setCurrentIndex(1);
            QVERIFY2(wholetext::shows(drugs, drug), qPrintable(QString::number(drugs->width())));
            QVERIFY(drugs->width() < widths::forChars(drugs, drug.size() + 3));
            QCOMPARE(widths::cutText(drugs), QString());

            const QString longName = QStringLiteral("Distribuidora Agropecuaria del Norte Ltda.");
            drugs->addItem(longName);
            QCoreApplication::processEvents();
            QCOMPARE(drugs->width(), widths::forChars(drugs, widths::kNamesMost));
            QVERIFY(drugs->view()->minimumWidth() >= QFontMetrics(drugs->font()).horizontalAdvance(longName));
            drugs->setCurrentIndex(2);
            QCOMPARE(widths::cutText(drugs), longName);
            QCOMPARE(tooltipOf(drugs), longName);
        }
    }

    // A grid held to its columns shows them all, its window as wide as it needs.
    void gridShowsAllItsColumns()
    {
        for (int percent : {100, 125}) {
            wholetext::FontScale scale(percent);
            Form window;
            auto* layout = new QVBoxLayout(&window);
            auto* grid = new QTableView(&window);
            layout->addWidget(grid);
            QStandardItemModel model(30, 15);
            grid->setModel(&model);
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QList<int> chars{10};
            for (int c = 1; c < 15; ++c)
                chars << 6;
            widths::wholeColumns(grid, chars);
            for (int c = 0; c < 15; ++c)
                grid->setColumnWidth(c, widths::forCell(grid, chars[c]));
            window.show();
            QCoreApplication::processEvents();
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        }
    }

    // A window taller than the screen leaves room for its title bar: its
    // content scrolls, every box still in it; a window that fits does not.
    void tooLargeWindowScrolls()
    {
        Form tall;
        auto* column = new QVBoxLayout(&tall);
        for (int i = 0; i < 40; ++i) {
            auto* box = new QLineEdit(&tall);
            box->setObjectName(QStringLiteral("Text%1").arg(i));
            box->setMinimumHeight(24);
            column->addWidget(box);
        }
        tall.show();
        QCoreApplication::processEvents();
        // The tests' screen is the smallest the windows are laid out for;
        // the room is what it leaves the window, its frame and title bar off.
        const QRect screen = tall.screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(widths::kScreenWidth, widths::kScreenHeight));
        const QSize room = widths::room(&tall);
        QVERIFY2(room.width() <= screen.width() && room.height() <= screen.height() - widths::kTitleBar,
                 qPrintable(QStringLiteral("%1x%2").arg(room.width()).arg(room.height())));
        QVERIFY2(tall.frameGeometry().height() + widths::kTitleBar - (tall.geometry().top() - tall.frameGeometry().top()) <=
                     screen.height(),
                 qPrintable(QString::number(tall.frameGeometry().height())));
        QVERIFY2(tall.height() <= room.height(), qPrintable(QString::number(tall.height())));
        auto* area = tall.findChild<QScrollArea*>();
        QVERIFY(area);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QVERIFY(tall.findChild<QLineEdit*>(QStringLiteral("Text39")));

        FixedWindow small(10);
        small.window.show();
        QVERIFY(!small.window.findChild<QScrollArea*>());
    }

    // A window shown at one font, then given another, has the size it opens
    // with at that other font: the size its content asks for, or the size
    // its code gave it, grown to its content.
    void fontChangeIsAFreshOpen()
    {
        auto make = [](Form& w, bool sized) {
            auto* grid = new QGridLayout(&w);
            for (int i = 0; i < 6; ++i) {
                grid->addWidget(new QLabel(QStringLiteral("Costo del flete %1").arg(i), &w), i, 0);
                auto* box = new QLineEdit(&w);
                box->setProperty("minChars", 30);
                grid->addWidget(box, i, 1);
            }
            if (sized)
                w.resize(300, 200);
        };
        for (bool sized : {false, true}) {
            QSize fresh;
            {
                wholetext::FontScale scale(125);
                Form w;
                make(w, sized);
                w.show();
                QCoreApplication::processEvents();
                fresh = w.size();
            }
            Form w;
            make(w, sized);
            w.show();
            QCoreApplication::processEvents();
            const QSize normal = w.size();
            wholetext::FontScale scale(125);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(w.size(), fresh);
            QVERIFY(w.width() > normal.width());
        }
    }
};

QTEST_MAIN(TstCharWidths)
#include "tst_charwidths.moc"
