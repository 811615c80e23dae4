#pragma once
#include <QString>
#include <stdexcept>

// A failed database or file operation. Its text is Spanish and is shown to
// the user as it stands.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};
