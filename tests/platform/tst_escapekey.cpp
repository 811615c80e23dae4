// Escape in a window with a box typed into: it asks before throwing the
// typing away unless the window's own step saved it since. Writes by
// another window, to the scratch file or to a staging table, and a step
// that failed after part of its data was written, leave the question.
// Escape presses the window's way out however its caption reads later.
#include <QTest>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <functional>

#include "database.h"
#include "failure.h"
#include "form.h"
#include "messages.h"
#include "posting.h"
#include "stored.h"

namespace {

const QString kQuestion = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");

// A window with one box and its "Cancelar"; its steps are the test's.
class Sheet : public Form {
public:
    Sheet()
    {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
        cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        layout->addWidget(cancelar);
        other = new QPushButton(QStringLiteral("Cerrar"), this);
        layout->addWidget(other);
        connect(cancelar, &QPushButton::clicked, this, [this] { ++cancelled; endWork(); });
        connect(other, &QPushButton::clicked, this, [this] { ++closed; endWork(); });
    }
    bool step(const std::function<void()>& s) { return guarded(s); }
    void nameEscape(QAbstractButton* b) { setEscapeButton(b); }

    QLineEdit* box = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* other = nullptr;
    int cancelled = 0;
    int closed = 0;
};

void showAndSettle(Sheet& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();  // the activation that settles what it shows
}

// Escape answered No: whether the window asked.
bool escapeAsks(Sheet& w, msg::Script& script)
{
    script.clear();
    script.add(QVariant::fromValue(msg::Answer::No));
    QTest::keyClick(w.box, Qt::Key_Escape);
    return script.texts().contains(kQuestion);
}

// A step run while the window holds typing: by the window, by another
// window or by none, on the files of a folder.
struct Step {
    std::function<void(const QDir& dir, Sheet& own, Sheet& another)> run;
};

void write(const QString& file)
{
    db::Connection c(file);
    c.write(QStringLiteral("INSERT INTO t VALUES ('123')"));
}

// Both data files written, one group each.
void groupedPosting(const QDir& dir)
{
    const QStringList files{dir.filePath("datos.mdb"), dir.filePath("libro.mdb")};
    posting::GroupedPosting g(dir.path(), files, 1);
    for (const QString& f : files)
        g.post({f}, [](db::Connection& c, const QHash<QString, QString>&) {
            c.write(QStringLiteral("INSERT INTO t VALUES ('123')"));
        });
    g.commit();
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class TstEscapeKey : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        for (const char* name : {"datos.mdb", "libro.mdb", "temp.mdb"}) {
            db::Connection c(dir_->filePath(QString::fromLatin1(name)), db::Open::Create);
            c.exec(QStringLiteral("CREATE TABLE t (x TEXT)"));
        }
    }
    void cleanup() { posting::setHook({}); }

    void escapeAfterAStep_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("asks");
        QTest::newRow("own write") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(own.step([&] { write(d.filePath("datos.mdb")); }));
        }} << false;
        QTest::newRow("own commit") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(own.step([&] {
                db::Connection c(d.filePath("datos.mdb"));
                db::Transaction tx(c);
                c.write(QStringLiteral("INSERT INTO t VALUES ('123')"));
                tx.commit();
            }));
        }} << false;
        QTest::newRow("own grouped posting") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(own.step([&] { groupedPosting(d); }));
        }} << false;
        QTest::newRow("another window's write") << Step{[](const QDir& d, Sheet&, Sheet& another) {
            QVERIFY(another.step([&] { write(d.filePath("datos.mdb")); }));
        }} << true;
        QTest::newRow("a write by no window") << Step{[](const QDir& d, Sheet&, Sheet&) {
            write(d.filePath("datos.mdb"));
        }} << true;
        QTest::newRow("own write to the scratch file") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(own.step([&] { write(d.filePath("temp.mdb")); }));
        }} << true;
        QTest::newRow("own staging in a data file") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(own.step([&] {
                const stored::Staging staging;
                write(d.filePath("datos.mdb"));
            }));
        }} << true;
        QTest::newRow("own write, then a failure") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(!own.step([&] {
                write(d.filePath("datos.mdb"));
                throw Failure(QStringLiteral("Falla"));
            }));
        }} << true;
        QTest::newRow("own grouped posting failing in its second group") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            int groups = 0;
            posting::setHook([&groups](const QString& instant) {
                if (instant == QLatin1String("group:written") && ++groups == 2)
                    throw Failure(QStringLiteral("Falla en el segundo grupo"));
            });
            QVERIFY(!own.step([&] { groupedPosting(d); }));
            QCOMPARE(groups, 2);
        }} << true;
        QTest::newRow("own read") << Step{[](const QDir& d, Sheet& own, Sheet&) {
            QVERIFY(own.step([&] { db::Connection(d.filePath("datos.mdb")).value(QStringLiteral("SELECT count(*) FROM t")); }));
        }} << true;
    }
    void escapeAfterAStep()
    {
        QFETCH(Step, step);
        QFETCH(bool, asks);
        msg::Script script;
        Sheet another;
        showAndSettle(another);
        Sheet own;
        showAndSettle(own);
        own.box->setFocus();
        QTest::keyClicks(own.box, QStringLiteral("123"));
        step.run(QDir(dir_->path()), own, another);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(escapeAsks(own, script), asks);
        // Asked and answered No, the window stays with the typing; else it left.
        QCOMPARE(own.ended(), !asks);
        QCOMPARE(own.box->text(), QString("123"));
    }

    // Escape presses the window's "Cancelar" found once, as the window was
    // set up: a caption changed afterwards does not move it, and a button
    // the window names instead takes its place.
    void escapeButtonByItsRole()
    {
        msg::Script script;
        Sheet w;
        showAndSettle(w);
        w.cancelar->setText(QStringLiteral("Terminar"));
        w.other->setText(QStringLiteral("Salir"));
        QTest::keyClick(w.box, Qt::Key_Escape);
        QCOMPARE(w.cancelled, 1);
        QCOMPARE(w.closed, 0);

        Sheet named;
        named.nameEscape(named.other);
        showAndSettle(named);
        QTest::keyClick(named.box, Qt::Key_Escape);
        QCOMPARE(named.closed, 1);
        QCOMPARE(named.cancelled, 0);
        QVERIFY(script.texts().isEmpty());
    }
};

QTEST_MAIN(TstEscapeKey)
#include "tst_escapekey.moc"
