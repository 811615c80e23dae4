/*
 * Runs one partner listing from start to end: the constructor gathers the text, and the first
 * activation hands it to the report preview and ends the window. The two subclasses differ just in
 * the book, object name and caption they pass.
 */
#include "partnerlist.h"

#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "partner_lists.h"
#include "partners.h"

PartnerList::PartnerList(const partners::Book& book, const QString& name, const QString& caption, QWidget* parent)
    : Form(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DontShowOnScreen);
    bool loaded = false;
    {
        Hourglass busy;
        loaded = loadOrClose([&] { text_ = partners::listText(Camino(), book); });
    }
    if (loaded && text_.isEmpty()) {
        msg::info(book.listEmpty, QString(), this);
        endWork();
    }
}

void PartnerList::onActivate()
{
    // ended() covers the empty list, whose constructor already called endWork(). previewed_ is set
    // before the preview opens, so a further activation cannot open a second one.
    if (previewed_ || ended())
        return;
    previewed_ = true;
    showReport(text_, printing::listingName(windowTitle()), parentWidget());
    endWork();
}

cont_listadoclientes::cont_listadoclientes(QWidget* parent)
    : PartnerList(partners::clients(), QStringLiteral("cont_listadoclientes"), QStringLiteral("Listado de clientes"),
                  parent)
{
}

cont_listadoproveedores::cont_listadoproveedores(QWidget* parent)
    : PartnerList(partners::suppliers(), QStringLiteral("cont_listadoproveedores"),
                  QStringLiteral("Listado de proveedores"), parent)
{
}
