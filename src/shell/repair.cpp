/*
 * Drives a dialog in which a choice either repairs the system files in one run or fills a list of
 * .mdb files, one of which is repaired when activated. choose() is the dispatcher: for a folder it
 * sets folder_, and repairOne() later joins that folder with the activated name. Both repair paths
 * run synchronously, with setBusy() closing the controls and processEvents() painting the labels
 * before each file is worked on. Each repair answers with an outcome whose kind decides between an
 * information box and an error box.
 */
#include "repair.h"

#include "ui_repair.h"

#include "database.h"
#include "datadir.h"
#include "file_repair.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Serves both as the combo entry and as the text choose() compares with, so the two cannot drift
// apart.
const QString kSystem = QStringLiteral("Archivos del sistema");

// The folder of the data directory behind each folder choice.
QString folderOf(const QString& choice)
{
    if (choice == QLatin1String("Lotes"))
        return QStringLiteral("lotes");
    if (choice == QStringLiteral("Cerdas de cría"))
        return QStringLiteral("cerdas");
    if (choice == QLatin1String("Reproductores"))
        return QStringLiteral("verracos");
    // choose() deals with kSystem before calling here, so an empty name stands only for a choice
    // that has no folder.
    return {};
}
}  // namespace

repair::repair(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::repair>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo1->addItems({kSystem, QStringLiteral("Lotes"), QStringLiteral("Cerdas de cría"),
                          QStringLiteral("Reproductores")});
    ui->Combo1->setCurrentIndex(-1);
    ui->File1->hide();
    ui->Label1->hide();
    ui->Label2->hide();
    // Sent only for a pick by the user, even of the entry already shown: picking a folder again
    // reads it anew, and picking the system entry again repairs again.
    connect(ui->Combo1, &QComboBox::textActivated, this, &repair::choose);
    connect(ui->File1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { repairOne(item ? item->text() : QString()); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
}

repair::~repair() = default;

QString repair::cual(QString& texto)
{
    // " Lote 12 " is written back as "Lote 12" and gives "12"; "Lote" has no blank and gives an
    // empty text. Trimming first means the last blank always has something after it.
    texto = texto.trimmed();
    const qsizetype blank = texto.lastIndexOf(u' ');
    return blank < 0 ? QString() : texto.mid(blank + 1);
}

void repair::choose(const QString& choice)
{
    if (choice.isEmpty())
        return;
    // The system run leaves folder_ and the list alone, so a folder listed earlier can still be
    // used afterwards.
    if (choice == kSystem) {
        repairSystemFiles();
        return;
    }
    const QString dir = datadir::folder(Camino(), folderOf(choice));
    ui->File1->clear();
    if (!QFileInfo(dir).isDir()) {
        // An empty folder_ makes repairOne() return at once, so it never works on a folder that
        // was not found.
        folder_.clear();
        ui->File1->hide();
        msg::error(QStringLiteral("No se encuentra la carpeta %1.").arg(paths::normalize(dir)), this);
        return;
    }
    folder_ = dir;
    const QStringList names =
        QDir(dir).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ui->File1->addItems(names);
    ui->File1->show();
}

void repair::setBusy(bool busy)
{
    // Nothing takes input while files are being repaired.
    ui->Combo1->setEnabled(!busy);
    ui->File1->setEnabled(!busy);
    ui->Command1->setEnabled(!busy);
}

void repair::repairSystemFiles()
{
    // The whole list is tested before the first repair, so a refusal for the last file still
    // leaves the earlier ones untouched.
    const QStringList& files = filerepair::systemFiles();
    // A farm open for reading only keeps every file as it is: one refusal
    // for them all.
    for (const QString& f : files)
        if (const QString why = db::writeRefusal(dataPath(f)); !why.isEmpty()) {
            msg::error(why, this);
            return;
        }
    setBusy(true);
    ui->Label1->show();
    ui->Label2->show();
    QStringList reports;  // per file, what happened when it was not a plain repair
    int repaired = 0;
    bool allRepaired = true;
    for (int k = 1; k <= files.size(); ++k) {
        ui->Label2->setText(QStringLiteral("Reparando archivo del sistema No. %1 de %2").arg(k).arg(files.size()));
        // The repair blocks the event loop, so the label is painted here. The controls are already
        // disabled, which keeps these events from starting a second repair from this window.
        QCoreApplication::processEvents();
        const filerepair::Outcome o = filerepair::repairFile(dataPath(files[k - 1]));
        using K = filerepair::Outcome::Kind;
        // Salvaged and renewed files count as repaired too. With 5 files of which one fails, the
        // count ends at 4 and allRepaired is false, so the summary comes as an error box.
        if (o.kind == K::Repaired || o.kind == K::Salvaged || o.kind == K::Renewed)
            ++repaired;
        if (o.kind == K::Empty || o.kind == K::Failed)
            allRepaired = false;
        if (!o.text.isEmpty())
            reports << o.text;
    }
    ui->Label1->hide();
    ui->Label2->hide();
    setBusy(false);
    if (reports.isEmpty()) {
        msg::info(QStringLiteral("Reparados %1 archivos del sistema").arg(files.size()), QString(), this);
    } else {
        // The reports go in last: a "%1" inside one of them is then not taken for a place to fill.
        const QString text = QStringLiteral("Reparados %1 de %2 archivos del sistema.\n\n%3")
                                 .arg(repaired)
                                 .arg(files.size())
                                 .arg(reports.join(u'\n'));
        if (allRepaired)
            msg::info(text, QString(), this);
        else
            msg::error(text, this);
    }
}

void repair::repairOne(const QString& fileName)
{
    if (fileName.isEmpty() || folder_.isEmpty())
        return;
    filerepair::Outcome outcome;
    {
        // The block destroys the hourglass before a message box opens; outcome is declared outside
        // it because the switch below still needs it.
        Hourglass wait;
        setBusy(true);
        ui->File1->hide();
        ui->Label1->show();
        ui->Label2->setText(paths::join(folder_, fileName));
        ui->Label2->show();
        QCoreApplication::processEvents();
        outcome = filerepair::repairFile(paths::join(folder_, fileName));
        ui->Label1->hide();
        ui->Label2->hide();
        setBusy(false);
    }
    switch (outcome.kind) {
    case filerepair::Outcome::Kind::Repaired:
        msg::info(QStringLiteral("Reparado:   ") + fileName, QString(), this);
        break;
    case filerepair::Outcome::Kind::Salvaged:
    case filerepair::Outcome::Kind::Renewed:
        msg::info(outcome.text, QString(), this);
        break;
    case filerepair::Outcome::Kind::Empty:
    case filerepair::Outcome::Kind::Failed:
        msg::error(outcome.text, this);
        break;
    }
    // The list was hidden for the repair and returns with the same names once the box is closed,
    // after a failure as well.
    ui->File1->show();
}
