// The text printer's layout: word wrap, blanks, line ends, tab stops, footer
// and page breaks, on a sheet of known geometry; then real PDF documents.
#include <QTest>

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "textprinter.h"

namespace {

// An inch of 1440 twips is 12 of these characters across and 6 of these lines down, so the margins
// are whole numbers of cells and a page can be compared as plain strings.
constexpr int kChar = 120;  // a fixed-pitch character, twips
constexpr int kLine = 240;
// A fixed date keeps the footers the same on whatever day the tests run. The 15th cannot be a
// month, so 03-15-2024 also shows that the month is printed first.
const QDate kToday(2024, 3, 15);

// A sheet of `columns` characters after the left margin and room for `lines`
// line starts above the bottom margin; it keeps what is drawn as text, a
// character cell for each 120 twips across and each 240 down.
class PaperSheet : public textprint::Sheet {
public:
    // The width holds the left margin and no right one: 20 columns give 1440 + 2400 = 3840 twips,
    // 32 characters from edge to edge. In the height the 1440 is the bottom margin: with 6 lines
    // the sheet is 2880 high and a line may still start at 1440, which is the seventh start,
    // counting the one at 0.
    PaperSheet(int columns, int lines) : width_(1440 + kChar * columns), height_(1440 + kLine * lines) {}

    bool failBegin = false;
    // The default of -1 matches no draw, since the count starts at 0 and goes up.
    int failAtDraw = -1;  // the draw (counted from 0) that fails
    bool ended = false;
    bool abandoned = false;
    QList<QMap<int, QString>> pages;
    QList<QPointF> footerPageAt;  // where each "Page: n" was drawn

    bool begin() override
    {
        if (failBegin)
            return false;
        // One empty page has to be there before the first draw, which writes to pages.last().
        pages = {{}};
        return true;
    }
    double width() const override { return width_; }
    double height() const override { return height_; }
    double lineHeight() const override { return kLine; }
    double textWidth(const QString& text) const override { return kChar * text.size(); }
    bool draw(double x, double y, const QString& text) override
    {
        // The count runs through the whole document: a new page does not reset it, so a failure
        // can be set on a footer or on a later page.
        if (draws_++ == failAtDraw)
            return false;
        // This relies on the layout drawing the page number as a text of its own, apart from the
        // date at the left of the footer.
        if (text.startsWith(QStringLiteral("Page: ")))
            footerPageAt << QPointF(x, y);
        // The map makes a row on its first use. Rows that get no text stay out of it, and page()
        // returns them as empty lines.
        QString& line = pages.last()[int(y) / kLine];
        const int column = int(x) / kChar;
        // The row is padded up to the end of the new text so that replace() overwrites cells in
        // place. Texts can then come in any order across the row, and a later one covers an
        // earlier one.
        if (line.size() < column + text.size())
            line = line.leftJustified(column + text.size());
        line.replace(column, text.size(), text);
        return true;
    }
    bool newPage() override
    {
        pages.append(QMap<int, QString>());
        return true;
    }
    bool end() override
    {
        ended = true;
        return true;
    }
    void abandon() override { abandoned = true; }

    // A page as lines of text from the left edge of the printable area, trailing blanks dropped.
    QStringList page(int index) const
    {
        const auto& p = pages.at(index);
        QStringList lines;
        // lastKey() needs a map with something in it, so a page on which nothing was drawn gives
        // an empty list.
        const int count = p.isEmpty() ? 0 : p.lastKey() + 1;
        for (int i = 0; i < count; ++i) {
            QString l = p.value(i);
            // Since blanks at the end are dropped, an empty line is expected as "" and not as
            // m(""), and blanks drawn after the last word go unnoticed.
            while (l.endsWith(u' '))
                l.chop(1);
            lines << l;
        }
        return lines;
    }

private:
    double width_;
    double height_;
    int draws_ = 0;
};

// A line of body text as it stands on the page: behind the one-inch margin.
QString m(const QString& text) { return QString(12, u' ') + text; }

// No line end follows the last line: lines(1, 3) is "L1\r\nL2\r\nL3". A test that wants line ends
// at the end adds them itself.
QString lines(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i)
        l << QStringLiteral("L%1").arg(i);
    return l.join(QStringLiteral("\r\n"));
}

// The number of page objects in a PDF file.
int pageObjects(const QString& file)
{
    QFile f(file);
    // No expected count is -1, so a file that cannot be opened fails the comparison.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    // The lookahead leaves out "/Type /Pages", the nodes of the page tree, which would raise the
    // count. Latin-1 turns each byte into one character, so compressed streams in the file cannot
    // upset the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(data).count(page));
}

}  // namespace

// Most tests run textprint::layout on a PaperSheet and compare its pages with lists of text lines,
// which pins the rules down to the single column. The PDF tests then send text through
// textprint::printText to a real QPdfWriter, where the font decides the line height, so the
// expected page count is worked out from the font's measures.
class TstTextPrinter : public QObject {
    Q_OBJECT
private slots:
    // Body lines of one page (the heading's three empty lines come first).
    void wrapping_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("body");
        QTest::newRow("words on one line") << 20 << "uno dos  tres" << QStringList{m("uno dos  tres")};
        // 10 letters, a blank and 9 letters fill the 20 columns exactly, so "cc" has no room and
        // goes down whole.
        QTest::newRow("a word that does not fit moves whole")
            << 20 << "aaaaaaaaaa bbbbbbbbb cc" << QStringList{m("aaaaaaaaaa bbbbbbbbb"), m("cc")};
        QTest::newRow("a word ending exactly at the edge stays")
            << 20 << "aaaaaaaaaa bbbbbbbbX" << QStringList{m("aaaaaaaaaa bbbbbbbbX")};
        // The 14 blanks carry the position to column 15 of 10 without causing a wrap themselves.
        // Only the "b" wraps, and it starts at the margin with no blanks before it.
        QTest::newRow("blanks keep their width past the edge, the next word wraps")
            << 10 << "a" + QString(14, u' ') + "b" << QStringList{m("a"), m("b")};
        QTest::newRow("a column report line keeps every blank")
            << 40 << "Lote    Cerdos      Peso\r\n  12        25     80.5"
            << QStringList{m("Lote    Cerdos      Peso"), m("  12        25     80.5")};
        // The 14 letters fit on no line of 10 columns. The word is neither cut nor moved down
        // again and again, and "q" then starts a line of its own.
        QTest::newRow("a word wider than the line runs past it on its own line")
            << 10 << "ab cdefghijklmnop q" << QStringList{m("ab"), m("cdefghijklmnop"), m("q")};
        QTest::newRow("CR LF and LF end lines, a lone CR does nothing")
            << 30 << "uno\r\ndos\ntres\rcuatro" << QStringList{m("uno"), m("dos"), m("trescuatro")};
        QTest::newRow("empty lines are kept") << 30 << "uno\r\n\r\ndos" << QStringList{m("uno"), "", m("dos")};
        QTest::newRow("leading blanks indent the line") << 30 << "   uno" << QStringList{m("   uno")};
        QTest::newRow("tab at the margin goes to column 10") << 40 << "\tx" << QStringList{m(QString(10, u' ') + "x")};
        QTest::newRow("tab at column 3 goes to column 10")
            << 40 << "abc\tx" << QStringList{m("abc" + QString(7, u' ') + "x")};
        // A tab that stands on a stop moves on to the next one; it never has zero width.
        QTest::newRow("tab at column 10 goes to column 20")
            << 40 << "0123456789\tx" << QStringList{m("0123456789" + QString(10, u' ') + "x")};
        QTest::newRow("two tabs") << 40 << "\t\tx" << QStringList{m(QString(20, u' ') + "x")};
        // The literal is in pieces because a hex escape takes in all the hex digits that follow:
        // "\x01b" would be the one character 0x1b.
        QTest::newRow("other control characters print nothing")
            << 30 << QString("a\x01" "b\x1f" "c") << QStringList{m("abc")};
        QTest::newRow("text without a line end") << 30 << "fin" << QStringList{m("fin")};
    }
    void wrapping()
    {
        QFETCH(int, columns);
        QFETCH(QString, text);
        QFETCH(QStringList, body);
        PaperSheet sheet(columns, 40);
        const auto out = textprint::layout(sheet, text, QStringLiteral("\r\n"), kToday);
        QVERIFY(out.ok);
        QVERIFY(sheet.ended);
        QCOMPARE(out.pages, 1);
        const QStringList page = sheet.page(0);
        // The heading passed in is itself a line end, which puts the body one row lower than a
        // one-line heading does: compare headingIsCentred, where the body starts on the third row.
        QCOMPARE(page.mid(0, 3), QStringList({"", "", ""}));  // the heading: a line break, then an empty line
        QCOMPARE(page.mid(3), body);
    }

    void headingIsCentred()
    {
        PaperSheet sheet(20, 40);  // 32 columns in all
        QVERIFY(textprint::layout(sheet, "x", "TITULO", kToday).ok);
        // The heading is centred on the whole sheet, left margin included: (32 - 6) / 2 = 13
        // blanks before the six letters.
        QCOMPARE(sheet.page(0), QStringList({QString(13, u' ') + "TITULO", "", m("x")}));
    }

    // Room for 7 line starts a page: the first page's heading takes three.
    void pageBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("pages");
        // 10 characters of date, 5 blanks and 7 of page number make up the 22 columns of the
        // sheet.
        const QString footer1 = "03-15-2024" + QString(5, u' ') + "Page: 1";
        const QString footer2 = "03-15-2024" + QString(5, u' ') + "Page: 2";
        QTest::newRow("fits one page") << lines(1, 4) << QList<QStringList>{{"", "", "", m("L1"), m("L2"), m("L3"), m("L4")}};
        // L5 would start on the eighth row, so page 1 is closed first. Its footer leaves one row
        // empty below the last body row and lies inside the bottom margin.
        QTest::newRow("one line more breaks the page")
            << lines(1, 5)
            << QList<QStringList>{{"", "", "", m("L1"), m("L2"), m("L3"), m("L4"), "", footer1}, {m("L5")}};
        // A page is started by text that needs it, not by a line end, so a report that ends in
        // empty lines gets no blank last sheet.
        QTest::newRow("line ends after the last line start no page")
            << lines(1, 4) + "\r\n\r\n\r\n"
            << QList<QStringList>{{"", "", "", m("L1"), m("L2"), m("L3"), m("L4")}};
        // Pages after the first have no heading and take seven lines: 4 + 7 = 11, which leaves L12
        // for the third.
        QTest::newRow("three pages, the last without footer")
            << lines(1, 12)
            << QList<QStringList>{{"", "", "", m("L1"), m("L2"), m("L3"), m("L4"), "", footer1},
                                  {m("L5"), m("L6"), m("L7"), m("L8"), m("L9"), m("L10"), m("L11"), "", footer2},
                                  {m("L12")}};
        // Two words of six letters and a blank need 13 columns of the 10 there are, so the six
        // words take six lines.
        QTest::newRow("a wrap past the bottom breaks the page too")
            << "aaaaaa bbbbbb cccccc dddddd eeeeee ffffff"
            << QList<QStringList>{{"", "", "", m("aaaaaa"), m("bbbbbb"), m("cccccc"), m("dddddd"), "", footer1},
                                  {m("eeeeee"), m("ffffff")}};
    }
    void pageBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, pages);
        PaperSheet sheet(10, 6);  // 22 columns across; lines starting up to 6 lines down are on the page
        const auto out = textprint::layout(sheet, text, QStringLiteral("\r\n"), kToday);
        QVERIFY(out.ok);
        QCOMPARE(out.pages, pages.size());
        QCOMPARE(sheet.pages.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(sheet.page(i), pages.at(i));
        // The page number ends flush with the right edge.
        for (const QPointF& at : sheet.footerPageAt)
            QCOMPARE(at.x() + kChar * 7, sheet.width());
    }

    void failures_data()
    {
        QTest::addColumn<bool>("failBegin");
        QTest::addColumn<int>("failAtDraw");
        QTest::addColumn<bool>("abandoned");
        // The document was never begun, so there is nothing to abandon; once begin() has
        // succeeded, a failure must end in abandon() and not in end().
        QTest::newRow("printer refuses the document") << true << -1 << false;
        QTest::newRow("failure on the heading") << false << 0 << true;
        // The heading is draw 0 and L1 to L3 are draws 1 to 3, so this one fails on L3. Draws 4
        // and 5 are the two parts of the footer.
        QTest::newRow("failure in the body") << false << 3 << true;
        QTest::newRow("failure on the footer") << false << 5 << true;
    }
    void failures()
    {
        QFETCH(bool, failBegin);
        QFETCH(int, failAtDraw);
        QFETCH(bool, abandoned);
        // This sheet has six line starts, three of them left for the body. Eight lines therefore
        // need a second page, without which no footer would be drawn.
        PaperSheet sheet(10, 5);
        sheet.failBegin = failBegin;
        sheet.failAtDraw = failAtDraw;
        const auto out = textprint::layout(sheet, lines(1, 8), QStringLiteral("TITULO"), kToday);
        QVERIFY(!out.ok);
        QVERIFY(!sheet.ended);
        QCOMPARE(sheet.abandoned, abandoned);
    }

    // A long report printed to a PDF file: as many pages as the rules give,
    // numbered in the footers.
    void pdfPages_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("one line") << 100 << 1;
        QTest::newRow("long report") << 100 << 300;
        QTest::newRow("long report at half size") << 50 << 300;
        // -1 and -2 stand for counts that depend on the font's height and are put in by the test
        // itself.
        QTest::newRow("first page full") << 100 << -1;
        QTest::newRow("first page full and one more") << 100 << -2;
    }
    void pdfPages()
    {
        QFETCH(int, zoom);
        QFETCH(int, lineCount);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("reporte.pdf"));
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

        // Letter paper, all of it printable: 8.5 x 11 inches; zoom enlarges the page in twips.
        const double scale = 100.0 / zoom;
        // The lowest place where a line may start, in twips. At zoom 100 it is 15840 - 1440 =
        // 14400; at zoom 50 the page counts as twice as high and it is 30240.
        const double lowest = 11 * 1440 * scale - 1440;
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(200);  // 10 points
        const double h = QFontMetricsF(font, &writer).height();
        // Guards the sums below against a substitute font with quite other measures.
        QVERIFY(h > 200 && h < 260);
        // The + 1 counts the line that starts at the top. With h = 240, for example, (14400 - 720)
        // / 240 = 57 gives 58 lines here, and 61 on the other pages.
        const int firstPage = int(std::floor((lowest - 3 * h) / h)) + 1;  // after the three heading lines
        const int otherPage = int(std::floor(lowest / h)) + 1;
        if (lineCount == -1)
            lineCount = firstPage;
        else if (lineCount == -2)
            lineCount = firstPage + 1;
        // Rounds the rest up to whole pages. With 58 and 61 lines a page, 300 lines leave 242, and
        // (242 + 60) / 61 = 4 more pages make 5.
        const int expected = lineCount <= firstPage ? 1 : 1 + (lineCount - firstPage + otherPage - 1) / otherPage;

        QString text;
        for (int i = 1; i <= lineCount; ++i)
            text += QStringLiteral("Linea %1   Lote  12   Peso  80.5\r\n").arg(i);
        const auto out = textprint::printText(writer, text, QStringLiteral("\r\n"), kToday, zoom);
        QVERIFY(out.ok);
        QCOMPARE(out.pages, expected);
        // The writer still exists here, so the count is right only if printText has finished the
        // document before it returns.
        QCOMPARE(pageObjects(file), expected);

        // Read the text back where the system has a PDF text tool.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return;
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList pageTexts = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        // The tool ends a page with a form feed, so the split can leave an empty piece after the
        // last page.
        QVERIFY(pageTexts.size() >= expected);
        for (int i = 0; i < expected; ++i) {
            const QString& t = pageTexts.at(i);
            const bool last = i == expected - 1;
            QCOMPARE(t.contains(QStringLiteral("Page: %1").arg(i + 1)), !last);
            QCOMPARE(t.contains(QStringLiteral("03-15-2024")), !last);
            QCOMPARE(t.contains(QStringLiteral("Page:")), !last);
        }
        // The blank after the number keeps "Linea 30" from being found in "Linea 300".
        QVERIFY(pageTexts.at(expected - 1).contains(QStringLiteral("Linea %1 ").arg(lineCount)));
    }

    void pdfToAFolderThatIsMissingFails()
    {
        QTemporaryDir dir;
        // Making the writer does not open the file; that happens when painting begins, so the
        // failure has to come back through printText.
        QPdfWriter writer(dir.filePath(QStringLiteral("no/existe/reporte.pdf")));
        const auto out = textprint::printText(writer, QStringLiteral("uno"), QStringLiteral("\r\n"), kToday);
        QVERIFY(!out.ok);
    }
};

// The PDF tests need fonts, and so an application object with GUI support.
QTEST_MAIN(TstTextPrinter)
#include "tst_textprinter.moc"
