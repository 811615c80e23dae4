// One look for a value the user cannot change, in every registered window
// opened on a small farm: each read-only box is filled with the window's
// colour, as the desktop draws a field that only shows, and each box that
// takes typing with the white of a box, its text in the same colour.
#include <QTest>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

#include "all_windows.h"
#include "everywindow.h"
#include "messages.h"

namespace {

// Boxes drawn their own way by design: the lot deletion's warning, red on grey.
const QStringList kOwnLook{QStringLiteral("eliminalote/Text1")};

// A box the user types into or reads a value from; the editors inside lists,
// spin boxes and grids belong to those.
bool isBox(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QTextEdit*>(w) && !qobject_cast<const QTextBrowser*>(w)) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

bool readOnly(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly();
    return static_cast<const QAbstractSpinBox*>(w)->isReadOnly();
}

bool onScreen(const QWidget* w)
{
    const QWidget* win = w->window();
    return w->isVisible() && w->width() > 0 &&
           QRect(w->mapTo(win, QPoint(0, 0)), w->size()).intersects(win->rect());
}

// The colour that fills the box: the commonest inside its frame (the text
// takes fewer pixels than the ground).
QColor ground(QWidget* box)
{
    QWidget* inside = box;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        inside = area->viewport();
    const QImage image = inside->grab().toImage();
    const int edge = 3 * int(image.devicePixelRatio());
    QHash<QRgb, int> count;
    for (int y = edge; y < image.height() - edge; ++y)
        for (int x = edge; x < image.width() - edge; ++x)
            ++count[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

}  // namespace

class TstBoxLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    void everyBoxByWhatItTakes_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : windows::names())
            QTest::newRow(qPrintable(n)) << n;
    }
    void everyBoxByWhatItTakes()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        everywindow::smallFarm(farm);
        msg::Script script;
        auto w = everywindow::open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        const QColor typed = QApplication::palette().color(QPalette::Active, QPalette::Base);
        const QColor shown = QApplication::palette().color(QPalette::Active, QPalette::Window);
        QStringList faults;
        int boxes = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w.get() || !isBox(c) || !onScreen(c) || !c->isEnabled())
                continue;
            const QString id = name + QLatin1Char('/') + c->objectName();
            if (kOwnLook.contains(id))
                continue;
            ++boxes;
            const bool locked = readOnly(c);
            const QColor fill = ground(c);
            if (fill != (locked ? shown : typed))
                faults << QStringLiteral("%1 (%2) is filled with %3").arg(id, locked ? "read-only" : "editable",
                                                                          fill.name());
            if (c->palette().color(QPalette::Text) != QApplication::palette(c).color(QPalette::Text))
                faults << id + QStringLiteral(": its text has another colour");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (boxes == 0)
            QSKIP("no box on this window");
        w->hide();
    }

    // The windows whose boxes the user cannot change, named: each such box is
    // read-only, enabled (its value readable and selectable) and filled with
    // the window's colour.
    void lockedBoxesAreReadOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("locked");
        QTest::newRow("new lot") << "InicializaLote"
                                 << QStringList{"Text8", "Text3(85)", "Text3(86)", "Text3(87)", "Text3(90)"};
        QTest::newRow("animal names")
            << "NombresCerdos" << QStringList{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"};
        QTest::newRow("settings") << "g_configuracion" << QStringList{"Text1"};
    }
    void lockedBoxesAreReadOnly()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, locked);
        FixtureFarm farm;
        everywindow::smallFarm(farm);
        msg::Script script;
        auto w = everywindow::open(name);
        QVERIFY2(w, "the window did not open");
        const QColor shown = QApplication::palette().color(QPalette::Active, QPalette::Window);
        for (const QString& box : locked) {
            auto* e = w->findChild<QLineEdit*>(box);
            QVERIFY2(e, qPrintable(box));
            QVERIFY2(e->isReadOnly() && e->isEnabled(), qPrintable(box));
            if (onScreen(e))
                QCOMPARE(ground(e), shown);
        }
        w->hide();
    }
};

QTEST_MAIN(TstBoxLook)
#include "tst_boxlook.moc"
