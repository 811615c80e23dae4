/*
 * Shows one note at a time from a NotesBook and hands back what the user types. Typing goes to the
 * book at once, the record bar and the new and delete buttons go through run(), and closing goes
 * through storePending(), which must succeed before the window ends. The showing_ flag separates
 * typing from redrawing.
 */
#include "form1.h"

#include "ui_form1.h"

#include "clock.h"
#include "dates.h"
#include "failure.h"
#include "handover.h"
#include "messages.h"
#include "windows.h"

Form1::Form1(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form1>()), book_(Camino())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setModal(false);

    auto edited = [this] {
        // showNote() fills the title first, which emits textChanged while Text2 still holds the
        // previous note; without this test that mix would be written into the book.
        if (!showing_)
            book_.edit(ui->Text1->text(), ui->Text2->toPlainText());
    };
    connect(ui->Text1, &QLineEdit::textChanged, this, edited);
    connect(ui->Text2, &QPlainTextEdit::textChanged, this, edited);
    connect(ui->Data1, &RecordBar::first, this, [this] { run([this] { book_.first(); }); });
    connect(ui->Data1, &RecordBar::previous, this, [this] { run([this] { book_.previous(); }); });
    connect(ui->Data1, &RecordBar::next, this, [this] { run([this] { book_.next(); }); });
    connect(ui->Data1, &RecordBar::last, this, [this] { run([this] { book_.last(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        run([this] { book_.newNote(Clock::today()); });
        // The new note is written from its title on.
        ui->Text1->setFocus(Qt::OtherFocusReason);
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { run([this] { book_.remove(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, &Form1::leave);

    openBook();
}

Form1::~Form1() = default;

bool Form1::openBook()
{
    try {
        book_.open();
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
    // When opening failed, the window stays up with its boxes and buttons disabled, except
    // Command3, which can still close it.
    const bool ok = book_.isOpen();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Text1, ui->Text2, ui->Data1, ui->Command1, ui->Command2})
        w->setEnabled(ok);
    if (ok)
        showNote();
    return ok;
}

void Form1::onActivate()
{
    // A book that could not be read is tried again each time it is shown.
    if (!book_.isOpen())
        openBook();
}

void Form1::showNote()
{
    showing_ = true;
    const NotesBook::Note& n = book_.current();
    ui->Text1->setText(n.nombre);
    ui->Text2->setPlainText(n.nota);
    ui->Label1->setText(n.fecha.isEmpty() ? QString() : dates::showText(n.fecha));
    ui->Data1->setCaption(book_.caption());
    showing_ = false;
}

void Form1::run(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
    // Redraws after a failure too, so the boxes show the book's current note wherever the step
    // stopped.
    showNote();
}

bool Form1::storePending()
{
    // A book that is not open has nothing to store; answering false here would keep the window
    // from closing.
    if (!book_.isOpen())
        return true;
    try {
        book_.store();
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return false;
    }
    showNote();
    return true;
}

void Form1::leave()
{
    // The note stays shown when it could not be stored, so nothing is lost.
    if (storePending())
        endWork();
}

// Escape reaches a dialog as reject(), so it stores the note first, just as Command3 does.
void Form1::reject() { leave(); }

// Lets code outside the window store its pending note. False means storing failed and the user has
// already seen the message; a window that is not loaded counts as success.
bool storeNotesBook()
{
    if (!windows::isLoaded(QStringLiteral("Form1")))
        return true;
    auto* book = qobject_cast<Form1*>(windows::kept(QStringLiteral("Form1")));
    return !book || book->storePending();
}
