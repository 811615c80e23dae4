#include "lotesinactivos.h"

#include "ui_lotesinactivos.h"

#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "lot_lists.h"
#include "messages.h"
#include "numbers.h"

namespace {
// The text box shows line ends as they come; the lists end theirs with CR LF.
QString forBox(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
}  // namespace

LotesInactivos::LotesInactivos(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::LotesInactivos>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9.75);
    ui->a->setFont(font);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    connect(ui->Command2, &QPushButton::clicked, this, &LotesInactivos::print);
}

LotesInactivos::~LotesInactivos() = default;

void LotesInactivos::onActivate()
{
    lotlists::Listing listing;
    {
        Hourglass wait;
        ui->a->clear();
        if (!loadOrClose([&] {
                listing = lotlists::inactiveLots(Camino());
            }))
            return;
    }
    if (listing.sourceEmpty) {
        endWork();
        return;
    }
    if (listing.count == 0) {
        msg::info(QStringLiteral("No haya lotes inactivos"), QString(), this);
        endWork();
        return;
    }
    ui->a->setPlainText(forBox(lotlists::inactiveScreenText(listing)));
    ui->Label2->setText(num::withSign(listing.total));
}

void LotesInactivos::print()
{
    QString text;
    {
        Hourglass wait;
        ui->a->clear();
        try {
            text = lotlists::inactiveReport(Camino());
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            activate();
            return;
        }
    }
    if (text.isEmpty()) {
        msg::info(QStringLiteral("No haya lotes inactivos"), QString(), this);
        return;
    }
    ui->a->setPlainText(forBox(text));
    // The preview outlives this window: it stays loaded, with its zoom, for the next report.
    showReport(text, printing::listingName(windowTitle()), parentWidget());
    // Back from the preview the window shows its list again.
    activate();
}
