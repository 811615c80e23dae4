// Every window of a farm opened for reading only (db::refuseWrites, as a
// start that could not settle a cut posting leaves it) can be left: by
// Escape, by its close box where it has one and by its "Salir" or "Cancelar". Opened and left
// with nothing changed it says nothing, or one thing at most, and no file
// of the data folder changes by a byte. A change that cannot be stored is
// told once, in the refusal's words, and the window is left without it.
#include <QTest>

#include <QDirIterator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "all_windows.h"
#include "discarding.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "messages.h"
#include "windows.h"
#include "writerefusal.h"

namespace {

const QString kWhy = QStringLiteral("Los datos se abren solo para consulta: una operación anterior quedó a medias.");

// Every file of the data folder by name, with its bytes.
QMap<QString, QByteArray> everyFile(const FixtureFarm& farm)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(farm.dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        out.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not read)"));
    }
    return out;
}

// The names of the files whose bytes differ, or that came or went.
QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            out << it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            out << it.key();
    return out;
}

// The window's "Salir" or "Cancelar", shown and working.
QPushButton* wayOut(Form& w)
{
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        const QString caption = b->text().remove(u'&').trimmed();
        if (b->window() == &w && b->isVisibleTo(&w) && b->isEnabled() &&
            (caption == QLatin1String("Salir") || caption == QLatin1String("Cancelar")))
            return b;
    }
    return nullptr;
}

// A window that would hold the test in a modal loop of its own is hidden
// once the guard's time is up, and the test fails instead of hanging.
class TrapGuard {
public:
    TrapGuard()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            trapped_ = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QDialog*>(w))
                    w->hide();
        });
        timer_.start(60000);
    }
    bool trapped() const { return trapped_; }

private:
    QTimer timer_;
    bool trapped_ = false;
};

// The farm open for reading only while the guard lives.
struct ReadOnlyFarm {
    explicit ReadOnlyFarm(const FixtureFarm& farm) { db::refuseWrites(farm.dataDir(), kWhy); }
    ~ReadOnlyFarm() { db::allowWrites(); }
};

}  // namespace

class TstLeaveReadOnly : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    // Every registered window opened on a farm open for reading only, then
    // left with nothing changed: it ends, at most one box was shown in all,
    // and no file of the data folder changed.
    void everyWindowLeaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        for (const QString& n : windows::names())
            for (const char* how : {"Escape", "close", "button"})
                QTest::addRow("%s, %s", qPrintable(n), how) << n << QString::fromLatin1(how);
    }
    void everyWindowLeaves()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        FixtureFarm farm;
        discarding::recordFarm(farm);
        const QMap<QString, QByteArray> before = everyFile(farm);
        QVERIFY(!before.isEmpty());
        msg::Script script;
        {
            ReadOnlyFarm readOnly(farm);
            TrapGuard guard;
            std::unique_ptr<Form> w = everywindow::open(name);
            const QPointer<Form> alive(w.get());
            if (w) {
                discarding::ModalCloser closer(w.get());
                if (how == QLatin1String("Escape")) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus && focus->window() == w.get() ? focus : w.get(), Qt::Key_Escape);
                } else if (how == QLatin1String("close")) {
                    const Qt::WindowFlags flags = w->windowFlags();
                    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowCloseButtonHint)) {
                        windows::unloadAll();
                        QSKIP("no close box: its buttons are the way out");
                    }
                    w->close();
                } else {
                    QPushButton* out = wayOut(*w);
                    if (!out) {
                        windows::unloadAll();
                        QSKIP("no \"Salir\" nor \"Cancelar\"");
                    }
                    out->click();
                }
                QCoreApplication::processEvents();
                QVERIFY2(!guard.trapped(), "trapped in a modal loop");
                if (!alive) {
                    w.release();  // a window that goes as it closes
                } else {
                    QVERIFY2(!w->isVisible(), qPrintable(script.texts().join(u'|')));
                }
            }
            windows::unloadAll();
            w.reset();
            QCoreApplication::processEvents();
            QVERIFY2(!guard.trapped(), "trapped in a modal loop");
        }
        QVERIFY2(script.texts().size() <= 1, qPrintable(script.texts().join(u'|')));
        QCOMPARE(changedFiles(before, everyFile(farm)), QStringList());
    }

    // A change typed into a window that stores what it shows as it is left:
    // its way out tells the refusal once and ends the window; nothing is
    // stored. Escape asks first ("Sí" drops the change) and says nothing more.
    void aChangeThatCannotBeStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEscape");
        const struct {
            const char* tag;
            const char* name;
            const char* box;
            const char* typed;
        } rows[] = {
            {"bank, the amount", "B_modificatrans", "Text1(2)", "250"},
            {"price table", "tabladeprecios", "Text1(0)", "7"},
            {"employees, the name", "EmpEdita", "txtFields(1)", "Pedro"},
            {"feeds, the price", "Edición_Alimentos", "Text1", "9.99"},
            {"drugs, the price", "EditDrogas", "Text1", "9.99"},
            {"tools, the name", "InvFisico", "txtFields(1)", "Pico"},
            {"insemination, the description", "c_modificasemen", "Text1", "Landrace"},
        };
        for (const auto& r : rows)
            for (bool escape : {false, true})
                QTest::addRow("%s, %s", r.tag, escape ? "Escape" : "its way out")
                    << QString::fromUtf8(r.name) << QString::fromLatin1(r.box) << QString::fromLatin1(r.typed)
                    << escape;
    }
    void aChangeThatCannotBeStored()
    {
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, byEscape);
        FixtureFarm farm;
        discarding::recordFarm(farm);
        const QMap<QString, QByteArray> before = everyFile(farm);
        msg::Script script;
        {
            ReadOnlyFarm readOnly(farm);
            TrapGuard guard;
            std::unique_ptr<Form> w = everywindow::open(name);
            QVERIFY(w);
            // An entry picked from the window's list of names first, by keys.
            if (auto* list = w->findChild<QComboBox*>("Combo1"); list && list->count() > 0) {
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down);
                QVERIFY(list->currentIndex() >= 0);
            }
            auto* entry = w->findChild<QLineEdit*>(box);
            QVERIFY2(entry && entry->isEnabled() && !entry->isReadOnly(), qPrintable(box));
            entry->setFocus();
            entry->selectAll();
            QTest::keyClicks(entry, typed);
            QCOMPARE(entry->text(), typed);
            QCOMPARE(script.texts(), QStringList());
            if (byEscape) {
                script.add(QVariant::fromValue(msg::Answer::Yes));
                QTest::keyClick(entry, Qt::Key_Escape);
                QCoreApplication::processEvents();
                QCOMPARE(script.texts(), QStringList{discarding::kQuestion});
            } else {
                QPushButton* out = wayOut(*w);
                QVERIFY(out);
                out->setFocus();
                QCoreApplication::processEvents();
                script.clear();
                out->click();
                QCoreApplication::processEvents();
                QCOMPARE(script.texts(), QStringList{kWhy});
            }
            QVERIFY(!guard.trapped());
            QVERIFY(w->ended());
            QVERIFY(!w->isVisible());
            windows::unloadAll();
            w.reset();
            QCoreApplication::processEvents();
        }
        QCOMPARE(script.texts().size(), 1);
        QCOMPARE(changedFiles(before, everyFile(farm)), QStringList());
    }
};

QTEST_MAIN(TstLeaveReadOnly)
#include "tst_leavereadonly.moc"
