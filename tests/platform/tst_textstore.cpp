/*
 * Checks TextStore, a block-based text buffer with one format value per character, against a plain
 * Model kept in step with it. Random inserts, removals and format changes go to both and are
 * compared at intervals. Further cases check line lookups, searching across blocks, snapshot
 * restore, layered format painting and the change flags that format calls return. Inserts and
 * removals never start or end between a CR and its LF, so the store only has to handle CRLF pairs
 * whole.
 */
#include "platform/textstore.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

// The block store against a plain string and format array, edit by edit.
class TstTextStore : public QObject
{
    Q_OBJECT

    struct Model
    {
        QString text;
        // One format per QChar of text, changed at the same indices whenever the text changes.
        std::vector<quint32> formats;
    };

    // Moves a position that falls between CR and LF back onto the CR: in "a\r\nb", 2 becomes 1
    // while 0, 1, 3 and 4 stay.
    static int safePos(const QString &text, int pos)
    {
        if (pos > 0 && pos < text.size() && text[pos] == u'\n' && text[pos - 1] == u'\r')
            return pos - 1;
        return pos;
    }

    // Appends whole pieces until the length reaches a target drawn from 0 to maxLen, so it may
    // overshoot by two, and CR appears only before LF.
    static QString randomText(QRandomGenerator &rng, int maxLen)
    {
        static const QString pieces[] = {"a", "<", ">", "\r\n", "\t", "xyz", "<b>", "\u00e9", "-"};
        QString s;
        const int n = rng.bounded(maxLen + 1);
        while (s.size() < n)
            s += pieces[rng.bounded(int(std::size(pieces)))];
        return s;
    }

    static void compare(const TextStore &store, const Model &model)
    {
        QCOMPARE(store.length(), model.text.size());
        QCOMPARE(store.text(), model.text);
        // Formats are sampled every 97th character to keep checks of long texts quick; lineCount
        // must be one more than the number of LFs, so empty text has one line.
        for (int i = 0; i < model.text.size(); i += 97)
            QCOMPARE(store.formatAt(i), model.formats[i]);
        QCOMPARE(store.lineCount(), int(model.text.count(u'\n')) + 1);
    }

private slots:
    void randomEditsMatchModel()
    {
        // A fixed seed replays the same edits on every run, so a failure can be reproduced.
        QRandomGenerator rng(20261214);
        TextStore store;
        Model model;
        for (int step = 0; step < 4000; ++step) {
            const int op = rng.bounded(10);
            // Half the draws insert, three in ten remove and two in ten change formats; the last
            // two are skipped while the text is empty.
            if (op < 5) {
                // Every 50th step inserts up to 20000 characters, so the text grows large enough
                // for the final blockCount check.
                const QString piece = randomText(rng, step % 50 == 0 ? 20000 : 40);
                const int pos = safePos(model.text, rng.bounded(int(model.text.size()) + 1));
                const quint32 format = rng.bounded(5u);
                store.insert(pos, piece, format);
                model.text.insert(pos, piece);
                model.formats.insert(model.formats.begin() + pos, piece.size(), format);
            } else if (op < 8 && !model.text.isEmpty()) {
                int pos = safePos(model.text, rng.bounded(int(model.text.size())));
                // The removal length can be zero, and on every 40th step it can reach 30000; it is
                // clipped to the text end.
                int end = std::min<int>(model.text.size(), pos + rng.bounded(step % 40 == 0 ? 30000 : 60));
                // An end between CR and LF moves past the LF, so the pair is removed whole.
                if (end < model.text.size() && end > 0 && model.text[end] == u'\n' && model.text[end - 1] == u'\r')
                    ++end;
                store.remove(pos, end - pos);
                model.text.remove(pos, end - pos);
                model.formats.erase(model.formats.begin() + pos, model.formats.begin() + end);
            } else if (!model.text.isEmpty()) {
                const int pos = rng.bounded(int(model.text.size()));
                // len runs from 0 to the characters left after pos, so the range stays inside the
                // text.
                const int len = rng.bounded(int(model.text.size()) - pos + 1);
                const quint32 format = rng.bounded(5u);
                store.setFormat(pos, len, format);
                std::fill(model.formats.begin() + pos, model.formats.begin() + pos + len, format);
            }
            if (step % 100 == 0)
                compare(store, model);
        }
        compare(store, model);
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
        for (int pos = 0; pos <= text.size(); ++pos) {
            QCOMPARE(store.lineFromOffset(pos), line);
            if (pos < text.size() && text[pos] == u'\n') {
                QCOMPARE(store.lineStart(line), lineStart);
                QCOMPARE(store.lineLength(line), pos - 1 - lineStart);
                ++line;
                lineStart = pos + 1;
            }
        }
        QCOMPARE(store.lineStart(line), lineStart);
        QCOMPARE(store.lineCount(), line + 1);
    }

    void findAcrossBlocks()
    {
        QString text(20000, u'x');
        text.replace(4094, 5, QStringLiteral("NEEDL"));
        text.replace(12000, 5, QStringLiteral("needl"));
        TextStore store;
        store.replaceAll(text, 0);
        QVERIFY(store.blockCount() > 2);
        QCOMPARE(store.find(u"NEEDL", 0, -1, Qt::CaseSensitive), 4094);
        // Starting one past the first match skips it, and case-sensitive search then misses the
        // lower-case copy; case-insensitive search finds that copy at 12000.
        QCOMPARE(store.find(u"NEEDL", 4095, -1, Qt::CaseSensitive), -1);
        QCOMPARE(store.find(u"NEEDL", 4095, -1, Qt::CaseInsensitive), 12000);
        QCOMPARE(store.find(u"needl", 0, 12004, Qt::CaseSensitive), -1); // must end by 'to'
        QCOMPARE(store.find(u"needl", 0, 12005, Qt::CaseSensitive), 12000);
    }

    void snapshotsShareBlocksAndRestoreExactly()
    {
        TextStore store;
        store.replaceAll(QString(100000, u'a'), 1);
        const TextStore::Snapshot before = store.snapshot();
        store.insert(50000, u"\r\nXYZ", 2);
        store.setFormat(10, 5, 3);
        const TextStore::Snapshot after = store.snapshot();
        store.restore(before);
        QCOMPARE(store.text(), QString(100000, u'a'));
        QCOMPARE(store.formatAt(10), 1u);
        store.restore(after);
        QCOMPARE(store.mid(50000, 5), QStringLiteral("\r\nXYZ"));
        QCOMPARE(store.formatAt(50002), 2u);
        QCOMPARE(store.formatAt(12), 3u);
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
        std::vector<std::vector<TextStore::FormatRun>> layers(2);
        for (auto &layer : layers) {
            int pos = rng.bounded(50);
            while (pos < 29000) {
                const int len = 1 + rng.bounded(9000);
                const quint32 mask = rng.bounded(2) ? 0x00FFFFFFu : 0x01000000u;
                // Runs are clipped at 30000 but may start before 100 or run past 29900, and the
                // painted range cuts them.
                layer.push_back({pos, std::min(len, 30000 - pos), mask, rng.bounded(0x2000000u)});
                pos += len + rng.bounded(300);
            }
        }
        const quint32 base = 3;
        std::fill(model.begin() + 100, model.begin() + 29900, base);
        // The model paints the base over 100 to 29899, then each run of each layer in order,
        // taking the run's bits where its mask is set: 3 under mask 0x01000000, with that bit set
        // in the value, becomes 0x01000003.
        for (const auto &layer : layers)
            for (const auto &run : layer)
                for (int i = std::max(run.start, 100); i < std::min(run.start + run.length, 29900); ++i)
                    model[i] = (model[i] & ~run.mask) | (run.value & run.mask);
        QVERIFY(store.paintFormats(100, 29900, &base, {&layers[0], &layers[1]}));
        for (int i = 0; i < 30000; ++i)
            QCOMPARE(store.formatAt(i), model[i]);
        // Painting the same again changes nothing; the snapshot kept its own formats.
        QVERIFY(!store.paintFormats(100, 29900, &base, {&layers[0], &layers[1]}));
        store.restore(before);
        QCOMPARE(store.formatAt(5000), 7u);
    }

    void setFormatReportsOnlyRealChanges()
    {
        TextStore store;
        store.replaceAll(u"abcdef", 5);
        // Setting the format already there reports no change. applyFormat reports a change the
        // first time and none when repeated, and it leaves character 4 at 5.
        QVERIFY(!store.setFormat(0, 6, 5));
        QVERIFY(store.applyFormat(2, 2, 0x01000000u, 0x01000000u));
        QVERIFY(!store.applyFormat(2, 2, 0x01000000u, 0x01000000u));
        QCOMPARE(store.formatAt(2), 0x01000005u);
        QCOMPARE(store.formatAt(4), 5u);
    }
};

QTEST_GUILESS_MAIN(TstTextStore)
#include "tst_textstore.moc"
