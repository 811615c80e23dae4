/*
 * Fills a small dialog with the user's guide, a Spanish HTML page built into the program. The
 * constructor sets up the widgets, puts the page from text() in the text box and ties the close
 * button to accept(), which ends a modal exec(). The page describes behaviour that is coded
 * elsewhere, such as the keys, the menu paths and the names of saved PDF files, so a change there
 * needs the same change here.
 */
#include "Ayuda.h"
#include "ui_Ayuda.h"

// The dialog owns its Ui object through unique_ptr; the widgets are children of the dialog and are
// deleted with it.
Ayuda::Ayuda(QWidget* parent) : QDialog(parent), ui(new Ui::Ayuda)
{
    ui->setupUi(this);
    // Comes after setupUi(), which may set a size of its own.
    resize(620, 520);
    ui->txtAyuda->setHtml(text());
    // Closing with the button or with Escape differs only in the result of exec(), which the main
    // window ignores.
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// Static and free of widgets, so the page can be read without opening a dialog; each call returns
// the same text.
QString Ayuda::text()
{
    // The adjacent literals join into one string at compile time with nothing put between them, so
    // a piece that breaks off in mid-sentence must end with its own space: "insumos, " followed by
    // "facturación" reads "insumos, facturación". The text is HTML, so the angle bracket in a menu
    // path is written as an entity, and a list opened in one piece is closed several pieces later.
    return QStringLiteral(
        "<h2>Ovindo Tirsal</h2>"
        "<p>Programa para llevar una granja porcina: lotes de engorde, cría, insumos, "
        "facturación, cuentas y banco.</p>"
        "<h3>Cómo se trabaja</h3>"
        "<ul>"
        "<li>Cada tarea se abre desde el menú o desde la barra de botones y se cierra con su botón "
        "<b>Salir</b> o <b>Cancelar</b>. Al pasar el puntero sobre un botón se ve su descripción.</li>"
        "<li>Las tareas de un lote piden primero el lote: elija uno de la lista y pulse "
        "<b>Seleccionar</b>. Con <b>Cancelar</b> no se abre nada.</li>"
        "<li>Las fechas se escriben como dd/mm/aaaa; el botón del calendario junto a una fecha "
        "la escoge con un clic.</li>"
        "<li>Los informes se ven en pantalla antes de imprimirlos. Sin impresora instalada, cada "
        "documento se guarda como archivo PDF en la carpeta de documentos del usuario (si no la hay, en "
        "la carpeta del programa), con el nombre de lo que es: <i>Factura 42 2025-03-20.pdf</i>, "
        "<i>Recibo de pago 7 2025-03-21.pdf</i>, <i>Compra 16 2025-03-20.pdf</i>, o el título del "
        "informe y la fecha. Nunca reemplaza un archivo anterior: al mismo nombre le agrega (2), (3)... "
        "Al terminar, el programa dice dónde quedó el archivo.</li>"
        "</ul>"
        "<h3>Teclas</h3>"
        "<ul>"
        "<li><b>F1</b>: esta ayuda.</li>"
        "<li><b>F3</b>: crear un lote nuevo.</li>"
        "<li><b>F4</b>: salir del programa sin preguntar.</li>"
        "</ul>"
        "<p>Cada ventana se llena sin el ratón:</p>"
        "<ul>"
        "<li><b>Tab</b> y <b>Mayús+Tab</b>: pasan al control siguiente o al anterior, en el orden en que "
        "se leen, de arriba abajo y de izquierda a derecha, los botones al final. Se saltan las etiquetas, "
        "las casillas que no se pueden cambiar, las gráficas y lo oculto; las opciones que se excluyen "
        "entre sí son una sola parada (las flechas escogen entre ellas). En una cuadrícula pasan de celda "
        "en celda y salen de ella después de su última celda (Mayús+Tab antes de la primera). Un texto de "
        "varias líneas no toma el Tab.</li>"
        "<li><b>Ctrl+Tab</b> y <b>Ctrl+Mayús+Tab</b>: salen de una cuadrícula desde cualquier celda.</li>"
        "<li><b>Intro</b>: pulsa el botón que tiene el foco; en una casilla o una lista pasa al control "
        "siguiente, como Tab, y nunca registra ni abre nada por sí sola (en una cuadrícula termina la "
        "edición de la celda; en un texto de varias líneas empieza una línea nueva).</li>"
        "<li><b>Esc</b>: cierra una lista, un calendario o la edición de una celda que esté abierta; si no, "
        "hace lo que hace el botón <b>Cancelar</b> o <b>Salir</b> de la ventana, y pregunta antes cuando se "
        "perdería algo cambiado y no registrado: lo escrito en una casilla, una casilla marcada, una opción "
        "o una lista desplegable elegidas, pesos, líneas de factura o cantidades de alimento. Con "
        "<b>Sí</b> la ventana se cierra sin guardar nada de ello.</li>"
        "<li><b>Alt+Flecha abajo</b>: en una casilla de fecha abre su calendario; las flechas mueven el día "
        "e Intro lo escribe.</li>"
        "</ul>"
        "<h3>Primeros pasos</h3>"
        "<ol>"
        "<li>En <b>Archivo &gt; Configuración</b> escriba los datos de la empresa: salen en el "
        "encabezado de cada informe. Los cambios se guardan al cerrar la ventana con <b>Salir</b>.</li>"
        "<li>Registre los alimentos en <b>Editar &gt; Información de Alimentos</b>, las drogas y "
        "procedimientos en <b>Veterinaria &gt; Agregar / Modificar archivo de drogas / procedimientos</b>, "
        "los empleados en <b>Editar &gt; Modificar/ Agregar Empleados</b> y la tabla de precios de venta "
        "en <b>Editar &gt; Tabla de precios de venta</b>.</li>"
        "<li>Cree un lote con <b>Lotes &gt; Nuevo / Eliminar &gt; Crear nuevo Lote</b> (F3) y "
        "agregue sus animales con <b>Lotes &gt; Animales de un lote &gt; Modificar / Agregar Animales a "
        "un lote</b>.</li>"
        "</ol>"
        "<h3>Datos</h3>"
        "<p>Los archivos de datos están en el directorio de datos que muestra la configuración. "
        "Si algún archivo se daña, use <b>Archivo &gt; Reparar archivos</b>. Guarde copias del "
        "directorio de datos con regularidad.</p>");
}

// Out of line because the header only declares Ui::Ayuda, and unique_ptr needs the whole type to
// delete it.
Ayuda::~Ayuda() = default;
