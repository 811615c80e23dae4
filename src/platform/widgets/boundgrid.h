#pragma once
#include "numbers.h"

#include <QList>
#include <QString>
#include <QTableView>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace db {
class Connection;
}
class BoundModel;

// A grid bound to one table of one database file. It shows the table's rows
// in rowid order in the columns it is given, lets the user change any cell
// and add a row on its empty last line, and stores a row when the user moves
// to another row (or when the window calls commitPending). Dates are stored
// as ISO text and shown dd/MM/yyyy; numbers are stored as numbers; yes/no
// cells are stored as 1 or 0 and shown "True" or "False"; an empty cell is
// stored as null, except a yes/no cell, which is stored as 0.
//
// A window puts its own rules in through hooks. Everything one store or one
// removal writes, the hooks' writes included, is one transaction: a hook that
// throws Failure undoes the row too. A row the grid cannot store (a cell that
// is not of its column's kind, a hook's refusal, or the table refusing it)
// is reported in a message box and nothing of it is written; it stays in the
// grid as typed, still pending, so the user can correct it and store it; the
// window's Escape, answered "Sí", undoes it (discardPending).
class BoundGrid : public QTableView {
    Q_OBJECT
public:
    enum class Kind { Text, Number, Date, YesNo };
    struct Column {
        QString field;
        QString caption;
        Kind kind = Kind::Text;
        // The column's own rule, run on a cell of a new row and on every cell
        // the user typed into, before it is stored: it gets the cell as typed
        // (or as stored, or the new row's default) and answers the message
        // that refuses the row, empty when the cell is fit.
        std::function<QString(const QVariant& cell)> check = {};
        // A column the program fills with what the row is about (the animal
        // a weight is for): shown, never typed over in a stored row. Tab and
        // the arrow keys across a row pass it by.
        bool fixed = false;
        // What a number column holds: a typed figure no farm can have as
        // one of its kind is refused as a text that is no number is.
        num::Kind figure = num::Kind::Plain;
    };
    // One row by field name, in stored form.
    using Row = QVariantMap;

    struct Hooks {
        // Fills in a row that the user starts on the last line (any field of
        // the table, shown or not).
        std::function<void(Row& row)> newRow;
        // Runs before a row is stored (rowid 0 for a new row); may change the
        // row. A non-empty answer refuses the row with that message.
        std::function<QString(db::Connection& c, Row& row, qint64 rowid)> beforeStore;
        // Runs after the row is stored, in the same transaction.
        std::function<void(db::Connection& c, const Row& row, qint64 rowid, bool added)> afterStore;
        // Runs after a row is deleted, in the same transaction.
        std::function<void(db::Connection& c, const Row& row, qint64 rowid)> afterRemove;
        // Checks a typed cell before the grid takes it. A non-empty answer
        // refuses it with that message, and the cell keeps its value.
        std::function<QString(const QString& field, const QString& typed)> checkCell;
    };

    explicit BoundGrid(QWidget* parent = nullptr);
    ~BoundGrid() override;

    void setHooks(Hooks hooks);
    // The message shown when a row is refused without a message of its own.
    void setRefusalMessage(const QString& text);
    // Without the empty last line no row can be added in the grid (on by default).
    void setAppendable(bool on);

    // Opens the file (which must exist; throws Failure) and shows the table.
    void bind(const QString& path, const QString& table, const QList<Column>& columns);
    void unbind();
    bool isBound() const;
    // The file the grid is bound to; empty when unbound.
    QString path() const;
    // Reads the table afresh, keeping the columns; an edit not yet stored is dropped.
    void refresh();

    // Stored rows (the line being added and the empty last line aside).
    int storedRows() const;
    Row row(int r) const;
    qint64 rowId(int r) const;
    // The stored row holding the current cell; -1 when the current cell is on
    // the line being added, the empty last line, or nowhere.
    int currentStoredRow() const;
    void setCurrentStoredRow(int r);

    // The view's own edit of a cell, beside the one that opens it on a click.
    using QTableView::edit;

    bool hasPending() const;
    // Whether the user has typed into the grid since it was bound or read
    // afresh: a row still being edited, or one stored since.
    bool userEdited() const;
    // Stores the row being edited; false when it was refused or failed. A
    // refused row stays pending as typed and becomes the current row.
    bool commitPending();
    // Drops the edit not yet stored: a changed row shows its stored values
    // again, a row being added goes.
    void discardPending();
    // Deletes the current row; a row still being added is just dropped.
    // False when there is no current row or the deletion failed.
    bool removeCurrent();

signals:
    void newRowStarted();
    void cellEdited();
    void rowStored(qint64 rowid, bool added);
    void rowRefused(const QString& message);
    void rowRemoved();
    void scrolled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    BoundModel* model_;
};
