#pragma once
// A farm with part of it kept on another disk behind a link, the postings
// that archive its lots there, and what tests read of its files, for the
// tests that kill those postings and start the program again.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>

#include "archivarlote.h"
#include "datadir.h"
#include "fixture.h"
#include "folderlock.h"
#include "handover.h"
#include "lotinputs.h"
#include "messages.h"
#include "transferencia.h"
#include "venta.h"

namespace farmkills {

inline const QDate kStart(2024, 1, 1);

// What a start says of a cut posting it finished or undid, the posting in
// the farmer's words.
inline QString finishedText(const QString& what)
{
    return "Se terminó la operación que quedó interrumpida: " + what + ".";
}
inline QString undoneText(const QString& what)
{
    return "Se deshizo la operación que quedó interrumpida: " + what +
           ". Los archivos quedaron como estaban: la operación no quedó registrada; vuelva a hacerla.";
}

// The postings of linkedFarm() ("sale", "transfer", "archive") in the
// farmer's words; the sale is stage()'s invoice.
inline QString postingWords(const QString& posting)
{
    if (posting == "sale")
        return "la venta de la factura 1 a Granja Sur";
    if (posting == "archive")
        return "la eliminación del lote 5";
    return "la transferencia de animales del lote 3 al lote 2";
}

// Lots 101, 102, ... of `head` animals each, weighed on arrival and fed; one client.
inline void saleFarm(FixtureFarm& f, int lots, int head)
{
    f.exec("actual.mdb", "UPDATE precios SET \"50a\" = 2");
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    for (int l = 101; l < 101 + lots; ++l) {
        f.addLot(l, kStart, head);
        for (int a = 1; a <= head; ++a)
            f.addAnimal(l, QString::number(a), kStart, 60 + a, 40);
        lotinputs::addFeedDay(f, l, kStart.addDays(7), head, {{30, 1.25}});
    }
}

// Stages lots on the invoice, whole or some animals, and answers the
// window's state with the running figures.
inline venta::Estado stage(FixtureFarm& f, const QList<int>& lots, const std::optional<QStringList>& animales = {},
                    venta::Kilos kilos = venta::Kilos::UltimoPeso, const QString& promedio = QString(),
                    const QString& precio = QString())
{
    setCamino(f.dataDir());
    venta::Estado e;
    e.numero = "1";
    e.fecha = "15/03/2024";
    e.cliente = "Granja Sur";
    e.contado = false;
    e.dias = "30";
    e.tabla = precio.isEmpty();
    e.precio = precio;
    venta::Sumas all;
    for (int lot : lots) {
        const auto picked = venta::eligeLote(f.dataDir(), QString::number(lot));
        if (!picked)
            qFatal("no lot %d", lot);
        venta::Pedido p;
        p.cliente = e.cliente;
        p.numero = e.numero;
        p.fecha = e.fecha;
        p.lote = QString::number(lot);
        p.archivo = picked->archivo;
        p.animales = animales;
        p.kilos = kilos;
        p.promedio = promedio;
        p.tabla = e.tabla;
        p.precio = precio;
        const venta::Agregado a = venta::agrega(f.dataDir(), p);
        if (a.rechazo)
            qFatal("%s", qPrintable(a.rechazo->mensaje));
        all.kilos += a.sumas.kilos;
        all.total += a.sumas.total;
        all.costo += a.sumas.costo;
    }
    e.kilos = QString::number(all.kilos, 'g', 15);
    e.total = QString::number(all.total, 'g', 15);
    e.costo = QString::number(all.costo, 'g', 15);
    return e;
}

// Every file under a folder, its name and its bytes: what a process that
// changes no file leaves as it was. The lock files are named, not read: the
// system lets a program's lock on a file go when the program closes any
// handle on that file.
inline QByteArray rawFiles(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    const QStringList locks = names.filter(QRegularExpression("/" + QRegularExpression::escape(folderlock::kName) + "$"));
    names.sort();
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& n : names) {
        h.addData(n.toUtf8());
        if (locks.contains(n))
            continue;
        QFile f(n);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result();
}

// Lets go of the folders this program holds before its farm goes.
struct ReleaseLocks {
    ~ReleaseLocks() { folderlock::releaseAll(); }
};

// A snapshot without the folder's lock file, which a start makes.
inline QString farmFiles(FixtureFarm& f)
{
    return lotinputs::snapshot(f).remove(
        QRegularExpression("\\n?" + QRegularExpression::escape(folderlock::kName)));
}

// Keeps part of a farm elsewhere and reaches it through a link, as a farmer
// keeps the data on a second disk: the root folder (the program started on
// the link, which the settings and the lots' index then name), or the
// folder "Lotes" or "borrados" moved away and linked back. Answers the data
// folder the program names.
inline QString linkAway(FixtureFarm& f, const QString& part, const QString& elsewhere)
{
    if (part == "root") {
        const QString root = elsewhere + "/granja";
        if (!QFile::link(f.root(), root))
            qFatal("cannot link %s", qPrintable(root));
        const QString dir = root + "/Data/";
        f.exec("configuracion.mdb", "UPDATE Configuracion SET \"Camino para archivos\" = ?", {dir});
        f.exec("actual.mdb", "UPDATE Lotesb SET archivo = replace(archivo, ?, ?)", {f.dataDir(), dir});
        qputenv("TIRSAL_ROOT", root.toUtf8());
        return dir;
    }
    f.keepElsewhere(part, elsewhere + "/" + part);
    return f.dataDir();
}

// A farm with part of it kept elsewhere (linkAway) and a posting that
// archives lots into "borrados" staged on it: a sale of lots 101 to 103
// whole, a lot a group, the transfer of both animals of lot 3 into lot 2
// in one transaction, or the deletion of lot 5 (its file archived, its
// index row gone). Answers the posting, run on the data folder the program
// names.
inline std::function<void()> linkedFarm(FixtureFarm& f, const QString& posting, const QString& linked,
                                 const QString& elsewhere)
{
    if (posting == "sale") {
        saleFarm(f, 3, 2);
    } else if (posting == "archive") {
        f.addLot(5, kStart, 1);
        f.addAnimal(5, "17", kStart, 21.5, 80);
    } else {
        f.addLot(2, kStart, 1);
        f.addAnimal(2, "1", kStart, 30, 50);
        f.addLot(3, kStart, 2);
        f.addAnimal(3, "7", kStart, 25, 40);
        f.addAnimal(3, "8", kStart, 26, 40);
    }
    const QString dir = linkAway(f, linked, elsewhere);
    if (posting == "sale") {
        const venta::Estado e = stage(f, {101, 102, 103});
        setCamino(dir);
        return [dir, e] {
            msg::Script quiet;
            QVERIFY(!venta::procesa(dir, e, 1).rechazo);
        };
    }
    setCamino(dir);
    if (posting == "archive")
        return [dir] { lots::eliminaLote(dir, "5"); };
    return [dir] { transferencia::transfiere(dir, {"3", "2", QDate(2024, 3, 11), {{"7", "7"}, {"8", "8"}}}); };
}

}  // namespace farmkills
