// Hostile input and faulty files met by the lot windows: every hostile text
// is refused by each window's checks with its message, nothing stored; a
// file another program holds, or a damaged one, is named with the reason.
#include <QTest>

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "controls.h"
#include "autonombres.h"
#include "crearlote.h"
#include "archivarlote.h"
#include "database.h"
#include "failure.h"
#include "fixture.h"
#include "handover.h"
#include "hostile.h"
#include "hostilefigures.h"
#include "inicializalote.h"
#include "lotcard.h"
#include "lotinputs.h"
#include "messages.h"
#include "modificalote.h"
#include "numbers.h"
#include "settings.h"
#include "startup.h"

namespace {

// Another program holding a file with an exclusive lock, as long as it lives;
// meanwhile this program's connections wait for it only briefly.
class Locker {
public:
    explicit Locker(const QString& file)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (tool.isEmpty())
            return;
        p_.start(tool, {file});
        p_.write("PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\nSELECT 'held';\n");
        QByteArray out;
        while (!out.contains("held") && p_.waitForReadyRead(5000))
            out += p_.readAllStandardOutput();
        held_ = out.contains("held");
    }
    ~Locker()
    {
        p_.closeWriteChannel();
        p_.waitForFinished(5000);
    }
    bool held() const { return held_; }

private:
    const db::BusyTimeout shortWait_{100};
    QProcess p_;
    bool held_ = false;
};

const QString kInUse = QStringLiteral("está en uso por otro programa");

}  // namespace

class TstBadInput : public QObject {
    Q_OBJECT
private slots:
    // Every number box of the creation window refuses each hostile number
    // with "Valor incorrecto"; the whole-number boxes (the head count, the
    // drinkers) refuse numbers that are not whole or too long as well.
    void creationRefusesHostileText()
    {
        FixtureFarm farm;
        InicializaLote w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto refused = [&](const QString& box, const QString& text, const QString& message) {
            const QString before = child<QLineEdit>(w, box)->text();
            child<QLineEdit>(w, box)->setText(text);
            msg::Script s;
            child<QPushButton>(w, "Command2")->click();
            const bool ok = s.texts() == QStringList{message} &&
                            QApplication::focusWidget() == child<QLineEdit>(w, box) && !w.ended();
            child<QLineEdit>(w, box)->setText(before);
            return ok;
        };
        for (const char* box : {"Text3(85)", "Text3(86)", "Text3(87)", "Text3(89)", "Text3(90)", "Text3(92)",
                                "Text3(93)", "Text3(94)"})
            for (const auto& [name, text] : hostile::notNumbers())
                QVERIFY2(refused(QString::fromLatin1(box), text, "Valor incorrecto"),
                         qPrintable(QStringLiteral("%1 %2").arg(box, name)));
        for (const char* box : {"Text3(85)", "Text3(94)"})
            for (const auto& [name, text] : hostile::notWholes())
                QVERIFY2(refused(QString::fromLatin1(box), text, "Valor incorrecto"),
                         qPrintable(QStringLiteral("%1 %2").arg(box, name)));
        for (const auto& [name, text] : hostile::notDates())
            QVERIFY2(refused("Text2", text, "Fecha Invalida"), name);
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
        QCOMPARE(QDir(farm.path("Lotes")).entryList(QDir::Files).size(), 0);
    }

    // Creation applies the lot editor's rules, with its messages and focus:
    // it stores nothing that the editor would refuse for the same lot.
    void creationAppliesTheEditorsRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("freight -1") << "Text3(89)" << "-1" << "Flete incorrecto";
        QTest::newRow("space -1") << "Text3(92)" << "-1" << "Espacio del lote incorrecto";
        QTest::newRow("temperature -100") << "Text3(93)" << "-100" << "Temperatura cochiquera incorrecta";
        QTest::newRow("drinkers -100") << "Text3(94)" << "-100" << "Chupos en cochiquera incorrecto";
        // The boxes the window locks, should they be typed into.
        QTest::newRow("weight -1") << "Text3(86)" << "-1" << "Peso de animal incorrecto";
        QTest::newRow("cost -1") << "Text3(87)" << "-1" << "Costo de animal incorrecto";
        QTest::newRow("labour -1") << "Text3(90)" << "-1" << "Mano de obra incorrecta";
        QTest::newRow("head count -1") << "Text3(85)" << "-1" << "Valor incorrecto";
    }
    void creationAppliesTheEditorsRules()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FixtureFarm farm;
        InicializaLote w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QLineEdit>(w, box)->setText(text);
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, box));
        QVERIFY(!w.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
    }

    // Every number box of the lot editor refuses each hostile number with its
    // own message; the drinkers, a whole number, refuse fractions and numbers
    // past nine digits too. The card stays as it was.
    void editorRefusesHostileText()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
        Variables().Text1 = file;
        Variables().Text3 = " 5";
        Variables().Text4 = "3";
        Variables().Text5 = "09/01/2024";
        const QString before = lotinputs::dump(file);
        ModificaLote w;
        auto refused = [&](const QString& box, const QString& text, const QString& message) {
            const QString was = child<QLineEdit>(w, box)->text();
            child<QLineEdit>(w, box)->setText(text);
            msg::Script s;
            child<QPushButton>(w, "Command1")->click();
            child<QLineEdit>(w, box)->setText(was);
            return s.texts() == QStringList{message} && !w.ended();
        };
        const QList<QPair<const char*, const char*>> boxes{
            {"Text3", "Costo de animal incorrecto"}, {"Text4", "Peso de animal incorrecto"},
            {"Text6", "Flete incorrecto"},           {"Text7", "Mano de obra incorrecta"},
            {"Text9", "Espacio del lote incorrecto"}, {"Text10", "Temperatura cochiquera incorrecta"},
            {"Text11", "Chupos en cochiquera incorrecto"}};
        for (const auto& [box, message] : boxes)
            for (const auto& [name, text] : hostile::notNumbers())
                QVERIFY2(refused(QString::fromLatin1(box), text, QString::fromUtf8(message)),
                         qPrintable(QStringLiteral("%1 %2").arg(box, name)));
        for (const auto& [name, text] : hostile::notWholes())
            QVERIFY2(refused("Text11", text, "Chupos en cochiquera incorrecto"), name);
        QCOMPARE(lotinputs::dump(file), before);
    }

    // The card's figures: amounts past the currency, weights and sizes past
    // any a farm has. Both windows refuse them with the editor's message,
    // their own check's (no icon), before anything is written.
    void cardFigures_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (const char* field : {"costoxcerdo", "flete", "ManoO"})
            for (const auto& [name, text] : hostile::money())
                QTest::addRow("%s %s", field, name) << field << text;
        for (const char* field : {"pesolote", "Espacio", "Temp", "chups"})
            for (const auto& [name, text] : hostile::kilos())
                QTest::addRow("%s %s", field, name) << field << text;
    }
    void cardFigures()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        const lots::NumberRule* rule = lots::editorNumberRule(field);
        QVERIFY(rule);
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
        Variables().Text1 = file;
        Variables().Text3 = " 5";
        Variables().Text4 = "3";
        Variables().Text5 = "09/01/2024";
        const QString before = lotinputs::dump(file);
        {
            ModificaLote w;
            child<QLineEdit>(w, rule->box)->setText(text);
            msg::Script s;
            child<QPushButton>(w, "Command1")->click();
            QCOMPARE(s.texts(), QStringList{rule->message});
            QCOMPARE(s.shown().first().icon, msg::Icon::None);
            QVERIFY(!w.ended());
        }
        QCOMPARE(lotinputs::dump(file), before);

        // The same field in the new lot's window.
        const QHash<QString, QString> creationBox{{"costoxcerdo", "Text3(87)"}, {"flete", "Text3(89)"},
                                                  {"ManoO", "Text3(90)"},       {"pesolote", "Text3(86)"},
                                                  {"Espacio", "Text3(92)"},     {"Temp", "Text3(93)"},
                                                  {"chups", "Text3(94)"}};
        const int lots = farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt();
        InicializaLote w;
        child<QLineEdit>(w, creationBox.value(field))->setText(text);
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts().size(), 1);
        // A text that is no number, or in the drinkers' box no whole number,
        // is refused as such first.
        const bool number = field == "chups" ? num::isWhole(text) : num::isNumber(text);
        QCOMPARE(s.texts().first(), number ? rule->message : QString("Valor incorrecto"));
        QCOMPARE(s.shown().first().icon, msg::Icon::None);
        QVERIFY(!w.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), lots);
    }

    // Writing the card refuses such a figure by itself, with the editor's
    // message, whatever a window checked: the lot's files stay as they were.
    void cardFiguresNeverWritten_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // The figures that are numbers: a window hands the card no other text.
        for (const char* field : {"costoxcerdo", "flete", "ManoO"})
            for (const auto& [name, text] : hostile::money())
                if (num::isNumber(text))
                    QTest::addRow("%s %s", field, name) << field << text;
        for (const char* field : {"pesolote", "Espacio", "Temp", "chups"})
            for (const auto& [name, text] : hostile::kilos())
                if (num::isNumber(text))
                    QTest::addRow("%s %s", field, name) << field << text;
    }
    void cardFiguresNeverWritten()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
        const QString before = lotinputs::dump(file) + lotinputs::dump(farm.path("actual.mdb"));
        try {
            lots::saveEditedCard(farm.dataDir(), file, "5", "09/01/2024", {{field, lots::numberValue(text)}});
            QFAIL("the card was written");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), lots::editorNumberRule(field)->message);
        }
        QCOMPARE(lotinputs::dump(file) + lotinputs::dump(farm.path("actual.mdb")), before);
    }

    // The numbered batch refuses each hostile text in each box with the
    // box's message; nothing is written.
    void batchRefusesHostileText()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9));
        Variables().Text1 = file;
        Variables().Text3 = "5";
        Variables().Text5 = "09/01/2024";
        const QString before = lotinputs::dump(file);
        AutoNombres w;
        w.show();
        const QStringList good{"3", "25", "40", "15/03/2024", "1", "1"};
        auto refused = [&](int box, const QString& text, const QStringList& messages) {
            for (int k = 0; k < 6; ++k)
                child<QLineEdit>(w, QStringLiteral("Text%1").arg(k + 1))->setText(k == box ? text : good[k]);
            msg::Script s;
            child<QPushButton>(w, "Command1")->click();
            return s.texts().size() == 1 && messages.contains(s.texts().first());
        };
        const QList<QStringList> messages{
            {"Por favor entre un número de animales a agregar.", "Por favor entre un número de animales ente 1 y 10000."},
            {"Por favor entre un peso promedio.", "Por favor entre un peso de animal mayor que 0 y menor de 1000."},
            {"Por favor entre un costo promedio.", "Por favor entre un costo por animal entre 0 y 100000000."},
            {"Por favor entre la fecha de iniciación", "La fecha no es válida"},
            {"Entre un número de animal inicial", "Entre un número de animal correcto"},
            {"Entre un incremento para el número de los animales", "Entre un incremento entre 1 y 30000"}};
        for (int box : {0, 1, 2, 4, 5})
            for (const auto& [name, text] : hostile::notNumbers())
                QVERIFY2(refused(box, text, messages[box]), qPrintable(QStringLiteral("Text%1 %2").arg(box + 1).arg(name)));
        for (int box : {0})  // the count; a step may have a fraction
            for (const auto& [name, text] : hostile::notWholes())
                QVERIFY2(refused(box, text, messages[box]), qPrintable(QStringLiteral("Text%1 %2").arg(box + 1).arg(name)));
        for (const auto& [name, text] : hostile::notDates())
            QVERIFY2(refused(3, text, messages[3]), name);
        QCOMPARE(lotinputs::dump(file), before);
    }

    // A data directory whose lot index another program holds: start-up says
    // so, naming the file, instead of calling it no database.
    void lockedFileAtStartUp()
    {
        FixtureFarm farm;
        SettingsRecord rec = settings::current();
        rec.Camino = farm.dataDir();
        settings::save(rec);
        Locker lock(farm.path("actual.mdb"));
        if (!lock.held())
            QSKIP("the sqlite3 tool is not installed (scripts/deps.sh installs it)");
        msg::Script s({QVariant::fromValue(msg::Answer::Ok), QVariant::fromValue(msg::Answer::Cancel)});
        startup::prepareFolders();
        QVERIFY(!s.texts().isEmpty());
        const QString shown = s.texts().join(u'\n');
        QVERIFY2(shown.contains(kInUse) && shown.contains("actual.mdb"), qPrintable(shown));
        QVERIFY2(!shown.contains("no es una base de datos"), qPrintable(shown));
        settings::invalidate();
    }

    // Deleting a lot while another program holds the lot index: refused
    // with the engine's reason, naming the file; the lot's file, its index
    // row and the freed codes stay.
    void lockedFileAtDeletion()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
        const QString index = lotinputs::dump(farm.path("actual.mdb"));
        const QString lot = lotinputs::dump(file);
        QString why;
        {
            Locker lock(farm.path("actual.mdb"));
            if (!lock.held())
                QSKIP("the sqlite3 tool is not installed (scripts/deps.sh installs it)");
            try {
                lots::eliminaLote(farm.dataDir(), "5");
            } catch (const Failure& f) {
                why = f.text();
            }
        }
        QVERIFY2(why.contains(kInUse) && why.contains("actual.mdb"), qPrintable(why));
        QVERIFY2(why.contains("locked"), qPrintable(why));  // the engine's own reason
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")), index);
        QCOMPARE(lotinputs::dump(file), lot);
    }

    // The lot's own file held by another program: nothing is archived or
    // removed under it, the index row and the freed codes stay.
    void lockedLotFileAtDeletion()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
        const QString index = lotinputs::dump(farm.path("actual.mdb"));
        QString why;
        {
            Locker lock(file);
            if (!lock.held())
                QSKIP("the sqlite3 tool is not installed (scripts/deps.sh installs it)");
            try {
                lots::eliminaLote(farm.dataDir(), "5");
            } catch (const Failure& f) {
                why = f.text();
            }
        }
        QVERIFY2(why.contains(kInUse) && why.contains("5.mdb"), qPrintable(why));
        QVERIFY(QFile::exists(file));
        QVERIFY(QDir(farm.path("borrados")).entryList(QDir::Files).isEmpty());
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")), index);
    }

    // A damaged lot template is named as the file that failed, not the index.
    void damagedTemplateIsNamed()
    {
        FixtureFarm farm;
        {
            QFile t(farm.path("Lote.mdb"));
            QVERIFY(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
            t.write(QByteArray(8192, '\x5a'));
        }
        lots::NewLot lot;
        lot.start = "15/03/2024";
        QString why;
        try {
            lots::CrearLote(farm.dataDir(), lot);
        } catch (const Failure& f) {
            why = f.text();
        }
        QVERIFY2(!why.isEmpty() && !why.contains("actual.mdb"), qPrintable(why));
        QVERIFY2(why.contains("Lote.mdb") || why.contains("1.mdb"), qPrintable(why));
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
    }
};

QTEST_MAIN(TstBadInput)
#include "tst_badinput.moc"
