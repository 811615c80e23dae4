#pragma once
#include "schema.h"

// One declaration a data file, each in its own source file beside this one.
// A new table goes into the declaration of the file that holds it; a new
// file gets a source file of its own and a line in schema.cpp's list.
namespace schema {

// A weighing table: the sow's "pesos" and the lot's "Pesos".
inline Table weighings(const QString& name)
{
    return {name, {{"Numero", Type::Text}, {"Peso", Type::Number}, {"Fecha", Type::Date}}};
}

// The piglets a sow nurses: her "lechones" and the scratch copy "lechonesall".
Table piglets(const QString& name);

File declareActual();
File declareAlimentos();
File declareBlock();
File declareCerdas();
File declareConfiguracion();
File declareContab();
File declareDroga();
File declareIndicelotes();
File declareInventario();
File declareLechones();
File declareLote();
File declareMuertes();
File declareNotas();
File declareTemp();
File declareVerracos();

}  // namespace schema
