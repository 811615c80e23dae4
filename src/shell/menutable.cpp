/*
 * Keeps the main window's menu and toolbar as two constant tables and carries out what their rows
 * ask for. menuTree() and toolbar() turn the tables into lists of QString, and the how and window
 * of a row are the arguments that available() and open() take. open() chooses the steps for each
 * How: the one-time windows go through showAndUnload(), while the calendar and the modeless
 * windows stay loaded. Windows are reached by name through the windows registry, so a row needs no
 * header of the window it opens. The lot chooser gives its answer through the shared
 * Variables().Text2.
 */
#include "menutable.h"

#include "form.h"
#include "handover.h"
#include "windows.h"

#include <optional>

namespace menus {
namespace {

// The tables hold UTF-8 literals with accented letters, in captions and also in window names such
// as "Edición_Alimentos". Decoding them all here the same way keeps those names equal to the ones
// looked up in the registry.
QString u(const char* s) { return QString::fromUtf8(s); }

// One menu entry as plain literals, so that the table needs no QString built at start-up. The
// fields stand in the same order as in Entry, and menuTree() copies them one to one. A text that
// does not apply is "", not a null pointer.
struct Row {
    // The tree is flat: an entry's children are the rows right after it with a greater level, up
    // to the next row at its own level or above. "Eliminar" at level 2, for example, owns the two
    // level 3 rows below it, and "C&iclo" at level 1 closes both "Eliminar" and "Registro". Moving
    // a submenu therefore means moving its whole run of rows.
    int level;
    const char* caption;
    const char* name;
    // Two rows fill this in: F4 for "Salir" and F3 for "Crear nuevo Lote".
    const char* shortcut;
    const char* window;
    // Must agree with window: the ways that open something look it up by that name, while Submenu,
    // Separator, Exit and Disabled rows leave it empty.
    How how;
};

// One-letter forms of the frequent ways, to keep each table row on one line. The rarer ways are
// written out in full in the rows, which makes them stand out.
constexpr How S = How::Standard;
constexpr How M = How::Submenu;
constexpr How L = How::LotFirst;
constexpr How X = How::Separator;

// The menu bar, title by title, each menu in its order.
const Row kMenu[] = {
    {0, "&Archivo", "arch", "", "", M},
    {1, "Configuración", "Configuración", "", "g_configuracion", S},
    {1, "Reparar archivos", "reapaarc", "", "repair", How::Repair},
    {1, "Salir", "sei", "F4", "", How::Exit},

    {0, "&Editar", "Edi", "", "", M},
    {1, "Información de Alimentos", "malim", "", "Edición_Alimentos", S},
    {1, "Información Inventario", "moif", "", "InvFisico", S},
    {1, "Archivo de Inseminización Artificial", "smene", "", "c_modificasemen", S},
    {1, "-", "asd13222", "", "", X},
    {1, "Modificar/ Agregar Empleados", "mepl", "", "EmpEdita", S},
    {1, "Modificar / Agregar Proveedores", "modifcacgprov", "", "cont_modificaproveedores", S},
    {1, "Modifica / Agregar Clientes", "mcilesc", "", "cont_editaclientes", S},
    {1, "-", "dsa2322", "", "", X},
    {1, "Modificar / agregar Jaulas de Gestación", "modagrjau", "", "EditaJaulas", S},
    {1, "Modificar / Agregar Parideras", "modajaula", "", "C_Editar_Jaulas", S},
    {1, "-", "dgdfs23", "", "", X},
    {1, "Tabla de precios de venta", "tabllech", "", "tabladeprecios", S},

    {0, "&Cría", "dscria", "", "", M},
    {1, "Registro", "registr", "", "", M},
    {2, "Registrar Cerda de cría", "regcría", "", "C_Registro_Cerda", S},
    {2, "Registrar Reproductor", "regverraco", "", "C_Registrar_Verraco", S},
    {2, "Eliminar", "elima", "", "", M},
    {3, "Cerda de cría", "elimcerda", "", "C_Elimina_Cerda", S},
    {3, "Reproductor", "elimverr", "", "C_desactiva_verraco", S},
    {1, "C&iclo", "clo", "", "", M},
    {2, "Introducir Monta/Inicio gestación", "introMonta", "", "C_intro_monta", S},
    {2, "Introducir Parto", "introparto", "", "c_introparto", S},
    {2, "Introducir Destete", "trasnlechlonw", "", "c_introdestete", S},
    {1, "&Transferencias", "trnsf", "", "", M},
    {2, "Transferir lechones a otra cerda", "transcerda", "", "c_transferirlechones", S},
    {2, "-", "dss99k3j", "", "", X},
    {2, "Transferir cerda a paridera", "TRasnjaul", "", "c_trasferiraparidera", S},
    {2, "Transferir cerda a otra jaula", "trasjaula", "", "c_transjaulas", S},
    {1, "&Procedimientos", "proce", "", "", M},
    {2, "Registrar muertes de lechones", "muewrts", "", "C_RegistraMuertesLechones", S},
    {2, "Aplicar Procedimientos / Drogas a lechones", "aplicp", "", "", M},
    {3, "A la lechigada", "regdrogras", "", "c_drogalechones", S},
    {3, "A Un lechón", "lecdrog", "", "c_drogaUnLechon", S},
    {3, "Registrar Varios", "regvar", "", "c_registraravarios", S},
    {2, "Registrar alimentación de lechones", "regalimlech", "", "c_alimentacionLechones", S},
    {2, "Registrar alimentación adicional de la cerda", "regalimcer", "", "c_registraralimentcerda", S},
    {1, "&Modificar", "modcir", "", "", M},
    {2, "Información de cerda", "infocerd", "", "c_modificaCerda", S},
    {2, "Información Reproductor", "inforverr", "", "c_modificaVerraco", S},
    {2, "Información Lechones", "infolech", "", "c_modificaLechones", S},
    {2, "-", "sds33a3", "", "", X},
    {2, "Drogas / Procedimientos lechones", "moddrogproc", "", "c_modificadrogalechones", S},
    {2, "Alimentación de lechones", "alimlechmod", "", "c_modificaalimentlechones", S},
    {2, "Alimentación Adicional Cerda", "alimadiccerdmod", "", "c_modificaalimentlcerda", S},

    {0, "&Veterinaria", "deogrs", "", "", M},
    {1, "Modificar Drogas / Procedimientos aplicados a un lote", "noddrog", "", "EditaDrogas", S},
    {1, "Agregar / Modificar archivo de drogas / procedimientos", "modagredrog", "", "EditDrogas", S},
    {1, "Aplicación de droga / procedimiento", "aplidrog", "", "", M},
    {2, "Todo un lote", "xlotes", "", "DrogaxLotes", S},
    {2, "A un animal", "indi", "", "DrogaxAnimal", S},

    {0, "&Gastos", "dsds", "", "", M},
    {1, "Modificar gastos aplicados a un lote", "ModGast", "", "EditaGastos", S},
    {1, "Aplicar gastos a todos los lotes", "aplicagene", "", "AplicarGastos", S},
    {1, "Aplicar Gastos a un lote", "aplicgasun", "", "aplicarUnLoteGastos", S},

    {0, "&Lotes", "opera", "", "", M},
    {1, "Nuevo / Eliminar ", "ne", "", "", M},
    {2, "Crear nuevo Lote", "nlote", "F3", "InicializaLote", S},
    {2, "Eliminar lote", "eliminalte", "", "eliminalote", S},
    {1, "Modificar Información Lote", "mlote", "", "ModificaLote", L},
    {1, "Activar / Desactivar Lote", "desact", "", "ActivaLote", S},
    {1, "Alimentación", "alilote", "", "", M},
    {2, "Introducir Alimentación de un periodo", "alixfec", "", "BatAlim2", S},
    {2, "Modificar Información de alimentación de un lote", "mina", "", "Feed2", S},
    {1, "Animales de un lote", "animxlote", "", "", M},
    {2, "Agregar animales automáticamente", "agreaauto", "", "AutoNombres", L},
    {2, "Modificar / Agregar Animales a un lote", "modagre", "", "NombresCerdos", L},
    {2, "-", "fds44s", "", "", X},
    {2, "Transferir animales a otro lote", "trasaotrolote", "", "trnsferiranimales", S},
    {2, "Registrar Muerte de un animal", "remuerte", "", "registroMuerteAnimal", S},
    {1, "Pesos", "pesosxlote", "", "", M},
    {2, "Introducir pesaje de animales", "intropesa", "", "IntroPesos", L},
    {2, "Modificar Información Pesos", "modipesaj", "", "EditaPesos", S},

    {0, "&Reportes", "repo", "", "", M},
    {1, "Animales disponibles", "animdios", "", "", M},
    {2, "Gráficamente", "grfanimd", "", "GrafDispo", S},
    {2, "Animales disponibles", "test", "", "AnimDispo", S},
    {2, "Muertes de animales", "muertesa", "", "r_muertesa", S},
    {1, "Archivos de lotes", "arclote", "", "", M},
    {2, "Archivos de lotes activos", "verlot", "", "LotesDispo", S},
    {2, "Archivos de lotes inactivos", "archinact", "", "LotesInactivos", S},
    {1, "Resumen del Lote", "Test2", "", "LoteStatus", L},
    {1, "Resumen de un animal", "resuanim", "", "ResumenAnimal", S},
    {1, "Resumen de pesos", "respes", "", "", M},
    {2, "Pesos de cada animal", "pesoxanim", "", "ResumenPesos", L},
    {2, "Promedio del lote", "prompesolote", "", "ResumenPesoLote", L},
    {1, "Nutrición", "nutri", "", "", M},
    {2, "Balance Nutricional de un lote", "ballot", "", "BalanceNutri", L},
    {2, "Gráfica del balance nutricional de un lote", "graflotenutri", "", "BalanceNutgraf", L},
    {2, "Aportes de los alimentos en la nutrición", "propornutrie", "", "ProporcionNutrientes", L},
    {1, "Cría", "mecria", "", "", M},
    {2, "Lechones disponibles", "lechdispo", "", "cr_lechonesdispo", S},
    {2, "Resumen de Lechigada", "resumcamada", "", "cr_resumenLechigada", S},
    {2, "Muertes de lechones", "muerteslechones", "", "cr_muerteslechones", S},
    {2, "-", "dfd4sd32", "", "", X},
    {2, "Estado de cerdas", "estadcerd", "", "", M},
    {3, "Cerdas en Descanso", "cerddesc", "", "cr_cerdasdescanso", S},
    {3, "Cerdas en Gestación", "cergest", "", "Cr_cerdasgestacion", S},
    {3, "Cerdas en Lactancia", "cedalact", "", "cr_cerdaslactancia", S},
    {2, "Estado de Reproductores", "estadoverra", "", "cr_estadoverracos", S},
    {2, "-", "asd1edas3", "", "", X},
    {2, "Trabajos pendientes", "tpend", "", "", M},
    {3, "Lechones sin castrar", "lecsincasr", "", "cr_sincastrar", S},
    {3, "Lechones sin vermifugar", "lsverm", "", "cr_sinvermifugar", S},
    {3, "Lechones sin marcar", "lechsinmar", "", "cr_lechonessinmarcar", S},
    {3, "Lechones sin descolmillar", "lechsindesc", "", "cr_lechonessindescol", S},
    {3, "Lechones sin descolar", "lechsindes", "", "cr_lechonessindescolar", S},
    {1, "Varios", "apentrav", "", "", M},
    {2, "Listado de inventario", "speste", "", "r_inventario", S},
    {2, "Listado de empleados", "listemp", "", "r_listaempleados", S},
    {2, "Inventario de alimentos", "invaim", "", "r_alimentos", How::NoPointer},
    {2, "Inventario de drogas", "invdrogas", "", "r_invdrogas", How::NoPointer},
    {1, "Contabilidad", "cassdscxas", "", "", M},
    {2, "Relación de Ventas", "relaven", "", "cont_relaventas", S},
    {2, "Relacion de Compras", "relacormpras", "", "cont_relacompra", S},
    {2, "-", "sasz12", "", "", X},
    {2, "Listado de clientes", "relaclientes", "", "cont_listadoclientes", S},
    {2, "Listado de proveedores", "relaproveedor", "", "cont_listadoproveedores", S},
    {2, "-", "dsasd2234a", "", "", X},
    {2, "Cuentas por cobrar", "cuentasxcobr", "", "cont_ctaxcobrar", S},
    {2, "Cuentas por pagar", "ctasporpagar", "", "conta_cuentasxpagar", S},
    {1, "Resumen de la explotación", "sadfresumeng", "", "ResumenG", S},

    {0, "C&ontabilidad", "contab", "", "", M},
    {1, "Compras", "compr", "", "", M},
    {2, "Ingresar Factura", "fact", "", "c_ingresacompra", S},
    {2, "Ingresar factura compra Animales", "sdasdq2ss", "", "cont_comprarcerdos", S},
    {2, "Cancelar Factura", "canfac", "", "Cont_pagoFactura", S},
    {2, "-", "sad8932m3h", "", "", X},
    {2, "Reimprimir Compra", "ingrem", "", "cont_reimprimeentrada", S},
    {1, "Ventas", "ventas", "", "", M},
    {2, "Emitir Factura", "ingrfactv", "", "cont_factura", S},
    {2, "Ingresar Pago de factura", "ingresarpagofac", "", "cont_ingresapago", S},
    {2, "-", "asdj9sk2", "", "", X},
    {2, "Reimprimir Factura", "imprefac", "", "cont_reimprimefac", S},
    {1, "Bancos", "bancos", "", "", M},
    {2, "Consignación", "consig", "", "b_consignacion", S},
    {2, "Cheque", "cheque", "", "b_cheque", S},
    {2, "-", "yyuu7hh", "", "", X},
    {2, "Estado de cuenta", "estaddecuent", "", "b_estadocuenta", S},
    {2, "Modificar transacción", "modificatransab", "", "B_modificatrans", S},

    {0, "Vario&s", "Var", "", "", M},
    {1, "Calendario", "cal", "", "Calendario", How::Calendar},
    {1, "Libreta de apuntes", "libapunt", "", "Form1", How::Modeless},
    {1, "Calculadora de fechas", "calfechas", "", "calcfechas", S},

    {0, "A&yuda", "ay", "", "", M},
    {1, "Acerca de Tirsal 2.0", "acs", "", "SINFO", How::Modeless},
    {1, "Para ayuda F1", "help", "", "", How::Disabled},
};

// One toolbar button as plain literals, in the field order of Button. Each window named in the
// toolbar also has a menu row with the same How, so a change to how such a window opens belongs in
// both tables.
struct ButtonRow {
    // Null marks a separator row; toolbar() turns it into an empty QString.
    const char* key;
    // Counts up from 1 in row order, separators left out. Number 28, the calendar button's, is
    // also the picture that make_pictures.cpp writes as calendario.png, so renumbering the
    // pictures changes that file too.
    int image;
    const char* tooltip;
    const char* window;
    How how;
};

// The toolbar, button by button; a row without key is a separator.
const ButtonRow kToolbar[] = {
    {nullptr, 0, "", "", X},
    {"A", 1, "Configuración del programa", "g_configuracion", S},
    {"B", 2, "Reparar archivos", "repair", How::Repair},
    {nullptr, 0, "", "", X},
    {"C", 3, "Modificar información de alimentos", "Edición_Alimentos", S},
    {"D", 4, "Modificar información de inventario", "InvFisico", S},
    {"E", 5, "Modicar información de drogas", "EditDrogas", S},
    {nullptr, 0, "", "", X},
    {"F", 6, "Modificar empleados", "EmpEdita", S},
    {"G", 7, "Modificar proveedores", "cont_modificaproveedores", S},
    {"H", 8, "Modificar clientes", "cont_editaclientes", S},
    {nullptr, 0, "", "", X},
    {"I", 9, "Lista de precios por kilo", "tabladeprecios", S},
    {nullptr, 0, "", "", X},
    {"J", 10, "Registrar cerda de cría", "C_Registro_Cerda", S},
    {"K", 11, "Registrar reproductor", "C_Registrar_Verraco", S},
    {nullptr, 0, "", "", X},
    {"L", 12, "Registrar inicio de gestación", "C_intro_monta", S},
    {"M", 13, "Registrar parto", "c_introparto", S},
    {"N", 14, "Registrar destete", "c_introdestete", S},
    {nullptr, 0, "", "", X},
    {"O", 15, "Crear nuevo lote", "InicializaLote", S},
    {"P", 16, "Modificar lote", "ModificaLote", L},
    {"Q", 17, "Eliminar lote", "eliminalote", S},
    {"R", 18, "Agregar animales a un lote", "AutoNombres", L},
    {"S", 19, "Registrar muerte de un animal", "registroMuerteAnimal", S},
    {nullptr, 0, "", "", X},
    {"T", 20, "Introducir alimentación de un lote", "BatAlim2", S},
    {"U", 21, "Aplicar drogas / procedimientos a un lote", "DrogaxLotes", S},
    {"V", 22, "Aplicar gastos a un lote", "aplicarUnLoteGastos", S},
    {nullptr, 0, "", "", X},
    {"W", 23, "Emitir factura de venta", "cont_factura", S},
    {"X", 24, "Ingresar compra", "c_ingresacompra", S},
    {"Y", 25, "Emitir cheque", "b_cheque", S},
    {"Z", 26, "Emitir consignación", "b_consignacion", S},
    {nullptr, 0, "", "", X},
    {"AA", 27, "Resumen general", "ResumenG", S},
    {nullptr, 0, "", "", X},
    {"AB", 28, "Calendario", "Calendario", How::Calendar},
    {"AC", 29, "Calculadora de fechas", "calcfechas", S},
};

// The lot chooser's registered name. available() checks it, open() shows it for LotFirst and
// unloads it for Repair, so all three must use this one constant.
const QString kChooser = QStringLiteral("SelectLote");

// Load, modal show, unload. A window that stays loaded between uses (the
// settings window, the lot chooser) is the one shown, and is unloaded after.
void showAndUnload(const QString& window, QWidget* parent)
{
    // Asked first because create() below would make a second window beside the loaded one. The
    // kept window is shown with the state it already has, and unload() then lets the registry drop
    // it, so it is not deleted here.
    if (windows::isLoaded(window)) {
        windows::kept(window, parent)->showModal();
        windows::unload(window);
        return;
    }
    // This window belongs to this function alone: the registry is not asked to unload it, and the
    // delete below ends it.
    Form* w = windows::create(window, parent);
    // Without a window to show, the request ends quietly; the caller gets no sign of it.
    if (!w)
        return;
    w->showModal();
    // Deleted as soon as the modal show returns, so the next use starts from a fresh window and
    // not from what was typed in this one.
    delete w;
}

}  // namespace

// Remembers the window's pointer and sets the hourglass. A null window is accepted and makes the
// guard do nothing, so open() can pass its parent on unchecked.
WaitPointer::WaitPointer(QWidget* window) : window_(window)
{
    if (!window_)
        return;
    // Read before setCursor(), which sets this very attribute. cursor() alone cannot tell a
    // pointer of the window's own from an inherited one, since it returns a shape in both cases.
    hadCursor_ = window_->testAttribute(Qt::WA_SetCursor);
    before_ = window_->cursor();
    window_->setCursor(Qt::WaitCursor);
}

// Puts back what the constructor found. Nested guards work when they end in reverse order: an
// inner one finds the outer hourglass as the window's own pointer and restores it, and the outer
// one then restores the pointer from before both.
WaitPointer::~WaitPointer()
{
    // The QPointer is also null when the window was destroyed while the guard lived, for example
    // during a modal show.
    if (!window_)
        return;
    // Without a pointer of its own the window has to go back to inheriting one. Setting before_
    // there would fix the inherited shape on it for good.
    if (hadCursor_)
        window_->setCursor(before_);
    else
        window_->unsetCursor();
}

// Builds the list on the first call and returns the same one afterwards, so the reference stays
// valid until the program ends. Rows keep their table order, on which the nesting by level
// depends.
const QList<Entry>& menuTree()
{
    static const QList<Entry> tree = [] {
        QList<Entry> t;
        // Entry is filled by position, so a field added to or moved in Entry or Row has to be
        // matched here.
        for (const Row& r : kMenu)
            t.append({r.level, u(r.caption), u(r.name), u(r.shortcut), u(r.window), r.how});
        return t;
    }();
    return tree;
}

// Built once and shared in the same way as menuTree(), with the separators kept in their places.
const QList<Button>& toolbar()
{
    static const QList<Button> bar = [] {
        QList<Button> b;
        for (const ButtonRow& r : kToolbar)
            b.append({r.key ? u(r.key) : QString(), r.image, u(r.tooltip), u(r.window), r.how});
        return b;
    }();
    return bar;
}

// Decides from the registry alone and loads nothing. The ways without a window of their own are
// settled first, because looking up their empty name would say nothing useful.
bool available(How how, const QString& window)
{
    switch (how) {
    case How::Submenu:
    case How::Separator:
    case How::Exit:
        return true;
    case How::Disabled:
        return false;
    // Both names are needed, since the chooser runs before the window: "Modificar Información
    // Lote" is usable once "SelectLote" and "ModificaLote" are both registered.
    case How::LotFirst:
        return windows::has(kChooser) && windows::has(window);
    // Covers Standard, NoPointer, Repair, Calendar and Modeless. A How added later also lands
    // here, with no warning from the compiler.
    default:
        return windows::has(window);
    }
}

// Does not ask available() itself. A window that cannot be had is met by the null checks on the
// way, and then nothing is shown.
void open(How how, const QString& window, QWidget* parent)
{
    switch (how) {
    case How::Standard: {
        // Lives to the end of the block, so the main window keeps its hourglass through the whole
        // modal show, not just while the window loads.
        WaitPointer h(parent);
        showAndUnload(window, parent);
        break;
    }
    case How::NoPointer:
        showAndUnload(window, parent);
        break;
    case How::LotFirst: {
        WaitPointer h(parent);
        // Text2 is shared and may still hold "True" from an earlier choice. Setting "Abort" first
        // means that a chooser that is missing, or closed without an answer, does not open the lot
        // window.
        Variables().Text2 = QStringLiteral("Abort");
        if (Form* chooser = windows::kept(kChooser, parent))
            chooser->showModal();
        // Only this exact text goes on. The chooser stays loaded for the next use, as nothing here
        // unloads it.
        if (Variables().Text2 == QLatin1String("True"))
            showAndUnload(window, parent);
        break;
    }
    case How::Repair:
        // Nothing may hold a data file open while the files are repaired.
        // The shared computations keep no connection of their own here.
        windows::unload(kChooser);
        windows::unload(QStringLiteral("formPrint"));
        // No WaitPointer in this case, so the main window's pointer stays as it was.
        showAndUnload(window, parent);
        break;
    case How::Calendar: {
        WaitPointer h(parent);
        // Uses kept() and not showAndUnload(), so the calendar comes back the next time as it was
        // left.
        if (Form* w = windows::kept(window, parent))
            w->showModal();
        break;
    }
    case How::Modeless: {
        // The optional lets the guard be made on a condition and still live to the end of the
        // case. "Form1" gets the hourglass; the other modeless window, "SINFO", does not. As
        // show() does not block, the hourglass lasts only while the window is loaded and brought
        // up.
        std::optional<WaitPointer> h;
        if (window == QLatin1String("Form1"))
            h.emplace(parent);
        if (Form* w = windows::kept(window, parent)) {
            w->show();
            // show() does nothing to a window that is already visible, so raising and activating
            // it are what bring it back from behind the others.
            w->raise();
            w->activateWindow();
        }
        break;
    }
    // Listed one by one without a default, so that a compiler that checks enum switches can point
    // out a How not handled here. Exit counts as available but does nothing in this function, so
    // ending the program is left to the caller.
    case How::Submenu:
    case How::Separator:
    case How::Exit:
    case How::Disabled:
        break;
    }
}

}  // namespace menus
