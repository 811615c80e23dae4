// Escape in a window with a box typed into: it asks before throwing the
// typing away unless the window's own step saved it since. Writes by
// another window, to the scratch file or to a staging table, and a step
// that failed after part of its data was written, leave the question.
// Escape presses the window's way out however its caption reads later.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QAbstractTableModel>
#include <functional>
#include <map>

#include "boundgrid.h"
#include "controls.h"
#include "database.h"
#include "edits.h"
#include "failure.h"
#include "form.h"
#include "keyboard.h"
#include "messages.h"
#include "posting.h"
#include "stored.h"
#include "widths.h"
#include "windows.h"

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

// A record window: a line box, a box of several lines, a list to mark and
// a grid bound to a table, each filled by the program; its "Salir" stores
// what the boxes and the grid show, as a record window's does.
class Record : public Form {
public:
    explicit Record(const QString& file)
    {
        auto* layout = new QVBoxLayout(this);
        line = new QLineEdit(this);
        notes = new QPlainTextEdit(this);
        list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->addItems({QStringLiteral("5.1"), QStringLiteral("5.2"), QStringLiteral("5.3")});
        grid = new BoundGrid(this);
        grid->bind(file, QStringLiteral("t"), {{QStringLiteral("x"), QStringLiteral("x")}});
        salir = new QPushButton(QStringLiteral("Salir"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{line, notes, list, grid, salir})
            layout->addWidget(w);
        connect(salir, &QPushButton::clicked, this, [this] {
            grid->commitPending();
            stored = {line->text(), notes->toPlainText()};
            for (QListWidgetItem* i : list->selectedItems())
                stored << i->text();
            endWork();
        });
    }
    QLineEdit* line;
    QPlainTextEdit* notes;
    QListWidget* list;
    BoundGrid* grid;
    QPushButton* salir;
    QStringList stored;
};

// A window with one control of each kind the user changes besides boxes,
// and a list that picks what the window shows; "Cancelar" leaves.
class Options : public Form {
public:
    Options()
    {
        auto* layout = new QVBoxLayout(this);
        check = new QCheckBox(QStringLiteral("Activo"), this);
        one = new QRadioButton(QStringLiteral("Uno"), this);
        two = new QRadioButton(QStringLiteral("Dos"), this);
        list = new QComboBox(this);
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        spin = new QSpinBox(this);
        date = new QDateEdit(this);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        chooser = new QComboBox(this);
        chooser->addItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        chooser->setProperty(keys::kChooser, true);
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{check, one, two, list, spin, date, chooser, cancelar})
            layout->addWidget(w);
        connect(cancelar, &QPushButton::clicked, this, [this] { endWork(); });
    }
    // What the program shows, as a window fills its controls for an entry.
    void fill()
    {
        check->setChecked(true);
        one->setChecked(true);
        list->setCurrentIndex(1);
        spin->setValue(5);
        date->setDate(QDate(2024, 3, 10));
        chooser->setCurrentIndex(1);
    }
    QString values() const
    {
        return QStringList{check->isChecked() ? "1" : "0", one->isChecked() ? "1" : "0", two->isChecked() ? "1" : "0",
                           list->currentText(), spin->text(), date->text(), chooser->currentText()}
            .join(u'|');
    }
    bool changes() const { return holdsChanges(); }

    QCheckBox* check;
    QRadioButton* one;
    QRadioButton* two;
    QComboBox* list;
    QSpinBox* spin;
    QDateEdit* date;
    QComboBox* chooser;
};

// A window whose list's entries are ticked, one at a time selected (the
// animals a transfer moves): the program ticks the first once shown;
// "Salir" stores the entries ticked.
class Ticks : public Form {
public:
    Ticks()
    {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        list = new QListWidget(this);
        for (const char* n : {"7.1", "7.2", "7.3"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(n), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        auto* salir = new QPushButton(QStringLiteral("Salir"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{box, list, salir})
            layout->addWidget(w);
        connect(salir, &QPushButton::clicked, this, [this] {
            stored = ticked();
            endWork();
        });
    }
    QStringList ticked() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }
    QLineEdit* box;
    QListWidget* list;
    QStringList stored;
};

// A table of 500 rows and three columns, the cells of the columns `ticks`
// taking ticks; with `says`, each column's heading tells whether its cells
// take them (edits::kTicksRole). Its columns hold counts, as wide as their
// kind, never measured on their cells. It counts, column by column, the
// reads of a cell's flags or tick in the rows from the hundredth on, which
// the window never shows: only the watch on changes reads those.
class TickTable : public QAbstractTableModel {
public:
    static constexpr int kRows = 500;
    static constexpr int kShown = 100;
    TickTable(QSet<int> ticks, bool says, QObject* parent)
        : QAbstractTableModel(parent), ticks_(std::move(ticks)), says_(says)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        read(i);
        const Qt::ItemFlags f = QAbstractTableModel::flags(i);
        return ticks_.contains(i.column()) ? f | Qt::ItemIsUserCheckable : f;
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role == Qt::DisplayRole)
            return i.row();
        if (role != Qt::CheckStateRole)
            return {};
        read(i);
        if (!ticks_.contains(i.column()))
            return {};
        return ticked_.contains({i.row(), i.column()}) ? Qt::Checked : Qt::Unchecked;
    }
    bool setData(const QModelIndex& i, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !ticks_.contains(i.column()))
            return false;
        if (value.toInt() == Qt::Checked)
            ticked_.insert({i.row(), i.column()});
        else
            ticked_.remove({i.row(), i.column()});
        emit dataChanged(i, i, {role});
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (says_ && role == edits::kTicksRole && orientation == Qt::Horizontal)
            return ticks_.contains(section);
        if (role == widths::kColumnKindRole && orientation == Qt::Horizontal)
            return QStringLiteral("count");
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    bool isTicked(int row, int column) const { return ticked_.contains({row, column}); }
    int unseenReads(int column) const { return unseen_.count(column) ? unseen_.at(column) : 0; }

private:
    void read(const QModelIndex& i) const
    {
        if (i.row() >= kShown)
            ++unseen_[i.column()];
    }
    QSet<int> ticks_;
    bool says_;
    QSet<QPair<int, int>> ticked_;
    mutable std::map<int, int> unseen_;
};

// A window of one such table, one cell at a time selected; "Salir" leaves.
class Table : public Form {
public:
    Table(const QSet<int>& ticks, bool says)
    {
        auto* layout = new QVBoxLayout(this);
        model = new TickTable(ticks, says, this);
        view = new QTableView(this);
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        auto* salir = new QPushButton(QStringLiteral("Salir"), this);
        layout->addWidget(view);
        layout->addWidget(salir);
        connect(salir, &QPushButton::clicked, this, [this] { endWork(); });
    }
    TickTable* model;
    QTableView* view;
};

// A window with two options, the first on, whose handler says there is
// nothing to choose when the first is turned on (as a mating window finds
// no boar), and a box; "Cancelar" leaves.
class Sayer : public Form {
public:
    Sayer()
    {
        auto* layout = new QVBoxLayout(this);
        first = new QRadioButton(QStringLiteral("Reproductor"), this);
        second = new QRadioButton(QStringLiteral("Inseminación"), this);
        first->setChecked(true);
        box = new QLineEdit(this);
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, box, cancelar})
            layout->addWidget(w);
        connect(first, &QRadioButton::toggled, this, [this](bool on) {
            if (on && msg::box(QStringLiteral("No hay verracos registrados"), msg::Buttons::OkCancel,
                               msg::Icon::None, QString(), this) == msg::Answer::Ok)
                ++acted;
        });
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (box->text().isEmpty())
                msg::info(QStringLiteral("Entre el número"), QString(), this);
            if (msg::input(QStringLiteral("Peso del cerdo"), QString(), QString(), this) == QStringLiteral("9"))
                ++acted;
        });
        connect(cancelar, &QPushButton::clicked, this, [this] { endWork(); });
    }
    QRadioButton* first;
    QRadioButton* second;
    QLineEdit* box;
    int acted = 0;
};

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

    // Escape's question answered "Sí" throws the typing away before the
    // window's "Salir" runs, so that "Salir" stores what the program last
    // showed: the boxes' texts (set by the program after the window opened,
    // as a picked entry is), the list's marks, the grid's row being edited.
    // "No" keeps it all.
    void siDiscardsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Sí") << "yes";
        QTest::newRow("No") << "no";
    }
    void siDiscardsWhatWasTyped()
    {
        QFETCH(QString, answer);
        const QString file = dir_->filePath("datos.mdb");
        db::Connection(file).write(QStringLiteral("INSERT INTO t VALUES ('30')"));
        Record w(file);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        // The program shows an entry, then the user types over it.
        w.line->setText(QStringLiteral("0"));
        w.notes->setPlainText(QStringLiteral("nota"));
        w.list->item(0)->setSelected(true);
        w.line->setFocus();
        w.line->selectAll();
        QTest::keyClicks(w.line, QStringLiteral("18000"));
        w.notes->setFocus();
        w.notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.notes, QStringLiteral(" escrita"));
        w.list->setFocus();
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.list->visualItemRect(w.list->item(1)).center());
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(0, 0));
        // Escape in the cell's open edit ends that edit only, asking nothing.
        QTest::keyClick(w.grid, Qt::Key_9);
        {
            msg::Script none;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            QVERIFY(none.texts().isEmpty());
        }
        QVERIFY(!w.ended());
        QCOMPARE(QApplication::focusWidget(), w.grid);
        QCOMPARE(w.grid->model()->index(0, 0).data().toString(), QString("30"));
        QTest::keyClick(w.grid, Qt::Key_3);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell's edit ends
        QCOMPARE(w.grid->model()->index(0, 0).data().toString(), QString("31"));
        // The first Escape in the grid leaves the value it shows.
        msg::Script script({QVariant::fromValue(answer == u"yes" ? msg::Answer::Yes : msg::Answer::No)});
        QTest::keyClick(w.grid, Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QCOMPARE(script.shown().last().defaultButton, msg::Answer::No);
        if (answer == u"yes") {
            QVERIFY(w.ended());
            QCOMPARE(w.stored, (QStringList{"0", "nota", "5.1"}));
        } else {
            QVERIFY(!w.ended());
            QCOMPARE(w.line->text(), QString("18000"));
            QCOMPARE(w.notes->toPlainText(), QString("nota escrita"));
            QCOMPARE(w.list->selectedItems().size(), 2);
            QCOMPARE(w.grid->model()->index(0, 0).data().toString(), QString("31"));
            w.salir->click();
            QCOMPARE(w.stored, (QStringList{"18000", "nota escrita", "5.1", "5.2"}));
        }
        QCOMPARE(db::Connection(file).value(QStringLiteral("SELECT group_concat(x) FROM t")).toString(),
                 answer == u"yes" ? QString("30") : QString("31"));
    }

    // Check boxes, options, drop-downs, spin and date boxes: what the
    // program sets is no change; one changed by its key is, Escape asks and
    // its "Sí" shows again what the program had set. A list that picks what
    // the window shows is no change of data.
    void optionsChangedByKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("asks");
        QTest::newRow("check box") << "check" << int(Qt::Key_Space) << true;
        QTest::newRow("option of a group") << "one" << int(Qt::Key_Down) << true;
        QTest::newRow("drop-down") << "list" << int(Qt::Key_Down) << true;
        QTest::newRow("spin box") << "spin" << int(Qt::Key_Up) << true;
        QTest::newRow("date box") << "date" << int(Qt::Key_Up) << true;
        QTest::newRow("record list") << "chooser" << int(Qt::Key_Down) << false;
    }
    void optionsChangedByKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, asks);
        Options w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        w.fill();
        QVERIFY(!w.changes());
        const QString filled = w.values();
        QWidget* c = control == u"check"  ? static_cast<QWidget*>(w.check)
                     : control == u"one"  ? static_cast<QWidget*>(w.one)
                     : control == u"list" ? static_cast<QWidget*>(w.list)
                     : control == u"spin" ? static_cast<QWidget*>(w.spin)
                     : control == u"date" ? static_cast<QWidget*>(w.date)
                                          : static_cast<QWidget*>(w.chooser);
        c->setFocus();
        QTest::keyClick(c, Qt::Key(key));
        QVERIFY(w.values() != filled);
        QCOMPARE(w.changes(), asks);
        msg::Script script({QVariant::fromValue(msg::Answer::Yes)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(script.texts().contains(kQuestion), asks);
        QVERIFY(w.ended());
        if (asks)
            QCOMPARE(w.values(), filled);
    }

    // A window registered as keeping nothing (a report, a chooser of what
    // to remove) never asks: a box typed into, or any of its options,
    // drop-downs, spin and date boxes changed by its keys, Escape closes it
    // at once. The same windows registered as keeping their entries ask.
    void keepsNothingNeverAsks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keepsNothing");
        for (const bool nothing : {true, false}) {
            const char* how = nothing ? "keeps nothing" : "keeps entries";
            QTest::addRow("%s, box", how) << "box" << int(Qt::Key_7) << nothing;
            QTest::addRow("%s, check box", how) << "check" << int(Qt::Key_Space) << nothing;
            QTest::addRow("%s, option of a group", how) << "one" << int(Qt::Key_Down) << nothing;
            QTest::addRow("%s, drop-down", how) << "list" << int(Qt::Key_Down) << nothing;
            QTest::addRow("%s, spin box", how) << "spin" << int(Qt::Key_Up) << nothing;
            QTest::addRow("%s, date box", how) << "date" << int(Qt::Key_Up) << nothing;
        }
    }
    void keepsNothingNeverAsks()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, keepsNothing);
        const windows::Keeps keeps = keepsNothing ? windows::Keeps::Nothing : windows::Keeps::Entries;
        windows::add(QStringLiteral("Hoja"), [](QWidget*) { return new Sheet; }, keeps);
        windows::add(QStringLiteral("Opciones"), [](QWidget*) { return new Options; }, keeps);
        QCOMPARE(windows::keeps(QStringLiteral("Hoja")), keeps);
        std::unique_ptr<Form> w(windows::create(control == u"box" ? QStringLiteral("Hoja") : QStringLiteral("Opciones")));
        QCOMPARE(w->keepsNothing(), keepsNothing);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCoreApplication::processEvents();
        QWidget* c = nullptr;
        if (auto* sheet = dynamic_cast<Sheet*>(w.get())) {
            c = sheet->box;
        } else {
            auto* o = static_cast<Options*>(w.get());
            o->fill();
            c = control == u"check" ? static_cast<QWidget*>(o->check)
                : control == u"one" ? static_cast<QWidget*>(o->one)
                : control == u"list" ? static_cast<QWidget*>(o->list)
                : control == u"spin" ? static_cast<QWidget*>(o->spin)
                                     : static_cast<QWidget*>(o->date);
        }
        c->setFocus();
        QTest::keyClick(c, Qt::Key(key));
        msg::Script script({QVariant::fromValue(msg::Answer::No)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(script.texts().contains(kQuestion), !keepsNothing);
        QCOMPARE(w->ended(), keepsNothing);
    }

    // A drop-down that takes typing, the name of one of its entries typed:
    // the entry its box completes the typing to is the user's too. Escape
    // asks, and "Sí" empties the box again.
    void entryNameTypedIntoADropDown()
    {
        Options w;
        w.list->setEditable(true);
        w.list->setInsertPolicy(QComboBox::NoInsert);
        w.list->clear();
        w.list->addItems({QStringLiteral("3.7"), QStringLiteral("4.1")});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        w.list->setCurrentIndex(-1);
        w.list->setFocus();
        QTest::keyClicks(w.list->lineEdit(), QStringLiteral("3.7"));
        QCOMPARE(w.list->currentText(), QString("3.7"));
        QVERIFY(w.changes());
        msg::Script script({QVariant::fromValue(msg::Answer::Yes)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w.ended());
        QCOMPARE(w.list->currentText(), QString());
    }

    // A text the user typed and the window put back after refusing the next
    // one is still the user's: Escape asks, and "Sí" brings back what the
    // program had shown. The program showing another text ends the user's.
    void typingPutBackStaysTheUsers_data()
    {
        QTest::addColumn<QString>("putBack");
        QTest::addColumn<bool>("asks");
        QTest::newRow("the user's earlier text") << "250" << true;
        QTest::newRow("what the program had shown") << "100" << false;
        QTest::newRow("another entry's text") << "300" << false;
    }
    void typingPutBackStaysTheUsers()
    {
        QFETCH(QString, putBack);
        QFETCH(bool, asks);
        Sheet w;
        showAndSettle(w);
        w.box->setText(QStringLiteral("100"));
        w.box->setFocus();
        w.box->selectAll();
        QTest::keyClicks(w.box, QStringLiteral("250"));
        w.box->selectAll();
        QTest::keyClicks(w.box, QStringLiteral("abc"));
        w.box->setText(putBack);
        msg::Script script({QVariant::fromValue(msg::Answer::Yes)});
        QTest::keyClick(w.box, Qt::Key_Escape);
        QCOMPARE(script.texts().contains(kQuestion), asks);
        QCOMPARE(w.cancelled, 1);
        QCOMPARE(w.box->text(), asks ? QString("100") : putBack);
    }

    // A box the program filled after the window opened, emptied by the user:
    // Escape asks, though the box was empty when the window opened.
    void emptiedAfterTheProgramFilledIt()
    {
        Sheet w;
        showAndSettle(w);
        w.box->setText(QStringLiteral("Juan"));
        w.box->setFocus();
        w.box->selectAll();
        QTest::keyClick(w.box, Qt::Key_Backspace);
        msg::Script script;
        QVERIFY(escapeAsks(w, script));
        QVERIFY(!w.ended());
    }

    // The question shown as the user sees it: Return on it answers "No".
    void returnOnTheQuestionKeepsTheTyping()
    {
        Sheet w;
        showAndSettle(w);
        w.box->setFocus();
        QTest::keyClicks(w.box, QStringLiteral("123"));
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(w.box, Qt::Key_Escape);
        QVERIFY(seen);
        QVERIFY(!w.ended());
        QCOMPARE(w.box->text(), QString("123"));
        QCOMPARE(w.cancelled, 0);
    }

    // Entries ticked by the user in a list, by a click on the tick or by
    // Space, are typing Escape asks about, whatever the list selects; "Sí"
    // puts back the ticks the program had set before "Salir" stores them,
    // "No" keeps them. Ticked and unticked again, nothing is left to lose.
    void ticksInAList_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asks");
        for (const char* how : {"click", "space"}) {
            QTest::addRow("%s, Sí", how) << how << "yes" << true;
            QTest::addRow("%s, No", how) << how << "no" << true;
            QTest::addRow("%s twice", how) << QString::fromLatin1(how) + " twice" << "yes" << false;
        }
        QTest::newRow("the program's tick taken off") << "untick" << "yes" << true;
    }
    void ticksInAList()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(bool, asks);
        Ticks w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        w.list->item(0)->setCheckState(Qt::Checked);  // the program's
        w.list->setFocus();
        const int row = how == u"untick" ? 0 : 2;
        for (int times = how.endsWith(u"twice") ? 2 : 1; times > 0; --times) {
            if (how.startsWith(u"click")) {
                controls::clickTick(w.list, row);
            } else {
                w.list->setCurrentRow(row);
                QTest::keyClick(w.list, Qt::Key_Space);
            }
        }
        QCOMPARE(w.ticked(), how.endsWith(u"twice") ? QStringList{"7.1"}
                             : row == 0            ? QStringList{}
                                                   : QStringList({"7.1", "7.3"}));
        const QStringList shown = w.ticked();
        msg::Script script({QVariant::fromValue(answer == u"yes" ? msg::Answer::Yes : msg::Answer::No)});
        QTest::keyClick(w.list, Qt::Key_Escape);
        QCOMPARE(script.texts().contains(kQuestion), asks);
        QCOMPARE(w.ended(), answer == u"yes");
        if (answer == u"yes") {
            QCOMPARE(w.stored, QStringList{"7.1"});
        } else {
            QCOMPARE(w.ticked(), shown);
        }
    }

    // A table's ticks are followed as a list's: one ticked by the user asks,
    // and "Sí" takes it off again. The columns whose heading says their
    // cells take no ticks are never read, cell by cell, from the window's
    // opening to its close; those whose heading says nothing are.
    void ticksInATable_data()
    {
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<bool>("says");
        QTest::newRow("every column ticks, the headings say nothing") << QList<int>{0, 1, 2} << false;
        QTest::newRow("the middle column ticks, the headings say so") << QList<int>{1} << true;
        QTest::newRow("no column ticks, the headings say so") << QList<int>{} << true;
    }
    void ticksInATable()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(bool, says);
        Table w(QSet<int>(ticks.begin(), ticks.end()), says);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        w.view->setFocus();
        w.view->setCurrentIndex(w.model->index(2, 1));
        QTest::keyClick(w.view, Qt::Key_Space);
        const bool asks = ticks.contains(1);
        QCOMPARE(w.model->isTicked(2, 1), asks);
        msg::Script script({QVariant::fromValue(msg::Answer::Yes)});
        QTest::keyClick(w.view, Qt::Key_Escape);
        QCOMPARE(script.texts().contains(kQuestion), asks);
        QVERIFY(w.ended());
        QVERIFY(!w.model->isTicked(2, 1));
        for (int column = 0; column < 3; ++column)
            QCOMPARE(w.model->unseenReads(column) > 0, ticks.contains(column) || !says);
    }

    // What the window's handlers would say as Escape's "Sí" puts its
    // controls back is not shown: the question alone is in the log, a
    // question of theirs answered as Escape on it would (Cancel), an input
    // box as its Cancel. The same handler run by the user speaks.
    void closingAfterSiSaysNothing_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::newRow("an option turned") << "second";
        QTest::newRow("a box typed into") << "box";
    }
    void closingAfterSiSaysNothing()
    {
        QFETCH(QString, changed);
        Sayer w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        {
            // The handler speaks for the user's own change.
            msg::Script script({changed == u"second" ? QVariant::fromValue(msg::Answer::Ok) : QStringLiteral("9")});
            if (changed == u"second") {
                w.second->setFocus();
                QTest::keyClick(w.second, Qt::Key_Space);
                w.first->setFocus();
                QTest::keyClick(w.first, Qt::Key_Space);
                QCOMPARE(script.texts(), QStringList{"No hay verracos registrados"});
                w.second->setFocus();
                QTest::keyClick(w.second, Qt::Key_Space);
                QVERIFY(w.second->isChecked());
            } else {
                w.box->setFocus();
                QTest::keyClicks(w.box, QStringLiteral("5"));
                QCOMPARE(script.texts(), QStringList{"Peso del cerdo"});
            }
            QCOMPARE(w.acted, 1);
        }
        msg::Script script(
            {QVariant::fromValue(msg::Answer::Yes), QVariant::fromValue(msg::Answer::Ok), QStringLiteral("9")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w.ended());
        QVERIFY(w.first->isChecked());
        QCOMPARE(w.box->text(), QString());
        QCOMPARE(w.acted, 1);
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
