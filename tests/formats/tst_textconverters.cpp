/*
 * Tests TextToXhtml, which turns plain text into markup, and RichToXhtml, which turns a
 * RichDocument into a wrapper span holding one div per line, with a span change wherever the
 * format changes. Both take an optional limit and return no value once the markup would pass it.
 * The helpers build documents in plain black Arial 10, and Outer, LineEnd, End, div and spanChange
 * hold the fixed pieces the expected markup is put together from.
 */
#include "formats/textconverters.h"
#include "support/addressspacecap.h"

#include <QTest>

// Lets RichDocument be used as the type of a QTest data column.
Q_DECLARE_METATYPE(RichDocument)

namespace {

RichCharFormat arial(double size = 10)
{
    return RichCharFormat{QStringLiteral("Arial"), size, 0, false, false, false};
}

RichCharFormat bold(RichCharFormat format)
{
    format.bold = true;
    return format;
}

RichParagraph paragraph(const QList<RichRun> &runs, RichAlignment alignment = RichAlignment::Left, bool bullet = false)
{
    RichParagraph p;
    for (const RichRun &run : runs)
        appendRun(p, run.text, run.format);
    // The mark format copies the last run's format, or Arial 10 if there are no runs, so a line's
    // break looks like its text unless a test sets it apart.
    p.markFormat = runs.isEmpty() ? arial() : runs.last().format;
    p.alignment = alignment;
    p.bullet = bullet;
    return p;
}

RichDocument document(const QList<RichParagraph> &paragraphs)
{
    RichDocument d;
    d.paragraphs = paragraphs;
    d.defaultFormat = arial();
    return d;
}

RichDocument line(const QString &text, const RichCharFormat &format = arial())
{
    return document({paragraph({{text, format}})});
}

// Outer opens the wrapper span. LineEnd closes every line but the last, and End closes the last
// line, its div and the wrapper.
const QString Outer =
    QStringLiteral("<span style=\"font-weight: normal; font-style: normal; text-decoration: normal;\">\r\n");
const QString LineEnd = QStringLiteral("&nbsp;</span></div>\r\n");
const QString End = QStringLiteral("</span>\r\n</div>\r\n</span>");

// A line's opening div and span, for lines in plain black Arial.
QString div(const QString &align = QStringLiteral("left"), const QString &size = QStringLiteral("10"),
            const QString &extra = {})
{
    // The arguments fill %1, %2 and %3 in order, so any extra style sits after the alignment and
    // before the font size.
    return QStringLiteral("<div style=\"text-align: %1;%2 font-size: %3pt; font-family: Arial; color: #000000;\">\r\n<span>")
        .arg(align, extra, size);
}

QString spanChange(const QString &style)
{
    // A change of format closes the open span and opens a new one that states only the properties
    // that changed.
    return QStringLiteral("</span><span style=\"") + style + QStringLiteral("\">");
}

} // namespace

class TstTextConverters : public QObject
{
    Q_OBJECT

private slots:
    void textToXhtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << "" << "";
        // '<', '>' and '"' are escaped but '&' is not, so text that already holds an entity passes
        // through unchanged.
        QTest::newRow("markup characters, ampersand kept") << "a<b & \"c\"" << "a&lt;b & &quot;c&quot;";
        QTest::newRow("tag") << "<p>" << "&lt;p&gt;";
        QTest::newRow("entity text is not escaped twice") << "&lt;" << "&lt;";
        // In plain text each pair of blanks becomes one &nbsp;, and a leftover blank stays a
        // blank. So three give "&nbsp; " and four give two &nbsp;.
        QTest::newRow("two blanks") << "a  b" << "a&nbsp;b";
        QTest::newRow("three blanks") << "a   b" << "a&nbsp; b";
        QTest::newRow("four blanks") << "    " << "&nbsp;&nbsp;";
        // Only CR LF pairs become breaks. Each keeps its CR LF after the <br />.
        QTest::newRow("CR LF") << "one\r\ntwo" << "one<br />\r\ntwo";
        QTest::newRow("two CR LF") << "\r\n\r\n" << "<br />\r\n<br />\r\n";
        QTest::newRow("lone LF and CR unchanged") << "a\nb\rc" << "a\nb\rc";
    }

    void textToXhtml()
    {
        QFETCH(QString, text);
        QTEST(TextToXhtml(text), "expected");
    }

    void richToXhtml_data()
    {
        QTest::addColumn<RichDocument>("input");
        QTest::addColumn<QString>("expected");

        const RichCharFormat plain = arial();
        const RichCharFormat heavy = bold(plain);
        const QString nbsp = QStringLiteral("&nbsp;");

        QTest::newRow("two plain lines") << document({paragraph({{"one", plain}}), paragraph({{"two", plain}})})
                                         << Outer + div() + "one\r\n" + LineEnd + div() + "two" + End;
        QTest::newRow("empty document") << document({}) << Outer + div() + End;
        QTest::newRow("one empty paragraph") << document({paragraph({})}) << Outer + div() + End;
        // In rich text each pair becomes "&nbsp; ", so it keeps two characters, unlike plain text.
        // Four blanks give "&nbsp; &nbsp; ".
        QTest::newRow("pairs of blanks") << line("a  b   c    d") << Outer + div() + "a&nbsp; b&nbsp;  c&nbsp; &nbsp; d" + End;
        QTest::newRow("markup characters each escaped, ampersand kept")
            << line("<<a> & \"q\"") << Outer + div() + "&lt;&lt;a&gt; & &quot;q&quot;" + End;
        // The number of &nbsp; that stand for a Tab falls as the size grows: 16 at 10 points, 12
        // at 11, 4 at 36. At 40 points the Tab is written as a Tab.
        QTest::newRow("Tab at 10 points") << line("a\tb", arial(10)) << Outer + div() + "a" + nbsp.repeated(16) + "b" + End;
        QTest::newRow("Tab at 11 points")
            << line("a\tb", arial(11)) << Outer + div("left", "11") + "a" + nbsp.repeated(12) + "b" + End;
        QTest::newRow("Tab at 36 points")
            << line("a\tb", arial(36)) << Outer + div("left", "36") + "a" + nbsp.repeated(4) + "b" + End;
        QTest::newRow("Tab at 40 points stays") << line("a\tb", arial(40)) << Outer + div("left", "40") + "a\tb" + End;
        QTest::newRow("bold word in a plain line")
            << document({paragraph({{"a ", plain}, {"b", heavy}, {" c", plain}})})
            << Outer + div() + "a " + spanChange(" font-weight: bold;") + "b" + spanChange(" font-weight: normal;") + " c" + End;
        // The pair is written as "&nbsp; " before the span change, so the bold run starts at "b"
        // with no blank of its own.
        QTest::newRow("a pair of blanks across runs looks like its first blank")
            << document({paragraph({{"a ", plain}, {" b", heavy}})})
            << Outer + div() + "a&nbsp; " + spanChange(" font-weight: bold;") + "b" + End;
        // Colour 0x0000FF is written #FF0000, because the low byte is red, as the HtmlColor rows
        // show.
        QTest::newRow("font, size and colour change together")
            << document({paragraph({{"a", plain}, {"b", RichCharFormat{"Times", 12, 0x0000FF, false, false, false}}})})
            << Outer + div() + "a" + spanChange(" font-family: Times; font-size: 12pt; color: #FF0000;") + "b" + End;
        const RichCharFormat noFont{QString(), 10, 0, false, false, false};
        // With no font name, font-family is left out of the div altogether.
        QTest::newRow("no font named, no font declared")
            << line("a", noFont) << Outer + div().remove(" font-family: Arial;") + "a" + End;
        // "b" names no font and so causes no span change. When "c" names Arial again, font-family
        // is stated.
        QTest::newRow("a run naming no font keeps the font before it")
            << document({paragraph({{"a", plain}, {"b", noFont}, {"c", plain}})})
            << Outer + div() + "ab" + spanChange(" font-family: Arial;") + "c" + End;
        // Each bulleted line wraps its span in <li> inside its div.
        QTest::newRow("bulleted lines")
            << document({paragraph({{"x", plain}}, RichAlignment::Left, true), paragraph({{"y", plain}}, RichAlignment::Left, true)})
            << Outer + div().replace("<span>", "<li><span>") + "x\r\n&nbsp;</span></li></div>\r\n"
                   + div().replace("<span>", "<li><span>") + "y</span>\r\n</li></div>\r\n</span>";
        // The first character's bold, italic, underline, size and colour go into the div's style.
        // The second paragraph maps Center to "center".
        QTest::newRow("the first character styles the div; alignment words")
            << document({paragraph({{"r", RichCharFormat{"Arial", 14, 0x0000FF, true, true, true}}}, RichAlignment::Right),
                         paragraph({{"c", plain}}, RichAlignment::Center)})
            << Outer
                   + "<div style=\"text-align: right; font-weight: bold; font-style: italic; text-decoration: underline;"
                     " font-size: 14pt; font-family: Arial; color: #FF0000;\">\r\n<span>r\r\n"
                   + LineEnd + div("center") + "c" + End;
        // Justify writes the alignment word of the line before it, or nothing on the first line.
        // The third paragraph follows a centred one and so gets "center".
        QTest::newRow("justified keeps the word of the line before, none first")
            << document({paragraph({{"j", plain}}, RichAlignment::Justify), paragraph({{"c", plain}}, RichAlignment::Center),
                         paragraph({{"k", plain}}, RichAlignment::Justify)})
            << Outer + div("") + "j\r\n" + LineEnd + div("center") + "c\r\n" + LineEnd + div("center") + "k" + End;
        // The div states the size as 10. Every later character gets a span change that repeats
        // 10.5pt, and the two halves of the surrogate pair stay together.
        QTest::newRow("half points: whole in the div, repeated in spans, surrogates kept whole")
            << line(QString::fromUtf8("ab\xf0\x9f\x98\x80"), arial(10.5))
            << Outer + div() + "a" + spanChange(" font-size: 10.5pt;") + "b" + spanChange(" font-size: 10.5pt;")
                   + QString::fromUtf8("\xf0\x9f\x98\x80") + spanChange(" font-size: 10.5pt;").repeated(2) + End;
        // A newline inside a run ends the line's div and starts a new one.
        QTest::newRow("line break inside a paragraph") << line("a\nb") << Outer + div() + "a\r\n" + LineEnd + div() + "b" + End;
        QTest::newRow("empty lines in the middle and at the end")
            << document({paragraph({{"a", plain}}), paragraph({}), paragraph({{"b", plain}}), paragraph({})})
            << Outer + div() + "a\r\n" + LineEnd + div() + "\r\n" + LineEnd + div() + "b\r\n" + LineEnd + div() + End;
        RichParagraph boldWithPlainMark = paragraph({{"a", heavy}});
        boldWithPlainMark.markFormat = plain;
        // The bold text is followed by a change back to normal before the break, because the
        // paragraph's mark format is plain.
        QTest::newRow("a line's break looks like its paragraph mark")
            << document({boldWithPlainMark, paragraph({{"b", plain}})})
            << Outer + div("left", "10", " font-weight: bold;") + "a" + spanChange(" font-weight: normal;") + "\r\n"
                   + LineEnd + div() + "b" + End;
    }

    void richToXhtml()
    {
        QFETCH(RichDocument, input);
        QTEST(RichToXhtml(input), "expected");
    }

    // A limit the markup just fits gives it whole; one character less gives nothing.
    void limitedMarkupIsWholeOrNothing_data()
    {
        QTest::addColumn<QString>("text");   // converted as plain text when not empty
        QTest::addColumn<RichDocument>("rich"); // else converted as rich text
        QTest::newRow("plain text") << "a<b>  \"c\"   d\r\ne\rf\n" << RichDocument();
        QTest::newRow("plain text, blanks at the end") << "x \"\r\n  " << RichDocument();
        QTest::newRow("rich text") << ""
                                   << document({paragraph({{"a\tb", arial(10.5)}, {"<c>", bold(arial())}}),
                                                paragraph({{"d", arial()}}, RichAlignment::Center, true)});
    }
    void limitedMarkupIsWholeOrNothing()
    {
        QFETCH(QString, text);
        QFETCH(RichDocument, rich);
        const QString whole = text.isEmpty() ? RichToXhtml(rich) : TextToXhtml(text);
        // Returns an optional string, which is empty once the markup would pass the limit.
        const auto limited = [&](qsizetype limit) {
            return text.isEmpty() ? RichToXhtml(rich, limit) : TextToXhtml(text, limit);
        };
        // A limit equal to the markup's exact length must give the whole markup.
        const std::optional<QString> fits = limited(whole.size());
        QVERIFY(fits);
        QCOMPARE(*fits, whole);
        // One character less must give nothing, never a shortened piece.
        QVERIFY(!limited(whole.size() - 1));
    }

    // A million Tabs in a size with a fraction would make four thousand million characters
    // of markup; the conversion gives up once it passes its limit, holding little more.
    void richMarkupStopsAtItsLimit()
    {
        // 1 << 20 is 1048576 Tabs at 10.5 points.
        const RichDocument tabs = line(QString(1 << 20, u'\t'), arial(10.5));
        // Limits the process's address space to 256 << 20 bytes (256 MiB). The conversion must
        // give up at its 1 << 20 character limit rather than run out of memory, and capped()
        // confirms the limit took effect.
        AddressSpaceCap cap(rlim_t(256) << 20);
        QVERIFY(cap.capped());
        QVERIFY(!RichToXhtml(tabs, 1 << 20));
    }
};

QTEST_GUILESS_MAIN(TstTextConverters)
#include "tst_textconverters.moc"
