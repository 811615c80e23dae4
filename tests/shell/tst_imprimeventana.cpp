// Printing a window's image: one page in a PDF file when no printer is
// installed, told to the user; a list printed whole, its names going on on
// a second page when the picture has no room for them; the window keeps its
// size and has its look back after every print.
#include <QFileInfo>
#include <QTest>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "fixture.h"
#include "imprimeventana.h"
#include "messages.h"
#include "pdfpages.h"
#include "printtarget.h"

namespace {

// A small window: a framed box with a label and two buttons.
struct Sample {
    QWidget window;
    QGroupBox* frame = new QGroupBox(QStringLiteral("Datos:"));
    QLabel* label = new QLabel(QStringLiteral("Peso del lote: 1,234."));
    QPushButton* print = new QPushButton(QStringLiteral("Imprimir"));
    QPushButton* quit = new QPushButton(QStringLiteral("Salir"));
    Sample()
    {
        frame->setObjectName(QStringLiteral("Frame1"));
        label->setFrameShape(QFrame::Box);
        auto* inner = new QVBoxLayout(frame);
        inner->addWidget(label);
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(frame);
        outer->addWidget(print);
        outer->addWidget(quit);
        window.resize(500, 300);
        window.show();
    }
    PrintLook look() { return PrintLook{{&window, frame, label}, {frame, label}, {print}, {quit}}; }
};

// A window with a scrolling list of names beside a picture, as a chart
// window lists its lines.
struct Listed {
    QWidget window;
    QFrame* picture = new QFrame;
    QListWidget* list = new QListWidget;
    explicit Listed(const QStringList& names)
    {
        list->addItems(names);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(picture, 1);
        row->addWidget(list);
        list->setFixedWidth(120);
        window.resize(730, 530);
        window.show();
    }
    PrintLook look() { return PrintLook{{&window}, {}, {}, {}, {list}}; }
};

// A chart window: a chart of one line beside the list of its animals.
struct Charted {
    QWidget window;
    QChartView* view = new QChartView;
    QListWidget* list = new QListWidget;
    explicit Charted(const QStringList& names)
    {
        auto* chart = new QChart;
        auto* line = new QLineSeries;
        for (int d = 0; d < 30; ++d)
            line->append(d, 20 + 0.8 * d);
        chart->addSeries(line);
        chart->createDefaultAxes();
        chart->axes(Qt::Vertical).first()->setTitleText(QStringLiteral("Kilos"));
        chart->legend()->hide();
        view->setChart(chart);
        list->addItems(names);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(view, 1);
        row->addWidget(list);
        list->setFixedWidth(120);
        window.resize(730, 530);
        window.show();
    }
    PrintLook look()
    {
        PrintLook l{{&window}, {}, {}, {}, {list}};
        l.title = QStringLiteral("Pesos de cada animal");
        l.lot = QStringLiteral(" 5");
        return l;
    }
};

// Counts the times a widget is resized.
struct Resizes : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// A page of A4 less its margins, in points.
const QSizeF kPage(523, 770);

QStringList numbered(const QString& name, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << name.arg(i);
    return out;
}

}  // namespace

class TstImprimeVentana : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(pdfs_.isValid()); }
    void cleanup() { printing::setPdfFolder(QString()); }

    void toPdfWithOnePage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        FixtureFarm farm;
        printing::setPdfFolder(pdfs_.path());
        msg::Script s;
        Sample w;
        PrintLook look = w.look();
        look.title = QStringLiteral("Resumen del lote");
        look.lot = QStringLiteral("Lote 12");
        QVERIFY(ImprimeVentana(&w.window, look));
        const QString pdf = lastWindowPdf();
        QVERIFY(pdf.startsWith(pdfs_.path()));
        // Named by the report's title, its lot and the day.
        QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("Resumen del lote Lote 12 2024-03-15.pdf"));
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(s.texts(), QStringList{QStringLiteral("No hay impresora instalada. El reporte se guardó en el archivo:\n") + pdf});
        // The window has its own look back.
        QVERIFY(!w.print->isHidden());
        QVERIFY(w.quit->isEnabled());
        QCOMPARE(w.label->frameShape(), QFrame::Box);
        QVERIFY(!w.label->autoFillBackground());
        QCOMPARE(w.frame->styleSheet(), QString());
        // A second print gets a name of its own.
        QVERIFY(ImprimeVentana(&w.window, look));
        QCOMPARE(QFileInfo(lastWindowPdf()).fileName(), QStringLiteral("Resumen del lote Lote 12 2024-03-15 (2).pdf"));
    }

    // A document the printer cannot take: "Error de impresión", no file, and
    // the window is given back its look.
    void failureKeepsTheWindow()
    {
        FixtureFarm farm;
        printing::setPdfFolder(pdfs_.path() + QStringLiteral("/no-such-folder"));
        msg::Script s;
        Sample w;
        QVERIFY(!ImprimeVentana(&w.window, w.look()));
        QCOMPARE(s.texts(), QStringList{QStringLiteral("Error de impresión")});
        QCOMPARE(lastWindowPdf(), QString());
        QVERIFY(w.window.isVisible());
        QVERIFY(!w.print->isHidden());
        QVERIFY(w.quit->isEnabled());
        QCOMPARE(w.label->frameShape(), QFrame::Box);
        QVERIFY(!w.label->autoFillBackground());
        QCOMPARE(w.frame->styleSheet(), QString());
    }

    // A list printed whole: in columns beside the picture, no wider than
    // half the window, the font smaller as the names need but never under 6
    // points on paper; the names that find no room there go on after the
    // picture, in order. The window neither grows nor keeps the print look.
    void wholeList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("onePage");
        QTest::newRow("a few") << numbered("Anim No.  %1", 5) << true;
        QTest::newRow("two columns") << numbered("Anim No.  %1", 40) << true;
        QTest::newRow("a smaller font") << numbered("Anim No.  %1", 120) << true;
        QTest::newRow("a second page") << numbered("Anim No.  %1", 400) << false;
        QTest::newRow("long names") << numbered("Crecimiento Proteína 18%, comedero %1", 150) << false;
    }
    void wholeList()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, onePage);
        Listed w(names);
        const QFont font = w.list->font();
        Resizes resizes;
        w.window.installEventFilter(&resizes);
        const WindowPrint print = layOutPrint(&w.window, w.look(), kPage);
        QCOMPARE(resizes.count, 0);
        QCOMPARE(print.image.size(), QSize(730, 530) * print.image.devicePixelRatio());
        QVERIFY2(print.namesPoint >= 6 - 1e-9, qPrintable(QString::number(print.namesPoint)));
        QCOMPARE(print.rest.isEmpty(), onePage);
        QStringList rest;
        for (const auto& name : print.rest)
            rest << name.second;
        QCOMPARE(rest, names.mid(names.size() - rest.size()));
        // The window as it was.
        QCOMPARE(w.window.size(), QSize(730, 530));
        QCOMPARE(w.list->font(), font);
        QCOMPARE(w.list->width(), 120);
        QCOMPARE(w.list->flow(), QListView::TopToBottom);
        QVERIFY(!w.list->isWrapping());
        QCOMPARE(w.list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // Printed on a page lying as the window does, 40 names take one page
    // and 1000 two; the window on screen keeps its size throughout, and its
    // look after.
    void wholeListPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        FixtureFarm farm;
        printing::setPdfFolder(pdfs_.path());
        for (const auto& [count, pages] : {std::pair{40, 1}, std::pair{1000, 2}}) {
            msg::Script s;
            Listed w(numbered("Anim No.  %1", count));
            Resizes resizes;
            w.window.installEventFilter(&resizes);
            QVERIFY(ImprimeVentana(&w.window, w.look()));
            QCOMPARE(resizes.count, 0);
            QCOMPARE(w.window.size(), QSize(730, 530));
            QCOMPARE(w.list->width(), 120);
            QCOMPARE(pdfPages(lastWindowPdf()), pages);
        }
    }

    // A print that fails gives the list and the window their own look back.
    void wholeListFailureKeepsTheWindow()
    {
        FixtureFarm farm;
        printing::setPdfFolder(pdfs_.path() + QStringLiteral("/no-such-folder"));
        msg::Script s;
        Listed w(numbered("Anim No.  %1", 400));
        const QFont font = w.list->font();
        QVERIFY(!ImprimeVentana(&w.window, w.look()));
        QCOMPARE(s.texts(), QStringList{QStringLiteral("Error de impresión")});
        QCOMPARE(w.window.size(), QSize(730, 530));
        QCOMPARE(w.list->font(), font);
        QCOMPARE(w.list->width(), 120);
        QCOMPARE(w.list->flow(), QListView::TopToBottom);
        QVERIFY(!w.list->isWrapping());
        QCOMPARE(w.list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // A chart window printed: the page lies as the window does and its
    // image fills it; the chart is drawn at the printer's resolution (its
    // words are text on the page, not dots of a picture) and the picture
    // of the rest at 300 dots an inch; every page carries the report's
    // title, the lot and its number, the names' page as the first.
    void chartSharpFilledAndHeaded()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        FixtureFarm farm;
        printing::setPdfFolder(pdfs_.path());
        msg::Script s;
        Charted w(numbered("Anim No.  %1", 1000));
        QVERIFY(ImprimeVentana(&w.window, w.look()));
        const QString pdf = lastWindowPdf();
        const QString folder = qEnvironmentVariable("TIRSAL_CHART_SHOTS");
        if (!folder.isEmpty()) {
            QFile::remove(folder + QStringLiteral("/chart window printed.pdf"));
            QFile::copy(pdf, folder + QStringLiteral("/chart window printed.pdf"));
        }
        const int pages = pdfPages(pdf);
        QCOMPARE(pages, 2);
        const QSizeF size = pdfPageSize(pdf);
        QVERIFY2(size.width() > size.height(), "the page stands while the window lies");
        const QRectF ink = pdfInk(pdf, 1);
        QVERIFY2(ink.width() > 0.9 && ink.height() > 0.85,
                 qPrintable(QStringLiteral("%1 x %2 of the page").arg(ink.width()).arg(ink.height())));
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfPageText(pdf, p);
            QVERIFY2(text.contains(QStringLiteral("Pesos de cada animal")), qPrintable(text.left(200)));
            QVERIFY2(text.contains(QStringLiteral("Lote No. 5")), qPrintable(text.left(200)));
            QVERIFY2(text.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages)), qPrintable(text.left(200)));
        }
        QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("Kilos")));
        QVERIFY(pdfPageText(pdf, 2).simplified().contains(QStringLiteral("Anim No. 1000")));
        const QList<PdfPicture> pictures = pdfPictures(pdf);
        QVERIFY(!pictures.isEmpty());
        for (const PdfPicture& picture : pictures)
            if (picture.page == 1)
                QVERIFY2(picture.ppi >= 290, qPrintable(QString::number(picture.ppi)));
        // Without a title, no heading.
        QVERIFY(ImprimeVentana(&w.window, PrintLook{{&w.window}, {}, {}, {}, {w.list}}));
        QVERIFY(!pdfPageText(lastWindowPdf(), 1).contains(QStringLiteral("Página")));
    }

private:
    QTemporaryDir pdfs_;
};

QTEST_MAIN(TstImprimeVentana)
#include "tst_imprimeventana.moc"
