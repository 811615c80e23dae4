#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "register.h"

// The cards of the breeding animals' own files: what the record editors show
// and the fields they correct.
namespace herd {

// A sow's card as the editor shows it.
struct SowCard {
    QString archivo;        // her register row's file name
    QString born;           // Text1: Fechanacimiento
    QString previous;       // Text2: AntNoPartos
    QString lastFarrowing;  // Text3: FechaIniciaLactatancia
    QString weight;         // Text5: Peso
    QString teats;          // Text6: Notetas
    QString notes;          // Text4: Observaciones
    // Label18(0)..(9): estado, CicloNo, AcumMontas (with its sign blank,
    // " 4"), AcumPartos, NoLechones, PromedioLechones, Acumlechones,
    // Procedencia, JaulaGest, Modulo.
    QStringList info;
};

// The card of the sow with that code; nothing when no `Cerdas` row has it.
// Throws Failure when her file cannot be read.
std::optional<SowCard> readSowCard(const QString& dataDir, const QString& code);

// The six fields the sow editor corrects, as typed.
struct SowEdit {
    QString born, previous, lastFarrowing, weight, teats, notes;
};

// Checks the edit and, when it passes, writes it to the sow's card (its one
// row). The last-farrowing date may stay empty only while her card holds
// none. An empty code is refused. Throws Failure.
std::optional<Refusal> saveSowCard(const QString& dataDir, const QString& code, const SowEdit& edit);

// A boar's card and his counters from `Verracos`.
struct BoarCard {
    QString archivo;     // his register row's file name
    QString registered;  // Text8: Fecharegistro
    QString born;        // Text1: FechaNacimient
    QString weight;      // Text3: Peso
    QString notes;       // Text2: Observaciones
    // Label7(0)..(2): numeromontas, Ultimamonta, numerocrias; the counts
    // with their sign blank (" 4").
    QStringList counters;
};

std::optional<BoarCard> readBoarCard(const QString& dataDir, const QString& code);

struct BoarEdit {
    QString registered, born, weight, notes;
};

std::optional<Refusal> saveBoarCard(const QString& dataDir, const QString& code, const BoarEdit& edit);

}  // namespace herd
