#pragma once
#include <functional>
#include <memory>

#include "form.h"
#include "notes_book.h"

namespace Ui {
class Form1;
}

// The notes book: one note at a time with its title, date and body. It is
// shown without blocking and stays loaded; "Salir" only hides it.
class Form1 : public Form {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Stores the note being shown when it is new or changed; reports a
    // failure and answers false. The main window calls it at exit.
    bool storePending();

    const NotesBook& book() const { return book_; }

public slots:
    void reject() override;

protected:
    void onActivate() override;

private:
    bool openBook();
    void showNote();
    void run(const std::function<void()>& step);
    void leave();

    std::unique_ptr<Ui::Form1> ui;
    NotesBook book_;
    bool showing_ = false;
};

// At exit: stores the notes book's pending note when the book is loaded.
// False when storing it failed (the failure was shown).
bool storeNotesBook();
