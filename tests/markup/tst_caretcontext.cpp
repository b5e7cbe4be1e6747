/*
 * Checks the caret context that markup code reports for a position, both through GetPosInfo on
 * plain text and through caretContext on a RichTextBox read via BoxChars, and requires the two to
 * give the same tab-separated answer. Table rows fix single cases. Two tests cover texts longer
 * than 12000 characters, where only a window around the caret is searched. Seeded random texts
 * then compare the plain-text and box readings over many positions. Positions are 1-based:
 * position p puts the caret before character p, so in "<b>x" position 2 lies between '<' and 'b'.
 */
#include "editor/boxchars.h"
#include "markup/caretcontext.h"
#include "textengine/richtextbox.h"

#include <QRandomGenerator>
#include <QTest>

class TstCaretContext : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("answer");

        // The first field is a code kept within 0 to 4. In these rows 0 is plain text and 1 is a
        // tag, given with the 1-based positions of its '<' and '>'. 2 is a comment and 4 a server
        // block, each given with its start. 3 is a script or style body, given with the position
        // of its opening tag's '>' (8 for "<script>", 7 for "<style>").
        QTest::newRow("after tag") << "<b>x" << 5 << "0\t-1";
        QTest::newRow("before >") << "<b>x" << 3 << "1\t1\t3";
        QTest::newRow("after <") << "<b>x" << 2 << "1\t1\t3";
        QTest::newRow("before <") << "<b>x" << 1 << "0\t-1";
        // An unclosed tag gives 100000 as its end; the window tests show that value rising by as
        // much as the caret lies past 12000.
        QTest::newRow("unclosed tag") << "<b" << 3 << "1\t1\t100000";
        QTest::newRow("in comment") << "<!-- a -->" << 7 << "2\t1";
        QTest::newRow("inside -->") << "<!-- a -->" << 9 << "1\t1\t10";
        QTest::newRow("script body") << "<script>x</script>" << 10 << "3\t8";
        QTest::newRow("script open tag") << "<script>x</script>" << 8 << "1\t1\t8";
        QTest::newRow("script any case") << "<ScRiPt>x</SCRIPT>" << 10 << "3\t8";
        // Only ASCII letters match without case: a long s is no "s".
        QTest::newRow("long s opens no script") << QStringLiteral(u"<\u017Fcript>x</script>") << 10 << "0\t-1";
        QTest::newRow("long s closes no script") << QStringLiteral(u"<script>x</\u017Fcript><b>") << 20 << "3\t8";
        QTest::newRow("long s opens no style") << QStringLiteral(u"<\u017Ftyle>x</style>") << 9 << "0\t-1";
        QTest::newRow("style body") << "<style>p{}</style>" << 9 << "3\t7";
        QTest::newRow("asp") << "<% x %>" << 5 << "4\t1";
        QTest::newRow("asp unclosed") << "<% x" << 5 << "4\t1";
        QTest::newRow("> inside asp") << "<% if a>b %>" << 10 << "4\t1";
        // "<%" opens a server block, not a tag, so the tag found is "<b>", from 9 to 11.
        QTest::newRow("<% is no tag start") << "<%= x %><b>" << 11 << "1\t9\t11";
        QTest::newRow("comment inside closed asp") << "<% <!-- %> x" << 12 << "0\t-1";
        QTest::newRow("script only inside asp") << "<% <script> x" << 13 << "4\t1";
        QTest::newRow("script inside closed asp") << "<% <script> %>x" << 15 << "0\t-1";
        QTest::newRow("script tag without >") << "<script x" << 9 << "1\t1\t100000";
        QTest::newRow("%> does not close tag") << "<a b%>c>" << 7 << "1\t1\t8";
        QTest::newRow("empty text") << "" << 1 << "0\t-1";
        QTest::newRow("caret at end in tag") << "<p" << 3 << "1\t1\t100000";
        QTest::newRow("far past end") << "<p" << 9 << "0\t-1";
        // "<!-->" is answered as a tag from 1 to 5, not as a comment left open.
        QTest::newRow("comment overlap <!-->") << "<!-->x" << 5 << "1\t1\t5";
        QTest::newRow("line break in tag") << "<td\r\nalign=x>" << 6 << "1\t1\t13";
    }

    void answers()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        // The same row must come out of the string path and the box path, so neither can drift
        // from the other.
        QTEST(GetPosInfo(text, position), "answer");
        RichTextBox box;
        box.setText(text);
        QTEST(caretContext(BoxChars(box), position).answer(), "answer");
    }

    void longTextsUseTheWindow_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("answer");
        QTest::newRow("exactly 12000") << 0 << "1\t11990\t100000";
        QTest::newRow("12001") << 1 << "1\t11990\t100001";
        QTest::newRow("12500") << 500 << "1\t11990\t100500";
    }

    void longTextsUseTheWindow()
    {
        QFETCH(int, k);
        // An unclosed tag at 11990 (1-based), plain text after it.
        QString text(11989, u'a');
        text += QStringLiteral("<b");
        text += QString(20000, u'x');
        // Caret 12000+k gives 100000+k as the end, as the rows list.
        QTEST(GetPosInfo(text, 12000 + k), "answer");
        RichTextBox box;
        box.setText(text);
        QTEST(caretContext(BoxChars(box), 12000 + k).answer(), "answer");
    }

    void constructsBeyondTheWindowAreNotSeen()
    {
        // A comment opened 12000 characters before the caret is out of sight.
        QString text = QStringLiteral("<!--") + QString(20000, u'x');
        QCOMPARE(GetPosInfo(text, 11000), QStringLiteral("2\t1"));
        QCOMPARE(GetPosInfo(text, 12004), QStringLiteral("0\t-1"));
        // A tag closing more than 2000 characters after the caret counts as unclosed.
        QString tag = QString(13000, u'x') + QStringLiteral("<b") + QString(3000, u'y') + QStringLiteral(">");
        // The tag opens at 13001; caret 13003 gives 100000 + (13003 − 12000) = 101003 as its end,
        // and the '>' 3000 characters later is not used.
        QCOMPARE(GetPosInfo(tag, 13003), QStringLiteral("1\t13001\t101003"));
    }

    void isScriptByCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("script");
        // Captions with these extensions count as script documents, matched without case; "New 1"
        // has no extension and a bare ".js" is not taken.
        QTest::newRow("JS upper") << "C:/site/app.JS" << true;
        QTest::newRow("txt") << "notes.txt" << true;
        QTest::newRow("css") << "x.css" << true;
        QTest::newRow("vbs") << "a.vbs" << true;
        QTest::newRow("new") << "New 1" << false;
        QTest::newRow("htm") << "page.htm" << false;
        QTest::newRow("only .js") << ".js" << false;
    }

    void isScriptByCaption()
    {
        QFETCH(QString, caption);
        QTEST(isScriptCaption(caption), "script");
    }

    void randomTextsAndPositionsAgree()
    {
        QRandomGenerator rng(4242);
        static const QString pieces[] = {"<", ">", "%", "<%", "%>", "<!--", "-->", "<script", "</script>",
                                         "<STYLE>", "</style", "a", " ", "\r\n", "-", "!"};
        // A fixed number of texts, so that every machine checks the same cases.
        for (int runs = 0; runs < 3000; ++runs) {
            QString text;
            // Every 50th run builds a text of up to 4000 characters; the others stay under 60, and
            // the last piece may run a little past n.
            const int n = rng.bounded(runs % 50 == 0 ? 4000 : 60);
            while (text.size() < n)
                text += pieces[rng.bounded(int(std::size(pieces)))];
            RichTextBox box;
            box.setText(text);
            for (int k = 0; k < 5; ++k) {
                // Positions reach up to two past the end, and every 97th run adds 12000 so that
                // far-past-end positions are compared too.
                const int position = rng.bounded(int(text.size()) + 3) + (runs % 97 == 0 ? 12000 : 0);
                const CaretContext direct = caretContext(text, position);
                QCOMPARE(caretContext(BoxChars(box), position), direct);
                QVERIFY(direct.code >= 0 && direct.code <= 4);
            }
        }
    }

    void longDocumentsAgree()
    {
        // Past 12000 characters the box's answer comes from a window of the text; it must
        // match the plain text's, with constructs sparse enough that the searches run far.
        QRandomGenerator rng(777);
        static const QString pieces[] = {"<", ">", "<%", "%>", "<!--", "-->", "<ScRipt", "</script>",
                                         "<style>", "</STYLE", "<b>", "</b>"};
        for (int runs = 0; runs < 12; ++runs) {
            QString text;
            const int n = 14000 + rng.bounded(20000);
            // Every third run spaces the constructs up to 6000 characters apart, so that searches
            // cross the 12000 window; the other runs keep gaps under 300.
            const int gap = 1 + rng.bounded(runs % 3 == 0 ? 6000 : 300);
            while (text.size() < n) {
                text += QString(rng.bounded(gap), u'a');
                text += pieces[rng.bounded(int(std::size(pieces)))];
            }
            RichTextBox box;
            box.setText(text);
            for (int k = 0; k < 40; ++k) {
                const int position = 1 + rng.bounded(int(text.size()) + 2);
                QCOMPARE(caretContext(BoxChars(box), position), caretContext(text, position));
            }
        }
    }
};

QTEST_MAIN(TstCaretContext)
#include "tst_caretcontext.moc"
