/*
 * Drives a TextStore, which keeps text in blocks with one 32-bit format per UTF-16 unit, through
 * edits and checks it against a plain QString and format vector kept alongside as a Model. The
 * random loops insert, remove and reformat at positions moved off CR LF and surrogate pairs, then
 * compare text, formats, line counts and code point offsets at intervals. compare samples formats
 * cheaply, while compareExactly visits every block and checks each format. Other tests cover line
 * lookup, find, snapshots and restore, packing of content only snapshots hold, layered painting,
 * shared ends with a snapshot and revision numbers.
 */
#include "textengine/textstore.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <vector>

// Lets QTest data columns and QFETCH carry a format vector in the data-driven packing test.
Q_DECLARE_METATYPE(std::vector<quint32>)

// The block store against a plain string and format array, edit by edit.
class TstTextStore : public QObject
{
    Q_OBJECT

    struct Model
    {
        // The expected content; formats below keeps one entry per UTF-16 unit of it, so every edit
        // changes both by the same count.
        QString text;
        std::vector<quint32> formats;
    };

    // Whether pos parts a CR LF pair or a surrogate pair, which no edit does.
    static bool insidePair(const QString &text, int pos)
    {
        // Offsets 0 and size() never part anything. In "a\r\nb", offset 2 falls between CR and LF,
        // so this is true there.
        return pos > 0 && pos < text.size()
               && ((text[pos] == u'\n' && text[pos - 1] == u'\r')
                   || (text[pos].isLowSurrogate() && text[pos - 1].isHighSurrogate()));
    }
    // safePos moves a start back to the pair's first half and safeEnd moves an end past its second
    // half. In "a\r\nb", safePos(2) gives 1 and safeEnd(2) gives 3.
    static int safePos(const QString &text, int pos) { return insidePair(text, pos) ? pos - 1 : pos; }
    static int safeEnd(const QString &text, int end) { return insidePair(text, end) ? end + 1 : end; }

    static QString randomText(QRandomGenerator &rng, int maxLen)
    {
        // Two pieces lie outside the Basic Multilingual Plane and take two UTF-16 units each, so
        // random text holds surrogate pairs as well as CR LF.
        static const QString pieces[] = {"a", "<", ">", "\r\n", "\t", "xyz", "<b>", "\u00e9", "-",
                                         QStringLiteral("\U0001F600"), QStringLiteral("\U00020000")};
        QString s;
        // n lies in 0..maxLen. Whole pieces are appended, so the result can pass n by part of a
        // piece, and no pair is ever cut.
        const int n = rng.bounded(maxLen + 1);
        while (s.size() < n)
            s += pieces[rng.bounded(int(std::size(pieces)))];
        return s;
    }

    // Every character and every format.
    static void compareExactly(const TextStore &store, const Model &model)
    {
        QCOMPARE(store.text(), model.text);
        std::vector<quint32> formats;
        // visit hands out one chunk per block. Returning true keeps it going, so every format ends
        // up in order in the vector.
        store.visit(0, store.length(), [&formats](const QChar *, const quint32 *f, int count, int) {
            formats.insert(formats.end(), f, f + count);
            return true;
        });
        QVERIFY(formats == model.formats);
        // Only LF starts a line, so an empty text has one line.
        QCOMPARE(store.lineCount(), int(model.text.count(u'\n')) + 1);
        compareCodePoints(store, model.text);
    }

    // Offsets in code points at some hundreds of places (or every one), as a plain count from
    // the start gives them, and back.
    static void compareCodePoints(const TextStore &store, const QString &text, int places = 300)
    {
        // toUcs4 turns a pair into one value and a lone half into one, which matches how the store
        // counts.
        QCOMPARE(store.codePointCount(), int(text.toUcs4().size()));
        // For 30000 units and 300 places the step is 100; a text shorter than places checks every
        // offset.
        const int step = std::max(int(text.size()) / places, 1);
        int points = 0; // before pos, a pair counted from its first half on
        for (int pos = 0; pos <= text.size(); ++pos) {
            // Only a low half right after a high one counts as inside, and a CR LF never does.
            // There the pair has already been counted, so the expected count drops by one and the
            // offset maps back to the pair's start.
            const bool inside = insidePair(text, pos) && text[pos].isLowSurrogate();
            if (pos % step == 0 || pos == text.size()) {
                const int expected = inside ? points - 1 : points;
                QCOMPARE(store.codePointsBefore(pos), expected);
                QCOMPARE(store.offsetOfCodePoint(expected), inside ? pos - 1 : pos);
            }
            // Each unit adds one except the low half of a pair, so a pair adds one in all.
            if (pos < text.size() && !inside)
                ++points;
        }
        // A code point index past the end gives the text's size.
        QCOMPARE(store.offsetOfCodePoint(points + 5), int(text.size()));
    }

    // Empties the store and inserts with a per-unit format array, which must hold at least
    // text.size() entries.
    static Model fill(TextStore &store, const QString &text, const std::vector<quint32> &formats)
    {
        store.replaceAll({}, 0);
        store.insert(0, text, formats.data());
        return {text, formats};
    }

    // Checks every 97th format only; compareExactly checks them all.
    static void compare(const TextStore &store, const Model &model)
    {
        QCOMPARE(store.length(), model.text.size());
        QCOMPARE(store.text(), model.text);
        for (int i = 0; i < model.text.size(); i += 97)
            QCOMPARE(store.formatAt(i), model.formats[i]);
        QCOMPARE(store.lineCount(), int(model.text.count(u'\n')) + 1);
        compareCodePoints(store, model.text);
    }

private slots:
    void randomEditsMatchModel()
    {
        // A fixed seed makes every run take the same edits.
        QRandomGenerator rng(20261214);
        TextStore store;
        Model model;
        for (int step = 0; step < 4000; ++step) {
            // 0 to 4 insert, 5 to 7 remove and 8 or 9 set a format. On empty text a remove or
            // format step does nothing.
            const int op = rng.bounded(10);
            if (op < 5) {
                // Every 50th step inserts up to 20000 units, enough to span several blocks.
                const QString piece = randomText(rng, step % 50 == 0 ? 20000 : 40);
                // The bound is size + 1, so an insert at the very end can happen.
                const int pos = safePos(model.text, rng.bounded(int(model.text.size()) + 1));
                const quint32 format = rng.bounded(5u);
                store.insert(pos, piece, format);
                model.text.insert(pos, piece);
                model.formats.insert(model.formats.begin() + pos, piece.size(), format);
            } else if (op < 8 && !model.text.isEmpty()) {
                int pos = safePos(model.text, rng.bounded(int(model.text.size())));
                // Every 40th step removes up to 30000 units; end is clamped to the text, then
                // moved past a pair.
                int end = std::min<int>(model.text.size(), pos + rng.bounded(step % 40 == 0 ? 30000 : 60));
                end = safeEnd(model.text, end);
                store.remove(pos, end - pos);
                model.text.remove(pos, end - pos);
                model.formats.erase(model.formats.begin() + pos, model.formats.begin() + end);
            } else if (!model.text.isEmpty()) {
                const int pos = rng.bounded(int(model.text.size()));
                // len runs from 0 to the rest of the text, so empty ranges are tried too.
                const int len = rng.bounded(int(model.text.size()) - pos + 1);
                const quint32 format = rng.bounded(5u);
                store.setFormat(pos, len, format);
                std::fill(model.formats.begin() + pos, model.formats.begin() + pos + len, format);
            }
            if (step % 100 == 0)
                compare(store, model);
        }
        compare(store, model);
        // After the loop the text must need more than one block.
        QVERIFY(store.blockCount() > 1);
    }

    void linesAndOffsetsMatchModel()
    {
        QRandomGenerator rng(7);
        TextStore store;
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += randomText(rng, 30);
        store.replaceAll(text, 0);
        int line = 0;
        int lineStart = 0;
        // The offset of an LF still belongs to its own line; line only advances after passing it.
        for (int pos = 0; pos <= text.size(); ++pos) {
            QCOMPARE(store.lineFromOffset(pos), line);
            if (pos < text.size() && text[pos] == u'\n') {
                QCOMPARE(store.lineStart(line), lineStart);
                // Every LF in randomText follows a CR, and lineLength leaves out both. For
                // "ab\r\n" at 0, the LF is at 3 and the length is 2.
                QCOMPARE(store.lineLength(line), pos - 1 - lineStart);
                ++line;
                lineStart = pos + 1;
            }
        }
        // The last line has no LF and begins after the last one.
        QCOMPARE(store.lineStart(line), lineStart);
        QCOMPARE(store.lineCount(), line + 1);
    }

    // A block is cut only between two characters, so a pair wherever a cut could fall stays
    // whole and counts once at every offset, after edits too. A half without its partner
    // counts as one character; halves put in one after the other make one.
    void codePointsCountEachPairOnce()
    {
        QString text;
        while (text.size() < 40000)
            text += QStringLiteral("\U0001F600ab\U00020000\r\n\U0001F1EB\U0001F1F7c");
        TextStore store;
        store.replaceAll(text, 0);
        QVERIFY(store.blockCount() > 4);
        // places equal to the size checks every offset.
        compareCodePoints(store, text, int(text.size()));
        // 4097 and 9000 are both multiples of 13 plus a short offset that lands between whole
        // characters, so no pair is split by the edit.
        store.insert(4097, text.left(9000), 0u); // splits a block anew
        text.insert(4097, text.left(9000));
        store.remove(20001, 3000);
        text.remove(20001, 3000);
        compareCodePoints(store, text, int(text.size()));
        int cutInside = -1;
        // A chunk starting with a low half or an LF would mean a block cut inside a pair. The
        // lambda records that offset and returns false to stop.
        store.visit(0, store.length(), [&](const QChar *chars, const quint32 *, int, int offset) {
            if (chars[0].isLowSurrogate() || chars[0] == u'\n')
                cutInside = offset;
            return cutInside < 0;
        });
        QCOMPARE(cutInside, -1);

        const QChar high(0xD83D);
        const QChar low(0xDE00);
        store.replaceAll(u"ab", 0);
        // "a", a lone high half and "b" give three code points.
        store.insert(1, QStringView(&high, 1), 0u);
        QCOMPARE(store.codePointCount(), 3);
        // The low half lands right after the high one and they join: "a", the pair and "b" still
        // make 3, with "b" at unit 3.
        store.insert(2, QStringView(&low, 1), 0u);
        QCOMPARE(store.codePointCount(), 3);
        QCOMPARE(store.offsetOfCodePoint(2), 3);
        // An x between the halves parts them again: a, high, x, low, b make 5.
        store.insert(2, u"x", 0u);
        QCOMPARE(store.codePointCount(), 5);
        // Removing x joins the halves once more.
        store.remove(2, 1);
        QCOMPARE(store.codePointCount(), 3);
        // Removing "a" and the high half leaves a lone low half and "b".
        store.remove(0, 2);
        QCOMPARE(store.codePointCount(), 2);
        QCOMPARE(store.codePointsBefore(1), 1);
    }

    void findAcrossBlocks()
    {
        QString text(20000, u'x');
        // An upper-case needle at 4094 to 4098 and a lower-case one at 12000 to 12004 in a text
        // that spans several blocks.
        text.replace(4094, 5, QStringLiteral("NEEDL"));
        text.replace(12000, 5, QStringLiteral("needl"));
        TextStore store;
        store.replaceAll(text, 0);
        QVERIFY(store.blockCount() > 2);
        // to of -1 searches to the end.
        QCOMPARE(store.find(u"NEEDL", 0, -1, Qt::CaseSensitive), 4094);
        // Starting at 4095 passes the first needle, and a case-sensitive search skips the
        // lower-case one.
        QCOMPARE(store.find(u"NEEDL", 4095, -1, Qt::CaseSensitive), -1);
        QCOMPARE(store.find(u"NEEDL", 4095, -1, Qt::CaseInsensitive), 12000);
        // The match at 12000 ends at 12005, so to bounds where a match ends, not where it starts.
        QCOMPARE(store.find(u"needl", 0, 12004, Qt::CaseSensitive), -1); // must end by 'to'
        QCOMPARE(store.find(u"needl", 0, 12005, Qt::CaseSensitive), 12000);
    }

    void snapshotsShareBlocksAndRestoreExactly()
    {
        TextStore store;
        // 100000 units in format 1.
        store.replaceAll(QString(100000, u'a'), 1);
        const TextStore::Snapshot before = store.snapshot();
        store.insert(50000, u"\r\nXYZ", 2);
        store.setFormat(10, 5, 3);
        const TextStore::Snapshot after = store.snapshot();
        // Restoring before undoes both the insert and the format change.
        store.restore(before);
        QCOMPARE(store.text(), QString(100000, u'a'));
        QCOMPARE(store.formatAt(10), 1u);
        store.restore(after);
        QCOMPARE(store.mid(50000, 5), QStringLiteral("\r\nXYZ"));
        // 50002 is the 'X' after CR LF, inserted with format 2.
        QCOMPARE(store.formatAt(50002), 2u);
        QCOMPARE(store.formatAt(12), 3u);
        // Content differs between the two, yet a new snapshot of the restored store equals after.
        QVERIFY(!before.sameContentAs(after));
        QVERIFY(after.sameContentAs(store.snapshot()));
    }

    void paintedLayersMatchModel()
    {
        QRandomGenerator rng(99);
        TextStore store;
        store.replaceAll(QString(30000, u'x'), 7);
        const TextStore::Snapshot before = store.snapshot();
        std::vector<quint32> model(30000, 7);
        // Within a layer, pos advances by at least each run's length, so runs never overlap; runs
        // in the two layers can.
        std::vector<std::vector<TextStore::FormatRun>> layers(2);
        for (auto &layer : layers) {
            int pos = rng.bounded(50);
            while (pos < 29000) {
                const int len = 1 + rng.bounded(9000);
                // A mask picks either the low 24 bits or bit 24, and only the value's masked bits
                // apply.
                const quint32 mask = rng.bounded(2) ? 0x00FFFFFFu : 0x01000000u;
                layer.push_back({pos, std::min(len, 30000 - pos), mask, rng.bounded(0x2000000u)});
                pos += len + rng.bounded(300);
            }
        }
        const quint32 base = 3;
        // Inside 100 to 29900 the model starts from base, then applies each layer in order, so a
        // later layer wins on shared bits; outside stays 7.
        std::fill(model.begin() + 100, model.begin() + 29900, base);
        for (const auto &layer : layers)
            for (const auto &run : layer)
                for (int i = std::max(run.start, 100); i < std::min(run.start + run.length, 29900); ++i)
                    model[i] = (model[i] & ~run.mask) | (run.value & run.mask);
        // true because formats changed.
        QVERIFY(store.paintFormats(100, 29900, &base, {&layers[0], &layers[1]}));
        for (int i = 0; i < 30000; ++i)
            QCOMPARE(store.formatAt(i), model[i]);
        // Painting the same again changes nothing; the snapshot kept its own formats.
        QVERIFY(!store.paintFormats(100, 29900, &base, {&layers[0], &layers[1]}));
        // The snapshot still holds format 7 after the paint.
        store.restore(before);
        QCOMPARE(store.formatAt(5000), 7u);
    }

    // What only snapshots keep is packed; a restore must give back every character and
    // format exactly, whatever the text holds.
    void packedContentRestoresExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<quint32>>("formats");
        QTest::addColumn<bool>("smaller"); // packing must show in the snapshot's size
        // Repeats a piece and cuts the result to exactly size units.
        const auto repeat = [](const QString &piece, int size) {
            QString text;
            while (text.size() < size)
                text += piece;
            return text.left(size);
        };
        // Run r = i / runLength sets bit 24 on odd runs and adds (r % kinds) times 0x10203. With
        // runLength 7 and kinds 5, units 0 to 6 get 0, units 7 to 13 get 0x01010203 and unit 14
        // gets 0x20406.
        const auto cycle = [](int size, int runLength, quint32 kinds) {
            std::vector<quint32> formats(size);
            for (int i = 0; i < size; ++i)
                formats[i] = 0x01000000u * ((i / runLength) & 1) + quint32(i / runLength) % kinds * 0x10203u;
            return formats;
        };
        const QString markup = repeat(QStringLiteral("<td align=\"left\"><b>lorem</b></td>\r\n"), 30000);
        QTest::newRow("markup, runs of 7") << markup << cycle(30000, 7, 5) << true;
        QTest::newRow("one run over many blocks") << markup << std::vector<quint32>(30000, 0x01FF00FFu) << true;
        QTest::newRow("a new format at each character")
            << markup << cycle(30000, 1, 1000) << false; // more formats than a palette holds
        QTest::newRow("accents, symbols and pairs")
            << repeat(QStringLiteral("caf\u00e9 \u2019\u20ac\U0001F600 \u4e2d\r\n"), 20000) << cycle(20000, 3, 4) << true;
        QTest::newRow("characters UTF-8 readers treat apart")
            << repeat(QStringLiteral("\ufeffa\u0000b\uffff\ufffe\u00ff"), 9000) << cycle(9000, 2, 3) << true;
        QString unpaired = repeat(QStringLiteral("ab\U0001F600"), 20000);
        unpaired[100] = QChar(0xD800);   // a high surrogate alone
        unpaired[4097] = QChar(0xDC00);  // a low surrogate alone
        QTest::newRow("unpaired surrogates") << unpaired << cycle(20000, 11, 3) << true;
        // A single unit; smaller is false, so its size is not checked.
        QTest::newRow("short") << QStringLiteral("x") << std::vector<quint32>{0xABCDEFu} << false;
    }

    void packedContentRestoresExactly()
    {
        QFETCH(QString, text);
        QFETCH(std::vector<quint32>, formats);
        QFETCH(bool, smaller);
        TextStore store;
        const Model model = fill(store, text, formats);
        const TextStore::Snapshot before = store.snapshot();
        // Read while the store still shares the blocks unpacked.
        const std::size_t unpackedBytes = before.contentBytes();
        store.replaceAll(u"other", 9); // the store lets go of every block: the snapshot packs them
        if (smaller)
            QVERIFY(before.contentBytes() < unpackedBytes);
        store.restore(before);
        // Every character and format must come back from packed content.
        compareExactly(store, model);
        TextStore fresh;
        fill(fresh, text, formats);
        // A snapshot rebuilt from scratch with the same content compares equal to the unpacked
        // one.
        QVERIFY(before.sameContentAs(fresh.snapshot()));

        // Edits across run and block boundaries in what was unpacked.
        Model edited = model;
        // 4090, or the end for shorter texts, moved off any pair.
        const int at = safePos(edited.text, std::min<int>(4090, int(edited.text.size())));
        store.insert(at, u"<i>", 77);
        edited.text.insert(at, u"<i>");
        edited.formats.insert(edited.formats.begin() + at, 3, 77);
        store.setFormat(1, 5000, 5);
        // The model's range is clipped to the text, which holds for the "short" row. There the
        // text becomes "x<i>", and the store is given 5000 units from 1 past its end.
        std::fill(edited.formats.begin() + 1, edited.formats.begin() + std::min<int>(5001, int(edited.text.size())), 5);
        compareExactly(store, edited);
        // The snapshot is unchanged by the edits made after restoring it.
        store.restore(before);
        compareExactly(store, model);
    }

    // Random edits on two stores, snapshots taken of each and restored into either: the
    // stores share blocks then, and one letting go of a block must not pack it for the other.
    void randomEditsAndRestoresMatchModel()
    {
        QRandomGenerator rng(4711);
        TextStore stores[2];
        Model models[2];
        std::vector<std::pair<TextStore::Snapshot, Model>> history;
        for (int step = 0; step < 3000; ++step) {
            // Each step edits one of the two stores, chosen at random.
            const int s = rng.bounded(2);
            TextStore &store = stores[s];
            Model &model = models[s];
            // 0 to 7 insert, 8 to 11 remove, 12 to 14 format, 15 and 16 snapshot, 17 and 18
            // restore, 19 replace all. Branches fall through, so a remove or format on empty text
            // takes a snapshot, and a restore with no history replaces the text.
            const int op = rng.bounded(20);
            if (op < 8) {
                const QString piece = randomText(rng, step % 60 == 0 ? 20000 : 40);
                const int pos = safePos(model.text, rng.bounded(int(model.text.size()) + 1));
                const quint32 format = rng.bounded(5u);
                store.insert(pos, piece, format);
                model.text.insert(pos, piece);
                model.formats.insert(model.formats.begin() + pos, piece.size(), format);
            } else if (op < 12 && !model.text.isEmpty()) {
                const int pos = safePos(model.text, rng.bounded(int(model.text.size())));
                int end = std::min<int>(model.text.size(), pos + rng.bounded(step % 50 == 0 ? 30000 : 60));
                end = safeEnd(model.text, end);
                store.remove(pos, end - pos);
                model.text.remove(pos, end - pos);
                model.formats.erase(model.formats.begin() + pos, model.formats.begin() + end);
            } else if (op < 15 && !model.text.isEmpty()) {
                const int pos = rng.bounded(int(model.text.size()));
                const int len = rng.bounded(int(model.text.size()) - pos + 1);
                const quint32 format = rng.bounded(5u);
                store.setFormat(pos, len, format);
                std::fill(model.formats.begin() + pos, model.formats.begin() + pos + len, format);
            } else if (op < 17) {
                // The history mixes both stores' snapshots, so a restore can put one store's
                // blocks into the other.
                history.emplace_back(store.snapshot(), model);
                if (history.size() > 12)
                    history.erase(history.begin() + rng.bounded(int(history.size())));
            } else if (op < 19 && !history.empty()) {
                const auto &[snapshot, saved] = history[rng.bounded(int(history.size()))];
                store.restore(snapshot);
                model = saved;
            } else {
                const QString text = randomText(rng, 9000);
                store.replaceAll(text, 1);
                model = {text, std::vector<quint32>(text.size(), 1)};
            }
            // Squeezing every 7th step mixes it in with the edits.
            if (step % 7 == 0)
                store.squeeze();
            if (step % 50 == 0) {
                compareExactly(stores[0], models[0]);
                compareExactly(stores[1], models[1]);
                // Stops at the first failure so later steps do not repeat it.
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Every snapshot still kept must restore exactly, whichever store took it.
        for (const auto &[snapshot, saved] : history) {
            stores[0].restore(snapshot);
            compareExactly(stores[0], saved);
        }
    }

    // The old version of a whole rewritten document costs about its UTF-8 size, and an
    // undo of a small edit unpacks only what that edit touched.
    void snapshotOfARewrittenDocumentIsCompact()
    {
        QString text;
        std::vector<quint32> formats;
        // Two of three pieces are markup and the third "lorem ipsum\r\n"; formats cycle through
        // four values, one per piece.
        for (int i = 0; text.size() < 1000000; ++i) {
            const QString piece = i % 3 ? QStringLiteral("<td align=\"left\">") : QStringLiteral("lorem ipsum\r\n");
            text += piece;
            formats.insert(formats.end(), piece.size(), quint32(i % 4) * 0x405060u);
        }
        TextStore store;
        fill(store, text, formats);
        const TextStore::Snapshot before = store.snapshot();
        // While shared, each unit costs at least 2 bytes of UTF-16 plus 4 of format.
        QVERIFY(before.contentBytes() >= std::size_t(text.size()) * 6); // shared with the store
        for (int pos = 0; pos < store.length(); pos += 1000)
            store.setFormat(pos, 1, 0x01000000u); // every block changes
        // Once only the snapshot holds them, the blocks are packed to under 1.5 bytes per unit.
        QVERIFY2(before.contentBytes() < std::size_t(text.size()) * 3 / 2,
                 qPrintable(QString::number(before.contentBytes())));

        const TextStore::Snapshot rewritten = store.snapshot();
        store.restore(before);
        // One insert copies only the block it touches; the rest stay shared with before.
        store.insert(500000, u"x", 0u);
        const TextStore::Snapshot small = store.snapshot();
        QVERIFY(small.contentBytes() >= std::size_t(text.size()) * 6); // unpacked once, by the restore
        // The rewritten version, now held only by its snapshot, is packed too.
        QVERIFY(rewritten.contentBytes() < std::size_t(text.size()) * 3 / 2);
        store.restore(rewritten);
        QVERIFY(store.snapshot().sameContentAs(rewritten));
    }

    // Where a snapshot's text and the store's part is what a plain comparison of the two texts
    // finds, whether they share blocks, hold packed ones or differ only in formats.
    void sharedEndsMatchAPlainComparison()
    {
        const auto plainEnds = [](const QString &a, const QString &b) {
            // head is the common prefix. tail is the common suffix, kept within limit - head so
            // the two never overlap: "abc" and "abxc" give head 2, tail 1.
            const int limit = int(std::min(a.size(), b.size()));
            int head = 0;
            while (head < limit && a[head] == b[head])
                ++head;
            int tail = 0;
            while (tail < limit - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
                ++tail;
            return std::pair{head, tail};
        };
        QRandomGenerator rng(2024);
        TextStore store;
        Model model;
        std::vector<std::pair<TextStore::Snapshot, QString>> history;
        for (int step = 0; step < 1500; ++step) {
            // 0 to 3 insert, 4 and 5 remove, 6 format, 7 snapshot, 8 check and restore, and 9
            // replaces all on every 40th step. Empty text or history falls through to later
            // branches.
            const int op = rng.bounded(10);
            if (op < 4) {
                const QString piece = randomText(rng, step % 100 == 0 ? 30000 : 30);
                const int pos = safePos(model.text, rng.bounded(int(model.text.size()) + 1));
                store.insert(pos, piece, 1u);
                model.text.insert(pos, piece);
            } else if (op < 6 && !model.text.isEmpty()) {
                const int pos = safePos(model.text, rng.bounded(int(model.text.size())));
                int end = std::min<int>(model.text.size(), pos + rng.bounded(step % 90 == 0 ? 20000 : 40));
                end = safeEnd(model.text, end);
                store.remove(pos, end - pos);
                model.text.remove(pos, end - pos);
            } else if (op < 7 && !model.text.isEmpty()) {
                const int pos = rng.bounded(int(model.text.size()));
                // Formats are not modelled here, since the comparison is by text alone.
                store.setFormat(pos, rng.bounded(int(model.text.size()) - pos + 1), rng.bounded(4u));
            } else if (op < 8) {
                history.emplace_back(store.snapshot(), model.text);
                if (history.size() > 10)
                    history.erase(history.begin());
            } else if (op < 9 && !history.empty()) {
                const auto &[snapshot, text] = history[rng.bounded(int(history.size()))];
                // Checked before restoring, against the text as it stands now.
                QCOMPARE(store.sharedEnds(snapshot), plainEnds(model.text, text));
                store.restore(snapshot);
                model.text = text;
            } else if (step % 40 == 0) {
                model.text = randomText(rng, 12000);
                store.replaceAll(model.text, 2);
            }
            if (step % 25 == 0) {
                // Every 25 steps each kept snapshot is checked against the current text.
                for (const auto &[snapshot, text] : history)
                    QCOMPARE(store.sharedEnds(snapshot), plainEnds(model.text, text));
            }
        }
    }

    void setFormatReportsOnlyRealChanges()
    {
        TextStore store;
        store.replaceAll(u"abcdef", 5);
        // The same format as before reports no change.
        QVERIFY(!store.setFormat(0, 6, 5));
        // Sets only bit 24 on units 2 and 3, so they become 0x01000005; a second call finds
        // nothing to change.
        QVERIFY(store.applyFormat(2, 2, 0x01000000u, 0x01000000u));
        QVERIFY(!store.applyFormat(2, 2, 0x01000000u, 0x01000000u));
        QCOMPARE(store.formatAt(2), 0x01000005u);
        QCOMPARE(store.formatAt(4), 5u);
    }

    // Every change of the text gives the store a revision it never had, nor any other store;
    // a change of formats alone keeps it.
    void revisionsFollowTheText()
    {
        TextStore store;
        TextStore other;
        // Two new stores start with different revisions.
        QSet<quint64> seen{store.revision(), other.revision()};
        QCOMPARE(seen.size(), 2);
        // True only for a revision not seen before; each one is then recorded.
        const auto changed = [&] {
            const bool fresh = !seen.contains(store.revision());
            seen.insert(store.revision());
            return fresh;
        };
        store.replaceAll(u"abcdef", 5);
        QVERIFY(changed());
        const TextStore::Snapshot snapshot = store.snapshot();
        store.insert(3, u"xy", 1);
        QVERIFY(changed());
        store.remove(0, 2);
        QVERIFY(changed());
        store.restore(snapshot);
        // A restore counts as a change of text and gets a new revision, not the one the snapshot
        // was taken at.
        QVERIFY(changed());
        const quint64 before = store.revision();
        store.setFormat(0, 4, 9);
        QCOMPARE(store.revision(), before);
    }
};

// Runs the tests with no GUI application. The moc include is needed because a Q_OBJECT class sits
// in this source file.
QTEST_GUILESS_MAIN(TstTextStore)
#include "tst_textstore.moc"
