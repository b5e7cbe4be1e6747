#include "support/wholetextclusters.h"
#include "textengine/clusters.h"
#include "textengine/clusterstarts.h"
#include "textengine/richtextbox.h"
#include "textengine/surrogates.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <unicode/uchar.h>

#include <functional>
#include <map>

namespace {

// Random text of length UTF-16 units or a little more, drawn from emoji and their joiners,
// skin tones, flags, keycaps, selectors and tags, combining marks, Devanagari, Tamil, Thai,
// Hangul jamo and syllables, Khmer and Myanmar, prepended signs, letters, blanks and line
// breaks: every rule of character boundaries meets every other.
QString randomClusters(quint32 seed, int length)
{
    static const char32_t points[] = {
        0x1F600, 0x1F44D, 0x1F468, 0x1F469, 0x1F467, 0x2764, 0x263A, 0x1F3F4, 0x00A9, // emoji
        0x200D, 0x1F3FB, 0x1F3FD, 0x1F3FF, 0x1F1EB, 0x1F1F7, 0x1F1E9,                 // joiner, tones, flags
        u'#', u'1', 0x20E3, 0xFE0E, 0xFE0F, 0xE0067, 0xE0062, 0xE007F,                  // keycaps, selectors, tags
        0x0301, 0x0323, 0x0308,                                                         // combining marks
        0x0915, 0x0937, 0x0930, 0x094D, 0x093F, 0x0902, 0x093E,                         // Devanagari
        0x0B95, 0x0BB7, 0x0BCD, 0x0BBF, 0x0BCA,                                         // Tamil
        0x0E01, 0x0E33, 0x0E4D, 0x0E31, 0x0E48, 0x0E40,                                 // Thai
        0x1100, 0x1112, 0x1161, 0x1175, 0x11A8, 0x11C2, 0xAC00, 0xAC01,                 // Hangul
        0x1780, 0x1793, 0x17D2, 0x17B6, 0x17C6,                                         // Khmer
        0x1000, 0x1001, 0x1039, 0x103A, 0x102C, 0x1031, 0x103B,                         // Myanmar
        0x0600, 0x0D4E, u'a', u' ', u'\t',                                              // prepended signs, plain
    };
    QRandomGenerator random(seed);
    QString text;
    while (text.size() < length) {
        const int pick = random.bounded(int(std::size(points)) + 2);
        if (pick == int(std::size(points))) {
            text += QStringLiteral("\r\n");
        } else if (pick == int(std::size(points)) + 1) { // a run of flags, paired or not
            for (int i = random.bounded(1, 12); i > 0; --i)
                text += QString::fromUcs4(&points[13 + random.bounded(3)], 1);
        } else {
            text += QString::fromUcs4(&points[pick], 1);
        }
    }
    return text;
}

} // namespace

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
    // is where ICU reading the whole text from its start puts it, at every offset: in text of
    // every kind of cluster, in runs longer than the near reach, across the store's blocks,
    // at its ends, in random text of emoji and of scripts with syllables, and in a run of
    // flags longer than a block.
    void charactersAreFoundWhereTheWholeTextHasThem_data()
    {
        QTest::addColumn<QString>("text");
        const QString pieces[] = {
            QStringLiteral("<p class=\"x\">plain</p>\r\n"),
            QStringLiteral("\U0001F600"),                                   // emoji
            QStringLiteral("\U0001F44D\U0001F3FD"),                         // skin tone
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),  // family
            QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"),     // two flags
            QStringLiteral("e\u0301\u0323"),                                // accents
            QStringLiteral("\U00020000\U00020001"),                         // CJK Extension B
            QStringLiteral("\u4E2D\u6587\uAC00\u1100\u1161\u11A8"),          // ideographs, Hangul
            QStringLiteral("\u0915\u094D\u0937\u093F"),                      // Devanagari
            QStringLiteral("\u0E01\u0E33\u0E4D"),                            // Thai with a spacing mark
            QStringLiteral("\u0600\u0661\u0662"),                            // an Arabic sign before digits
            QStringLiteral("\t\U0001F600\r\n"),
            QStringLiteral("\u2764\uFE0F"),                                 // a heart with its selector
            QStringLiteral("\u0301"),                                       // a mark after anything
            QStringLiteral("\u0B95\u0BCD\u0BB7\u0BCA"),                      // Tamil
            QStringLiteral("\u1780\u17D2\u1793\u17B6"),                      // Khmer
            QStringLiteral("\u1000\u1039\u1000\u103A\u102C"),                // Myanmar
            QStringLiteral("1\uFE0F\u20E3"),                                // keycap
        };
        QString kinds;
        for (int i = 0; kinds.size() < 6000; ++i) {
            kinds += pieces[(i * 7) % std::size(pieces)];
            if (i % 97 == 0) // runs farther than the near reach
                kinds += QString(QStringLiteral("\U0001F1EB\U0001F1F7")).repeated(30) + QStringLiteral("e\u0301").repeated(25);
        }
        QTest::newRow("every kind") << kinds;
        for (const quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("random, seed %u", seed) << randomClusters(seed, 5000);
        QTest::newRow("a run of flags longer than a block")
            << QStringLiteral("\U0001F600") + QString(QStringLiteral("\U0001F1EB")).repeated(4001) + QStringLiteral("x");
    }
    void charactersAreFoundWhereTheWholeTextHasThem()
    {
        QFETCH(QString, text);
        RichTextBox box;
        box.setCrLfText(text);
        const QList<int> boundaries = wholeTextBoundaries(text);
        QCOMPARE(boundaries.last(), text.size());
        qsizetype next = 0;
        for (int offset = 0; offset < text.size(); ++offset) {
            if (boundaries[next] == offset)
                ++next;
            const int start = boundaries[next - 1];
            const int end = boundaries[next];
            const auto fromStore = Clusters::around(box.store(), offset);
            const auto fromText = Clusters::around(QStringView(text), offset);
            QVERIFY2(fromStore == std::make_pair(start, end) && fromText.first == start && fromText.second == end,
                     qPrintable(QStringLiteral("offset %1: %2-%3, the whole text says %4-%5")
                                    .arg(offset).arg(fromStore.first).arg(fromStore.second).arg(start).arg(end)));
            QCOMPARE(Clusters::isBoundary(box.store(), offset), start == offset);
            QCOMPARE(Clusters::isBoundary(QStringView(text), offset), start == offset);
            QCOMPARE(box.snap(offset, false), start);
            QCOMPARE(box.snap(offset, true), start == offset ? offset : end);
            QCOMPARE(box.nextCharacter(offset), end);
            QCOMPARE(box.previousCharacter(offset + 1), start);
        }
        QCOMPARE(Clusters::around(box.store(), int(text.size())), std::make_pair(int(text.size()), int(text.size())));
    }

    // Flags pair up from the start of their run, however long, after any character: after
    // an emoji, a family, a letter with its accent or an emoji with a skin tone as after a
    // letter; a last flag without a partner stands alone.
    void flagRunsPairFromTheirStart()
    {
        const QString before[] = {
            QString(), QStringLiteral("a"), QStringLiteral("\U0001F600"),
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), QStringLiteral("e\u0301"),
            QStringLiteral("\U0001F44D\U0001F3FD"),
        };
        const QString indicators[] = {QStringLiteral("\U0001F1EB"), QStringLiteral("\U0001F1F7"),
                                      QStringLiteral("\U0001F1E9"), QStringLiteral("\U0001F1EA")};
        for (const QString &first : before) {
            for (int flags = 1; flags <= 200; ++flags) {
                QString text = first;
                for (int i = 0; i < flags; ++i)
                    text += indicators[i % 4];
                text += u'x';
                QList<int> expected{0};
                if (!first.isEmpty())
                    expected << int(first.size());
                for (int i = 2; i <= flags; i += 2)
                    expected << int(first.size()) + 2 * i;
                if (flags % 2)
                    expected << int(first.size()) + 2 * flags;
                expected << int(text.size());
                RichTextBox box;
                box.setText(text);
                QList<int> forward{0};
                for (int at = 0; at < box.length(); at = box.nextCharacter(at))
                    forward << box.nextCharacter(at);
                QList<int> back{box.length()};
                for (int at = box.length(); at > 0; at = box.previousCharacter(at))
                    back.prepend(box.previousCharacter(at));
                const QString where = QStringLiteral("%1 flags after \"%2\"").arg(flags).arg(first);
                QVERIFY2(forward == expected && back == expected, qPrintable(where));
                for (int at = 0; at <= box.length(); ++at)
                    QVERIFY2(Clusters::isBoundary(box.store(), at) == expected.contains(at), qPrintable(where));
            }
        }
    }

    // An edit in a long run of flags pairs what follows it anew: an indicator taken from the
    // run's start or put back, and one in its middle replaced by two letters, which starts a
    // run of its own.
    void editsInARunOfFlagsPairItAnew()
    {
        RichTextBox box;
        box.setText(QStringLiteral("x") + QString(QStringLiteral("\U0001F1EB")).repeated(3001) + QStringLiteral("x"));
        const auto verify = [&] {
            const QList<int> boundaries = wholeTextBoundaries(box.Text());
            for (int at = box.length(); at >= 0; --at)
                QVERIFY2(Clusters::isBoundary(box.store(), at) == boundaries.contains(at), qPrintable(QString::number(at)));
        };
        verify();
        box.select(1, 3);
        box.setSelText(QString());
        verify();
        box.setSelStart(1);
        box.setSelText(QStringLiteral("\U0001F1EB"));
        verify();
        box.select(2001, 2003);
        box.setSelText(QStringLiteral("yy"));
        verify();
    }

    // The boundaries two neighbouring units settle alone are ICU's: a character taken as
    // starting on its own is of a class that every rule breaks before, unless the character
    // before is a prepended sign, a Hangul leading consonant or a joiner (or, in newer
    // Unicode, a virama before an Indic consonant); and every one of those is held back as
    // joining what follows it.
    void quickBoundariesAreICUs()
    {
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const int cls = u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
            const QString where = QString::number(c, 16);
            if (ClusterStarts::startsOnItsOwn(char16_t(c))) {
                QVERIFY2(cls == U_GCB_OTHER || cls == U_GCB_LV || cls == U_GCB_LVT || cls == U_GCB_CONTROL
                             || cls == U_GCB_CR || cls == U_GCB_LF,
                         qPrintable(where));
                QVERIFY2(u_getIntPropertyValue(UChar32(c), UCHAR_INDIC_SYLLABIC_CATEGORY) != U_INSC_CONSONANT,
                         qPrintable(where));
            }
            if (!QChar::isSurrogate(c) && !ClusterStarts::mayJoinNext(char16_t(c)))
                QVERIFY2(cls != U_GCB_PREPEND && cls != U_GCB_L && cls != U_GCB_ZWJ, qPrintable(where));
        }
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
        // Past the reach of a quick look around: the fiftieth pair of flags of a run.
        const QString flags = "<p>" + QString(QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA")).repeated(50) + "</p>";
        QTest::newRow("half of one flag and half of the next") << flags << QStringLiteral("\U0001F1F7\U0001F1E9") << -1;
        QTest::newRow("a whole flag in a run") << flags << QStringLiteral("\U0001F1E9\U0001F1EA") << 7;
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
