#pragma once

#include "formatrun.h"
#include "packedcontent.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The characters of a document and the packed format (colour and bold) of each, kept in
// blocks of a few thousand characters, gathered in groups of some dozens of blocks. An edit
// rewrites one block and its group; a snapshot shares the groups and costs a pointer per
// group, so taking one stays cheap and undo never copies a whole large document. A block
// that only snapshots keep any more is packed (see PackedContent): a history whose entries
// hold the old version of every block, after a whole rewrite, costs about the file's size.
//
// Line breaks are always CR LF and a block never separates the two; offsets count them
// as two characters, as every caller does. Offsets are in UTF-16 code units; each block
// counts the surrogate pairs it holds, so that an offset in code points (what assistive
// technology counts) is found without reading the text before it. A block is cut only
// between two pairs; a pair whose halves were put in one at a time on either side of a
// block's end counts as two characters, as halves apart do.
class TextStore
{
public:
    struct Block
    {
        QString text;
        std::vector<quint32> formats; // one per character of text
        int lineBreaks = 0;           // number of LF characters in text
        int pairs = 0;                // surrogate pairs in text
        // How many stores have the block in their content. Once none has and snapshots
        // still keep it, text and formats move into packed, to be unpacked on a restore.
        int holders = 0;
        int growths = 0; // times edits outgrew its room: a block typed into gets more each time
        std::optional<PackedContent> packed;
    };
    using BlockPtr = std::shared_ptr<Block>;

    // Consecutive blocks with the running totals of their characters and line breaks.
    struct Group
    {
        std::vector<BlockPtr> blocks;
        std::vector<int> charEnd;  // characters in blocks 0..i
        std::vector<int> breakEnd; // line breaks in blocks 0..i
        std::vector<int> pairEnd;  // surrogate pairs in blocks 0..i
        int chars() const { return charEnd.empty() ? 0 : charEnd.back(); }
        int breaks() const { return breakEnd.empty() ? 0 : breakEnd.back(); }
        int pairs() const { return pairEnd.empty() ? 0 : pairEnd.back(); }
        int pointEnd(int block) const { return charEnd[block] - pairEnd[block]; } // code points in blocks 0..block
        int blockStart(int block) const { return block > 0 ? charEnd[block - 1] : 0; }
        void reindex(int from = 0);
    };
    using GroupPtr = std::shared_ptr<Group>;

    // The whole content at one moment; cheap to take and to keep.
    class Snapshot
    {
    public:
        Snapshot() = default;
        int length() const { return m_length; }
        bool isEmpty() const { return m_length == 0; }
        bool sameContentAs(const Snapshot &other) const;
        // The text of [pos, pos + len), cut to the snapshot's text.
        QString mid(int pos, int len) const;
        // The memory its blocks take, packed or not.
        std::size_t contentBytes() const;

    private:
        friend class TextStore;
        std::vector<std::shared_ptr<const Group>> m_groups;
        int m_length = 0;
    };

    TextStore();
    ~TextStore();
    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;

    int length() const { return m_length; }
    int lineCount() const { return m_lineBreaks.total() + 1; }
    // A number that changes with every change of the text (not of its formats) and that no
    // other store's text ever has: what was worked out from the text holds while it stays.
    quint64 revision() const { return m_revision; }

    QString text() const;
    QString mid(int pos, int len) const;
    QChar at(int pos) const;
    quint32 formatAt(int pos) const;

    // Calls visit(chars, formats, count, offset) for each stretch of [pos, pos + len)
    // that lies in one block, in order. Returning false stops the walk.
    using Visitor = std::function<bool(const QChar *, const quint32 *, int, int)>;
    void visit(int pos, int len, const Visitor &visit) const;

    // text must already use CR LF line breaks, and pos must not split a CR LF pair.
    void insert(int pos, QStringView text, quint32 format);
    void insert(int pos, QStringView text, const quint32 *formats);
    void remove(int pos, int len);
    void replaceAll(QStringView text, quint32 format);

    // Sets the bits of mask in each format of [pos, pos + len) to those of value. Returns
    // true when any format changed; blocks whose formats stay the same stay shared.
    bool applyFormat(int pos, int len, quint32 mask, quint32 value);
    bool setFormat(int pos, int len, quint32 format) { return applyFormat(pos, len, ~0u, format); }

    using FormatRun = ::FormatRun;
    // Gives [from, to) the format base (unless base is null) and then paints each layer's
    // runs over it, layer after layer. Runs within a layer are in order and do not overlap.
    // Only blocks whose formats come out different are rewritten; true when any was.
    bool paintFormats(int from, int to, const quint32 *base, const std::vector<const std::vector<FormatRun> *> &layers);

    int lineFromOffset(int pos) const;
    int lineStart(int line) const;
    int lineLength(int line) const; // without its line break

    // The same text counted in code points, a surrogate pair being one: how many stand before
    // pos (pos inside a pair counts from the pair's start), and the offset where the one
    // numbered points starts (the length for points past the last).
    int codePointCount() const { return m_points.total(); }
    int codePointsBefore(int pos) const;
    int offsetOfCodePoint(int points) const;

    // First match of needle in [from, to) (to = -1: the end), or -1.
    int find(QStringView needle, int from, int to, Qt::CaseSensitivity cs) const;

    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

    // How many characters the store's text and the snapshot's have in common at their start
    // (first) and, beyond those, at their end (second): between them lies what restoring the
    // snapshot would change. Blocks the two hold in common are passed over unread.
    std::pair<int, int> sharedEnds(const Snapshot &other) const;
    // The same against a text that would take the store's place.
    std::pair<int, int> sharedEnds(QStringView text) const;

    // Gives back the room that removals left spare in blocks no snapshot shares, after many
    // edits at once. (Growing, a block takes little room beyond what it needs.)
    void squeeze();

    int blockCount() const;

private:
    class Fenwick
    {
    public:
        void rebuild(const std::vector<int> &values);
        void add(int index, int delta);
        int prefix(int count) const; // sum of the first count values
        int total() const { return m_total; }
        // Index of the value that holds the (target + 1)-th unit: the smallest i with
        // prefix(i + 1) > target. Returns size() when target >= total.
        int lowerBound(int target) const;
        int size() const { return int(m_tree.size()) - 1; }

    private:
        std::vector<int> m_tree{0};
        int m_total = 0;
        int m_highBit = 0;
    };

    struct Locator
    {
        int group;
        int block;  // inside the group
        int offset; // inside the block
    };

    Locator locate(int pos) const;
    bool next(Locator &loc) const; // the start of the following block; false at the end
    const Block &blockAt(const Locator &loc) const { return *m_groups[loc.group]->blocks[loc.block]; }
    Group &mutableGroup(int group);
    Block &mutableBlock(int group, int block);
    void rebuildIndex();
    void textChanged();
    void blockResized(int group, int block, int charDelta, int breakDelta, int pairDelta);
    void splitBlock(int group, int block);
    void splitGroupIfLarge(int group);
    void tidyAfterRemoval(int group);
    void setBlocks(QStringView text, const quint32 *formats, quint32 format);
    void setBlockList(std::vector<BlockPtr> blocks);
    // A block or groups just taken out of this store's content.
    static void letGo(const BlockPtr &block, bool keptElsewhere);
    static void letGo(std::vector<GroupPtr> groups);
    static void claim(const Group &group);
    static GroupPtr unpacked(const GroupPtr &group);

    std::vector<GroupPtr> m_groups;
    Fenwick m_chars;      // over groups
    Fenwick m_lineBreaks; // over groups
    Fenwick m_points;     // over groups: characters less surrogate pairs
    int m_length = 0;
    quint64 m_revision = 0;
    // Blocks copied for an edit since the last snapshot was taken. The first few keep the
    // snapshot's version as it is, which costs an edit of a block or two nothing more;
    // past them the edit spans much of the document, and the snapshot's versions are packed.
    mutable int m_copiesSinceSnapshot = 0;
};
