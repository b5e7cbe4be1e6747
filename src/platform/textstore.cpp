/*
 * Stores text and a format per character in a vector of shared blocks, with two Fenwick trees over
 * the blocks' character and LF counts, so mapping a position to a block or a line to an offset
 * takes logarithmic time. Edits go through mutableBlock, which copies a block only while a
 * snapshot still shares it. They then either adjust the trees by a delta or, when blocks are
 * split, merged or dropped, rebuild them. Snapshots copy the block pointers, and restore adopts
 * them back, so unchanged blocks stay shared between the store and its history.
 */
#include "textstore.h"

#include <algorithm>
#include <bit>

namespace {

// Size each piece is cut to when a block is split.
constexpr int TargetBlock = 4096;
// A block growing past this is split.
constexpr int MaxBlock = 8192;
// A block below this is merged into a neighbour when the pair fits in MaxBlock.
constexpr int MinBlock = 1024;

// Counts LF only, so a CR LF pair is one line break.
int countLineBreaks(const QChar *chars, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += chars[i] == u'\n';
    return n;
}

// Where a block may end near wanted: never between CR and LF.
int safeCut(QStringView text, int wanted)
{
    // If the cut would fall between CR and LF, it moves one past the LF; wanted 4096 with CR at
    // 4095 and LF at 4096 gives 4097.
    if (wanted > 0 && wanted < text.size() && text[wanted - 1] == u'\r' && text[wanted] == u'\n')
        return wanted + 1;
    return wanted;
}

} // namespace

// --- Fenwick tree ------------------------------------------------------------------------

void TextStore::Fenwick::rebuild(const std::vector<int> &values)
{
    // Builds in linear time: each node, once complete, adds itself to its parent. Values {3,1,4}
    // give tree [0,3,4,4], and prefix(3) = tree[3] + tree[2] = 8.
    const int n = int(values.size());
    m_tree.assign(n + 1, 0);
    m_total = 0;
    for (int i = 1; i <= n; ++i) {
        m_tree[i] += values[i - 1];
        m_total += values[i - 1];
        const int parent = i + (i & -i);
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
    // Largest power of two not above n (2 for n = 3): the first step of lowerBound's descent.
    m_highBit = n > 0 ? int(std::bit_floor(unsigned(n))) : 0;
}

void TextStore::Fenwick::add(int index, int delta)
{
    // index is 0-based while the tree is 1-based, hence index + 1.
    m_total += delta;
    for (int i = index + 1; i < int(m_tree.size()); i += i & -i)
        m_tree[i] += delta;
}

int TextStore::Fenwick::prefix(int count) const
{
    int sum = 0;
    for (int i = count; i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

int TextStore::Fenwick::lowerBound(int target) const
{
    // Descends from the highest step, taking a node whenever its sum still fits. With values
    // {3,1,4} and target 3, step 2 rejects tree[2]=4 and step 1 takes tree[1]=3, giving 1. So a
    // position on a block boundary belongs to the following block.
    if (target >= m_total)
        return size();
    int pos = 0;
    for (int step = m_highBit; step > 0; step >>= 1) {
        const int next = pos + step;
        if (next < int(m_tree.size()) && m_tree[next] <= target) {
            pos = next;
            target -= m_tree[next];
        }
    }
    return pos;
}

// --- Snapshot ----------------------------------------------------------------------------

bool TextStore::Snapshot::sameContentAs(const Snapshot &other) const
{
    // Compares the whole text and then all formats, so the cost follows the length, not the block
    // count.
    if (m_length != other.m_length)
        return false;
    // Compare character by character across differing block boundaries.
    QString a, b;
    for (const auto &block : m_blocks)
        a += block->text;
    for (const auto &block : other.m_blocks)
        b += block->text;
    if (a != b)
        return false;
    std::vector<quint32> fa, fb;
    for (const auto &block : m_blocks)
        fa.insert(fa.end(), block->formats.begin(), block->formats.end());
    for (const auto &block : other.m_blocks)
        fb.insert(fb.end(), block->formats.begin(), block->formats.end());
    return fa == fb;
}

// --- TextStore -----------------------------------------------------------------------------

TextStore::TextStore()
{
    // The store always keeps at least one block, possibly empty, so locate and mutableBlock always
    // have a block to return.
    m_blocks.push_back(std::make_shared<Block>());
    rebuildIndex();
}

void TextStore::rebuildIndex()
{
    // Recomputes both trees and the length from every block; used after any change to the block
    // list.
    std::vector<int> chars, breaks;
    chars.reserve(m_blocks.size());
    breaks.reserve(m_blocks.size());
    for (const auto &block : m_blocks) {
        chars.push_back(int(block->text.size()));
        breaks.push_back(block->lineBreaks);
    }
    m_chars.rebuild(chars);
    m_lineBreaks.rebuild(breaks);
    m_length = m_chars.total();
}

TextStore::Locator TextStore::locate(int pos) const
{
    pos = std::clamp(pos, 0, m_length);
    // The end position belongs to the last block's end; lowerBound would return one past the last
    // block.
    if (pos == m_length) {
        const int last = int(m_blocks.size()) - 1;
        return {last, int(m_blocks[last]->text.size())};
    }
    const int block = m_chars.lowerBound(pos);
    return {block, pos - blockStart(block)};
}

TextStore::Block &TextStore::mutableBlock(int block)
{
    BlockPtr &ptr = m_blocks[block];
    // Copy-on-write: a block a snapshot still holds is copied before changing, so the snapshot
    // keeps the old content.
    if (ptr.use_count() > 1)
        ptr = std::make_shared<Block>(*ptr);
    return *ptr;
}

QString TextStore::text() const
{
    QString out;
    out.reserve(m_length);
    for (const auto &block : m_blocks)
        out += block->text;
    return out;
}

QString TextStore::mid(int pos, int len) const
{
    QString out;
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    out.reserve(len);
    visit(pos, len, [&out](const QChar *chars, const quint32 *, int count, int) {
        out.append(chars, count);
        return true;
    });
    return out;
}

QChar TextStore::at(int pos) const
{
    // Out of range gives a null QChar here, and format 0 in formatAt.
    if (pos < 0 || pos >= m_length)
        return QChar();
    const Locator loc = locate(pos);
    return m_blocks[loc.block]->text.at(loc.offset);
}

quint32 TextStore::formatAt(int pos) const
{
    if (pos < 0 || pos >= m_length)
        return 0;
    const Locator loc = locate(pos);
    return m_blocks[loc.block]->formats[loc.offset];
}

void TextStore::visit(int pos, int len, const Visitor &visitor) const
{
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    if (len == 0)
        return;
    Locator loc = locate(pos);
    // Blocks with no characters left in range give count 0 and are skipped without calling the
    // visitor.
    while (len > 0 && loc.block < int(m_blocks.size())) {
        const Block &block = *m_blocks[loc.block];
        const int count = std::min(len, int(block.text.size()) - loc.offset);
        if (count > 0) {
            // The last argument is the stretch's absolute position in the document.
            if (!visitor(block.text.constData() + loc.offset, block.formats.data() + loc.offset,
                         count, pos))
                return;
            pos += count;
            len -= count;
        }
        ++loc.block;
        loc.offset = 0;
    }
}

void TextStore::insert(int pos, QStringView text, quint32 format)
{
    if (text.isEmpty())
        return;
    std::vector<quint32> formats(text.size(), format);
    insert(pos, text, formats.data());
}

void TextStore::insert(int pos, QStringView text, const quint32 *formats)
{
    const int count = int(text.size());
    if (count == 0)
        return;
    // An empty store is rebuilt through setBlocks, which also cuts a large insert into blocks.
    if (m_length == 0) {
        setBlocks(text, formats, 0);
        return;
    }
    Locator loc = locate(pos);
    // Appending at a block's end keeps blocks filling in order rather than growing the next.
    if (loc.offset == 0 && loc.block > 0) {
        --loc.block;
        loc.offset = int(m_blocks[loc.block]->text.size());
    }
    Block &block = mutableBlock(loc.block);
    block.text.insert(loc.offset, text.data(), count);
    block.formats.insert(block.formats.begin() + loc.offset, formats, formats + count);
    const int breaks = countLineBreaks(text.data(), count);
    block.lineBreaks += breaks;
    // A split rebuilds the whole index, so the delta updates are only needed otherwise.
    if (block.text.size() > MaxBlock) {
        splitIfLarge(loc.block);
    } else {
        m_chars.add(loc.block, count);
        m_lineBreaks.add(loc.block, breaks);
        m_length += count;
    }
}

void TextStore::splitIfLarge(int index)
{
    const BlockPtr whole = m_blocks[index];
    std::vector<BlockPtr> parts;
    const QStringView text(whole->text);
    int start = 0;
    while (start < text.size()) {
        // Cuts TargetBlock pieces while more than MaxBlock remains: 8200 characters become 4096
        // and 4104.
        int end = text.size() - start > MaxBlock ? safeCut(text, start + TargetBlock) : text.size();
        auto part = std::make_shared<Block>();
        part->text = text.mid(start, end - start).toString();
        part->formats.assign(whole->formats.begin() + start, whole->formats.begin() + end);
        part->lineBreaks = countLineBreaks(part->text.constData(), int(part->text.size()));
        parts.push_back(std::move(part));
        start = end;
    }
    m_blocks.erase(m_blocks.begin() + index);
    m_blocks.insert(m_blocks.begin() + index, parts.begin(), parts.end());
    rebuildIndex();
}

void TextStore::remove(int pos, int len)
{
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    if (len == 0)
        return;
    // Removing everything leaves a single empty block.
    if (len == m_length) {
        setBlocks({}, nullptr, 0);
        return;
    }
    Locator loc = locate(pos);
    bool structureChanged = false;
    int firstTouched = loc.block;
    int lastTouched = loc.block;
    while (len > 0) {
        Block &block = mutableBlock(loc.block);
        const int count = std::min(len, int(block.text.size()) - loc.offset);
        const int breaks = countLineBreaks(block.text.constData() + loc.offset, count);
        block.text.remove(loc.offset, count);
        block.formats.erase(block.formats.begin() + loc.offset,
                            block.formats.begin() + loc.offset + count);
        block.lineBreaks -= breaks;
        m_chars.add(loc.block, -count);
        m_lineBreaks.add(loc.block, -breaks);
        m_length -= count;
        len -= count;
        lastTouched = loc.block;
        ++loc.block;
        loc.offset = 0;
    }
    // Drop blocks that became empty, then fold small ones into a neighbour.
    for (int i = lastTouched; i >= firstTouched; --i) {
        if (m_blocks.size() > 1 && m_blocks[i]->text.isEmpty()) {
            m_blocks.erase(m_blocks.begin() + i);
            structureChanged = true;
        }
    }
    if (structureChanged)
        rebuildIndex();
    // Erasures may leave firstTouched past the end, hence the clamp.
    const int around = std::min(firstTouched, int(m_blocks.size()) - 1);
    mergeIfSmall(around);
}

void TextStore::mergeIfSmall(int index)
{
    // Merges only a block under MinBlock, with the next block or, for the last one, the previous;
    // a pair over MaxBlock stays apart.
    if (m_blocks.size() < 2 || m_blocks[index]->text.size() >= MinBlock)
        return;
    const int other = index + 1 < int(m_blocks.size()) ? index + 1 : index - 1;
    const int first = std::min(index, other);
    const Block &a = *m_blocks[first];
    const Block &b = *m_blocks[first + 1];
    if (a.text.size() + b.text.size() > MaxBlock)
        return;
    auto merged = std::make_shared<Block>();
    merged->text = a.text + b.text;
    merged->formats = a.formats;
    merged->formats.insert(merged->formats.end(), b.formats.begin(), b.formats.end());
    merged->lineBreaks = a.lineBreaks + b.lineBreaks;
    // A new block replaces both instead of editing one, so snapshots sharing either keep their
    // content.
    m_blocks[first] = std::move(merged);
    m_blocks.erase(m_blocks.begin() + first + 1);
    rebuildIndex();
}

void TextStore::setBlocks(QStringView text, const quint32 *formats, quint32 format)
{
    m_blocks.clear();
    int start = 0;
    const int size = int(text.size());
    while (start < size) {
        const int end = size - start > MaxBlock ? safeCut(text, start + TargetBlock) : size;
        auto block = std::make_shared<Block>();
        block->text = text.mid(start, end - start).toString();
        if (formats)
            block->formats.assign(formats + start, formats + end);
        else
            block->formats.assign(end - start, format);
        // Without formats, every character gets format.
        block->lineBreaks = countLineBreaks(block->text.constData(), end - start);
        m_blocks.push_back(std::move(block));
        start = end;
    }
    // Empty text still leaves one empty block.
    if (m_blocks.empty())
        m_blocks.push_back(std::make_shared<Block>());
    rebuildIndex();
}

void TextStore::replaceAll(QStringView text, quint32 format)
{
    setBlocks(text, nullptr, format);
}

bool TextStore::applyFormat(int pos, int len, quint32 mask, quint32 value)
{
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    if (len == 0)
        return false;
    // Masking value keeps bits outside mask from leaking into formats.
    value &= mask;
    bool changed = false;
    Locator loc = locate(pos);
    while (len > 0) {
        const Block &shared = *m_blocks[loc.block];
        const int count = std::min(len, int(shared.text.size()) - loc.offset);
        // Find the first format that changes before copying a shared block.
        int i = loc.offset;
        const int end = loc.offset + count;
        const quint32 *formats = shared.formats.data();
        // The shared block is scanned first and copied only if some format differs, so reapplying
        // an existing format leaves it shared.
        while (i < end && (formats[i] & mask) == value)
            ++i;
        if (i < end) {
            Block &block = mutableBlock(loc.block);
            quint32 *out = block.formats.data();
            for (; i < end; ++i)
                out[i] = (out[i] & ~mask) | value;
            changed = true;
        }
        len -= count;
        ++loc.block;
        loc.offset = 0;
    }
    return changed;
}

bool TextStore::paintFormats(int from, int to, const quint32 *base,
                             const std::vector<const std::vector<FormatRun> *> &layers)
{
    from = std::clamp(from, 0, m_length);
    to = std::clamp(to, from, m_length);
    if (from == to)
        return false;
    // Runs are ordered and don't overlap, so each layer's cursor only moves forward; a run
    // spanning blocks stays until it ends at or before pos.
    std::vector<size_t> next(layers.size(), 0); // first run of each layer not yet passed
    std::vector<quint32> target;
    bool changed = false;
    Locator loc = locate(from);
    int pos = from;
    while (pos < to) {
        const Block &shared = *m_blocks[loc.block];
        const int count = std::min(to - pos, int(shared.text.size()) - loc.offset);
        const int end = pos + count;
        const quint32 *current = shared.formats.data() + loc.offset;
        // Starts from the current formats; base, if given, then overwrites them all.
        target.assign(current, current + count);
        if (base)
            std::fill(target.begin(), target.end(), *base);
        for (size_t l = 0; l < layers.size(); ++l) {
            const std::vector<FormatRun> &runs = *layers[l];
            size_t &r = next[l];
            while (r < runs.size() && runs[r].start + runs[r].length <= pos)
                ++r;
            for (size_t k = r; k < runs.size() && runs[k].start < end; ++k) {
                const FormatRun &run = runs[k];
                // Clips the run to this stretch, relative to pos: run 10 length 20 over stretch 25
                // to 40 gives a 0, b 5.
                const int a = std::max(run.start, pos) - pos;
                const int b = std::min(run.start + run.length, end) - pos;
                const quint32 value = run.value & run.mask;
                for (int i = a; i < b; ++i)
                    target[i] = (target[i] & ~run.mask) | value;
            }
        }
        // Compared before mutableBlock so an unchanged block stays shared.
        if (!std::equal(target.begin(), target.end(), current)) {
            Block &block = mutableBlock(loc.block);
            std::copy(target.begin(), target.end(), block.formats.begin() + loc.offset);
            changed = true;
        }
        pos = end;
        ++loc.block;
        loc.offset = 0;
    }
    return changed;
}

int TextStore::lineFromOffset(int pos) const
{
    pos = std::clamp(pos, 0, m_length);
    const Locator loc = locate(pos);
    const Block &block = *m_blocks[loc.block];
    // LFs in earlier blocks plus those before the offset in this block.
    return m_lineBreaks.prefix(loc.block) + countLineBreaks(block.text.constData(), loc.offset);
}

int TextStore::lineStart(int line) const
{
    if (line <= 0)
        return 0;
    // Lines past the last give the end of the text.
    if (line > m_lineBreaks.total())
        return m_length;
    // The line starts just after the line-th LF.
    const int block = m_lineBreaks.lowerBound(line - 1);
    int remaining = line - m_lineBreaks.prefix(block);
    const QString &text = m_blocks[block]->text;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && --remaining == 0)
            return blockStart(block) + i + 1;
    }
    return m_length; // not reached while the index is consistent
}

int TextStore::lineLength(int line) const
{
    const int start = lineStart(line);
    // The last line has no break to leave out.
    if (line >= m_lineBreaks.total())
        return m_length - start;
    return lineStart(line + 1) - 2 - start;
}

int TextStore::find(QStringView needle, int from, int to, Qt::CaseSensitivity cs) const
{
    // A negative or too large to means the end.
    if (to < 0 || to > m_length)
        to = m_length;
    from = std::max(from, 0);
    const int n = int(needle.size());
    // An empty needle or a range shorter than it finds nothing.
    if (n == 0 || from + n > to)
        return -1;
    // Search block by block; a match may straddle a boundary, so each piece carries the
    // first n - 1 characters of what follows it.
    Locator loc = locate(from);
    int pieceStart = from;
    QString piece;
    while (pieceStart + n <= to && loc.block < int(m_blocks.size())) {
        const QString &text = m_blocks[loc.block]->text;
        const int own = std::min(int(text.size()) - loc.offset, to - pieceStart);
        // Up to n - 1 following characters let a match straddle the boundary; with none, the block
        // is searched in place without copying.
        const int tail = std::min(n - 1, to - pieceStart - own);
        int hit;
        if (tail <= 0) {
            hit = int(QStringView(text).mid(loc.offset, own).indexOf(needle, 0, cs));
        } else {
            piece = QStringView(text).mid(loc.offset, own).toString();
            // Taken through mid, so the tail may span several following blocks.
            piece += mid(pieceStart + own, tail);
            hit = int(QStringView(piece).indexOf(needle, 0, cs));
        }
        // With only n - 1 extra characters, any hit starts within this block's own part, so
        // matches come out in order.
        if (hit >= 0)
            return pieceStart + hit;
        pieceStart += own;
        ++loc.block;
        loc.offset = 0;
    }
    return -1;
}

TextStore::Snapshot TextStore::snapshot() const
{
    Snapshot snap;
    // Copying the pointers raises their use counts, so the store's next edit of a block copies it.
    snap.m_blocks.assign(m_blocks.begin(), m_blocks.end());
    snap.m_length = m_length;
    return snap;
}

void TextStore::restore(const Snapshot &snapshot)
{
    m_blocks.clear();
    m_blocks.reserve(snapshot.m_blocks.size());
    for (const auto &block : snapshot.m_blocks)
        m_blocks.push_back(std::const_pointer_cast<Block>(block));
    if (m_blocks.empty())
        m_blocks.push_back(std::make_shared<Block>());
    rebuildIndex();
}
