// The notes book: its notes added, edited and deleted, and its window.
#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "fixture.h"
#include "form1.h"
#include "messages.h"
#include "notes_book.h"
#include "recordbar.h"
#include "shell_windows.h"
#include "windows.h"

namespace {

// The stored notes as "Nombre|Nota|Fecha", in table order.
QStringList stored(const FixtureFarm& farm)
{
    auto c = farm.open(QStringLiteral("Notas.mdb"));
    QStringList out;
    for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT Nombre, Nota, Fecha FROM notas ORDER BY rowid")))
        out << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
    return out;
}

void addNote(const FixtureFarm& farm, const QString& nombre, const QString& nota, const QString& fecha)
{
    farm.exec(QStringLiteral("Notas.mdb"), QStringLiteral("INSERT INTO notas (Nombre, Nota, Fecha) VALUES (?,?,?)"),
              {nombre, nota, fecha});
}

QString caption(Form1& w) { return w.findChild<RecordBar*>(QStringLiteral("Data1"))->caption(); }

void click(Form1& w, const char* name) { w.findChild<QPushButton*>(QLatin1String(name))->click(); }

}  // namespace

class TstNotes : public QObject {
    Q_OBJECT
private slots:
    void addEditDelete()
    {
        FixtureFarm farm;
        NotesBook book(farm.dataDir());
        book.open();
        // An empty book shows one new, undated note.
        QVERIFY(book.pending());
        QCOMPARE(book.caption(), QStringLiteral("Nota No.: 1 de 1"));
        QCOMPARE(book.current().fecha, QString());

        book.edit(QStringLiteral("Vacunas"), QStringLiteral("Pedir vacunas"));
        book.newNote(QDate(2024, 3, 15));  // the first note is stored first
        QCOMPARE(stored(farm), QStringList{"Vacunas|Pedir vacunas|"});
        QCOMPARE(book.caption(), QStringLiteral("Nota No.: 2 de 2"));
        QCOMPARE(book.current().fecha, QStringLiteral("2024-03-15"));

        book.edit(QStringLiteral("Agua"), QStringLiteral("Revisar bebederos"));
        book.previous();  // stored when another note becomes current
        QCOMPARE(stored(farm), (QStringList{"Vacunas|Pedir vacunas|", "Agua|Revisar bebederos|2024-03-15"}));
        QCOMPARE(book.caption(), QStringLiteral("Nota No.: 1 de 2"));
        QCOMPARE(book.current().nombre, QStringLiteral("Vacunas"));

        book.edit(QStringLiteral("Vacunas"), QStringLiteral("Pedir vacunas y jeringas"));
        book.last();
        QCOMPARE(stored(farm).first(), QStringLiteral("Vacunas|Pedir vacunas y jeringas|"));
        QCOMPARE(book.current().nombre, QStringLiteral("Agua"));

        book.remove();  // the first note becomes current
        QCOMPARE(stored(farm), QStringList{"Vacunas|Pedir vacunas y jeringas|"});
        QCOMPARE(book.caption(), QStringLiteral("Nota No.: 1 de 1"));
        book.remove();  // the only note: a new undated one is left
        QVERIFY(stored(farm).isEmpty());
        QVERIFY(book.pending());
        QCOMPARE(book.current().fecha, QString());
        QCOMPARE(book.caption(), QStringLiteral("Nota No.: 1 de 1"));
    }

    void movesStopAtTheEndsAndEmptyNewNotesAreNotStored()
    {
        FixtureFarm farm;
        addNote(farm, QStringLiteral("a"), QStringLiteral("1"), QString());
        addNote(farm, QStringLiteral("b"), QStringLiteral("2"), QString());
        NotesBook book(farm.dataDir());
        book.open();
        QCOMPARE(book.current().nombre, QStringLiteral("a"));
        book.previous();
        QCOMPARE(book.position(), 1);
        book.next();
        book.next();
        QCOMPARE(book.position(), 2);

        // "Nuevo" with no date kept and nothing typed: dropped on leaving it.
        book.newNote(QDate());
        QCOMPARE(book.caption(), QStringLiteral("Nota No.: 3 de 3"));
        book.store();
        book.previous();
        QCOMPARE(book.current().nombre, QStringLiteral("b"));
        QCOMPARE(stored(farm).size(), 2);

        // "Nuevo" again and again on a dated note nobody wrote in: none stored.
        book.newNote(QDate(2024, 3, 15));
        book.newNote(QDate(2024, 3, 15));
        book.store();
        QCOMPARE(stored(farm).size(), 2);

        // "Borrar" on a new note drops it and deletes nothing.
        book.newNote(QDate(2024, 3, 15));
        book.remove();
        QCOMPARE(stored(farm).size(), 2);
        QCOMPARE(book.current().nombre, QStringLiteral("a"));
    }

    void aNoteGoneFromTheFileIsReportedAndKept()
    {
        FixtureFarm farm;
        addNote(farm, QStringLiteral("a"), QStringLiteral("1"), QString());
        NotesBook book(farm.dataDir());
        book.open();
        book.edit(QStringLiteral("a"), QStringLiteral("cambiada"));
        farm.exec(QStringLiteral("Notas.mdb"), QStringLiteral("DELETE FROM notas"));
        QVERIFY_THROWS_EXCEPTION(Failure, book.store());
        QCOMPARE(book.current().nota, QStringLiteral("cambiada"));
    }

    void windowKeepsItsNoteAndStoresItOnLeavingAndAtExit()
    {
        FixtureFarm farm;
        registerShellWindows();
        msg::Script s;
        auto* w = qobject_cast<Form1*>(windows::kept(QStringLiteral("Form1")));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* title = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* body = w->findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
        auto* date = w->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(date->text(), QString());
        QCOMPARE(caption(*w), QStringLiteral("Nota No.: 1 de 1"));

        click(*w, "Command1");  // Nuevo on the empty new note: it held nothing
        QCOMPARE(date->text(), QStringLiteral("15/03/2024"));
        QTest::keyClicks(title, QStringLiteral("Cerdas"));
        QTest::keyClicks(body, QStringLiteral("Revisar la 12"));
        click(*w, "Command3");  // Salir stores the new note and hides
        QVERIFY(!w->isVisible());
        QCOMPARE(stored(farm), QStringList{"Cerdas|Revisar la 12|2024-03-15"});

        // Shown again, it is the same window with the same note.
        QCOMPARE(windows::kept(QStringLiteral("Form1")), w);
        w->show();
        QCOMPARE(title->text(), QStringLiteral("Cerdas"));
        QCOMPARE(caption(*w), QStringLiteral("Nota No.: 1 de 1"));

        body->moveCursor(QTextCursor::End);
        QTest::keyClicks(body, QStringLiteral(" y la 14"));
        QVERIFY(storeNotesBook());  // as the main window does at exit
        QCOMPARE(stored(farm), QStringList{"Cerdas|Revisar la 12 y la 14|2024-03-15"});

        click(*w, "Command2");  // Borrar the only note
        QVERIFY(stored(farm).isEmpty());
        QCOMPARE(title->text(), QString());
        QCOMPARE(date->text(), QString());
        QVERIFY(s.texts().isEmpty());
    }

    // Return on "Nuevo": the focus goes to the new note's title, where what
    // is typed next goes; "Nuevo" again and again stores no empty note.
    void returnOnNuevoWritesTheNewNote()
    {
        msg::Script s;
        windows::unloadAll();  // the book of an earlier farm
        FixtureFarm farm;
        registerShellWindows();
        auto* w = qobject_cast<Form1*>(windows::kept(QStringLiteral("Form1")));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* nuevo = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* title = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        nuevo->setFocus();
        QTest::keyClick(nuevo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), title);
        // "Nuevo" again on the note nobody wrote in stores nothing.
        nuevo->setFocus();
        QTest::keyClick(nuevo, Qt::Key_Return);
        QVERIFY(w->book().pending());
        QVERIFY(storeNotesBook());
        QVERIFY(stored(farm).isEmpty());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Cerdas"));
        QVERIFY(storeNotesBook());
        QCOMPARE(stored(farm), QStringList{"Cerdas||2024-03-15"});
        windows::unloadAll();
    }
};

QTEST_MAIN(TstNotes)
#include "tst_notes.moc"
