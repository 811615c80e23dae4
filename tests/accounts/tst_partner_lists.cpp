// The printed lists of clients and suppliers: their text line for line, and
// the unseen window that hands it to the report preview.
#include <QTest>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "Marvento.h"
#include "accounts_windows.h"
#include "fixture.h"
#include "clock.h"
#include "formprint.h"
#include "messages.h"
#include "modal.h"
#include "partner_lists.h"
#include "partnerlist.h"
#include "partners.h"
#include "settings.h"
#include "windows.h"

namespace {

// Every line ends in CRLF, the last one too: "a" and "b" give a\r\nb\r\n. An empty list would
// still give one CRLF, so a listing expected to be empty is checked with isEmpty() instead.
QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

const QString kRule = QString(70, u'_');

// Starts from the current record, so the settings not named here keep their values on saving.
// kHeading spells out the same values as they are printed, so the two must change together.
void company()
{
    SettingsRecord r = settings::current();
    r.Compania = "Porcícola La Esperanza";
    r.nit = "800.555.123-4";
    r.telefono = "6041234";
    r.direccion = "Km 5 vía al mar";
    r.ciudad = "Rionegro";
    r.pais = "Colombia";
    settings::save(r);
}

// The phone gets "Tel." before it, and city and country share one line, joined by a comma without
// a blank.
const QStringList kHeading{"    ", "Porcícola La Esperanza", "800.555.123-4", "Tel.6041234", "Km 5 vía al mar",
                           "Rionegro,Colombia", "", kRule, ""};

// Two partners in table order: one with blanks around its name and no fax,
// one with every field.
void twoPartners(FixtureFarm& f, const QString& table)
{
    // The table name goes in through arg() because SQL cannot bind an identifier. The balances 10
    // and 0 appear nowhere in the expected lists.
    f.exec("actual.mdb",
           QStringLiteral("INSERT INTO %1 (Nombre, \"Cédula\", Telefono, fax, Direccion, saldo) VALUES "
                          "('  Juan Ruiz ', '71.222.333', '3001234567', NULL, 'Calle 10 # 4-21, Medellín', 10),"
                          "('Agropecuaria Zeta', '', '555', '556', '  Bodega 3  ', 0)")
               .arg(table));
}


// The cast is unchecked and relies on the factory that initTestCase registers under this name.
// emptyFile calls this several times and needs the same instance each time, since it sets the text
// through one call and reads it through another.
formPrint* preview() { return static_cast<formPrint*>(windows::kept(QStringLiteral("formPrint"))); }

}  // namespace

class TstPartnerLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        windows::add("formPrint", [](QWidget* p) { return new formPrint(p); });
        registerAccountWindows();
    }

    void clientList()
    {
        // The farm comes first, as the helpers below write into its data. The test sets no date
        // itself: 15/03/2024 is the day the clock gives here.
        FixtureFarm f;
        company();
        twoPartners(f, "clientes");
        // Names and addresses are expected with their outer blanks untouched, and the NULL fax
        // leaves its label bare. The title is padded to 75 columns: 26 + 17 + 32 here, 26 + 20 +
        // 29 for the suppliers.
        QCOMPARE(partners::listText(f.dataDir(), partners::clients()),
                 lines(kHeading + QStringList{
                                      QString(26, u' ') + "LISTA DE CLIENTES" + QString(32, u' '),
                                      QString(32, u' ') + "15/03/2024",
                                      kRule,
                                      "  Juan Ruiz ",
                                      "         Cédula /Nit  :71.222.333",
                                      "         Teléfono     :3001234567",
                                      "         Fax          :",
                                      "         Dirección    :Calle 10 # 4-21, Medellín",
                                      kRule,
                                      "Agropecuaria Zeta",
                                      "         Cédula /Nit  :",
                                      "         Teléfono     :555",
                                      "         Fax          :556",
                                      "         Dirección    :  Bodega 3  ",
                                      kRule,
                                  }));
    }

    // The same layout under its own title; a row without a name gives an
    // empty first line, a long address is printed whole.
    void supplierList()
    {
        FixtureFarm f;
        company();
        // A day and month that differ show the order and the leading zeros: 2 January must print
        // as 02/01/2025, not 01/02/2025. It has to be set before the text is built.
        Clock::setToday(QDate(2025, 1, 2));
        const QString address = QString(90, u'x');
        // The 90 characters bound to the placeholder are longer than the 70 of the rule, so
        // cutting or wrapping at that width would show.
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, Direccion) VALUES (NULL, ?), ('Agro', NULL)", {address});
        QCOMPARE(partners::listText(f.dataDir(), partners::suppliers()),
                 lines(kHeading + QStringList{
                                      QString(26, u' ') + "LISTA DE PROVEEDORES" + QString(29, u' '),
                                      QString(32, u' ') + "02/01/2025",
                                      kRule,
                                      "",
                                      "         Cédula /Nit  :",
                                      "         Teléfono     :",
                                      "         Fax          :",
                                      "         Dirección    :" + address,
                                      kRule,
                                      "Agro",
                                      "         Cédula /Nit  :",
                                      "         Teléfono     :",
                                      "         Fax          :",
                                      "         Dirección    :",
                                      kRule,
                                  }));
        // Only suppliers were inserted, so the client list has no rows and must give no text at
        // all, not even the heading.
        QVERIFY(partners::listText(f.dataDir(), partners::clients()).isEmpty());
    }

    // An empty file: its message, no preview, and the preview keeps the
    // text of the report before.
    void emptyFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        QTest::newRow("clients") << "cont_listadoclientes" << "No hay clientes registrados";
        QTest::newRow("suppliers") << "cont_listadoproveedores" << "No hay proveedores registrados";
    }
    void emptyFile()
    {
        QFETCH(QString, window);
        QFETCH(QString, message);
        FixtureFarm f;
        // A known text put in beforehand lets the last check tell an untouched preview from one
        // that was cleared or refilled.
        preview()->setText("informe anterior\r\n");
        msg::Script s;
        std::unique_ptr<Form> w{windows::create(window)};
        bool previewShown = false;
        connect(preview(), &QDialog::finished, this, [&] { previewShown = true; });
        w->showModal();
        QCOMPARE(s.texts(), QStringList{message});
        QVERIFY(!previewShown);
        QCOMPARE(preview()->text(), QString("informe anterior\r\n"));
    }

    // From the menu: the window stays unseen, the preview shows the list,
    // and closing the preview ends the listing; the window is unloaded.
    void fromTheMenu()
    {
        FixtureFarm f;
        company();
        twoPartners(f, "proveedores");
        msg::Script s;
        Marvento main;
        main.refreshEntries();
        QStringList seen;
        QString shownText;
        // Must be set before the trigger, which comes back only when the listing is over. The
        // handler copies the text while the preview is up, then hides it to let the modal run end.
        onNextModal([&](QWidget* w) {
            seen << w->objectName();
            shownText = static_cast<formPrint*>(w)->text();
            w->hide();
        });
        QAction* entry = main.findChild<QAction*>("relaproveedor");
        QVERIFY(entry->isEnabled());
        entry->trigger();
        // The first modal window met is the preview, so the listing window did not show itself
        // modally before it.
        QCOMPARE(seen, QStringList{"formPrint"});
        QCOMPARE(shownText, partners::listText(f.dataDir(), partners::suppliers()));
        QVERIFY(shownText.contains("LISTA DE PROVEEDORES"));
        QVERIFY(s.texts().isEmpty());
        QVERIFY(!windows::isLoaded("cont_listadoproveedores"));
    }
};

// Supplies a main() with the QApplication that widgets need. The moc output is included afterwards
// because the Q_OBJECT class is defined in this source, not in a header.
QTEST_MAIN(TstPartnerLists)
#include "tst_partner_lists.moc"
