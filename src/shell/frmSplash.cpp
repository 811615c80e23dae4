#include "frmSplash.h"
#include "ui_frmSplash.h"

#include "messages.h"
#include "pictures.h"
#include "sounds.h"
#include "version.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

frmSplash::frmSplash(QWidget* parent) : QDialog(parent), ui(new Ui::frmSplash)
{
    ui->setupUi(this);
    // No title-bar buttons: only the four dismissal events close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(559, 445);
    // Centred on the screen, not over the main window, which is still hidden.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ui->imgLogo->setPixmap(pictures::logo(QSize(273, 199)));
    ui->lblVersion->setText(QStringLiteral("Version ") + version::dotted());
    ui->lblProductName->setText(msg::kTitle);
    ui->Frame1->installEventFilter(this);
    ui->imgLogo->installEventFilter(this);
    ui->Command1->installEventFilter(this);
    connect(ui->Command1, &QPushButton::clicked, this, &frmSplash::dismiss);
    sounds::playSplash();
}

void frmSplash::dismiss()
{
    if (done_)
        return;
    done_ = true;
    emit dismissed();
    hide();
    deleteLater();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Every key that gives a character, Enter, Escape and Backspace included.
    if (!event->text().isEmpty()) {
        dismiss();
        return;
    }
    event->ignore();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    if (!done_)
        event->ignore();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees every key before its button does.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
        dismiss();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == ui->Frame1 || watched == ui->imgLogo)) {
        dismiss();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

frmSplash::~frmSplash() = default;
