// What the lot report windows add to their figures: what they show from the
// hand-over and their lists, their refusals, the locked selection of the
// animal summary and its hand-over to the weight window, the available
// animals' list and printed report, the chart, and printing a summary's image.
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <functional>

#include "pdfpages.h"
#include "animdispo.h"
#include "fixture.h"
#include "formprint.h"
#include "grafdispo.h"
#include "handover.h"
#include "imprimeventana.h"
#include "lotestatus.h"
#include "messages.h"
#include "modal.h"
#include "printtarget.h"
#include "reportfarm.h"
#include "resumenanimal.h"
#include "windows.h"

namespace {

// A label is tried first, then a line edit, so checks need not know which of the two shows a
// figure. The name must belong to one of them.
QString text(QWidget* w, const char* name)
{
    if (auto* l = w->findChild<QLabel*>(QLatin1String(name)))
        return l->text();
    return w->findChild<QLineEdit*>(QLatin1String(name))->text();
}

QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }


// Setting the index from code does not emit activated, which Qt keeps for a choice made by the
// user, so it is emitted by hand. A missing item fails the test but returns from this helper
// alone: the calling test runs on.
void pick(QComboBox* box, const QString& item)
{
    const int i = box->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

}  // namespace

// The hand-over in Variables() and the PDF folder are shared by the whole program and outlive a
// test. Hence each test builds its own farm, and those that print put the folder back.
class TstLotReportWindows : public QObject {
    Q_OBJECT
private slots:
    // The lot summary computes once when shown, then prints its image on
    // one page and closes.
    void lotSummaryShowsAndPrints()
    {
        FixtureFarm farm;
        reportfarm::build(farm);
        QTemporaryDir pdfs;
        printing::setPdfFolder(pdfs.path());
        // Made before the window, so that boxes shown from its constructor onwards are recorded
        // too.
        msg::Script s;
        LoteStatus w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The figures come after the window is shown, so this keeps the event loop turning until
        // the text appears or the wait runs out.
        QTRY_COMPARE(text(&w, "Label53"), QStringLiteral("$1,250."));
        QCOMPARE(text(&w, "Label63"), QStringLiteral("Lote 1"));
        QCOMPARE(text(&w, "Label49"), QStringLiteral("E:122.67"));
        QVERIFY(!button(&w, "Command1")->isEnabled());
        button(&w, "Command3")->click();
        // Put back before the checks: a failed check returns at once and would leave the folder
        // set for the tests that follow.
        printing::setPdfFolder(QString());
        QVERIFY(w.ended());
        QVERIFY(lastWindowPdf().startsWith(pdfs.path()));
        const int pages = pdfPages(lastWindowPdf());
        // A negative count means the page counter could not run. The skip also leaves out the two
        // checks below it; those above have already been made.
        if (pages < 0)
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QCOMPARE(pages, 1);
        QCOMPARE(s.texts().size(), 1);  // where the PDF file went
    }

    // A page the printer cannot take: the window stays, in its own look.
    void lotSummaryPrintFails()
    {
        FixtureFarm farm;
        reportfarm::build(farm);
        QTemporaryDir pdfs;
        // The folder does not exist, so the PDF cannot be written and the print fails.
        printing::setPdfFolder(pdfs.path() + QStringLiteral("/no-such-folder"));
        msg::Script s;
        LoteStatus w;
        w.show();
        w.activate();
        button(&w, "Command3")->click();
        printing::setPdfFolder(QString());
        QCOMPARE(s.texts(), QStringList{"Error de impresión"});
        QVERIFY(!w.ended());
        // After the failure the user must still have the buttons to try again or leave, and the
        // labels and frame must not keep a look meant for the printed image.
        for (const char* b : {"Command1", "Command2", "Command3"})
            QVERIFY2(!button(&w, b)->isHidden(), b);
        QCOMPARE(w.findChild<QLabel*>("Label53")->frameShape(), QFrame::Box);
        QCOMPARE(w.findChild<QWidget*>("Frame1")->styleSheet(), QString());
    }

    void lotSummaryOfAnEmptyLot()
    {
        FixtureFarm farm;
        reportfarm::build(farm);
        // Set after the build and before the window is made. The farm is the same as in the tests
        // above, so the refusal comes from the handed-over "0" and not from the lot's file.
        Variables().Text4 = QStringLiteral("0");
        msg::Script s;
        LoteStatus w;
        w.activate();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"No hay animales en el lote"});
        QCOMPARE(text(&w, "Label53"), QString());
    }

    // Picking a lot fills the animals; a computation locks the selection,
    // shows the final weight used and hands the lot over for the weights.
    void animalSummaryComputesOnce()
    {
        FixtureFarm farm;
        const lots::Lot lot = reportfarm::build(farm);
        // Clears the hand-over, so the values compared at the end of the computation are those the
        // window wrote itself.
        resetVariables();
        msg::Script s;
        ResumenAnimal w;
        auto* lotBox = w.findChild<QComboBox*>("Combo1");
        auto* animalBox = w.findChild<QComboBox*>("Combo2");
        // Lots 1 and 2, both picked below. Lot 4 of the same farm, active but with no head, is not
        // offered.
        QCOMPARE(lotBox->count(), 2);
        QVERIFY(!button(&w, "Command3")->isEnabled());

        // Pressed with nothing picked yet, which gives the first of the two messages compared
        // below.
        button(&w, "Command4")->click();
        pick(lotBox, "2");
        QCOMPARE(animalBox->count(), 0);
        QCOMPARE(s.texts(), (QStringList{"Por favor complete los datos requeridos", "Lo siento, No hay animales en el lote"}));
        s.clear();

        pick(lotBox, "1");
        QCOMPARE(animalBox->count(), 4);
        pick(animalBox, "3");
        // The estimated final weight. It comes back in Label57 as the weight used, and Label75
        // says that it was an estimate.
        w.findChild<QLineEdit*>("Text1")->setText("40");
        button(&w, "Command4")->click();
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(text(&w, "Label54"), QStringLiteral("20"));
        QCOMPARE(text(&w, "Label57"), QStringLiteral("40"));
        QCOMPARE(text(&w, "Label75"), QStringLiteral("Utilizando final estimado."));
        QCOMPARE(w.findChild<QListWidget*>("List1")->count(), 1);
        QCOMPARE((QStringList{text(&w, "Label76"), text(&w, "Label51")}), (QStringList{"1", "3"}));
        // The lock swaps the inputs for labels: the boxes are hidden and Label76, Label51 and
        // Label57 show the lot, the animal and the weight in their place.
        for (const char* box : {"Combo1", "Combo2", "Text1"})
            QVERIFY2(w.findChild<QWidget*>(box)->isHidden(), box);
        for (const char* label : {"Label76", "Label51", "Label57"})
            QVERIFY2(!w.findChild<QWidget*>(label)->isHidden(), label);
        QVERIFY(!button(&w, "Command4")->isEnabled());
        QVERIFY(button(&w, "Command3")->isEnabled());
        QCOMPARE((QStringList{Variables().Text1, Variables().Text3, Variables().Text2}),
                 (QStringList{lot.file, "1", "Text2"}));

        // "Ver Pesos" opens the weight window on the lot handed over.
        QString caption;
        // Must be registered before the click, which does not return until the modal window
        // closes. The callback runs inside that click, so the captured caption is still alive, and
        // its press on Command1 lets the click return.
        onNextModal([&caption](QWidget* weights) {
            caption = weights->windowTitle();
            button(weights, "Command1")->click();
        });
        w.show();
        button(&w, "Command3")->click();
        QCOMPARE(caption, QStringLiteral("Curva de pesos lote No.1"));
        QVERIFY(!w.ended());
    }

    // Refusals: no active lot at all; an animal that left the lot after it
    // was listed, whose lot figures stay shown with nothing more to compute.
    void animalSummaryRefusals()
    {
        FixtureFarm farm;
        {
            // The inner block ends this script and window before the second pair is made, so the
            // two refusals are recorded apart. This window has already ended when its constructor
            // returns, without being shown or activated.
            msg::Script s;
            ResumenAnimal w;
            QVERIFY(w.ended());
            QCOMPARE(s.texts(), QStringList{"No hay lotes registrados"});
        }
        const lots::Lot lot = reportfarm::build(farm);
        msg::Script s;
        ResumenAnimal w;
        pick(w.findChild<QComboBox*>("Combo1"), "1");
        pick(w.findChild<QComboBox*>("Combo2"), "2");
        // Changed straight in the lot's file after the window has listed animal 2, so the window
        // still offers an animal that is no longer active.
        farm.exec(lot.file, "UPDATE Animales SET Activo = 0 WHERE Numero = '2'");
        button(&w, "Command4")->click();
        QCOMPARE(s.texts(), QStringList{"El animal no se encontro."});
        QCOMPARE(text(&w, "Label5"), QStringLiteral("4"));
        QCOMPARE(text(&w, "Label54"), QString());
        // The same selection cannot be computed again, the weights stay out of reach, and the
        // animal's box remains because the swap to labels belongs to a computation that succeeded.
        QVERIFY(!button(&w, "Command4")->isEnabled());
        QVERIFY(!button(&w, "Command3")->isEnabled());
        QVERIFY(!w.findChild<QWidget*>("Combo2")->isHidden());
    }

    // No estimated weight is typed here. A missing file has size 0, so the last check covers both
    // a file that was not written and an empty one, without needing the page counter.
    void animalSummaryPrints()
    {
        FixtureFarm farm;
        reportfarm::build(farm);
        QTemporaryDir pdfs;
        printing::setPdfFolder(pdfs.path());
        msg::Script s;
        ResumenAnimal w;
        w.show();
        pick(w.findChild<QComboBox*>("Combo1"), "1");
        pick(w.findChild<QComboBox*>("Combo2"), "1");
        button(&w, "Command4")->click();
        button(&w, "Command2")->click();
        printing::setPdfFolder(QString());
        QVERIFY(w.ended());
        QVERIFY(QFileInfo(lastWindowPdf()).size() > 0);
    }

    // The list and total on activation; the printed list in the preview
    // starts with the company heading; no lot to list or print.
    void availableAnimalsList()
    {
        FixtureFarm farm;
        reportfarm::build(farm);
        msg::Script s;
        // Declared before the window that is given it, so it is destroyed after it.
        QWidget owner;
        AnimDispo w(&owner);
        w.activate();
        const auto* list = w.findChild<QListWidget*>("List1");
        QCOMPARE(list->count(), 3);
        // The day counts run to 15/03/2024: 5 days from 10 March, 43 from 1 February in a leap
        // year, 14 from 1 March.
        QCOMPARE(list->item(0)->text(), QStringLiteral(" 1           4          10/03/2024   5"));
        // 4 + 6 + 0, here without the leading blank that the chart's total carries.
        QCOMPARE(text(&w, "Text2"), QStringLiteral("10"));

        QString report;
        // The text has to be read while the preview is open. Hiding it ends the modal wait but
        // does not destroy it, which is why it is unloaded by name afterwards.
        onNextModal([&report](QWidget* preview) {
            report = static_cast<formPrint*>(preview)->text();
            preview->hide();
        });
        w.show();
        button(&w, "Command2")->click();
        const QString rule = QString(42, u'_') + "\r\n";
        QCOMPARE(report, EncabezadoReporte() + rule + "\r\n           ANIMALES DISPONIBLES\r\n" + rule +
                             "LOTE      CANTIDAD    FECHA INICIO  DIAS\r\n" + rule +
                             " 1           4          10/03/2024   5\r\n"
                             " 2           6          01/02/2024   43\r\n"
                             " 4           0          01/03/2024   14\r\n" +
                             rule + "Total:" + QString(14, u' ') + "10\r\n" + rule);
        windows::unload(QStringLiteral("formPrint"));

        // The window's list was filled before this change, yet printing is refused: it goes by the
        // lots as they are now. That refusal leaves the window open, while the next activation
        // closes it.
        farm.exec("actual.mdb", "UPDATE Lotesb SET Activo = 0");
        button(&w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"No hay nada que imprimir"});
        QVERIFY(!w.ended());
        s.clear();
        w.activate();
        QCOMPARE(s.texts(), QStringList{"No hay lotes registrados"});
        QVERIFY(w.ended());
    }

    // One bar a lot in the view's order, labelled with its code; the figures
    // beneath; printing closes the window.
    void availableAnimalsChart()
    {
        FixtureFarm farm;
        reportfarm::build(farm);
        QTemporaryDir pdfs;
        printing::setPdfFolder(pdfs.path());
        msg::Script s;
        GrafDispo w;
        w.show();
        w.activate();
        QChart* chart = w.chartView()->chart();
        auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
        QVERIFY(series);
        const QBarSet* set = series->barSets().value(0);
        // Lot 4 has no head but keeps its place as a bar of height 0.
        QCOMPARE((QList<double>{set->at(0), set->at(1), set->at(2)}), (QList<double>{4, 6, 0}));
        auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QCOMPARE(axis->categoriesLabels(), (QStringList{"1", "2", "4"}));
        // Bars stand at 0, 1 and 2 along the axis, so a label belongs at its bar's position,
        // counted from 0.
        QCOMPARE(axis->endValue("4"), 2.0);  // under the third bar
        // 10 / 3 = 3.333, shown with two decimals. The lot without head counts in the division.
        QCOMPARE((QStringList{text(&w, "Label2"), text(&w, "Label4"), text(&w, "Label6")}),
                 (QStringList{" 10", " 3", "3.33"}));
        button(&w, "Command2")->click();
        printing::setPdfFolder(QString());
        QVERIFY(w.ended());

        farm.exec("actual.mdb", "UPDATE Lotesb SET Activo = 0");
        // Drops what the printing showed, so that the last comparison sees the refusal alone.
        s.clear();
        GrafDispo none;
        none.activate();
        QVERIFY(none.ended());
        QCOMPARE(s.texts(), QStringList{"No hay lotes registrados"});
    }
};

// With Qt Widgets this makes the QApplication that must exist before any window. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstLotReportWindows)
#include "tst_lot_report_windows.moc"
