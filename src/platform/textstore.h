#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// The characters of a document and the packed format (colour and bold) of each, kept in
// blocks of a few thousand characters. An edit rewrites one block; a snapshot shares the
// blocks and costs a pointer per block, so undo never copies a whole large document.
//
// Line breaks are always CR LF and a block never separates the two; offsets count them
// as two characters, as every caller does.
class TextStore
{
public:
    struct Block
    {
        QString text;
        std::vector<quint32> formats; // one per character of text
        int lineBreaks = 0;           // number of LF characters in text
    };
    using BlockPtr = std::shared_ptr<Block>;

    // The whole content at one moment; cheap to take and to keep.
    class Snapshot
    {
    public:
        Snapshot() = default;
        int length() const { return m_length; }
        bool isEmpty() const { return m_length == 0; }
        bool sameContentAs(const Snapshot &other) const;

    private:
        friend class TextStore;
        std::vector<std::shared_ptr<const Block>> m_blocks;
        int m_length = 0;
    };

    TextStore();

    int length() const { return m_length; }
    int lineCount() const { return m_lineBreaks.total() + 1; }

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

    // A stretch of characters whose mask bits take the bits of value.
    struct FormatRun
    {
        int start;
        int length;
        quint32 mask;
        quint32 value;
    };
    // Gives [from, to) the format base (unless base is null) and then paints each layer's
    // runs over it, layer after layer. Runs within a layer are in order and do not overlap.
    // Only blocks whose formats come out different are rewritten; true when any was.
    bool paintFormats(int from, int to, const quint32 *base, const std::vector<const std::vector<FormatRun> *> &layers);

    int lineFromOffset(int pos) const;
    int lineStart(int line) const;
    int lineLength(int line) const; // without its line break

    // First match of needle in [from, to) (to = -1: the end), or -1.
    int find(QStringView needle, int from, int to, Qt::CaseSensitivity cs) const;

    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

    int blockCount() const { return int(m_blocks.size()); }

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
        int block;
        int offset; // inside the block
    };

    Locator locate(int pos) const;
    int blockStart(int block) const { return m_chars.prefix(block); }
    Block &mutableBlock(int block);
    void rebuildIndex();
    void splitIfLarge(int block);
    void mergeIfSmall(int block);
    void setBlocks(QStringView text, const quint32 *formats, quint32 format);

    std::vector<BlockPtr> m_blocks;
    Fenwick m_chars;
    Fenwick m_lineBreaks;
    int m_length = 0;
};
