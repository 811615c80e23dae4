#include "boundgrid.h"

#include "database.h"
#include "dates.h"
#include "failure.h"
#include "form.h"
#include "messages.h"
#include "numbers.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSqlRecord>
#include <optional>

// The rows of the bound table, the row being edited and the line to add on.
// Row indexes: 0..n-1 the stored rows; n the row being added, when there is
// one; then the empty last line.
class BoundModel : public QAbstractTableModel {
public:
    explicit BoundModel(BoundGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    BoundGrid* grid_;
    std::unique_ptr<db::Connection> conn_;
    QString table_;
    QList<BoundGrid::Column> cols_;
    BoundGrid::Hooks hooks_;
    QString refusal_ = QStringLiteral("No se pudo guardar la fila.");

    struct Stored {
        qint64 rowid = 0;
        BoundGrid::Row values;
    };
    QList<Stored> rows_;
    int pending_ = -1;        // the row being edited, or -1
    bool pendingNew_ = false;  // it is the row being added
    BoundGrid::Row edit_;      // its values: stored ones, defaults, or the text typed
    QSet<QString> touched_;    // the fields the user typed into
    bool storing_ = false;     // a store is under way (its message box runs events)
    bool checking_ = false;    // a cell's refusal is being shown
    bool appendable_ = true;   // the empty last line is there to add rows on
    quint64 editsBegun_ = 0;   // counts the edits begun, so a late store finds its own
    bool userEdited_ = false;  // an edit begun or a row removed since bound or read afresh

    void setAppendable(bool on)
    {
        beginResetModel();
        appendable_ = on;
        endResetModel();
    }

    int addLine() const { return int(rows_.size()) + (pendingNew_ ? 1 : 0); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !conn_ ? 0 : addLine() + (appendable_ ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(cols_.size());
    }

    QVariant valueAt(int r, int c) const
    {
        const QString& f = cols_[c].field;
        if (r == pending_)
            return edit_.value(f);
        if (r < rows_.size())
            return rows_[r].values.value(f);
        return {};
    }

    static QString shown(const QVariant& v, BoundGrid::Kind kind)
    {
        if (!v.isValid() || v.isNull())
            return {};
        if (kind == BoundGrid::Kind::Date)
            return dates::showText(v);
        if (kind == BoundGrid::Kind::YesNo && (v.typeId() != QMetaType::QString || num::isNumber(v.toString())))
            return num::of(v) != 0 ? QStringLiteral("True") : QStringLiteral("False");
        if (kind == BoundGrid::Kind::Number && v.typeId() != QMetaType::QString)
            return num::text(v.toDouble());
        return v.toString();
    }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return shown(valueAt(i.row(), i.column()), cols_[i.column()].kind);
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return section < cols_.size() ? cols_[section].caption : QVariant();
        if (section == addLine())
            return QStringLiteral("*");
        if (section == pending_)
            return QStringLiteral("+");
        return section + 1;
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        // A fixed column is typed only on the row being added.
        if (cols_[i.column()].fixed && i.row() < rows_.size() && !(pendingNew_ && i.row() == pending_))
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& i, const QVariant& value, int role) override
    {
        if (!i.isValid() || role != Qt::EditRole || !conn_)
            return false;
        const int r = i.row();
        const int c = i.column();
        const QString text = value.toString();
        if (checking_)
            return false;  // the editor losing the focus to the refusal's message box
        if (hooks_.checkCell && text != data(index(r, c), Qt::EditRole).toString()) {
            const QString why = hooks_.checkCell(cols_[c].field, text);
            if (!why.isEmpty()) {
                checking_ = true;
                const auto done = qScopeGuard([this] { checking_ = false; });
                msg::box(why, msg::Buttons::Ok, msg::Icon::Warning, QString(), grid_);
                emit grid_->rowRefused(why);
                return false;
            }
        }
        if (pending_ >= 0 && r != pending_) {
            if (storing_ || !commit(false))
                return false;  // refused: the pending row stays as typed
        }
        if (pending_ < 0) {
            if (text == data(index(r, c), Qt::EditRole).toString())
                return true;  // nothing changed
            if (r == addLine()) {
                if (!appendable_)
                    return false;
                beginInsertRows({}, r + 1, r + 1);
                ++editsBegun_;
                userEdited_ = true;
                pending_ = r;
                pendingNew_ = true;
                edit_.clear();
                for (const auto& col : cols_)
                    edit_.insert(col.field, QVariant());
                if (hooks_.newRow)
                    hooks_.newRow(edit_);
                endInsertRows();
                touched_.clear();
                touched_.insert(cols_[c].field);
                edit_[cols_[c].field] = text;
                emit dataChanged(index(r, 0), index(r, columnCount() - 1));
                emit headerDataChanged(Qt::Vertical, r, r + 1);
                emit grid_->newRowStarted();
                emit grid_->cellEdited();
                return true;
            }
            if (r >= rows_.size())
                return false;
            ++editsBegun_;
            userEdited_ = true;
            pending_ = r;
            pendingNew_ = false;
            edit_ = rows_[r].values;
            touched_.clear();
        }
        touched_.insert(cols_[c].field);
        edit_[cols_[c].field] = text;
        emit dataChanged(i, i);
        emit headerDataChanged(Qt::Vertical, r, r);
        emit grid_->cellEdited();
        return true;
    }

    // A typed cell in its stored form; false when it is not of its kind.
    static bool convert(QVariant& v, BoundGrid::Kind kind, num::Kind figure)
    {
        if (v.isNull() || !v.isValid())
            return true;
        if (v.typeId() != QMetaType::QString)
            return true;  // a stored value or a default: kept as it is
        const QString t = v.toString();
        if (kind == BoundGrid::Kind::YesNo)
            return yesNo(v);
        if (t.trimmed().isEmpty()) {
            v = QVariant();
            return true;
        }
        switch (kind) {
        case BoundGrid::Kind::Text:
            return true;
        case BoundGrid::Kind::Number:
            if (const auto n = num::figure(t, figure)) {
                v = *n;
                return true;
            }
            return false;
        case BoundGrid::Kind::Date: {
            const QDate d = dates::parse(t);
            if (!d.isValid())
                return false;
            v = dates::iso(d);
            return true;
        }
        case BoundGrid::Kind::YesNo:
            break;
        }
        return true;
    }

    // A typed yes/no cell as 1 or 0: the words shown, their Spanish ones, or
    // a number (any but 0 is yes); empty is no.
    static bool yesNo(QVariant& v)
    {
        const QString t = v.toString().trimmed().toLower();
        static const QStringList yes{QStringLiteral("true"), QStringLiteral("si"), QStringLiteral("sí"),
                                     QStringLiteral("verdadero")};
        static const QStringList no{QString(), QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("falso")};
        if (yes.contains(t))
            v = 1;
        else if (no.contains(t))
            v = 0;
        else if (num::isNumber(t))
            v = num::leading(t) != 0 ? 1 : 0;
        else
            return false;
        return true;
    }

    QString selectList() const
    {
        QStringList f;
        for (const auto& col : cols_)
            f << db::quote(col.field);
        return f.join(QStringLiteral(", "));
    }

    Stored readRow(const QSqlRecord& rec) const
    {
        Stored s;
        s.rowid = rec.value(0).toLongLong();
        for (int c = 0; c < cols_.size(); ++c)
            s.values.insert(cols_[c].field, rec.value(c + 1));
        return s;
    }

    void reload()
    {
        beginResetModel();
        rows_.clear();
        pending_ = -1;
        pendingNew_ = false;
        edit_.clear();
        touched_.clear();
        if (conn_) {
            const auto recs = conn_->rows(
                QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(selectList(), db::quote(table_)));
            for (const QSqlRecord& rec : recs)
                rows_ << readRow(rec);
        }
        endResetModel();
    }

    void close()
    {
        beginResetModel();
        conn_.reset();
        rows_.clear();
        pending_ = -1;
        pendingNew_ = false;
        edit_.clear();
        touched_.clear();
        endResetModel();
    }

    // Reloading after a failure must not throw again into the event loop.
    void reloadQuietly()
    {
        try {
            reload();
        } catch (const Failure& f) {
            showFailure(f, grid_);
        }
    }

    // A row that could not be stored stays in the grid as typed, still
    // pending, so the user can correct it (or the window throws it away). When
    // asked, the current cell goes back to it (to the column at fault when
    // known) before the message, so the user sees what was refused.
    void refuse(const QString& message, bool error, int column, bool toRow)
    {
        if (toRow && pending_ >= 0) {
            const QModelIndex cur = grid_->currentIndex();
            const int c = column >= 0 ? column : (cur.isValid() ? cur.column() : 0);
            if (!cur.isValid() || cur.row() != pending_ || column >= 0)
                grid_->setCurrentIndex(index(pending_, c));
            grid_->setFocus();
        }
        if (error)
            showFailure(Failure(message), grid_);
        else
            msg::box(message, msg::Buttons::Ok, msg::Icon::Warning, QString(), grid_);
        emit grid_->rowRefused(message);
    }

    bool commit(bool toRow = true)
    {
        if (pending_ < 0 || !conn_)
            return true;
        if (storing_)
            return false;  // called again from inside a store's message box
        storing_ = true;
        const auto done = qScopeGuard([this] { storing_ = false; });
        const bool added = pendingNew_;
        const int r = pending_;
        const qint64 id = added ? 0 : rows_[r].rowid;
        BoundGrid::Row row = edit_;
        QString why;
        int badColumn = -1;
        for (int c = 0; c < cols_.size(); ++c) {
            const auto& col = cols_[c];
            if (!touched_.contains(col.field) && !added)
                continue;
            if (col.check && why.isEmpty()) {
                why = col.check(row.value(col.field));
                if (!why.isEmpty())
                    badColumn = c;
            }
            if (!convert(row[col.field], col.kind, col.figure) && why.isEmpty()) {
                why = refusal_;
                badColumn = c;
            }
        }
        try {
            std::optional<Stored> stored;
            {
                db::Transaction tx(*conn_);
                if (why.isEmpty() && hooks_.beforeStore)
                    why = hooks_.beforeStore(*conn_, row, id);
                if (why.isEmpty())
                    stored = store(row, id, added, tx);
            }
            if (!stored) {
                refuse(why, false, badColumn, toRow);
                return false;
            }
            if (added)
                rows_.append(*stored);
            else
                rows_[r] = *stored;
            pending_ = -1;
            pendingNew_ = false;
            edit_.clear();
            touched_.clear();
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, r, r + 1);
            emit grid_->rowStored(stored->rowid, added);
            return true;
        } catch (const Failure& f) {
            // Nothing of the row was written (the transaction rolled back).
            if (f.text().contains(QStringLiteral("constraint"), Qt::CaseInsensitive))
                refuse(refusal_, false, -1, toRow);
            else
                refuse(f.text(), true, -1, toRow);
            return false;
        }
    }

    // Removes the row being added, with nothing of it stored.
    void dropNewRow()
    {
        const int r = pending_;
        beginRemoveRows({}, r, r);
        pending_ = -1;
        pendingNew_ = false;
        edit_.clear();
        touched_.clear();
        endRemoveRows();
    }

    // Drops the edit not yet stored: a changed row shows its stored values
    // again, a row being added goes.
    void discard()
    {
        if (pending_ < 0 || storing_)
            return;
        const int r = pending_;
        if (pendingNew_) {
            dropNewRow();
            emit headerDataChanged(Qt::Vertical, r, r);
            return;
        }
        pending_ = -1;
        edit_.clear();
        touched_.clear();
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, r, r);
    }

    // Writes the row and runs the hook after it; commits.
    Stored store(const BoundGrid::Row& row, qint64 id, bool added, db::Transaction& tx)
    {
        {
            QStringList names;
            QVariantList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it) {
                names << db::quote(it.key());
                values << it.value();
            }
            qint64 stored = id;
            if (added) {
                QStringList marks;
                for (int k = 0; k < names.size(); ++k)
                    marks << QStringLiteral("?");
                conn_->write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(db::quote(table_), names.join(u','), marks.join(u',')),
                             values);
                stored = conn_->value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
            } else {
                QStringList sets;
                for (const QString& n : names)
                    sets << n + QStringLiteral(" = ?");
                values << id;
                conn_->write(
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(db::quote(table_), sets.join(u',')),
                    values);
            }
            if (hooks_.afterStore)
                hooks_.afterStore(*conn_, row, stored, added);
            const auto rec = conn_->firstRow(
                QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?").arg(selectList(), db::quote(table_)),
                {stored});
            tx.commit();
            return rec ? readRow(*rec) : Stored{stored, row};
        }
    }

    bool removeRowAt(int r)
    {
        if (r < 0 || !conn_)
            return false;
        if (pending_ >= 0 && pending_ != r) {
            if (!commit())
                return false;
        }
        if (storing_)
            return false;
        if (pendingNew_ && r == pending_) {
            dropNewRow();
            return true;
        }
        if (r >= rows_.size())
            return false;
        const Stored s = rows_[r];
        userEdited_ = true;
        try {
            db::Transaction tx(*conn_);
            conn_->write(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::quote(table_)), {s.rowid});
            if (hooks_.afterRemove)
                hooks_.afterRemove(*conn_, s.values, s.rowid);
            tx.commit();
        } catch (const Failure& f) {
            showFailure(f, grid_);
            reloadQuietly();
            return false;
        }
        reloadQuietly();
        emit grid_->rowRemoved();
        return true;
    }
};

BoundGrid::BoundGrid(QWidget* parent) : QTableView(parent), model_(new BoundModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &BoundGrid::scrolled);
}

BoundGrid::~BoundGrid() = default;

void BoundGrid::setHooks(Hooks hooks) { model_->hooks_ = std::move(hooks); }

void BoundGrid::setRefusalMessage(const QString& text) { model_->refusal_ = text; }

void BoundGrid::setAppendable(bool on)
{
    model_->setAppendable(on);
}

void BoundGrid::bind(const QString& path, const QString& table, const QList<Column>& columns)
{
    auto conn = std::make_unique<db::Connection>(path);
    if (!conn->hasTable(table))
        throw Failure(QStringLiteral("No se encuentra la tabla %1 en %2").arg(table, conn->path()));
    model_->conn_ = std::move(conn);
    model_->table_ = table;
    model_->cols_ = columns;
    model_->userEdited_ = false;
    try {
        model_->reload();
    } catch (const Failure&) {
        unbind();
        throw;
    }
}

void BoundGrid::unbind()
{
    model_->close();
    model_->userEdited_ = false;
}

bool BoundGrid::isBound() const { return model_->conn_ != nullptr; }

QString BoundGrid::path() const { return model_->conn_ ? model_->conn_->path() : QString(); }

void BoundGrid::refresh()
{
    model_->reload();
    model_->userEdited_ = false;
}

int BoundGrid::storedRows() const { return int(model_->rows_.size()); }

BoundGrid::Row BoundGrid::row(int r) const
{
    return r >= 0 && r < model_->rows_.size() ? model_->rows_[r].values : Row();
}

qint64 BoundGrid::rowId(int r) const
{
    return r >= 0 && r < model_->rows_.size() ? model_->rows_[r].rowid : 0;
}

int BoundGrid::currentStoredRow() const
{
    const int r = currentIndex().isValid() ? currentIndex().row() : -1;
    if (r < 0 || r >= model_->rows_.size())
        return -1;
    return r;
}

void BoundGrid::setCurrentStoredRow(int r)
{
    if (r < 0 || r >= model_->rows_.size())
        return;
    const int c = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model_->index(r, c));
}

bool BoundGrid::hasPending() const { return model_->pending_ >= 0; }

bool BoundGrid::userEdited() const { return model_->userEdited_ || hasPending(); }

bool BoundGrid::commitPending() { return model_->commit(); }

void BoundGrid::discardPending() { model_->discard(); }

bool BoundGrid::removeCurrent()
{
    return model_->removeRowAt(currentIndex().isValid() ? currentIndex().row() : -1);
}

void BoundGrid::keyPressEvent(QKeyEvent* event)
{
    // Escape ends a cell's open edit (the editor's own key); a value the
    // grid already shows is never put back by it: the key goes on to the
    // window, which asks before anything typed is thrown away.
    // Typing on a cell that takes none (a fixed column) types into the
    // row's first cell that takes it, never searches the grid for the text.
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && !(model_->flags(cur) & Qt::ItemIsEditable) && !event->text().isEmpty() &&
        event->text().at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (int c = 0; c < model_->columnCount(); ++c) {
            const QModelIndex there = model_->index(cur.row(), c);
            if (!isColumnHidden(c) && (model_->flags(there) & Qt::ItemIsEditable)) {
                setCurrentIndex(there);
                QTableView::keyPressEvent(event);
                return;
            }
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool BoundGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click on the current cell opens its editor at once. The view's own
    // way waits a double click's time first and, while it waits, refuses
    // the keys typed: the first figure typed right after the click was lost.
    if (trigger == SelectedClicked && (editTriggers() & SelectedClicked))
        return QTableView::edit(index, EditKeyPressed, nullptr);
    return QTableView::edit(index, trigger, event);
}

QModelIndex BoundGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Tab and Shift+Tab go from cell to cell that the user types into, row
    // by row, passing by the fixed columns (the cell after the last is the
    // grid's own wrap, which the window's Tab rule never lets it reach).
    const QModelIndex from = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !from.isValid())
        return QTableView::moveCursor(action, modifiers);
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    const int step = action == MoveNext ? 1 : -1;
    const int vr = verticalHeader()->visualIndex(from.row());
    const int vc = horizontalHeader()->visualIndex(from.column());
    for (int pos = vr * cols + vc + step; pos >= 0 && pos < rows * cols; pos += step) {
        const int r = verticalHeader()->logicalIndex(pos / cols);
        const int c = horizontalHeader()->logicalIndex(pos % cols);
        if (isRowHidden(r) || isColumnHidden(c))
            continue;
        const QModelIndex there = model_->index(r, c);
        if (model_->flags(there) & Qt::ItemIsEditable)
            return there;
    }
    return QTableView::moveCursor(action, modifiers);
}

void BoundGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Leaving the row being edited stores it, once the move is over; by then
    // the edit may have been stored, undone or dropped, and another begun.
    if (previous.isValid() && previous.row() == model_->pending_ &&
        (!current.isValid() || current.row() != previous.row())) {
        const quint64 edit = model_->editsBegun_;
        QMetaObject::invokeMethod(
            this,
            [this, edit] {
                if (model_->editsBegun_ == edit)
                    model_->commit();
            },
            Qt::QueuedConnection);
    }
}
