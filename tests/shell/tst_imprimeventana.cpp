// Printing a window's image: one page in a PDF file when no printer is
// installed, told to the user; a list printed whole; a failure keeps the
// window as it was.
#include <QtTest>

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

#include "fixture.h"
#include "imprimeventana.h"
#include "messages.h"
#include "printtarget.h"

namespace {

// The pages of a PDF file, as pdfinfo counts them.
int pdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(20000))
        return -1;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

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
        QVERIFY(ImprimeVentana(&w.window, w.look()));
        const QString pdf = lastWindowPdf();
        QVERIFY(pdf.startsWith(pdfs_.path()));
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(s.texts(), QStringList{QStringLiteral("No hay impresora instalada. El reporte se guardó en el archivo:\n") + pdf});
        // The printing look stays: the window is about to be closed by its caller.
        QVERIFY(w.print->isHidden());
        QVERIFY(!w.quit->isEnabled());
        QCOMPARE(w.label->frameShape(), QFrame::NoFrame);
        // A second print gets a name of its own.
        QVERIFY(ImprimeVentana(&w.window, w.look()));
        QVERIFY(lastWindowPdf() != pdf);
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

    // A list printed whole: every item in sight, in columns beside the
    // picture, no wider than half the window; the font smaller, or past the
    // smallest the window taller, as the items need.
    void wholeList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<bool>("taller");
        QTest::newRow("a few") << numbered("Anim No.  %1", 5) << false << false;
        QTest::newRow("two columns") << numbered("Anim No.  %1", 40) << false << false;
        QTest::newRow("a smaller font") << numbered("Anim No.  %1", 120) << true << false;
        QTest::newRow("a taller window") << numbered("Anim No.  %1", 400) << true << true;
        QTest::newRow("long names") << numbered("Crecimiento Proteína 18%, comedero %1", 150) << true << true;
    }
    void wholeList()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, smaller);
        QFETCH(bool, taller);
        FixtureFarm farm;
        printing::setPdfFolder(pdfs_.path());
        msg::Script s;
        Listed w(names);
        const qreal size = QFontInfo(w.list->font()).pointSizeF();
        QVERIFY(ImprimeVentana(&w.window, w.look()));
        QCOMPARE(w.window.width(), 730);
        QCOMPARE(w.window.height() > 530, taller);
        QCOMPARE(QFontInfo(w.list->font()).pointSizeF() < size, smaller);
        QVERIFY(QFontInfo(w.list->font()).pointSizeF() >= 6);
        QVERIFY(w.list->width() <= w.window.width() / 2);
        QVERIFY(w.window.rect().contains(w.list->geometry()));
        QVERIFY(!w.list->verticalScrollBar()->isVisible() && !w.list->horizontalScrollBar()->isVisible());
        const QFontMetrics metrics(w.list->font());
        for (int i = 0; i < w.list->count(); ++i) {
            const QRect item = w.list->visualItemRect(w.list->item(i));
            QVERIFY2(w.list->viewport()->rect().contains(item), qPrintable(names[i]));
            QVERIFY2(metrics.horizontalAdvance(names[i]) <= item.width(), qPrintable(names[i]));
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

private:
    QTemporaryDir pdfs_;
};

QTEST_MAIN(TstImprimeVentana)
#include "tst_imprimeventana.moc"
