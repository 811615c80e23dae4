// Number reading and writing, dates and format patterns.
#include <QTest>

#include <cmath>

#include "dates.h"
#include "failure.h"
#include "format.h"
#include "hostile.h"
#include "hostilefigures.h"
#include "numbers.h"
#include "money.h"
#include "valuekey.h"

// QTest carries a row's cells as QVariant, so the enum needs a metatype before figures_data and
// runningFigures_data can have a column of it and QFETCH can take it back. The macro has to stand
// outside any namespace and ahead of its first use as a column type.
Q_DECLARE_METATYPE(num::Kind)

class TstValues : public QObject {
    Q_OBJECT
private slots:
    // The two result columns are independent. `value` is what the start of the text yields even
    // when the whole is refused, so " 12.5kg" gives 12.5 with isNumber false. A 0 in `value`
    // therefore does not tell a real zero from a text with nothing to read; only isNumber does.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("blanks") << "   " << 0.0 << false;
        QTest::newRow("unit after") << " 12.5kg" << 12.5 << false;
        // This reader knows no thousands mark: it stops at the comma and yields 1. The typed
        // amount reader, num::parse, does take grouped figures ("1,500.75" is 1500.75 in
        // typedAmount_data), so the two are not interchangeable.
        QTest::newRow("comma stops") << "1,500" << 1.0 << false;
        QTest::newRow("negative") << "-3" << -3.0 << true;
        QTest::newRow("letters") << "abc" << 0.0 << false;
        QTest::newRow("exponent") << "1e3" << 1000.0 << true;
        QTest::newRow("bare exponent") << "1e" << 1.0 << false;
        // Blanks between digits are passed over, not taken as the end: 1, 2 and 3 join to 123. The
        // text as a whole still does not count as a number.
        QTest::newRow("inner blanks") << "1 2 3" << 123.0 << false;
        QTest::newRow("point first") << ".5" << 0.5 << true;
        QTest::newRow("second point") << "12.5.3" << 12.5 << false;
        QTest::newRow("blanks around") << " 42 " << 42.0 << true;
        QTest::newRow("plus") << "+7" << 7.0 << true;
        QTest::newRow("point alone") << "." << 0.0 << false;
        QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308 << true;
        // A figure that overflows reads as 0, not as infinity. figures() leans on this: a leading
        // reading of 0 fits every kind, so it makes an exception there for such texts.
        QTest::newRow("past the largest double") << "1e309" << 0.0 << false;
        QTest::newRow("nine digits") << "999999999" << 999999999.0 << true;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, isNumber);
        QCOMPARE(num::leading(text), value);
        QCOMPARE(num::isNumber(text), isNumber);
    }

    // Hostile texts are no numbers, and numbers too large or not whole are
    // no whole numbers; nine digits are.
    void hostileNumbers()
    {
        // A failed QVERIFY2 leaves the whole test function at once, so the row's name is given as
        // the message to tell which text of the list failed. The texts after it are then not tried
        // in that run.
        for (const auto& [name, text] : hostile::notNumbers()) {
            QVERIFY2(!num::isNumber(text), name);
            QVERIFY2(!num::isWhole(text), name);
        }
        // Both checks matter here: these texts must pass as numbers and fail only as whole ones.
        // Without the first, a text that is simply unreadable would satisfy the second.
        for (const auto& [name, text] : hostile::notWholes()) {
            QVERIFY2(num::isNumber(text), name);
            QVERIFY2(!num::isWhole(text), name);
        }
        // Whole is judged by value, not by spelling: "1e3" and "12.0" have an exponent or a point
        // and still pass, as do a sign and blanks around.
        for (const char* good : {"0", "12", "-3", " 999999999 ", "-999999999", "1e3", "12.0", "+7"})
            QVERIFY2(num::isWhole(QString::fromLatin1(good)), good);
    }

    // The reading does not depend on the locale's decimal point.
    void readingIgnoresTheLocale()
    {
        // With a null locale the call only asks for the current setting. The answer is copied into
        // a std::string because a later setlocale may overwrite the buffer the returned pointer
        // leads to.
        const std::string before = setlocale(LC_NUMERIC, nullptr);
        // A setlocale that fails returns null and changes nothing, so when both names fail the
        // test can skip without putting anything back. The second name is tried only if the first
        // is not installed.
        if (!setlocale(LC_NUMERIC, "es_ES.UTF-8") && !setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no locale with a decimal comma installed");
        // Both readings are held in locals and the locale is put back before anything is compared.
        // A failed QCOMPARE returns from the function, and a comparison made earlier would leave
        // the decimal comma set for the tests that run after this one.
        const double v = num::leading(QStringLiteral("2.5"));
        const bool n = num::isNumber(QStringLiteral("1.5e3"));
        setlocale(LC_NUMERIC, before.c_str());
        QCOMPARE(v, 2.5);
        QVERIFY(n);
    }

    // No value and an empty text both read as 0, and a text gives its leading number. num::whole
    // drops the fraction instead of rounding it: "12.9" is 12, not 13.
    void storedValues()
    {
        QCOMPARE(num::of(QVariant()), 0.0);
        QCOMPARE(num::of(QVariant(QString())), 0.0);
        QCOMPARE(num::of(QVariant(7)), 7.0);
        QCOMPARE(num::of(QVariant(2.5)), 2.5);
        QCOMPARE(num::of(QVariant(QStringLiteral("8 cerdos"))), 8.0);
        QCOMPARE(num::whole(QVariant(QStringLiteral("12.9"))), 12LL);
        // As a box shows them: a number as its text, a text as it stands.
        QCOMPARE(num::shown(QVariant()), QString());
        // The text of a real carries no ".0", so 1200 stored as a real and 1200 stored as an
        // integer look alike in a box.
        QCOMPARE(num::shown(QVariant(1200.0)), QStringLiteral("1200"));
        QCOMPARE(num::shown(QVariant(qlonglong(7))), QStringLiteral("7"));
        QCOMPARE(num::shown(QVariant(QStringLiteral(" 8 cerdos"))), QStringLiteral(" 8 cerdos"));
    }

    // A code's value key: a number by its exact figure, every digit kept,
    // whatever its zeros, blanks, point and exponent; any other text by
    // itself without the spaces around it.
    void valueKeys_data()
    {
        // Two codes are the same code exactly when their keys are equal. Texts that are no number
        // get the prefix "T:", which keeps them apart from number keys, and an empty code has the
        // key "T:" and not "0".
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << "7" << "7";
        QTest::newRow("zeros first") << "007" << "7";
        QTest::newRow("zeros only") << "000" << "0";
        QTest::newRow("blanks around") << " 7 " << "7";
        QTest::newRow("a tab before") << "\t7" << "7";
        QTest::newRow("a line end after") << "7\r\n" << "7";
        QTest::newRow("a point and zeros") << "7.00" << "7";
        QTest::newRow("a bare point") << "7." << "7";
        QTest::newRow("a fraction") << "3.5" << "3.5";
        QTest::newRow("a fraction with zeros") << "03.50" << "3.5";
        QTest::newRow("under one") << ".007" << "0.007";
        QTest::newRow("an exponent") << "0.7e1" << "7";
        QTest::newRow("an exponent down") << "70E-1" << "7";
        // Zeros after the point must be taken off the exponent: 0.07 is the digit 7 with exponent
        // -2, and e2 brings that to 0, giving "7". With e3 one place is left over and the key is
        // "70".
        QTest::newRow("zeros after the point, an exponent") << "0.07e2" << "7";
        QTest::newRow("zeros after the point, a longer exponent") << "0.007e3" << "7";
        QTest::newRow("zeros after the point, minus") << "-0.07e2" << "-7";
        QTest::newRow("zeros after the point, past it") << "0.07e3" << "70";
        QTest::newRow("an exponent's zeros") << "7e+000" << "7";
        QTest::newRow("plus") << "+7" << "7";
        QTest::newRow("minus") << "-07.0" << "-7";
        QTest::newRow("minus zero") << "-0.0e5" << "0";
        // These sixteen-digit rows differ in the last digit only. A key made from a number shown
        // with fifteen significant digits would be 1.23456789012346e+15 for both and would merge
        // two different codes.
        QTest::newRow("sixteen digits") << "1234567890123456" << "1234567890123456";
        QTest::newRow("sixteen digits, the last other") << "1234567890123457" << "1234567890123457";
        QTest::newRow("sixteen digits, zeros first") << "001234567890123457" << "1234567890123457";
        QTest::newRow("sixteen digits and a point") << "1234567890123457.0" << "1234567890123457";
        QTest::newRow("forty digits") << "1234567890123456789012345678901234567890"
                                      << "1234567890123456789012345678901234567890";
        // The written-out form depends on how many zeros the exponent would add, not on the
        // length. This figure has 32 zeros and is written in full, the forty digits above are too
        // because they end in no long run of zeros, while the next row, with 39 zeros, becomes
        // "1e39".
        QTest::newRow("thirty-three digits, zeros last") << "100000000000000000000000000000000"
                                                         << "100000000000000000000000000000000";
        QTest::newRow("forty digits, zeros last") << "1000000000000000000000000000000000000000"
                                                  << "1e39";
        QTest::newRow("the same figure, an exponent") << "1e39" << "1e39";
        // The key is worked out on the digits, not through a double, so a figure that num::leading
        // cannot hold still has one. "10e308" moves its zero into the exponent and meets "1e309".
        QTest::newRow("past a double") << "1e309" << "1e309";
        QTest::newRow("past a double, other digits") << "10e308" << "1e309";
        QTest::newRow("thirty-two zeros after") << "1e32" << "100000000000000000000000000000000";
        QTest::newRow("thirty-two zeros before") << "1e-33" << "0.000000000000000000000000000000001";
        QTest::newRow("far under one") << "-2.5e-40" << "-2.5e-40";
        // Zeros at the front of the exponent do not count toward its length: 000999999999 is nine
        // digits and still a number. The next row has ten digits that count, and the code is then
        // keyed as a text.
        QTest::newRow("nine exponent digits") << "1e000999999999" << "1e999999999";
        QTest::newRow("ten exponent digits") << "1e1000000000" << "T:1e1000000000";
        QTest::newRow("a unit after") << "7kg" << "T:7kg";
        QTest::newRow("inner blank") << "1 2" << "T:1 2";
        QTest::newRow("a bare exponent") << "7e" << "T:7e";
        QTest::newRow("point alone") << "." << "T:.";
        QTest::newRow("a text, spaces around") << " A7 " << "T:A7";
        // Numbers and texts trim differently. A tab before 7 is passed over, as "\t7" has the key
        // "7", but a text loses only spaces, so the tab stays in this key.
        QTest::newRow("a text keeps its tab") << "\tA7" << "T:\tA7";
        QTest::newRow("empty") << "" << "T:";
        QTest::newRow("spaces only") << "   " << "T:";
    }
    // The three ways to a key have to agree. The walk compares num::valueKey of a stored text with
    // ValueForms::key() of the code sought, so a difference between them would make it drop texts
    // that belong to the code.
    void valueKeys()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QCOMPARE(num::valueKey(code), key);
        QCOMPARE(num::valueKey(QVariant(code)), key);
        QCOMPARE(num::ValueForms(code).key(), key);
    }

    // A stored value keys as its text would: a whole number by every digit,
    // a real by its shortest text, no value as an empty text.
    void storedValueKeys()
    {
        QCOMPARE(num::valueKey(QVariant(qlonglong(1234567890123457))), QStringLiteral("1234567890123457"));
        QCOMPARE(num::valueKey(QVariant(7)), QStringLiteral("7"));
        QCOMPARE(num::valueKey(QVariant(7.0)), QStringLiteral("7"));
        QCOMPARE(num::valueKey(QVariant(0.1)), QStringLiteral("0.1"));
        // A float must be put into text as a float. Widened to a double first, 0.1f is
        // 0.10000000149011612, and its key would no longer match that of a typed 0.1.
        QCOMPARE(num::valueKey(QVariant(0.1f)), QStringLiteral("0.1"));
        QCOMPARE(num::valueKey(QVariant(1234567890123456.0)), QStringLiteral("1234567890123456"));
        QCOMPARE(num::valueKey(QVariant(-2.5e-40)), QStringLiteral("-2.5e-40"));
        QCOMPARE(num::valueKey(QVariant()), num::valueKey(QString()));
        // This variant has the type QString but was given no value, unlike the one above, which
        // has no type either. Both must key as an empty text.
        QCOMPARE(num::valueKey(QVariant(QMetaType::fromType<QString>())), num::valueKey(QString()));
    }

    // Texts in the order of an index on them: by code point.
    static void byCodePoint(QStringList& texts)
    {
        // UTF-8 bytes sort in the same order as the code points they encode. QString's own
        // comparison goes by UTF-16 units, which puts characters beyond U+FFFF, written as
        // surrogate pairs, before those from U+E000 to U+FFFF.
        std::sort(texts.begin(), texts.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    }

    // The texts of a list in order (by code point, as an index on them)
    // that a walk with ValueForms finds to have the code's key; `met`
    // counts the texts it read.
    static QStringList walk(QStringList texts, const QString& code, int* met)
    {
        // The list is taken by value, so sorting it leaves the caller's list alone. The sort is a
        // precondition of the walk: the skips ValueForms gives make sense only over texts in code
        // point order.
        byCodePoint(texts);
        const num::ValueForms forms(code);
        QStringList found;
        *met = 0;
        // The walk starts at the first text not below start(), and from then on next() says where
        // to go on. `after` tells whether the text equal to `from` itself may still be read: false
        // admits it, true begins strictly past it.
        QString from = forms.start();
        bool after = false;
        for (;;) {
            // This search stands for a seek in an index and begins again at the head of the list
            // each time. So every step has to lead beyond the text just read; one that led back to
            // it would find the same text again and the loop would not end.
            const auto at = std::find_if(texts.cbegin(), texts.cend(), [&](const QString& t) {
                return after ? t.toUtf8() > from.toUtf8() : t.toUtf8() >= from.toUtf8();
            });
            if (at == texts.cend())
                break;
            // Each text reached is counted, whether or not it turns out to match, since the count
            // stands for the cost of the walk.
            ++*met;
            const num::ValueForms::Step step = forms.next(*at);
            // `candidate` only says that the text is worth a look; the comparison of keys decides.
            // A text that starts like a form of the figure, such as "7kg" for 7, is thus kept out
            // of the result.
            if (step.candidate && num::valueKey(*at) == forms.key())
                found << *at;
            // The end is looked at only after the text has been judged, because the last text read
            // may itself be one of those sought.
            if (step.done)
                break;
            from = step.from;
            after = step.after;
        }
        return found;
    }

    // A walk over texts in order with ValueForms meets every text of the
    // code's key, whatever its form; in a lot numbered 1 to 4,000 it reads
    // few texts: those that a form of the figure begins with ("7", "70",
    // "700", "7000" for 7) and the one after each run it skips.
    void valueFormsWalk_data()
    {
        // The bounds are small beside the 4,000 texts of the lot, so a walk that read run after
        // run of numbers would fail even with the right result. "4001" is not in the lot at all,
        // and finding that out must be just as cheap.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("most");  // texts read at most in the plain lot
        QTest::newRow("7") << "7" << 10;
        QTest::newRow("07") << "07" << 10;
        QTest::newRow("4001, none") << "4001" << 10;
        QTest::newRow("1000") << "1000" << 10;
        QTest::newRow("3999") << "3999" << 10;
        QTest::newRow("12.0") << "12.0" << 10;
        QTest::newRow("3.5") << "3.5" << 10;
        QTest::newRow("0") << "0" << 2;
        QTest::newRow("-7") << "-7" << 2;
        QTest::newRow("sixteen digits") << "1234567890123457" << 10;
        // A code that is no number has the one form to look for, so one text read at most settles
        // it. In the plain lot "A7" sorts after the digits, and "7kg" would be followed at once by
        // "8".
        QTest::newRow("a text") << "A7" << 1;
        QTest::newRow("a text of digits and a unit") << "7kg" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void valueFormsWalk()
    {
        QFETCH(QString, code);
        QFETCH(int, most);
        // Every text of the list with the code's key, in code point order.
        const auto keyed = [&](const QStringList& texts) {
            // The expected result comes from reading the whole list and comparing keys, with no
            // use of start() or next(). That makes it an independent measure for the walk, sorted
            // the same way because the lists are compared in order.
            QStringList out;
            for (const QString& t : texts)
                if (num::valueKey(t) == num::valueKey(code))
                    out << t;
            byCodePoint(out);
            return out;
        };
        QStringList plain;
        for (int i = 1; i <= 4000; ++i)
            plain << QString::number(i);
        // walk() sets the count anew on each call, so the bound below applies to the plain lot
        // alone. The second walk, over the mixed list, is checked for its result only.
        int met = 0;
        QCOMPARE(walk(plain, code, &met), keyed(plain));
        QVERIFY2(met <= most, qPrintable(QString::number(met)));

        // The added texts sit close to the forms of 7 in order: "7D" falls before "7E0" and "7F"
        // after it, and "7é" past the ASCII ones. Skipping a little too far would lose a true
        // form. The list is copied first since << changes the list it is applied to.
        const QStringList texts = QStringList(plain)
                                  << "007" << "7.0" << "7.00" << "\t7" << "7\t" << "+7" << "-7" << "-07" << "70e-1"
                                  << "0.7e1" << ".7E1" << "7D" << "7E0" << "7F" << "7e" << "7kg" << "A7" << "" << "0"
                                  << "00" << "-0" << "0.0" << "3.5" << "3.50" << "035e-1" << "12.0"
                                  << "1234567890123456" << "1234567890123457"
                                  << "01234567890123457" << "1234567890123457.0" << "1234567890123457e0"
                                  << "12345678901234570e-1" << QString::fromUtf8("7\u00e9") << "7 7";
        QCOMPARE(walk(texts, code, &met), keyed(texts));
    }

    // A number with the blanks the key passes over (space, tab to carriage
    // return) before or after it, an exponent's included, is met by the
    // walk for 7, in a lot that also holds texts of no number just before
    // it in order ("7\tA" before "7\r"), over which the walk skips.
    void valueFormsWalkMeetsBlanks_data()
    {
        // What differs from row to row is where the blank falls in the order: " 7" sorts before
        // all the digits, "7\t" straight after "7", and "7e0\t" only after the longer numbers that
        // begin with 7. The walk has to reach each of these places.
        QTest::addColumn<QString>("stored");
        QTest::newRow("a tab after") << "7\t";
        QTest::newRow("a tab after an exponent") << "7e0\t";
        QTest::newRow("a space before") << " 7";
        QTest::newRow("a space after") << "7 ";
        QTest::newRow("a carriage return after a point") << "7.0\r";
        QTest::newRow("a line end after an exponent down") << "70e-1\r\n";
        QTest::newRow("a vertical tab after an exponent") << "0.7E1\v";
        QTest::newRow("a form feed before") << "\f7";
        QTest::newRow("blanks on both sides") << "\t 07 \n";
    }
    void valueFormsWalkMeetsBlanks()
    {
        QFETCH(QString, stored);
        // Checks the row itself first: the expected list below holds only if the stored text
        // really has the key of 7.
        QCOMPARE(num::valueKey(stored), num::valueKey(QStringLiteral("7")));
        QStringList plain;
        for (int i = 1; i <= 4000; ++i)
            plain << QString::number(i);
        // Each text ending in "\tA" begins like a form of 7 with a blank after it but is no
        // number, so it must be read or skipped without ending the walk. There are seven added
        // texts with the stored one, which makes the bound below 17.
        const QStringList added{stored, "\tA", "7\tA", "7.0\tA", "70e-1\tA", "7e0\tA", "0.7E1\tA"};
        // The place of the stored text relative to "7" depends on its blank: " 7" comes first,
        // "7\t" second. The pair is therefore sorted like the walk's result instead of being
        // written in a fixed order.
        QStringList seven{"7", stored};
        byCodePoint(seven);
        int met = 0;
        QCOMPARE(walk(added + plain, QStringLiteral("7"), &met), seven);
        // It reads no more than the ten texts it reads in the plain lot
        // (valueFormsWalk) and the texts added to it: it skips the runs of
        // numbers as there.
        QVERIFY2(met <= 10 + added.size(), qPrintable(QString::number(met)));
    }

    // withSign keeps a place for the sign: a blank for zero and positive figures, the minus for
    // negative ones, so the digits line up. The "float noise" row is 0.30000000000000004 as a
    // double and must still show as 0.3.
    void numberToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("withSign");
        QTest::newRow("whole") << 9.0 << "9" << " 9";
        QTest::newRow("negative") << -9.0 << "-9" << "-9";
        QTest::newRow("fraction") << 2.5 << "2.5" << " 2.5";
        QTest::newRow("zero") << 0.0 << "0" << " 0";
        QTest::newRow("float noise") << 0.1 + 0.2 << "0.3" << " 0.3";
        QTest::newRow("large") << 1234567.25 << "1234567.25" << " 1234567.25";
    }
    void numberToText()
    {
        QFETCH(double, value);
        QFETCH(QString, plain);
        QFETCH(QString, withSign);
        QCOMPARE(num::text(value), plain);
        QCOMPARE(num::withSign(value), withSign);
    }

    // An amount as a money field keeps it: four decimals, the halves of
    // the fifth rounded away from zero as the figure is written.
    void moneyAmounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("money");
        QTest::newRow("float residue of a sale") << 4514.99999999999 << 4515.0;
        QTest::newRow("residue below") << 349.999999999999 << 350.0;
        QTest::newRow("residue above") << 0.1 + 0.2 << 0.3;
        QTest::newRow("four decimals kept") << 12.3456 << 12.3456;
        QTest::newRow("fifth decimal down") << 1.23454 << 1.2345;
        QTest::newRow("half up") << 1.00005 << 1.0001;
        QTest::newRow("half away from zero") << -1.00005 << -1.0001;
        // 12.34565 is stored as a double slightly under the half, so rounding its binary value
        // would give 12.3456. Rounding the figure as written gives 12.3457, which is what the user
        // expects to see.
        QTest::newRow("half as written, below it in binary") << 12.34565 << 12.3457;
        QTest::newRow("smallest half") << 0.00005 << 0.0001;
        QTest::newRow("below the smallest half") << 0.0000499 << 0.0;
        QTest::newRow("tiny negative is 0") << -0.00004 << 0.0;
        QTest::newRow("whole") << 7.0 << 7.0;
        QTest::newRow("hundred millions") << 123456789.12345 << 123456789.1235;
        // At this size neighbouring doubles are 16384 apart, so there are no decimals to round and
        // the value must come back unchanged.
        QTest::newRow("too large for decimals") << 1e20 << 1e20;
        // Guards against rounding twice. Cut to fifteen significant digits first, this becomes
        // 325881.330250000, a half that would then go up to .3303. Taken directly it lies below
        // the half and must go down to .3302.
        QTest::newRow("a running sum just below a half") << 325881.33024999988 << 325881.3302;
    }
    void moneyAmounts()
    {
        // QCOMPARE takes two doubles as equal when they are merely close, so 4514.99999999999
        // would pass for 4515. Seventeen significant digits tell any two doubles apart, hence the
        // comparison as texts.
        QFETCH(double, value);
        QFETCH(double, money);
        // Exactly, to the last digit (a negative zero would read "-0").
        QCOMPARE(QString::number(num::money(value), 'g', 17), QString::number(money, 'g', 17));
    }

    // An invoice line's amount or VAT: to the cent, halves away from zero as
    // the figure is written, and the result stored as the books store it.
    void centAmounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("cents");
        // The product is 99.75525, which goes to 99.76 because the third decimal is a 5.
        QTest::newRow("a sale line at 1.05 a kilo") << 95.005 * 1.05 << 99.76;
        QTest::newRow("a third of a dollar") << 1.0 / 3 << 0.33;
        // The double nearest to 1.005 lies a little below it, so plain binary rounding would give
        // 1.00. As with money(), the half is judged on the written figure.
        QTest::newRow("half up") << 1.005 << 1.01;
        QTest::newRow("half away from zero") << -1.005 << -1.01;
        QTest::newRow("float residue") << 1504.999999999995 << 1505.0;
        QTest::newRow("below half a cent") << 0.0049 << 0.0;
        QTest::newRow("tiny negative is 0") << -0.004 << 0.0;
        QTest::newRow("cents kept") << 12.34 << 12.34;
        QTest::newRow("too large for decimals") << 1e20 << 1e20;
    }
    void centAmounts()
    {
        // Two things are checked: the cents themselves, and that putting them through the
        // four-decimal money() changes nothing. If the second failed, a stored amount would differ
        // from the one computed.
        QFETCH(double, value);
        QFETCH(double, cents);
        QCOMPARE(QString::number(num::cents(value), 'g', 17), QString::number(cents, 'g', 17));
        // What the books' four-decimal round() keeps of it is the same figure.
        QCOMPARE(QString::number(num::money(num::cents(value)), 'g', 17), QString::number(cents, 'g', 17));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Typed dates are read day first: 05/03 is 5 March, not 3 May. Only the stored form, with
        // dashes, starts with the year.
        QTest::newRow("full") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("short parts") << "5/3/2024" << QDate(2024, 3, 5);
        QTest::newRow("two-digit year 20xx") << "5/3/24" << QDate(2024, 3, 5);
        QTest::newRow("two-digit year 19xx") << "5/3/99" << QDate(1999, 3, 5);
        // Two-digit years turn over between 29 and 30: 29 is 2029, while 30 in the next row is
        // 1930. A change of this limit would move dates already typed in the short form by a
        // century.
        QTest::newRow("pivot 29") << "01/01/29" << QDate(2029, 1, 1);
        QTest::newRow("pivot 30") << "01/01/30" << QDate(1930, 1, 1);
        QTest::newRow("stored iso") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29/02/2023" << QDate();
        QTest::newRow("day 31 of february") << "31/02/2024" << QDate();
        QTest::newRow("month 13") << "13/13/2024" << QDate();
        QTest::newRow("words") << "ayer" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("three-digit year") << "1/1/202" << QDate();
        QTest::newRow("first year") << "01/01/1900" << QDate(1900, 1, 1);
        QTest::newRow("last year") << "31/12/2100" << QDate(2100, 12, 31);
        // A time after a stored date is dropped, whether a space or a T parts them; only the day
        // is kept.
        QTest::newRow("stored with a time") << "2024-03-05 00:00:00" << QDate(2024, 3, 5);
        QTest::newRow("stored with a T time") << "2024-03-05T10:30" << QDate(2024, 3, 5);
        QTest::newRow("stored bad day") << "2023-02-29" << QDate();
        QTest::newRow("stored month 13") << "2024-13-01" << QDate();
        QTest::newRow("stored before 1900") << "1650-01-01" << QDate();
        QTest::newRow("stored with blanks") << " 2024-03-05 " << QDate(2024, 3, 5);
        // Qt's number conversion accepts "+3" as 3, so the parts of a stored date must be checked
        // to be digits and not just convertible.
        QTest::newRow("stored with a sign") << "2024-+3-05" << QDate();
        for (const auto& [name, text] : hostile::notDates())
            QTest::newRow(name) << text << QDate();
    }
    // An invalid QDate stands for a text that is no date, and two such dates compare equal, so the
    // refused rows need no case of their own. isDate must give the same verdict as parse.
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(dates::parse(text), date);
        QCOMPARE(dates::isDate(text), date.isValid());
    }

    void dateTexts()
    {
        const QDate d(2024, 3, 5);
        QCOMPARE(dates::show(d), QStringLiteral("05/03/2024"));
        QCOMPARE(dates::iso(d), QStringLiteral("2024-03-05"));
        QCOMPARE(dates::archiveDay(d), QStringLiteral("05.03.24"));
        QCOMPARE(dates::storeText(QStringLiteral("5/3/24")), QStringLiteral("2024-03-05"));
        // A text that is no date goes through storeText unchanged, so that converting a field for
        // storage does not lose what was typed.
        QCOMPARE(dates::storeText(QStringLiteral("no es fecha")), QStringLiteral("no es fecha"));
        QCOMPARE(dates::showText(QStringLiteral("2024-03-05")), QStringLiteral("05/03/2024"));
        QCOMPARE(dates::show(QDate()), QString());
        // The stored form is Qt's ISO form, for any date.
        for (const QDate& day : {QDate(1, 1, 1), QDate(99, 12, 31), QDate(999, 7, 4), QDate(1900, 1, 1),
                                 QDate(2024, 2, 29), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15)})
            QCOMPARE(dates::iso(day), day.toString(Qt::ISODate));
        // No date gives an empty text, as Qt's ISO form also does for years outside 0 to 9999,
        // such as the 10000 and -44 in the list above.
        QCOMPARE(dates::iso(QDate()), QString());
    }

    // A typed figure of a kind: what a farm can have reads as its number,
    // negative and zero ones included; what it cannot have reads as nothing,
    // whichever reading (whole text, leading number, typed amount) is used.
    void figures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<num::Kind>("kind");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("value");
        using K = num::Kind;
        // The prefix keeps row names apart, as the lists for different kinds could share a name.
        // The expected value 0 in these rows is only a filler: figures() does not read it when
        // `fits` is false.
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("money %s", name) << text << K::Money << false << 0.0;
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("kilos %s", name) << text << K::Kilos << false << 0.0;
        for (const auto& [name, text] : hostile::days())
            QTest::addRow("days %s", name) << text << K::Days << false << 0.0;
        for (const auto& [name, text] : hostile::notFinite())
            QTest::addRow("plain %s", name) << text << K::Plain << false << 0.0;
        QTest::newRow("money at the currency's edge") << "922337203685477" << K::Money << true << 922337203685477.0;
        QTest::newRow("money negative edge") << "-922337203685477" << K::Money << true << -922337203685477.0;
        QTest::newRow("money zero") << "0" << K::Money << true << 0.0;
        QTest::newRow("money negative") << "-12.5" << K::Money << true << -12.5;
        QTest::newRow("kilos at the edge") << "100000" << K::Kilos << true << 100000.0;
        QTest::newRow("kilos negative") << "-3" << K::Kilos << true << -3.0;
        QTest::newRow("kilos zero") << "0" << K::Kilos << true << 0.0;
        // The limit applies to the exact figure, without rounding it first: one hundredth over
        // 100000 is enough to be refused.
        QTest::newRow("kilos past the edge by a fraction") << "100000.01" << K::Kilos << false << 0.0;
        QTest::newRow("days a year") << "365" << K::Days << true << 365.0;
        QTest::newRow("days negative") << "-30" << K::Days << true << -30.0;
        // From 01/01/1900 to 31/12/2100 there are 201 years of 365 days and 49 leap days, 73414
        // days in all, so the last lies 73413 days after the first. That is the largest count of
        // days accepted; one more is refused.
        QTest::newRow("days the program's span") << "73413" << K::Days << true << 73413.0;
        QTest::newRow("days past the span") << "73414" << K::Days << false << 0.0;
        QTest::newRow("plain large") << "1e300" << K::Plain << true << 1e300;
    }
    void figures()
    {
        QFETCH(QString, text);
        QFETCH(num::Kind, kind);
        QFETCH(bool, fits);
        QFETCH(double, value);
        const std::optional<double> whole = num::figure(text, kind);
        const std::optional<double> leading = num::leadingFigure(text, kind);
        const std::optional<double> typed = num::parsedFigure(text, kind);
        QCOMPARE(whole.has_value(), fits);
        QCOMPARE(typed.has_value(), fits);
        // A figure that fits must come out the same from all the readings, and require() must hand
        // it back unchanged instead of throwing.
        if (fits) {
            QCOMPARE(*whole, value);
            QCOMPARE(*leading, value);
            QCOMPARE(*typed, value);
            QCOMPARE(num::require(value, kind, "x"), value);
        } else {
            // A text the leading reading takes as 0 ("inf", "1e309") is 0, a
            // figure every kind has; any other is refused.
            QVERIFY(!leading || *leading == 0);
            // require() can only be expected to throw when the leading number is itself out of
            // range. For "100000.01" as kilos it is, and a Failure is due; for "1e309" the leading
            // number is 0, which fits, and nothing would be thrown.
            if (num::leading(text) != 0)
                QVERIFY_THROWS_EXCEPTION(Failure, num::require(num::leading(text), kind, QStringLiteral("x")));
        }
    }

    // A running figure moved by a posting: the sum when it fits its kind; a
    // sum past the kind's largest is refused with the message; a figure
    // already past it may still be brought nearer.
    void runningFigures_data()
    {
        // The limit holds for the size of the sum, on both sides of zero. What may pass beyond it
        // is a sum that brings a figure already too large closer to 0: 110000 less 1 is 109999,
        // still over 100000, and is taken, while 110001 is not.
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("change");
        QTest::addColumn<num::Kind>("kind");
        QTest::addColumn<bool>("fits");
        using K = num::Kind;
        QTest::newRow("stock up to the heaviest") << 80000.0 << 20000.0 << K::Kilos << true;
        QTest::newRow("stock past the heaviest") << 90000.0 << 20000.0 << K::Kilos << false;
        QTest::newRow("stock deducted below the negative edge") << -90000.0 << -20000.0 << K::Kilos << false;
        QTest::newRow("stock past it brought nearer") << 110000.0 << -1.0 << K::Kilos << true;
        QTest::newRow("stock past it raised") << 110000.0 << 1.0 << K::Kilos << false;
        QTest::newRow("balance past the currency") << 922337203685000.0 << 600.0 << K::Money << false;
        QTest::newRow("balance at the currency's edge") << 922337203685000.0 << 477.0 << K::Money << true;
        QTest::newRow("stored Inf") << qInf() << -1.0 << K::Money << false;
        QTest::newRow("change Inf") << 1.0 << qInf() << K::Money << false;
        QTest::newRow("change NaN") << 1.0 << qQNaN() << K::Money << false;
        // Lowering a figure already past the largest always passes, even by
        // less than a double of its size tells apart; it never crosses 0.
        QTest::newRow("largest double less a little") << 1e308 << -2.0 << K::Kilos << true;
        // 1e308 less 100 is again 1e308 as a double, so the sum does not look any smaller. The
        // direction of the change has to count, or a payment on such a figure would be refused.
        QTest::newRow("largest double paid down") << 1e308 << -100.0 << K::Money << true;
        QTest::newRow("negative largest double raised") << -1e308 << 2.0 << K::Money << true;
        QTest::newRow("largest double left as it is") << 1e308 << 0.0 << K::Kilos << true;
        // The sum, -5e307, is nearer to 0 than 1e308 but lies on the other side and far past the
        // limit. Being smaller in size is not enough to let it through.
        QTest::newRow("largest double lowered across 0") << 1e308 << -1.5e308 << K::Kilos << false;
        QTest::newRow("largest double raised") << 1e308 << 1e300 << K::Kilos << false;
    }
    void runningFigures()
    {
        QFETCH(double, stored);
        QFETCH(double, change);
        QFETCH(num::Kind, kind);
        QFETCH(bool, fits);
        if (fits) {
            QCOMPARE(num::requireSum(stored, change, kind, "x"), stored + change);
            return;
        }
        try {
            // QFAIL marks the test as failed and returns, so the handler below is reached only
            // through a Failure that requireSum throws. Its text must be the given message with
            // nothing added.
            num::requireSum(stored, change, kind, "past");
            QFAIL("the sum was taken");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), QString("past"));
        }
    }

    // A stored running figure read as what it is: a text naming no finite
    // number is not read as 0, so that no posting moves it from 0.
    void storedRunningFigures_data()
    {
        // Unlike num::leading, which turns "1e309" into 0, this reading keeps overflow as infinity
        // with its sign. A damaged balance is thus seen as damaged and not as empty. Texts with no
        // number, and figures too small for a double, do read as 0.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("number") << QVariant(1e308) << 1e308;
        QTest::newRow("text of a number") << QVariant("100000") << 100000.0;
        QTest::newRow("leading number") << QVariant(" 12 kg") << 12.0;
        QTest::newRow("empty") << QVariant("") << 0.0;
        QTest::newRow("no number") << QVariant("abc") << 0.0;
        QTest::newRow("null") << QVariant() << 0.0;
        QTest::newRow("inf") << QVariant("inf") << qInf();
        QTest::newRow("Infinity") << QVariant(" Infinity") << qInf();
        QTest::newRow("-inf") << QVariant("-inf") << -qInf();
        QTest::newRow("past a double") << QVariant("1e309") << qInf();
        QTest::newRow("past a double negative") << QVariant("-1e309") << -qInf();
        QTest::newRow("below a double") << QVariant("1e-400") << 0.0;
        QTest::newRow("nan") << QVariant("nan") << qQNaN();
    }
    void storedRunningFigures()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, read);
        // QCOMPARE takes two NaNs as equal, and infinities of the same sign too, so the rows that
        // are not finite can be compared directly. A plain == would fail for NaN.
        QCOMPARE(num::running(stored), read);
        // Moved by a posting: what is no finite number is refused.
        if (!std::isfinite(read))
            QVERIFY_THROWS_EXCEPTION(Failure, num::requireSum(stored, -2.0, num::Kind::Kilos, "past"));
        else
            QCOMPARE(num::requireSum(stored, -2.0, num::Kind::Plain, "past"), read - 2.0);
    }

    // A running figure named as the user knows it: a stored value that is
    // no number is refused as such, shown as stored; a sum past the kind's
    // largest as passing it; a figure past it may still be lowered.
    void namedRunningFigures_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("message");  // empty: taken
        // %1 takes the stored value as the user would see it, without the blanks around it: " inf"
        // appears as "inf". The text must match the program's message letter by letter.
        const QString notValid = "El saldo de Ana guardado (%1) no es un valor válido; no se registró nada.";
        const QString past = "El saldo de Ana pasaría de 922337203685477, más de lo que la moneda admite; no se "
                             "registró nada.";
        QTest::newRow("inf as text") << QVariant(" inf") << -1.0 << notValid.arg("inf");
        QTest::newRow("nan as text") << QVariant("nan") << -1.0 << notValid.arg("nan");
        QTest::newRow("past a double as text") << QVariant("1e309") << -1.0 << notValid.arg("1e309");
        // A change of 0 would leave the figure as it is, yet it is refused: what is stored is
        // checked before the rule that lets large figures be lowered.
        QTest::newRow("infinity as a number") << QVariant(qInf()) << 0.0 << notValid.arg("inf");
        // The sum would be 922337203685600, past the 922337203685477 that the message names. The
        // stored value is valid here, so the other message would mislead.
        QTest::newRow("raised past the currency") << QVariant(922337203685000.0) << 600.0 << past;
        QTest::newRow("largest double lowered") << QVariant(1e308) << -1.0 << "";
    }
    void namedRunningFigures()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, change);
        QFETCH(QString, message);
        // Only the rows that are refused go on past this block, so the checks of the message
        // builders at the end run for them alone.
        if (message.isEmpty()) {
            QCOMPARE(num::requireRunning(stored, change, num::Kind::Money, "El saldo de Ana"), num::running(stored) + change);
            return;
        }
        try {
            num::requireRunning(stored, change, num::Kind::Money, "El saldo de Ana");
            QFAIL("the sum was taken");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
        // The stock's and the balance's messages are the named ones.
        QCOMPARE(num::balancePastMost(" Ana "), num::pastMost("El saldo de Ana", num::Kind::Money));
        QCOMPARE(num::stockPastMost("Maiz"), QString("La existencia de Maiz pasaría de 100000, más de lo que una granja "
                                                      "puede tener; no se registró nada."));
    }

    // Computed figures: not finite ones fit no kind, whatever their sign.
    void computedFigures()
    {
        // 1e308 times 10 overflows to infinity, so these are figures as a calculation would leave
        // them, not as someone typed them. Even the plain kind, which has no limit of its own in
        // these tests, must refuse them.
        for (const num::Kind kind : {num::Kind::Plain, num::Kind::Money, num::Kind::Kilos, num::Kind::Days}) {
            QVERIFY(!num::fits(1e308 * 10, kind));
            QVERIFY(!num::fits(-1e308 * 10, kind));
            QVERIFY(!num::fits(qQNaN(), kind));
            QVERIFY(num::fits(0.0, kind));
            QVERIFY(num::fits(-1.0, kind));
        }
        // 1e14 times 1e5 is 1e19: finite, so only the limit of the money kind can stop it.
        QVERIFY(!num::fits(1e14 * 1e5, num::Kind::Money));  // a price times a weight past the currency
        try {
            num::require(1e20, num::Kind::Money, QStringLiteral("Valor invalido"));
            QFAIL("a money figure past the currency was taken");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), QStringLiteral("Valor invalido"));
        }
    }

    // Every pattern the program uses, on the examples its windows show.
    // A typed amount: what passes gives its value, what does not gives nothing.
    void typedAmount_data()
    {
        // The value column counts only where `passes` is true; elsewhere its 0 is never compared.
        // Unlike num::leading, this reading is all or nothing: "12abc" gives no 12.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "1500" << true << 1500.0;
        QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
        QTest::newRow("grouped with cents") << "1,500.75" << true << 1500.75;
        QTest::newRow("grouped millions") << "12,345,678" << true << 12345678.0;
        QTest::newRow("money label") << "$1,250." << true << 1250.0;
        QTest::newRow("negative money label") << "($1,250)" << true << -1250.0;
        QTest::newRow("parentheses") << "(50.40)" << true << -50.4;
        QTest::newRow("sign before") << "-7" << true << -7.0;
        QTest::newRow("sign after") << "7-" << true << -7.0;
        QTest::newRow("plus after") << "7 +" << true << 7.0;
        QTest::newRow("sign then blank") << "- 7" << true << -7.0;
        QTest::newRow("sign and dollar") << "-$35.5" << true << -35.5;
        QTest::newRow("dollar and sign") << "$-35.5" << true << -35.5;
        QTest::newRow("point only decimals") << ".25" << true << 0.25;
        QTest::newRow("trailing point") << "10." << true << 10.0;
        QTest::newRow("exponent") << "1.5e3" << true << 1500.0;
        QTest::newRow("negative exponent") << "25E-2" << true << 0.25;
        // The two signs do different work: e+2 makes the figure 100 and the minus at the end makes
        // it -100. Only one sign may belong to the amount itself, so "-7-" is refused further
        // down.
        QTest::newRow("signed exponent then sign") << "1e+2-" << true << -100.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        // A comma is only a thousands mark and needs three digits after it. "1,50" is refused
        // instead of being read as 150, a hundred times what someone writing a decimal comma
        // meant.
        QTest::newRow("comma as decimal") << "1,50" << false << 0.0;
        QTest::newRow("short group") << "1,5000" << false << 0.0;
        QTest::newRow("leading comma") << ",500" << false << 0.0;
        QTest::newRow("long first group") << "1234,567" << false << 0.0;
        QTest::newRow("grouped decimals") << "1.500,75" << false << 0.0;
        QTest::newRow("two signs") << "-7-" << false << 0.0;
        QTest::newRow("sign in parentheses") << "(-7)" << false << 0.0;
        QTest::newRow("open parenthesis") << "(7" << false << 0.0;
        QTest::newRow("two dollars") << "$$7" << false << 0.0;
        QTest::newRow("dollar after") << "7$" << false << 0.0;
        QTest::newRow("blank inside") << "1 500" << false << 0.0;
        QTest::newRow("letters after") << "12abc" << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("bare exponent") << "1e" << false << 0.0;
        QTest::newRow("beyond a double") << "1e309" << false << 0.0;
        QTest::newRow("not applicable") << "N/A" << false << 0.0;
    }
    void typedAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QFETCH(double, value);
        const std::optional<double> read = num::parse(text);
        // Whether there is a value is checked first, because reading an empty optional is
        // undefined and the comparison below must not get that far.
        QCOMPARE(read.has_value(), passes);
        if (passes)
            QCOMPARE(*read, value);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // The semicolon parts the layout for zero and positive figures from that for negative
        // ones. Digits are grouped by three however many # follow the comma, and the point is
        // always written, even when the optional decimals are empty: 1200 gives "$1,200."
        const QString money = QStringLiteral("$#,####0.##;($#,##0)");
        QTest::newRow("money whole keeps point") << money << 1200.0 << "$1,200.";
        QTest::newRow("money 1250") << money << 1250.0 << "$1,250.";
        QTest::newRow("money ten") << money << 10.0 << "$10.";
        QTest::newRow("money cents") << money << 10.25 << "$10.25";
        QTest::newRow("money rounds to cents") << money << 1234.567 << "$1,234.57";
        QTest::newRow("money below one") << money << 0.5 << "$0.5";
        QTest::newRow("money zero") << money << 0.0 << "$0.";
        QTest::newRow("money negative") << money << -1250.0 << "($1,250)";
        // Each section rounds to its own places. The negative one has no decimals, so 1250.6 goes
        // to 1,251, though a positive amount in the same pattern would show cents.
        QTest::newRow("money negative rounds whole") << money << -1250.6 << "($1,251)";
        QTest::newRow("money millions") << money << 1234567.0 << "$1,234,567.";
        const QString number = QStringLiteral("#,####0.##;(#,##0)");
        QTest::newRow("number") << number << 1234.5 << "1,234.5";
        QTest::newRow("number negative") << number << -3.7 << "(4)";
        QTest::newRow("number zero") << number << 0.0 << "0.";
        QTest::newRow("number mixed negative") << QStringLiteral("#,####0.##;($#,##0)") << -7.2 << "($7)";
        QTest::newRow("two decimals") << QStringLiteral("$#,####0.00;($#,##0)") << 1200.0 << "$1,200.00";
        QTest::newRow("two decimals half up") << QStringLiteral("$#,####0.00;($#,##0)") << 2.675 << "$2.68";
        QTest::newRow("two decimals negative") << QStringLiteral("$#,####0.00;($#,##0)") << -5.5 << "($6)";
        QTest::newRow("whole minus") << QStringLiteral("$#,####0;-$#,####0") << 1234.5 << "$1,235";
        QTest::newRow("whole minus negative") << QStringLiteral("$#,####0;-$#,####0") << -1234.5 << "-$1,235";
        QTest::newRow("whole parens") << QStringLiteral("$#,####0;($#,##0)") << 999.4 << "$999";
        QTest::newRow("whole parens negative") << QStringLiteral("$#,####0;($#,##0)") << -1000.0 << "($1,000)";
        QTest::newRow("short whole") << QStringLiteral("$#,##0;($#,##0)") << 1234567.0 << "$1,234,567";
        // The section is chosen by the sign before rounding, so -0.4 keeps its parentheses around
        // a 0. With a single section it is otherwise: there "-0.4" loses its minus and shows as
        // "0".
        QTest::newRow("short whole negative") << QStringLiteral("$#,##0;($#,##0)") << -0.4 << "($0)";
        QTest::newRow("plain minus") << QStringLiteral("#,####0;-#,####0") << -1500.0 << "-1,500";
        QTest::newRow("plain zero") << QStringLiteral("#,####0;-#,####0") << 0.0 << "0";
        // With no 0 before the point, a figure below one shows no digit there: 0.5 is "$.50".
        QTest::newRow("no lead digit") << QStringLiteral("$#,##.00;$#,##:##") << 0.5 << "$.50";
        QTest::newRow("no lead digit large") << QStringLiteral("$#,##.00;$#,##:##") << 1234.5 << "$1,234.50";
        QTest::newRow("no lead digit zero") << QStringLiteral("$#,##.00;$#,##:##") << 0.0 << "$.00";
        QTest::newRow("optional cents zero") << QStringLiteral("$#,##.##;$#,##:##") << 0.0 << "$.";
        QTest::newRow("optional cents whole") << QStringLiteral("$#,##.##;$#,##:##") << 12.0 << "$12.";
        QTest::newRow("optional cents") << QStringLiteral("$#,##.##;$#,##:##") << 0.25 << "$.25";
        QTest::newRow("paper cents") << QStringLiteral("$#,##.00;$#,##:00") << 7.1 << "$7.10";
        // A colon where the positive section has its decimal point: a minus
        // sign and the positive section's text, never a colon for a point.
        QTest::newRow("colon slip negative") << QStringLiteral("$#,##.00;$#,##:##") << -35.5 << "-$35.50";
        QTest::newRow("colon slip negative large") << QStringLiteral("$#,##.00;$#,##:##") << -1234.567 << "-$1,234.57";
        QTest::newRow("colon slip negative below one") << QStringLiteral("$#,##.00;$#,##:##") << -0.25 << "-$.25";
        QTest::newRow("colon slip negative rounds to zero") << QStringLiteral("$#,##.00;$#,##:##") << -0.001 << "$.00";
        QTest::newRow("colon slip optional cents") << QStringLiteral("$#,##.##;$#,##:##") << -35.5 << "-$35.5";
        QTest::newRow("colon slip same places") << QStringLiteral("$#,##.00;$#,##:00") << -7.1 << "-$7.10";
        // A negative section that differs in more than the colon keeps its
        // own layout, the colon a literal between digit places.
        QTest::newRow("large amount keeps its digits") << QStringLiteral("$#,##.00;$#,##:##") << 123456789012.0
                                                       << "$123,456,789,012.00";
        // The colon is no decimal point here, so -7.1 rounds to 7. Its digits fill the places from
        // the right and the empty ones get zeros, with the colon kept between them: "0:07".
        QTest::newRow("colon in own layout") << QStringLiteral("#,##0.00;(#,##0:00)") << -7.1 << "(0:07)";
        QTest::newRow("fixed cents negative") << QStringLiteral("$#,##0.00;($#,##0.00)") << -12.5 << "($12.50)";
        QTest::newRow("count") << QStringLiteral("#,##0;(#,##0.00)") << 3.0 << "3";
        QTest::newRow("count negative") << QStringLiteral("#,##0;(#,##0.00)") << -2.5 << "(2.50)";
        QTest::newRow("grouped cents") << QStringLiteral("#,##0.00;(#,##0.00)") << 1234.5 << "1,234.50";
        QTest::newRow("one section cents") << QStringLiteral("#,##0.00") << 0.125 << "0.13";
        QTest::newRow("one section minus") << QStringLiteral("#,##0") << -7.0 << "-7";
        QTest::newRow("one section minus rounds away") << QStringLiteral("#,##0") << -0.4 << "0";
        QTest::newRow("lone section") << QStringLiteral("$#,####0.##") << 12.0 << "$12.";
        // Parentheses in a lone section are plain characters and do not mean negative, so a
        // positive amount is shown inside them too.
        QTest::newRow("lone parens") << QStringLiteral("($#,##0)") << 1500.0 << "($1,500)";
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(fmt::format(value, pattern), shown);
    }

    void patternOnText()
    {
        // Only a text that is a number gets the pattern. An empty one stays empty, not "$0.", and
        // any other is shown as it stands.
        const QString money = QStringLiteral("$#,####0.##;($#,##0)");
        QCOMPARE(fmt::formatText(QStringLiteral("1250"), money), QStringLiteral("$1,250."));
        QCOMPARE(fmt::formatText(QString(), money), QString());
        QCOMPARE(fmt::formatText(QStringLiteral("n/a"), money), QStringLiteral("n/a"));
    }
};

// This main creates no application object, so the tests here cannot depend on an event loop or on
// anything else that needs a running QCoreApplication.
QTEST_APPLESS_MAIN(TstValues)
#include "tst_values.moc"
