#include "editor/documentcolours.h"
#include "platform/settingkeys.h"
#include "textengine/richtextbox.h"

#include <QRandomGenerator>
#include <QTest>

// Colour coding on small documents, each character's colour written as a digit: 1 tables,
// 2 frames, 3 links, 4 comments and bodies, 5 other tags, 6 server blocks, 0 plain text.
class TstColourCoding : public QObject
{
    Q_OBJECT

    static ColourScheme scheme()
    {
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
        QTest::newRow("noframe is short") << "<noframe><noframes>" << "5555555552222222222" << "";
        QTest::newRow("doctype") << "<!DOCTYPE html>" << "555555555555555" << "";
        QTest::newRow("comment holding a tag") << "<!-- a <b> -->" << "44444444444444" << "";
        QTest::newRow("script body holding <b") << "<script>if (a<b) x();</script>"
                                                << "555555554444444444444555555555" << "";
        QTest::newRow("unclosed script") << "<script>a<b>c" << "5555555544444" << "";
        // Names match without case in ASCII letters only: a long s is no "s".
        QTest::newRow("long s opens no script") << QStringLiteral(u"<\u017Fcript>a<b>") << "555555550555" << "";
        QTest::newRow("long s closes no script") << QStringLiteral(u"<SCRIPT>a</\u017Fcript><b>")
                                                 << "555555554444444444444" << "";
        QTest::newRow("style body") << "<style>p{}</style><b>" << "555555544455555555555" << "";
        QTest::newRow("asp holding >") << "<% if a>b %>x" << "6666666666660" << "BBBBBBBBBBBB.";
        QTest::newRow("asp inside comment") << "<!-- <% x %> -->" << "4444466666664444" << ".....BBBBBBB....";
        QTest::newRow("name before a line break") << "<td\r\nalign=\"left\">" << "111111111111111111" << "";
        QTest::newRow("unclosed tag") << "a<b" << "000" << "";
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
        QCOMPARE(outcome.caret, 2);
    }

    void scriptDocumentsAndSwitchedOffColours()
    {
        RichTextBox box;
        box.setText("<b>x</b><% y %>");
        box.colorRange(0, box.length(), 9, false);
        colourDocument(box, scheme(), {0, 0, true});
        QCOMPARE(colours(box), QString(15, u'0'));
        QCOMPARE(bolds(box), QString(15, u'.'));

        ColourScheme off = scheme();
        off.codingOff = true;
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
        const ColourOutcome outcome = colourDocument(box, scheme(), {int(before.size()), int(inserted.size())});
        QCOMPARE(outcome.caret, int(before.size()) + caret);
        // Only the inserted range is coloured.
        QCOMPARE(colours(box).left(before.size()), QString(before.size(), u'0'));
        QCOMPARE(colours(box).right(6), QStringLiteral("000000"));
    }

    void rangeModeStopsAtAConstructLeavingTheRange()
    {
        RichTextBox box;
        box.setText("<b>x<i>y");
        // The range covers "<b>x<i" only: "<i" ends after it, so it stays uncoloured.
        colourDocument(box, scheme(), {0, 6});
        QCOMPARE(colours(box), QStringLiteral("55500000"));
    }

    void rangeModeColoursAScriptBodyToItsEnd()
    {
        RichTextBox box;
        box.setText("<script>abc</script>");
        colourDocument(box, scheme(), {0, 8});
        QCOMPARE(colours(box), QStringLiteral("55555555444000000000"));
    }

    // The colour settings of a fresh store are the colours coding starts with.
    void storedDefaultsAreTheSchemeColours()
    {
        const ColourScheme scheme;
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
            whole.colorRange(0, whole.length(), 7, true);
            colourDocument(whole, scheme(), {});
            QCOMPARE(colours(whole), colours(byRange));
            QCOMPARE(bolds(whole), bolds(byRange));
            // Any range of any text comes back.
            const int start = rng.bounded(int(text.size()) + 1);
            colourDocument(byRange, scheme(), {start, rng.bounded(int(text.size()) - start + 1) + 1});
        }
    }
};

QTEST_MAIN(TstColourCoding)
#include "tst_colourcoding.moc"
