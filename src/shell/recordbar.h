#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

// A record navigator: buttons to the first, previous, next and last record
// around a caption. It only signals; its window decides what a move means.
class RecordBar : public QWidget {
    Q_OBJECT
public:
    explicit RecordBar(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    QString caption() const;

signals:
    void first();
    void previous();
    void next();
    void last();

private:
    QLabel* caption_;
};
