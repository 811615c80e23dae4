// What every window takes from the application, as the program starts it:
// Qt's own words in Spanish (the buttons of a question and of an input box,
// a box's context menu), calendars that name months and days in Spanish
// while numbers keep their format, and one look for a box the user cannot
// change, drawn plainly unlike a box that takes typing and no other size.
#include <QTest>
#include <QTimer>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop.h"
#include "messages.h"

namespace {

// The texts of a dialog's shown push buttons, without their shortcut
// marks, sorted.
QStringList buttonTexts(QWidget* dialog)
{
    QStringList out;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible())
            out << b->text().remove(QLatin1Char('&'));
    out.sort();
    return out;
}

// The buttons' words of the modal box that `show` opens, which is then closed.
QStringList wordsOfModal(const std::function<void()>& show)
{
    QStringList words;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        words = buttonTexts(box);
        if (auto* d = qobject_cast<QDialog*>(box))
            d->reject();
    });
    show();
    return words;
}

// The colour a box is filled with, halfway across it (right of a short text).
QColor fill(QWidget* box)
{
    const QImage image = box->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

class TstDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The set-up installs the translation: the tests need it.
        const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') +
                             desktop::kQtTranslation + QStringLiteral(".qm");
        QVERIFY2(QFileInfo::exists(file), qPrintable(file + " is missing: install qt6-translations-l10n"));
        QVERIFY(desktop::install());  // already installed as the program starts: the same answer
    }

    // Every question's buttons in Spanish, whatever the system's language.
    void questionsInSpanish_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("Ok") << int(msg::Buttons::Ok) << QStringList{"Aceptar"};
        QTest::newRow("OkCancel") << int(msg::Buttons::OkCancel) << sorted({"Aceptar", "Cancelar"});
        QTest::newRow("YesNo") << int(msg::Buttons::YesNo) << sorted({"Sí", "No"});
        QTest::newRow("YesNoCancel") << int(msg::Buttons::YesNoCancel) << sorted({"Sí", "No", "Cancelar"});
    }
    void questionsInSpanish()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, words);
        QWidget owner;
        owner.show();
        const QStringList shown = wordsOfModal(
            [&] { msg::box(QStringLiteral("¿Borrar el lote?"), msg::Buttons(buttons), msg::Icon::Question, {}, &owner); });
        QCOMPARE(shown, words);
    }

    void inputBoxInSpanish()
    {
        QWidget owner;
        owner.show();
        const QStringList shown = wordsOfModal([&] { msg::input(QStringLiteral("Número:"), {}, {}, &owner); });
        QCOMPARE(shown, sorted({"Aceptar", "Cancelar"}));
    }

    // A box's right-click menu.
    void contextMenuInSpanish()
    {
        QLineEdit box(QStringLiteral("Maiz"));
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList words;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                words << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        for (const char* word : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Seleccionar todo"})
            QVERIFY2(words.contains(QString::fromUtf8(word)), qPrintable(words.join(u'|')));
    }

    // A calendar names its months and days in Spanish; the numbers and dates
    // of the program's boxes keep their format (the default locale is left
    // alone).
    void calendarInSpanish()
    {
        const QLocale before;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* calendar = new QCalendarWidget;
        auto* box = new QLineEdit;
        layout->addWidget(calendar);
        layout->addWidget(box);
        calendar->setSelectedDate(QDate(2025, 3, 13));
        window.show();
        QCOMPARE(calendar->locale().language(), QLocale::Spanish);
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text().toLower(), QStringLiteral("marzo"));
        const QAbstractItemModel* days = calendar->findChild<QAbstractItemView*>()->model();
        QStringList names;
        for (int c = 0; c < days->columnCount(); ++c)
            names << days->data(days->index(0, c)).toString().toLower().remove(QLatin1Char('.'));
        for (const char* day : {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"})
            QVERIFY2(names.contains(QString::fromUtf8(day)), qPrintable(names.join(u'|')));
        // Only the calendar speaks Spanish: the rest keeps the locale it had.
        QCOMPARE(QLocale(), before);
        QCOMPARE(box->locale(), before);
        QCOMPARE(QLocale().toString(1.5), before.toString(1.5));
    }

    // A read-only box, of each kind, is filled with the window's colour, an
    // editable one with the box colour; its text keeps its colour and stays
    // selectable, its size stays; the look follows the box when it is made
    // read-only or editable again. A help page is no box.
    void readOnlyLook()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* line = new QLineEdit(QStringLiteral("25"));
        auto* lines = new QPlainTextEdit(QStringLiteral("Precaución:"));
        auto* spin = new QSpinBox;
        auto* editable = new QLineEdit(QStringLiteral("25"));
        auto* help = new QTextBrowser;
        for (QWidget* w : std::initializer_list<QWidget*>{line, lines, spin, editable, help})
            layout->addWidget(w);
        const QSize hint = line->sizeHint();
        line->setReadOnly(true);
        lines->setReadOnly(true);
        spin->setReadOnly(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QColor base = QApplication::palette(editable).color(QPalette::Base);
        const QColor windowColour = QApplication::palette(line).color(QPalette::Window);
        QVERIFY(base != windowColour);
        QCOMPARE(fill(editable), base);
        QCOMPARE(fill(line), windowColour);
        QCOMPARE(fill(spin), windowColour);
        QCOMPARE(lines->viewport()->grab().toImage().pixelColor(lines->viewport()->width() - 4,
                                                                  lines->viewport()->height() - 4),
                 windowColour);
        QCOMPARE(help->palette().color(QPalette::Base), base);
        for (QWidget* w : std::initializer_list<QWidget*>{line, lines, spin})
            QCOMPARE(w->palette().color(QPalette::Text), QApplication::palette(w).color(QPalette::Text));
        QCOMPARE(line->sizeHint(), hint);
        line->selectAll();
        QCOMPARE(line->selectedText(), QStringLiteral("25"));

        // Made editable, the box looks editable; read-only again, read-only.
        line->setReadOnly(false);
        QCOMPARE(fill(line), base);
        line->setReadOnly(true);
        QCOMPARE(fill(line), windowColour);
        // Disabled, a read-only box is filled as before.
        line->setEnabled(false);
        QCOMPARE(fill(line), windowColour);
    }
};

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
