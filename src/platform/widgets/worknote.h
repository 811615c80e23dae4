#pragma once
#include <QString>
#include <memory>

class QProgressDialog;

// A box that says what long work with no window of its own is doing (a
// start comparing files with their copies), shown from the first thing it
// says, with the program's title and no button; it goes with the object.
class WorkNote {
public:
    WorkNote();
    ~WorkNote();
    WorkNote(const WorkNote&) = delete;
    WorkNote& operator=(const WorkNote&) = delete;
    // Shows the text at once (the box painted before the work goes on).
    void say(const QString& text);

private:
    std::unique_ptr<QProgressDialog> dialog_;
};
