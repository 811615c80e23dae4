#include "SINFO.h"
#include "ui_SINFO.h"

#include "pictures.h"
#include "version.h"

SINFO::SINFO(QWidget* parent) : Form(parent), ui(new Ui::SINFO)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(483, 262);
    ui->picIcon->setPixmap(pictures::programIcon().pixmap(64, 64));
    ui->lblVersion->setText(QStringLiteral("Versión ") + version::dotted());
    // Where Impact is missing the font matcher may pick a symbol font, which
    // would show the title as pictures: fall back to a narrow sans serif.
    QFont title = ui->Label2->font();
    title.setFamilies({QStringLiteral("Impact"), QStringLiteral("Liberation Sans Narrow"),
                       QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
    title.setStyleHint(QFont::SansSerif);
    title.setPointSizeF(20.25);
    title.setBold(true);
    ui->Label2->setFont(title);
    // OK is the default button (Enter); Escape rejects: both close the window.
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

SINFO::~SINFO() = default;
