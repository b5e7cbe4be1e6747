#include "textengine/clusters.h"
#include "textengine/richtextbox.h"
#include "textengine/surrogates.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>

#include <functional>
#include <map>

class TstRichTextBox : public QObject
{
    Q_OBJECT

private slots:
    void offsetsAndLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("setCaret");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("length");

        QTest::newRow("empty") << "" << 0 << 0 << 0 << 0;
        QTest::newRow("empty, past end") << "" << 5 << 0 << 0 << 0;
        QTest::newRow("break at start, before") << "\r\nab" << 0 << 0 << 0 << 4;
        QTest::newRow("break at start, after") << "\r\nab" << 2 << 2 << 1 << 4;
        QTest::newRow("between CR and LF") << "ab\r\ncd" << 3 << 2 << 0 << 6;
        QTest::newRow("after the pair") << "ab\r\ncd" << 4 << 4 << 1 << 6;
        QTest::newRow("break at end") << "ab\r\n" << 4 << 4 << 1 << 4;
        QTest::newRow("lone LF becomes CR LF") << "ab\ncd" << 4 << 4 << 1 << 6;
        QTest::newRow("lone CR becomes CR LF") << "ab\rcd" << 5 << 5 << 1 << 6;
        QTest::newRow("two breaks") << "a\r\n\r\nb" << 5 << 5 << 2 << 6;
        QTest::newRow("nbsp kept") << "a\u00a0b" << 2 << 2 << 0 << 3;
        QTest::newRow("negative") << "abc" << -4 << 0 << 0 << 3;
        QTest::newRow("inside an emoji") << "a\U0001F600b" << 2 << 1 << 0 << 4;
        QTest::newRow("inside a letter with its accent") << "ae\u0301b" << 2 << 1 << 0 << 4;
        QTest::newRow("inside a flag") << "\U0001F1EB\U0001F1F7" << 2 << 0 << 0 << 4;
        QTest::newRow("after a flag") << "\U0001F1EB\U0001F1F7x" << 4 << 4 << 0 << 5;
    }

    void offsetsAndLines()
    {
        QFETCH(QString, text);
        QFETCH(int, setCaret);
        RichTextBox box;
        box.setText(text);
        box.setSelStart(setCaret);
        QTEST(box.SelStart(), "caret");
        QTEST(box.GetLineFromChar(box.SelStart()), "line");
        QTEST(box.length(), "length");
        QTEST(int(box.Text().size()), "length");
        QVERIFY(!box.Text().contains(QRegularExpression("\r(?!\n)|(?<!\r)\n")));
        QCOMPARE(box.Text().count(QChar(0xa0)), text.count(QChar(0xa0)));
    }

    void selTextReplacesAndTakesInsertFormat()
    {
        RichTextBox box;
        box.setText("hello world");
        box.setSelStart(6);
        box.setSelLength(100); // past the end: to the end
        QCOMPARE(box.SelLength(), 5);
        box.setSelColor(0x0000FF);
        QCOMPARE(box.SelColor(), std::optional<ColorValue>(0x0000FF));
        box.setSelStart(5);
        box.setSelColor(0x00FF00);
        box.setSelBold(true);
        box.setSelText("\nX");
        QCOMPARE(box.Text(), QStringLiteral("hello\r\nX world"));
        QCOMPARE(box.SelStart(), 8);
        QCOMPARE(box.formatAt(7), CharFormat::pack(0x00FF00, true));
        QCOMPARE(box.formatAt(0), CharFormat::pack(0, false));
        // the caret's insertion format follows the character before it
        box.setSelStart(10);
        QCOMPARE(box.SelColor(), std::optional<ColorValue>(0x0000FF));
        QCOMPARE(box.SelBold(), std::optional<bool>(false));
    }

    void mixedSelectionEqualsNoColour()
    {
        RichTextBox box;
        box.setText("abcd");
        box.colorRange(0, 2, 0x123456, false);
        box.colorRange(2, 2, 0x654321, true);
        box.setSelStart(1);
        box.setSelLength(2);
        const auto color = box.SelColor();
        QVERIFY(!color.has_value());
        QVERIFY(color != 0x123456u);
        QVERIFY(color != 0x654321u);
        QVERIFY(!box.SelBold().has_value());
        QVERIFY(box.SelBold() != true && box.SelBold() != false);
    }

    void textRtfRoundTripOnRandomColours()
    {
        QRandomGenerator rng(42);
        RichTextBox box;
        QString text;
        for (int i = 0; i < 30000; ++i)
            text += i % 61 == 60 ? QStringLiteral("\r\n") : QString(QChar(u'a' + rng.bounded(26)));
        box.setText(text);
        for (int i = 0; i < 500; ++i) {
            const int pos = rng.bounded(box.length());
            box.colorRange(pos, rng.bounded(200), rng.bounded(0x1000000u), rng.bounded(2) == 1);
        }
        std::vector<quint32> formats;
        for (int i = 0; i < box.length(); ++i)
            formats.push_back(box.formatAt(i));
        const RichTextSnapshot saved = box.TextRTF();

        box.setText("something else");
        box.setTextRTF(saved);
        QCOMPARE(box.Text(), text);
        for (int i = 0; i < box.length(); ++i)
            QCOMPARE(box.formatAt(i), formats[i]);
        QVERIFY(saved.sameContentAs(box.TextRTF()));
    }

    // Every change reaches a listener once, after it is made, as the few events a view
    // follows: each row is a script of steps on a box with no window.
    void changesAreAnnouncedOnceEach_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("heard");

        // text: "ab\r\ncd", caret at 0
        QTest::newRow("typed") << "caret:4 type:x" << QStringList{"sel", "text 4-0+1 =7", "sel"};
        QTest::newRow("typed over a selection")
            << "select:1:5 type:xy" << QStringList{"sel", "removing 1+4 b|c", "text 1-4+2 =4", "sel"};
        QTest::newRow("range inside a line break grows to the pair")
            << "replace:3:0:x" << QStringList{"text 2-0+1 =7", "sel"};
        QTest::newRow("deleted") << "replace:1:1:" << QStringList{"removing 1+1 b", "text 1-1+0 =5", "sel"};
        QTest::newRow("nothing replaced by nothing") << "replace:1:0:" << QStringList{"sel"};
        QTest::newRow("new text") << "text:one" << QStringList{"removing 0+6 ab|cd", "content 0-6+3 =3", "sel"};
        // A snapshot restored names the stretch where its text differs from the box's.
        QTest::newRow("snapshot restored") << "save caret:2 type:xy restore"
                                           << QStringList{"sel", "text 2-0+2 =8", "sel", "removing 2+2 xy",
                                                          "content 2-2+0 =6", "sel"};
        QTest::newRow("snapshot restored over a replacement")
            << "save select:1:5 type:xy caret:0 restore"
            << QStringList{"sel", "removing 1+4 b|c", "text 1-4+2 =4", "sel", "sel", "removing 1+2 xy",
                           "content 1-2+4 =6", "sel"};
        QTest::newRow("snapshot restored, the caret placing what could stand elsewhere")
            << "save caret:1 type:ba restore:1"
            << QStringList{"sel", "text 1-0+2 =8", "sel", "removing 1+2 ba", "content 1-2+0 =6", "sel"};
        QTest::newRow("snapshot of the same text") << "save colour:1:3 restore"
                                                   << QStringList{"format 1+3", "content 6-0+0 =6", "sel"};
        QTest::newRow("caret moved, then into its line break") << "caret:0 caret:2 caret:3" << QStringList{"sel"};
        QTest::newRow("coloured") << "colour:1:3 colour:1:3" << QStringList{"format 1+3"};
        QTest::newRow("selection coloured") << "select:0:2 selcolour selcolour"
                                            << QStringList{"sel", "format 0+2"};
        QTest::newRow("caret's colour is no edit") << "caret:1 selcolour" << QStringList{"sel"};
        QTest::newRow("found") << "find:cd find:ab:quiet" << QStringList{"sel"};
        QTest::newRow("font and margin") << "size:12 size:12 margin:0 margin:0"
                                         << QStringList{"appearance", "appearance"};
    }
    void changesAreAnnouncedOnceEach()
    {
        QFETCH(QString, steps);
        struct Log : RichTextBoxListener
        {
            const RichTextBox *box = nullptr;
            QStringList heard;
            void textRemoving(int pos, int len) override
            {
                heard << QStringLiteral("removing %1+%2 %3").arg(pos).arg(len).arg(box->textRange(pos, len).replace("\r\n", "|"));
            }
            void contentReplaced(int pos, int removed, int added) override
            {
                heard << QStringLiteral("content %1-%2+%3 =%4").arg(pos).arg(removed).arg(added).arg(box->length());
            }
            void textEdited(int pos, int removed, int added) override
            {
                heard << QStringLiteral("text %1-%2+%3 =%4").arg(pos).arg(removed).arg(added).arg(box->length());
            }
            void formatEdited(int pos, int len) override { heard << QStringLiteral("format %1+%2").arg(pos).arg(len); }
            void selectionEdited() override { heard << QStringLiteral("sel"); }
            void appearanceEdited() override { heard << QStringLiteral("appearance"); }
        } log;
        RichTextBox box;
        box.setText("ab\ncd");
        log.box = &box;
        box.addListener(&log);
        RichTextSnapshot saved;
        for (const QString &step : steps.split(u' ')) {
            const QStringList a = step.split(u':');
            const auto n = [&](int i) { return a.at(i).toInt(); };
            if (a[0] == "caret")
                box.setSelStart(n(1));
            else if (a[0] == "select")
                box.select(n(1), n(2));
            else if (a[0] == "type")
                box.setSelText(a[1]);
            else if (a[0] == "replace")
                box.replaceRange(n(1), n(2), a[3], 0);
            else if (a[0] == "text")
                box.setText(a[1]);
            else if (a[0] == "save")
                saved = box.TextRTF();
            else if (a[0] == "restore")
                box.setTextRTF(saved, a.size() > 1 ? n(1) : 0);
            else if (a[0] == "colour")
                box.colorRange(n(1), n(2), 0xFF, false);
            else if (a[0] == "selcolour")
                box.setSelColor(0xFF00);
            else if (a[0] == "find")
                box.Find(a[1], 0, -1, a.size() > 2 ? RichTextBox::NoHighlight : 0);
            else if (a[0] == "size")
                box.setSelFontSize(n(1));
            else if (a[0] == "margin")
                box.setRightMargin(n(1));
            else
                QFAIL(qPrintable(step));
        }
        box.removeListener(&log);
        box.setText("unheard");
        QTEST(log.heard, "heard");
    }

    // Listeners that start or stop listening while they hear: every one that listened when a
    // change was made hears of it, once, unless another stopped it before its turn.
    void listenersChangingWhileTheyHear_data()
    {
        QTest::addColumn<QString>("onFirstChange"); // what listener a does when it first hears
        QTest::addColumn<QString>("heard");         // who heard the two changes, in order

        QTest::newRow("nothing") << "" << "abc abc";
        QTest::newRow("a stops") << "stop:a" << "abc bc";
        QTest::newRow("b stops") << "stop:b" << "ac ac";
        QTest::newRow("c stops") << "stop:c" << "ab ab";
        QTest::newRow("a stops, then b") << "stop:a stop:b" << "ac c";
        QTest::newRow("d starts") << "start:d" << "abc abcd";
        QTest::newRow("a stops and starts again") << "stop:a start:a" << "abc bca";
    }
    void listenersChangingWhileTheyHear()
    {
        QFETCH(QString, onFirstChange);
        RichTextBox box;
        box.setText(QStringLiteral("xyz"));
        QString heard;
        struct Listener : RichTextBoxListener
        {
            QChar name;
            QString *heard = nullptr;
            std::function<void()> onHearing;
            void selectionEdited() override
            {
                *heard += name;
                if (onHearing)
                    std::exchange(onHearing, nullptr)();
            }
        };
        std::map<QChar, Listener> listeners;
        for (QChar name : QStringLiteral("abcd")) {
            listeners[name].name = name;
            listeners[name].heard = &heard;
        }
        for (QChar name : QStringLiteral("abc"))
            box.addListener(&listeners[name]);
        listeners['a'].onHearing = [&] {
            for (const QString &step : onFirstChange.split(u' ', Qt::SkipEmptyParts)) {
                Listener *listener = &listeners[step.back()];
                if (step.startsWith("stop"))
                    box.removeListener(listener);
                else
                    box.addListener(listener);
            }
        };
        box.setSelStart(1);
        heard += u' ';
        box.setSelStart(2);
        QTEST(heard, "heard");
        for (auto &[name, listener] : listeners)
            box.removeListener(&listener);
    }

    void findSelectsMatch_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("expected");

        // text: "<TD>a</td>\r\n<td>"
        QTest::newRow("ignores case") << "<td>" << 0 << -1 << 0 << 0;
        QTest::newRow("match case") << "<td>" << 0 << -1 << 4 << 12;
        QTest::newRow("from start") << "</TD" << 1 << -1 << 0 << 5;
        QTest::newRow("within end") << "<td>" << 1 << 15 << 0 << -1;
        QTest::newRow("ends at end") << "<td>" << 1 << 16 << 0 << 12;
        QTest::newRow("line break") << "\r\n" << 0 << -1 << 0 << 10;
        QTest::newRow("missing") << "<tr" << 0 << -1 << 0 << -1;
        QTest::newRow("whole word") << "a" << 0 << -1 << 2 << 4;
    }

    void findSelectsMatch()
    {
        QFETCH(QString, needle);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, options);
        QFETCH(int, expected);
        RichTextBox box;
        box.setText("<TD>a</td>\r\n<td>");
        QCOMPARE(box.Find(needle, start, end, options), expected);
        if (expected >= 0) {
            QCOMPARE(box.SelStart(), expected);
            QCOMPARE(box.SelLength(), needle.size());
        }
    }

    // Where a character the user sees as one begins and ends, found near the offset alone,
    // is where a boundary finder reading the whole text puts it, at every offset of a text
    // of every kind of cluster: in runs longer than the near reach, across the store's
    // blocks, at its ends.
    void charactersAreFoundWhereTheWholeTextHasThem()
    {
        const QString pieces[] = {
            QStringLiteral("<p class=\"x\">plain</p>\r\n"),
            QStringLiteral("\U0001F600"),                                   // emoji
            QStringLiteral("\U0001F44D\U0001F3FD"),                         // skin tone
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),  // family
            QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"),     // two flags
            QStringLiteral("e\u0301\u0323"),                                // accents
            QStringLiteral("\U00020000\U00020001"),                         // CJK Extension B
            QStringLiteral("\u4E2D\u6587\uAC00\u1100\u1161\u11A8"),          // ideographs, Hangul
            QStringLiteral("a\u0915\u094D\u0937\u093Fa "),                   // Devanagari
            QStringLiteral("a\u0E01\u0E33\u0E4Da "),                         // Thai with a spacing mark
            QStringLiteral("\u0600\u0661\u0662"),                            // an Arabic sign before digits
            QStringLiteral("\t\U0001F600\r\n"),
            QStringLiteral("\u2764\uFE0F"),                                 // a heart with its selector
            QStringLiteral("\u0301"),                                       // a mark after anything
        };
        QString text;
        // (Scripts with cluster rules of their own stand between Latin letters here: the
        // finder reading the whole text would break emoji next to them, see below.)
        for (int i = 0; text.size() < 6000; ++i) {
            text += pieces[(i * 7) % std::size(pieces)];
            if (i % 97 == 0) // runs farther than the near reach
                text += QString(QStringLiteral("\U0001F1EB\U0001F1F7")).repeated(30) + QStringLiteral("e\u0301").repeated(25);
        }
        RichTextBox box;
        box.setCrLfText(text);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        int start = 0;
        for (int offset = 0; offset < text.size(); ++offset) {
            finder.setPosition(offset);
            if (finder.isAtBoundary())
                start = offset;
            const int end = int(finder.toNextBoundary());
            const auto fromStore = Clusters::around(box.store(), offset);
            const auto fromText = Clusters::around(QStringView(text), offset);
            QVERIFY2(fromStore == std::make_pair(start, end) && fromText.first == start && fromText.second == end,
                     qPrintable(QStringLiteral("offset %1: %2-%3, the whole text says %4-%5")
                                    .arg(offset).arg(fromStore.first).arg(fromStore.second).arg(start).arg(end)));
            QCOMPARE(Clusters::isBoundary(box.store(), offset), start == offset);
            QCOMPARE(box.snap(offset, false), start);
            QCOMPARE(box.snap(offset, true), start == offset ? offset : end);
        }
        QCOMPARE(Clusters::around(box.store(), int(text.size())), std::make_pair(int(text.size()), int(text.size())));
    }

    // Beside letters of scripts whose clusters are syllables (Devanagari, Thai), an emoji, a
    // flag or a skin tone stays whole, and the syllables stay whole too.
    void charactersBesideSyllables_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("boundaries");
        QTest::newRow("an emoji after a letter") << "\u0915\U0001F600" << QList<int>{0, 1, 3};
        QTest::newRow("an emoji before a letter") << "\U0001F600\u0915" << QList<int>{0, 2, 3};
        QTest::newRow("a flag before a letter") << "\U0001F1EB\U0001F1F7\u0915" << QList<int>{0, 4, 5};
        QTest::newRow("a skin tone before Thai") << "\U0001F44D\U0001F3FD\u0E01" << QList<int>{0, 4, 5};
        QTest::newRow("after a blank after a letter") << "\u0915 \U0001F600" << QList<int>{0, 1, 2, 4};
        QTest::newRow("a syllable") << "\u0915\u094D\u0937\u093F\U0001F600" << QList<int>{0, 4, 6};
    }
    void charactersBesideSyllables()
    {
        QFETCH(QString, text);
        RichTextBox box;
        box.setText(text);
        QList<int> found{0};
        for (int at = 0; at < box.length(); at = box.nextCharacter(at))
            found << box.nextCharacter(at);
        QTEST(found, "boundaries");
        QList<int> back{box.length()};
        for (int at = box.length(); at > 0; at = box.previousCharacter(at))
            back.prepend(box.previousCharacter(at));
        QTEST(back, "boundaries");
    }

    // An edit never leaves half of a surrogate pair: a place inside a pair or a CR LF moves
    // out of it, a half in the text put in comes in as U+FFFD, and the caret ends after the
    // whole character the insertion made.
    void editsNeverSplitAPair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("len");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");

        const QString smile = QStringLiteral("\U0001F600");
        QTest::newRow("typed inside a pair") << "a" + smile + "b" << 2 << 0 << "Y" << "aY" + smile + "b" << 2;
        QTest::newRow("deleted up to inside a pair") << "a" + smile + "b" << 0 << 2 << "" << "b" << 0;
        QTest::newRow("deleted from inside a pair") << "a" + smile + "b" << 2 << 2 << "" << "ab" << 1;
        QTest::newRow("inside a line break") << "a\r\nb" << 2 << 0 << "Y" << "aY\r\nb" << 2;
        QTest::newRow("half a pair put in") << "ab" << 1 << 0 << QString(QChar(0xD83D)) << "a\uFFFDb" << 2;
        QTest::newRow("the other half") << "ab" << 1 << 0 << QString(QChar(0xDE00)) + "x" << "a\uFFFDxb" << 3;
        QTest::newRow("halves the wrong way round") << "" << 0 << 0 << QString(QChar(0xDE00)) + QChar(0xD83D)
                                                  << "\uFFFD\uFFFD" << 2;
        QTest::newRow("whole pairs stay") << "" << 0 << 0 << smile + smile << smile + smile << 4;
        QTest::newRow("a letter before its accent") << "\u0301x" << 0 << 0 << "e" << "e\u0301x" << 2;
    }
    void editsNeverSplitAPair()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, len);
        QFETCH(QString, inserted);
        RichTextBox box;
        box.setText(text);
        box.replaceRange(pos, len, inserted, 0);
        QTEST(box.Text(), "result");
        QTEST(box.SelStart(), "caret");
        QCOMPARE(box.SelLength(), 0);
        QVERIFY(!hasLoneSurrogate(box.Text()));
    }

    // A match is one only where it starts and ends between characters: finding part of an
    // emoji or a letter without its accent would select or replace half a character.
    void findTakesWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("expected");

        const QString smile = QStringLiteral("\U0001F600");
        QTest::newRow("an emoji") << "a" + smile + "b" << smile << 1;
        QTest::newRow("half an emoji") << "a" + smile + "b" << QString(smile[0]) << -1;
        QTest::newRow("a letter under an accent") << "e\u0301 e" << "e" << 3;
        QTest::newRow("the emoji without its skin tone") << "\U0001F44D\U0001F3FD \U0001F44D" << "\U0001F44D" << 5;
        QTest::newRow("the letter with its accent") << "xe\u0301" << "e\u0301" << 1;
    }
    void findTakesWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        RichTextBox box;
        box.setText(text);
        QTEST(box.Find(needle, 0), "expected");
    }

    void spanExtendsSelection()
    {
        RichTextBox box;
        box.setText("  <td> abc");
        box.setSelStart(2);
        box.Span("<>dt", true, false);
        QCOMPARE(box.SelText(), QStringLiteral("<td>"));
        box.setSelStart(2);
        box.Span(" ", false, false);
        QCOMPARE(box.SelStart(), 0);
        QCOMPARE(box.SelLength(), 2);
        box.setSelStart(7);
        box.Span(" ", true, true);
        QCOMPARE(box.SelText(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TstRichTextBox)
#include "tst_richtextbox.moc"
