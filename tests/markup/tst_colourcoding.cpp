/*
 * Tests colour coding of markup: colourDocument paints a RichTextBox, while colourCode returns a
 * ColourPlan whose runs lie in a tags layer and a server-block layer, compared here through
 * planText. Whole-document requests ({}), ranges ({start, length}) and switched-off coding are
 * checked against per-character digit and bold strings. Random and large texts then check several
 * things: that range and whole modes agree, that text handed out in small stretches gives the same
 * plan as one string, that a box is read with little copying, and that painting in flushed parts
 * matches painting one plan.
 */
#include "editor/boxchars.h"
#include "editor/documentcolours.h"
#include "markup/markupchars.h"
#include "platform/settingkeys.h"
#include "textengine/richtextbox.h"

#include <QRandomGenerator>
#include <QTest>

// A text read through another, handed out in stretches of at most piece characters (0: as
// the other hands them out), counting the characters copied out of it.
class PiecewiseChars final : public MarkupChars
{
public:
    // Only a reference to the wrapped text is kept, so that text must outlive the wrapper.
    PiecewiseChars(const MarkupChars &text, int piece) : m_text(text), m_piece(piece) {}
    int copied() const { return m_copied; }

    int length() const override { return m_text.length(); }
    QChar at(int offset) const override { return m_text.at(offset); }
    QString mid(int offset, int count) const override
    {
        // Every character copied out through mid is counted; the no-copy test reads this count.
        m_copied += count;
        return m_text.mid(offset, count);
    }
    QStringView stretchAt(int offset) const override
    {
        const QStringView stretch = m_text.stretchAt(offset);
        // Only stretchAt is cut, ending each stretch at the next multiple of m_piece. For example,
        // piece 4 at offset 5 keeps at most 4 − 5 % 4 = 3 characters, so the stretch ends at 8.
        // find, findAnyCase and lineStart still search the whole text.
        return m_piece > 0 ? stretch.first(std::min<qsizetype>(stretch.size(), m_piece - offset % m_piece)) : stretch;
    }
    int find(QStringView needle, int from, int to) const override { return m_text.find(needle, from, to); }
    int findAnyCase(QStringView needle, int from) const override { return m_text.findAnyCase(needle, from); }
    int lineStart(int offset) const override { return m_text.lineStart(offset); }

private:
    const MarkupChars &m_text;
    int m_piece;
    // Mutable so that the const mid can count.
    mutable int m_copied = 0;
};

// Colour coding on small documents, each character's colour written as a digit: 1 tables,
// 2 frames, 3 links, 4 comments and bodies, 5 other tags, 6 server blocks, 0 plain text.
class TstColourCoding : public QObject
{
    Q_OBJECT

    static ColourScheme scheme()
    {
        // Colours 0 to 6 let colours() read each character back as a single digit.
        ColourScheme s;
        s.tables = 1;
        s.frames = 2;
        s.links = 3;
        s.comments = 4;
        s.other = 5;
        s.asp = 6;
        s.plain = 0;
        return s;
    }
    static QString colours(const RichTextBox &box)
    {
        QString out;
        for (int i = 0; i < box.length(); ++i)
            out += QChar(u'0' + int(CharFormat::color(box.formatAt(i)) % 10));
        return out;
    }
    static QString bolds(const RichTextBox &box)
    {
        QString out;
        for (int i = 0; i < box.length(); ++i)
            out += CharFormat::bold(box.formatAt(i)) ? u'B' : u'.';
        return out;
    }

    // A plan written out: its runs by layer, then what else it tells.
    static QString planText(const ColourPlan &plan)
    {
        QString out;
        // A run at 0 of length 3 is written as "0+3:mask/value ", and each layer ends with '|', so
        // a run moved between layers changes the text.
        for (const auto *layer : {&plan.tags, &plan.serverBlocks}) {
            for (const FormatRun &run : *layer)
                out += QStringLiteral("%1+%2:%3/%4 ").arg(run.start).arg(run.length).arg(run.mask).arg(run.value);
            out += u'|';
        }
        // A plan that sets no caret writes it as -1.
        return out + QStringLiteral("%1-%2 caret %3 constructs %4 any %5")
                         .arg(plan.from).arg(plan.to).arg(plan.caret.value_or(-1)).arg(plan.constructs).arg(plan.anyTag);
    }

    static std::vector<quint32> formatsOf(const RichTextBox &box)
    {
        std::vector<quint32> out;
        box.store().visit(0, box.length(), [&out](const QChar *, const quint32 *formats, int count, int) {
            out.insert(out.end(), formats, formats + count);
            return true;
        });
        return out;
    }

private slots:
    void wholeMode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("bold"); // empty: none bold

        QTest::newRow("no tags") << "hello" << "00000" << "";
        QTest::newRow("table") << "<table><tr><td>x</td></tr></table>"
                               << "1111111111111110111111111111111111" << "";
        QTest::newRow("link") << "<a href=\"y\">z</a>" << "33333333333303333" << "";
        QTest::newRow("frameset") << "<frameset>" << "2222222222" << "";
        QTest::newRow("iframe") << "<iframe src=\"p\">" << "2222222222222222" << "";
        QTest::newRow("other tags") << "<p><body><abbr>" << "555555555555555" << "";
        // "<noframe>" is no frame tag and stays 5, while "<noframes>" is coloured as a frame.
        QTest::newRow("noframe is short") << "<noframe><noframes>" << "5555555552222222222" << "";
        QTest::newRow("doctype") << "<!DOCTYPE html>" << "555555555555555" << "";
        QTest::newRow("comment holding a tag") << "<!-- a <b> -->" << "44444444444444" << "";
        // Inside the script body "<b" is body text: the body is 4, and only the two script tags
        // are 5.
        QTest::newRow("script body holding <b") << "<script>if (a<b) x();</script>"
                                                << "555555554444444444444555555555" << "";
        QTest::newRow("unclosed script") << "<script>a<b>c" << "5555555544444" << "";
        // Names match without case in ASCII letters only: a long s is no "s".
        QTest::newRow("long s opens no script") << QStringLiteral(u"<\u017Fcript>a<b>") << "555555550555" << "";
        QTest::newRow("long s closes no script") << QStringLiteral(u"<SCRIPT>a</\u017Fcript><b>")
                                                 << "555555554444444444444" << "";
        QTest::newRow("style body") << "<style>p{}</style><b>" << "555555544455555555555" << "";
        // The '>' inside the server block closes nothing; the block is colour 6 and bold
        // throughout, and only the "x" after it is plain.
        QTest::newRow("asp holding >") << "<% if a>b %>x" << "6666666666660" << "BBBBBBBBBBBB.";
        // A server block keeps its own colour and bold even inside a comment.
        QTest::newRow("asp inside comment") << "<!-- <% x %> -->" << "4444466666664444" << ".....BBBBBBB....";
        QTest::newRow("name before a line break") << "<td\r\nalign=\"left\">" << "111111111111111111" << "";
        QTest::newRow("unclosed tag") << "a<b" << "000" << "";
        // "%>" does not end the tag, so "<b x%>y>" is one tag and only "z" is plain.
        QTest::newRow("%> does not end a tag") << "<b x%>y>z" << "555555550" << "";
    }

    void wholeMode()
    {
        QFETCH(QString, text);
        QFETCH(QString, bold);
        RichTextBox box;
        box.setText(text);
        box.colorRange(0, box.length(), 9, true); // earlier colours are all reset
        box.setSelStart(2);
        const ColourOutcome outcome = colourDocument(box, scheme(), {});
        QTEST(colours(box), "expected");
        QCOMPARE(bolds(box), bold.isEmpty() ? QString(text.size(), u'.') : bold);
        // Whole mode leaves the caret where it was: set to 2 before, it comes back as 2.
        QCOMPARE(outcome.caret, 2);
    }

    void scriptDocumentsAndSwitchedOffColours()
    {
        RichTextBox box;
        box.setText("<b>x</b><% y %>");
        box.colorRange(0, box.length(), 9, false);
        // With the request {0, 0, true} nothing is coded: every character is plain and none is
        // bold, the server block included.
        colourDocument(box, scheme(), {0, 0, true});
        QCOMPARE(colours(box), QString(15, u'0'));
        QCOMPARE(bolds(box), QString(15, u'.'));

        ColourScheme off = scheme();
        off.codingOff = true;
        // With codingOff every colour is plain, yet server blocks stay bold until aspBold is
        // cleared.
        colourDocument(box, off, {});
        QCOMPARE(colours(box), QString(15, u'0'));
        QCOMPARE(bolds(box), QStringLiteral("........BBBBBBB"));
        off.aspBold = false;
        colourDocument(box, off, {});
        QCOMPARE(bolds(box), QString(15, u'.'));
    }

    void rangeModeCaret_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("caret"); // inside the inserted text
        QTest::newRow("empty pair") << "<b></b>" << 3;
        QTest::newRow("pair around text") << "<b>x</b>" << 4;
        QTest::newRow("one element") << "<br />" << 6;
        QTest::newRow("three constructs") << "<p><b></b>" << 10;
        QTest::newRow("no construct") << "plain" << 5;
    }

    void rangeModeCaret()
    {
        QFETCH(QString, inserted);
        QFETCH(int, caret);
        RichTextBox box;
        const QString before = QStringLiteral("<p>ab");
        box.setText(before + inserted + QStringLiteral("cd</p>"));
        // Range mode takes the start and length of the inserted text and returns where it puts the
        // caret. In these rows that is before the closing tag when the text holds a single pair,
        // and at the end of the inserted text otherwise.
        const ColourOutcome outcome = colourDocument(box, scheme(), {int(before.size()), int(inserted.size())});
        QCOMPARE(outcome.caret, int(before.size()) + caret);
        // Only the inserted range is coloured.
        QCOMPARE(colours(box).left(before.size()), QString(before.size(), u'0'));
        // The trailing "cd</p>" is six characters, all left uncoloured.
        QCOMPARE(colours(box).right(6), QStringLiteral("000000"));
    }

    void rangeModeStopsAtAConstructLeavingTheRange()
    {
        RichTextBox box;
        box.setText("<b>x<i>y");
        // The range covers "<b>x<i" only: "<i" ends after it, so it stays uncoloured.
        colourDocument(box, scheme(), {0, 6});
        // "<b>" is coloured, while "x", the cut-off "<i" and "y" stay 0.
        QCOMPARE(colours(box), QStringLiteral("55500000"));
    }

    void rangeModeColoursAScriptBodyToItsEnd()
    {
        RichTextBox box;
        box.setText("<script>abc</script>");
        colourDocument(box, scheme(), {0, 8});
        // The range ends with "<script>", yet the body "abc" is coloured 4; the closing tag beyond
        // it stays uncoloured.
        QCOMPARE(colours(box), QStringLiteral("55555555444000000000"));
    }

    // The colour settings of a fresh store are the colours coding starts with.
    void storedDefaultsAreTheSchemeColours()
    {
        const ColourScheme scheme;
        // Each setting's default text, read as an unsigned number, must equal the colour of a
        // default-constructed scheme.
        QCOMPARE(Keys::Tables.defaultText.toUInt(), scheme.tables);
        QCOMPARE(Keys::Frames.defaultText.toUInt(), scheme.frames);
        QCOMPARE(Keys::Links.defaultText.toUInt(), scheme.links);
        QCOMPARE(Keys::Comments.defaultText.toUInt(), scheme.comments);
        QCOMPARE(Keys::Other.defaultText.toUInt(), scheme.other);
        QCOMPARE(Keys::AspColor.defaultText.toUInt(), scheme.asp);
        QCOMPARE(Keys::ForeColor.defaultText.toUInt(), scheme.plain);
    }

    void randomTextsEndAndBothModesAgree()
    {
        QRandomGenerator rng(7);
        static const QString pieces[] = {"<", ">", "%", "<%", "%>", "<!--", "-->", "<script>", "</script>",
                                         "<style", "</style>", "<td", "<a ", "</A>", "x", " ", "\r\n", "<frameset"};
        // A fixed number of texts, so that every machine checks the same cases.
        for (int run = 0; run < 3000; ++run) {
            QString text;
            const int n = rng.bounded(200);
            while (text.size() < n)
                text += pieces[rng.bounded(int(std::size(pieces)))];
            RichTextBox byRange;
            byRange.setText(text);
            colourDocument(byRange, scheme(), {0, byRange.length()});
            RichTextBox whole;
            whole.setText(text);
            // The whole box is first painted 7 and bold, so a match with byRange shows that whole
            // mode resets every character.
            whole.colorRange(0, whole.length(), 7, true);
            colourDocument(whole, scheme(), {});
            QCOMPARE(colours(whole), colours(byRange));
            QCOMPARE(bolds(whole), bolds(byRange));
            // Any range of any text comes back.
            const int start = rng.bounded(int(text.size()) + 1);
            // The length runs from 1 to size − start + 1, so a range may reach one character past
            // the end; the call only has to return.
            colourDocument(byRange, scheme(), {start, rng.bounded(int(text.size()) - start + 1) + 1});
        }
    }

    // Text handed out in short stretches colours as the same text in one piece: constructs,
    // names, comment openings and closings that lie across the end of a stretch included.
    void textInPiecesColoursAsInOne()
    {
        QRandomGenerator rng(11);
        static const QString pieces[] = {"<", ">", "%", "<%", "%>", "<!--", "-->", "<script>", "</script>",
                                         "<style type=\"a\">", "</STYLE>", "<td\tx>", "<a\r\nb>", "</A>", "x",
                                         " ", "\r\n", "<frameset", "<table border=1>", "<noframes>"};
        for (int run = 0; run < 1500; ++run) {
            QString text;
            const int n = rng.bounded(300);
            while (text.size() < n)
                text += pieces[rng.bounded(int(std::size(pieces)))];
            const StringChars whole(text);
            // Stretches of 1 to 7 characters put names, "<!--" and "-->" across stretch ends.
            const PiecewiseChars chopped(whole, 1 + rng.bounded(7));
            const int start = rng.bounded(int(text.size()) + 1);
            // Both a whole request and a random range are compared, and every fifth run does so
            // with coding off.
            const ColourRequest requests[] = {{}, {start, rng.bounded(int(text.size()) - start + 1) + 1}};
            for (const ColourRequest &request : requests) {
                ColourScheme s = scheme();
                s.codingOff = run % 5 == 0;
                QCOMPARE(planText(colourCode(chopped, s, request)), planText(colourCode(whole, s, request)));
            }
        }
    }

    // A whole document is read where the box keeps it: colouring copies out no more than the
    // names that lie across the end of a block, and colours as the text in one piece does.
    void wholeDocumentIsReadWithoutCopying()
    {
        QString text;
        // Repeating the row pushes the text past 200000 characters, so the box holds it in many
        // blocks.
        for (int i = 0; text.size() < 200000; ++i)
            text += QStringLiteral("<table width=\"%1\"><tr><td>cell</td></tr></table><!-- note -->"
                                   "<script>if (a<b) x();</script><%= v %>\r\n").arg(i);
        RichTextBox box;
        box.setText(text);
        const BoxChars chars(box);
        // Piece 0 keeps the box's stretches as they are, so only copies made by colouring itself
        // are counted.
        const PiecewiseChars counted(chars, 0);
        const ColourPlan plan = colourCode(counted, scheme(), {});
        // Fewer than 1000 characters may be copied out of a 200000-character document; on failure
        // the count is printed.
        QVERIFY2(counted.copied() < 1000, qPrintable(QString::number(counted.copied())));
        QCOMPARE(planText(plan), planText(colourCode(StringChars(text), scheme(), {})));
    }

    // A long document is painted as its runs are found, in parts, the runs painted dropped;
    // it comes out as when all its runs are painted at once.
    void longDocumentsArePaintedInParts()
    {
        QString text;
        for (int i = 0; text.size() < 1000000; ++i)
            text += i % 40 ? QStringLiteral("<p>x</p><a href=\"y\">z</a>") : QStringLiteral("<script>a<b</script><% v %>\r\n");
        RichTextBox parts;
        parts.setText(text);
        int flushes = 0;
        // The callback runs for each part that is flushed during coding; the plan returned keeps
        // only the runs not yet handed out, here under half of all tag runs.
        const ColourPlan rest = colourCode(BoxChars(parts), scheme(), {}, [&](const ColourPlan &, int) { ++flushes; });
        const ColourPlan plan = colourCode(StringChars(text), scheme(), {});
        QVERIFY(flushes >= 2);
        QVERIFY(rest.tags.size() < plan.tags.size() / 2);

        // Painting everything 9 and bold first means every format compared must have come from
        // colourDocument.
        parts.colorRange(0, parts.length(), 9, true);
        colourDocument(parts, scheme(), {});
        RichTextBox whole;
        whole.setText(text);
        // whole gets the single full plan painted from its base format with both layers, and every
        // per-character format word must match.
        whole.paintFormats(plan.from, plan.to, &*plan.base, {&plan.tags, &plan.serverBlocks});
        QVERIFY(formatsOf(parts) == formatsOf(whole));
    }
};

QTEST_MAIN(TstColourCoding)
#include "tst_colourcoding.moc"
