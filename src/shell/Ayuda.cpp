#include "Ayuda.h"
#include "ui_Ayuda.h"

Ayuda::Ayuda(QWidget* parent) : QDialog(parent), ui(new Ui::Ayuda)
{
    ui->setupUi(this);
    resize(620, 520);
    ui->txtAyuda->setHtml(text());
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

QString Ayuda::text()
{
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
        "<li>Los informes se ven en pantalla antes de imprimirlos. Sin impresora instalada se "
        "guardan como archivo PDF.</li>"
        "</ul>"
        "<h3>Teclas</h3>"
        "<ul>"
        "<li><b>F1</b>: esta ayuda.</li>"
        "<li><b>F3</b>: crear un lote nuevo.</li>"
        "<li><b>F4</b>: salir del programa sin preguntar.</li>"
        "</ul>"
        "<h3>Primeros pasos</h3>"
        "<ol>"
        "<li>En <b>Archivo &gt; Configuración</b> escriba los datos de la empresa: salen en el "
        "encabezado de cada informe. Los cambios se guardan al cerrar la ventana con <b>Salir</b>.</li>"
        "<li>Registre alimentos, drogas, empleados y la tabla de precios de venta (menú <b>Editar</b>).</li>"
        "<li>Cree un lote con <b>Lotes &gt; Nuevo / Eliminar &gt; Crear nuevo Lote</b> (F3) y "
        "agregue sus animales.</li>"
        "</ol>"
        "<h3>Datos</h3>"
        "<p>Los archivos de datos están en el directorio de datos que muestra la configuración. "
        "Si algún archivo se daña, use <b>Archivo &gt; Reparar archivos</b>. Guarde copias del "
        "directorio de datos con regularidad.</p>");
}

Ayuda::~Ayuda() = default;
