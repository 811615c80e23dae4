// Printing a window's image: one page in a PDF file when no printer is
// installed, told to the user; a failure keeps the window as it was.
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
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

private:
    QTemporaryDir pdfs_;
};

QTEST_MAIN(TstImprimeVentana)
#include "tst_imprimeventana.moc"
