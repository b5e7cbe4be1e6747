/*
 * Keeps a document's UTF-16 text, with a 32-bit format per character, in blocks of a few thousand
 * units gathered into groups. Each block counts its LFs and surrogate pairs, and each group keeps
 * running totals of these per block. Three Fenwick trees over the group totals (characters, LFs
 * and code points) map a position, line or code-point number to a group in logarithmic steps, and
 * a binary search of that group's totals then finds the block. Snapshots share groups and blocks
 * by shared pointer, and an edit copies any group or block still held elsewhere before changing
 * it. A block that no store's content holds any more but a snapshot still keeps is packed, as its
 * holders count decides. Inserts that leave a block within bounds update the index in place, while
 * splits, removals and restores rebuild it from the groups.
 */
#include "textstore.h"

#include "codepoints.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <unordered_set>
#include <utility>

namespace {

// Text is cut into blocks of TargetBlock units, a block grown past MaxBlock is split again, and
// after a removal a block below MinBlock is merged with a neighbour when the two fit in MaxBlock.
constexpr int TargetBlock = 4096;
constexpr int MaxBlock = 8192;
constexpr int MinBlock = 1024;
// The same three bounds apply to a group's count of blocks: groups are filled to TargetGroup,
// split past MaxGroup, and merged with the next group when either has fewer than MinGroup and both
// fit in MaxGroup.
constexpr int TargetGroup = 48;
constexpr int MaxGroup = 96;
constexpr int MinGroup = 12;

// Only LF is counted, so a lone CR does not start a line anywhere in the index.
int countLineBreaks(const QChar *chars, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += chars[i] == u'\n';
    return n;
}

// Used wherever a block's text is built whole, from a cut or a join, so its pair count is
// recounted rather than summed from its parts.
int countPairs(QStringView text)
{
    return CodePoints::pairsEndingIn(text, 1, text.size());
}

// Where a block may end near wanted: never between CR and LF, nor inside a surrogate pair.
int safeCut(QStringView text, int wanted)
{
    // Example: with wanted 4096, a CR at 4095 and an LF at 4096, the cut moves to 4097 so the pair
    // stays in the first block. A high surrogate at 4095 followed by a low one is moved the same
    // way. One step is enough because each of these is two units long.
    if (wanted > 0 && wanted < text.size()
        && ((text[wanted - 1] == u'\r' && text[wanted] == u'\n')
            || (text[wanted - 1].isHighSurrogate() && text[wanted].isLowSurrogate())))
        return wanted + 1;
    return wanted;
}

// Room a growing block takes beyond what it needs, so that the next edits in it do not
// move it again: this much the first time, twice as much each time after, up to 16 times.
// Growing in steps this small rather than doubling, a block edited once needs no squeezing
// afterwards, and many blocks edited in a row leave few gaps in the heap.
constexpr qsizetype Headroom = 256;
// Headroom << min(growths, HeadroomDoublings) gives 256, 512, 1024 and 2048 for the first four
// growths of a block, then 4096 for every one after.
constexpr int HeadroomDoublings = 4;

// Blocks an edit copies after a snapshot before the snapshot's versions are packed.
constexpr int UnpackedCopies = 4;

// Gives the block buffers of room characters each, holding text and formats.
void fill(TextStore::Block &block, const QString &text, const std::vector<quint32> &formats, qsizetype room)
{
    // Reserving before appending gives each buffer a capacity of at least room, so inserts up to
    // that size do not reallocate. A room smaller than the text adds nothing.
    QString newText;
    newText.reserve(room);
    newText.append(text);
    std::vector<quint32> newFormats;
    newFormats.reserve(room);
    newFormats.assign(formats.begin(), formats.end());
    // The new buffers are moved in only after copying, so reallocate can pass the block's own text
    // and formats as the source.
    block.text = std::move(newText);
    block.formats = std::move(newFormats);
}

void reallocate(TextStore::Block &block, qsizetype room)
{
    fill(block, block.text, block.formats, room);
}

// Makes sure count more units fit into the block's text and formats without another allocation,
// with growing headroom.
void makeRoom(TextStore::Block &block, int count)
{
    const qsizetype needed = block.text.size() + count;
    // A text shared with another QString would be copied by the next insert anyway, so that case
    // reallocates with headroom too. growths advances only when this branch runs, so a block that
    // never grows keeps getting the smallest headroom.
    if (needed > block.text.capacity() || std::size_t(needed) > block.formats.capacity() || !block.text.isDetached())
        reallocate(block, needed + (Headroom << std::min(block.growths++, HeadroomDoublings)));
}

// Blocks a store makes are part of its content from the start.
TextStore::BlockPtr newBlock()
{
    // holders counts the store contents that include the block. use_count also counts the groups
    // of snapshots that point at it, and the code relies on the difference between the two.
    auto block = std::make_shared<TextStore::Block>();
    block->holders = 1;
    return block;
}

// A copy for the store's content, with room for headroom more characters.
TextStore::BlockPtr copyOf(const TextStore::Block &block, qsizetype headroom = 0)
{
    auto copy = newBlock();
    // A packed block is unpacked at its exact size, with no headroom. An unpacked one gets
    // headroom spare units for the edit that asked for the copy.
    if (block.packed) {
        copy->text = block.packed->text();
        copy->formats = block.packed->formats();
    } else {
        fill(*copy, block.text, block.formats, block.text.size() + headroom);
    }
    // Counts are copied unchanged because the text is the same.
    copy->lineBreaks = block.lineBreaks;
    copy->pairs = block.pairs;
    return copy;
}

void pack(TextStore::Block &block)
{
    // The packed form replaces the buffers. Swapping with an empty vector releases its capacity,
    // which clear would keep.
    block.packed.emplace(block.text, block.formats);
    block.text = QString();
    std::vector<quint32>().swap(block.formats);
}

// The store's copy of a block that it alone had in its content, to edit: it takes the
// block's buffers, where they lie, and the block, kept by snapshots, is packed.
TextStore::BlockPtr handOver(TextStore::Block &block)
{
    // Unlike copyOf, the buffers move to the live block without copying, with their spare
    // capacity. The original keeps only the packed form for the snapshots that still point at it.
    auto live = newBlock();
    block.packed.emplace(block.text, block.formats);
    live->text = std::exchange(block.text, QString());
    live->formats.swap(block.formats);
    live->lineBreaks = block.lineBreaks;
    live->pairs = block.pairs;
    // Carrying growths over keeps the headroom sequence going for a block that keeps growing.
    live->growths = block.growths;
    // The original is no longer in any store's content, and holders = 0 records that.
    block.holders = 0;
    return live;
}

} // namespace

// --- Fenwick tree ------------------------------------------------------------------------

void TextStore::Fenwick::rebuild(const std::vector<int> &values)
{
    // Builds the tree in linear time: each node adds its finished sum into its parent i +
    // lowbit(i) instead of calling add for every value.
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
    // The largest power of two not above n, where lowerBound starts its descent. For n = 13 it is
    // 8.
    m_highBit = n > 0 ? int(std::bit_floor(unsigned(n))) : 0;
}

// index is 0-based, while the tree is 1-based. m_total is kept alongside so lowerBound and total
// need no walk.
void TextStore::Fenwick::add(int index, int delta)
{
    m_total += delta;
    for (int i = index + 1; i < int(m_tree.size()); i += i & -i)
        m_tree[i] += delta;
}

// The sum of the first count values, so prefix(g) is where group g starts in the summed measure.
int TextStore::Fenwick::prefix(int count) const
{
    int sum = 0;
    for (int i = count; i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

// Returns the index of the value whose span holds target, skipping values of 0. Example: values 5,
// 3 and 4 with target 5 give 1, since position 5 is the first unit of the second group.
int TextStore::Fenwick::lowerBound(int target) const
{
    // A target at or past the total has no group, so size() is returned for callers to handle.
    if (target >= m_total)
        return size();
    int pos = 0;
    for (int step = m_highBit; step > 0; step >>= 1) {
        const int next = pos + step;
        // Descends by halving steps and moves right while the node's whole sum stays at or below
        // what is left of target.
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
    // Differing lengths reject at once. Otherwise both snapshots are flattened in full, packed
    // blocks included, and compared as text and formats together.
    if (m_length != other.m_length)
        return false;
    const auto flatten = [](const Snapshot &s, QString &text, std::vector<quint32> &formats) {
        for (const auto &group : s.m_groups) {
            for (const auto &block : group->blocks) {
                if (block->packed) {
                    text += block->packed->text();
                    const std::vector<quint32> unpacked = block->packed->formats();
                    formats.insert(formats.end(), unpacked.begin(), unpacked.end());
                } else {
                    text += block->text;
                    formats.insert(formats.end(), block->formats.begin(), block->formats.end());
                }
            }
        }
    };
    QString a, b;
    std::vector<quint32> fa, fb;
    flatten(*this, a, fa);
    flatten(other, b, fb);
    return a == b && fa == fb;
}

QString TextStore::Snapshot::mid(int pos, int len) const
{
    // A start outside the text is clamped to it, and a length past the end is cut to what remains.
    pos = std::clamp(pos, 0, m_length);
    const int end = pos + std::clamp(len, 0, m_length - pos);
    QString out;
    out.reserve(end - pos);
    int at = 0; // where the current block starts
    for (const auto &group : m_groups) {
        // Whole groups before pos are passed using their totals, without visiting their blocks.
        if (at + group->chars() <= pos) {
            at += group->chars();
            continue;
        }
        for (std::size_t b = 0; b < group->blocks.size() && at < end; ++b) {
            const Block &block = *group->blocks[b];
            // The size comes from the group's running totals, not the block's text, because a
            // block packed after the snapshot was taken has an empty text while the snapshot's
            // group keeps the totals from when it was unpacked.
            const int size = group->charEnd[b] - group->blockStart(int(b));
            if (at + size > pos) {
                const int from = std::max(pos - at, 0);
                const int count = std::min(size, end - at) - from;
                if (block.packed)
                    out += QStringView(block.packed->text()).mid(from, count);
                else
                    out += QStringView(block.text).mid(from, count);
            }
            at += size;
        }
        // Passing end inside a group stops the walk over the remaining groups.
        if (at >= end)
            break;
    }
    return out;
}

std::size_t TextStore::Snapshot::contentBytes() const
{
    // A block reached through more than one group is counted once.
    std::unordered_set<const Block *> counted;
    std::size_t bytes = 0;
    for (const auto &group : m_groups) {
        for (const auto &block : group->blocks) {
            if (!counted.insert(block.get()).second)
                continue;
            bytes += sizeof(Block);
            if (block->packed)
                bytes += block->packed->bytes();
            else
                bytes += std::size_t(block->text.capacity()) * 2 + block->formats.capacity() * sizeof(quint32);
        }
    }
    return bytes;
}

// --- Group -------------------------------------------------------------------------------

void TextStore::Group::reindex(int from)
{
    // Recomputes the running totals from block from onward and keeps the entries before it.
    // Callers pass the first block whose size or counts changed.
    const int n = int(blocks.size());
    charEnd.resize(n);
    breakEnd.resize(n);
    pairEnd.resize(n);
    int chars = from > 0 ? charEnd[from - 1] : 0;
    int breaks = from > 0 ? breakEnd[from - 1] : 0;
    int pairs = from > 0 ? pairEnd[from - 1] : 0;
    for (int i = from; i < n; ++i) {
        chars += int(blocks[i]->text.size()); // a store's own blocks are never packed
        breaks += blocks[i]->lineBreaks;
        pairs += blocks[i]->pairs;
        charEnd[i] = chars;
        breakEnd[i] = breaks;
        pairEnd[i] = pairs;
    }
}

// --- TextStore -----------------------------------------------------------------------------

TextStore::TextStore()
{
    // Starts with one group holding one empty block. locate and the edits rely on there always
    // being a last block to point at.
    setBlockList({});
}

TextStore::~TextStore()
{
    // Snapshots that outlive the store keep its blocks as they are.
    for (const auto &group : m_groups)
        for (const auto &block : group->blocks)
            --block->holders;
}

// Drops this store's claim on the block. It is packed only when no store holds it any more and
// something else still points at it; otherwise the last pointer freeing it makes packing wasted
// work.
void TextStore::letGo(const BlockPtr &block, bool keptElsewhere)
{
    if (--block->holders == 0 && keptElsewhere)
        pack(*block);
}

void TextStore::letGo(std::vector<GroupPtr> groups)
{
    for (const GroupPtr &group : groups) {
        // The vector owns one reference of its own, so a count above 1 means a snapshot or another
        // store still holds the group and so still reaches its blocks.
        const bool groupKept = group.use_count() > 1;
        for (const BlockPtr &block : group->blocks)
            letGo(block, groupKept || block.use_count() > 1);
    }
}

// A group of a snapshot becoming part of this store's content: first its blocks kept as
// they are are claimed, then its packed ones unpacked into a copy of it (the snapshot
// keeping them packed).
void TextStore::claim(const Group &group)
{
    // Packed blocks are skipped because unpacked gives the store fresh copies of them, which start
    // with holders of 1.
    for (const BlockPtr &block : group.blocks) {
        if (!block->packed)
            ++block->holders;
    }
}

TextStore::GroupPtr TextStore::unpacked(const GroupPtr &group)
{
    // A group with no packed blocks is shared as it is. Otherwise the group is copied, so the
    // snapshot's version keeps its packed blocks.
    const bool anyPacked = std::any_of(group->blocks.begin(), group->blocks.end(),
                                       [](const BlockPtr &block) { return block->packed.has_value(); });
    if (!anyPacked)
        return group;
    // The copy keeps the original's running totals, which stay valid because an unpacked copy has
    // the same text.
    auto copy = std::make_shared<Group>(*group);
    for (BlockPtr &block : copy->blocks) {
        if (block->packed)
            block = copyOf(*block);
    }
    return copy;
}

namespace {

// The blocks of some groups in order, from either end, their text read as they are reached.
class BlockRun
{
public:
    // Gathers raw block pointers in document order. The groups must outlive the run.
    template<typename Groups>
    explicit BlockRun(const Groups &groups)
    {
        for (const auto &group : groups) {
            for (const auto &block : group->blocks)
                m_blocks.push_back(block.get());
        }
    }

    int count() const { return int(m_blocks.size()); }
    const TextStore::Block *block(int index) const { return m_blocks[index]; }

    // A view into a packed block's text is valid only until the next packed block is read through
    // the same run.
    QStringView text(int index)
    {
        const TextStore::Block *block = m_blocks[index];
        if (!block->packed)
            return block->text;
        // Reading the same packed block again reuses the text unpacked last time instead of
        // unpacking it again.
        if (m_unpackedIndex != index) {
            m_unpacked = block->packed->text();
            m_unpackedIndex = index;
        }
        return m_unpacked;
    }

private:
    std::vector<const TextStore::Block *> m_blocks;
    QString m_unpacked; // of a packed block, the one last read
    int m_unpackedIndex = -1;
};

// How many characters a and b have in common from their start (forward) or their end, up to
// limit. A block both hold at the same place in the walk is the same text and is not read.
int sharedRun(BlockRun &a, BlockRun &b, int limit, bool forward)
{
    // Walks both runs in step, comparing character by character, and returns the length of the
    // common run from the chosen end.
    int shared = 0;
    int i = 0; // blocks of a passed
    int j = 0;
    int inA = 0; // characters of the current block of a passed
    int inB = 0;
    while (shared < limit && i < a.count() && j < b.count()) {
        const int blockA = forward ? i : a.count() - 1 - i;
        const int blockB = forward ? j : b.count() - 1 - j;
        const QStringView textA = a.text(blockA);
        const QStringView textB = b.text(blockB);
        // An exhausted block, including an empty one, is passed before comparing, and the loop
        // re-reads the texts at the new index.
        if (inA == textA.size()) {
            ++i;
            inA = 0;
            continue;
        }
        if (inB == textB.size()) {
            ++j;
            inB = 0;
            continue;
        }
        int count = 0;
        // When both walks stand at the start of the same block object, its whole length is counted
        // as shared without reading the text.
        if (inA == 0 && inB == 0 && a.block(blockA) == b.block(blockB)) {
            count = std::min(int(textA.size()), limit - shared);
        } else {
            const int n = std::min({int(textA.size()) - inA, int(textB.size()) - inB, limit - shared});
            if (forward) {
                const QChar *from = textA.data() + inA;
                count = int(std::mismatch(from, from + n, textB.data() + inB).first - from);
            } else {
                // Backwards, reverse iterators offset by the characters already passed compare
                // from the end of each block.
                const auto from = textA.rbegin() + inA;
                count = int(std::mismatch(from, from + n, textB.rbegin() + inB).first - from);
            }
            // A mismatch inside the span ends the walk; only the characters matched before it
            // count.
            if (count < n) {
                shared += count;
                break;
            }
        }
        shared += count;
        inA += count;
        inB += count;
    }
    return shared;
}

} // namespace

// Returns the lengths of the common start and common end. Example: "abXcd" against "abcd" gives
// head 2 and tail 2, so the differing part is [2, 3) here and empty in the other.
std::pair<int, int> TextStore::sharedEnds(const Snapshot &other) const
{
    BlockRun mine(m_groups);
    BlockRun theirs(other.m_groups);
    const int limit = std::min(m_length, other.m_length);
    const int head = sharedRun(mine, theirs, limit, true);
    // The tail is limited to what the head left, so the two never overlap. "abcabc" against "abc"
    // gives head 3 and tail 0.
    const int tail = sharedRun(mine, theirs, limit - head, false);
    return {head, tail};
}

// Does the same against plain text, comparing each block in turn with the matching part of text.
std::pair<int, int> TextStore::sharedEnds(QStringView text) const
{
    BlockRun mine(m_groups);
    const int limit = int(std::min<qsizetype>(m_length, text.size()));
    int head = 0;
    for (int i = 0; i < mine.count() && head < limit; ++i) {
        const QStringView block = mine.text(i);
        const int n = std::min(int(block.size()), limit - head);
        const int same = int(std::mismatch(block.begin(), block.begin() + n, text.begin() + head).first - block.begin());
        head += same;
        if (same < n)
            break;
    }
    int tail = 0;
    const int tailLimit = limit - head;
    // Walks the blocks from the last, matching them against text from its end.
    for (int i = mine.count() - 1; i >= 0 && tail < tailLimit; --i) {
        const QStringView block = mine.text(i);
        const int n = std::min(int(block.size()), tailLimit - tail);
        const auto from = block.rbegin();
        const int same = int(std::mismatch(from, from + n, text.rbegin() + tail).first - from);
        tail += same;
        if (same < n)
            break;
    }
    return {head, tail};
}

int TextStore::blockCount() const
{
    int n = 0;
    for (const auto &group : m_groups)
        n += int(group->blocks.size());
    return n;
}

// Rebuilds all three trees from each group's totals, which are assumed to be current through
// reindex.
void TextStore::rebuildIndex()
{
    std::vector<int> chars, breaks, points;
    chars.reserve(m_groups.size());
    breaks.reserve(m_groups.size());
    points.reserve(m_groups.size());
    for (const auto &group : m_groups) {
        chars.push_back(group->chars());
        breaks.push_back(group->breaks());
        // A surrogate pair is two units but one code point, so a group's code points are its units
        // minus its pairs.
        points.push_back(group->chars() - group->pairs());
    }
    m_chars.rebuild(chars);
    m_lineBreaks.rebuild(breaks);
    m_points.rebuild(points);
    m_length = m_chars.total();
}

void TextStore::textChanged()
{
    // The counter is shared by every store in the process, so no two changes anywhere get the same
    // revision, and a restore gets a new one even when it brings back earlier text.
    static std::atomic<quint64> revisions{0};
    m_revision = ++revisions;
}

void TextStore::setBlockList(std::vector<BlockPtr> blocks)
{
    textChanged();
    // Keeps at least one block, as locate needs.
    if (blocks.empty())
        blocks.push_back(newBlock());
    // The old groups are kept until the new ones are built and are then let go, so blocks that
    // only they held are packed or freed.
    std::vector<GroupPtr> old = std::move(m_groups);
    m_groups.clear();
    // Blocks are grouped TargetGroup at a time: 100 blocks make groups of 48, 48 and 4.
    for (size_t start = 0; start < blocks.size(); start += TargetGroup) {
        auto group = std::make_shared<Group>();
        const size_t end = std::min(blocks.size(), start + TargetGroup);
        group->blocks.assign(std::make_move_iterator(blocks.begin() + start), std::make_move_iterator(blocks.begin() + end));
        group->reindex();
        m_groups.push_back(std::move(group));
    }
    letGo(std::move(old));
    rebuildIndex();
}

TextStore::Locator TextStore::locate(int pos) const
{
    // Returns the group, block and offset in the block for pos, after clamping pos to the text.
    pos = std::clamp(pos, 0, m_length);
    // The end of the text has no character to find, so it is placed after the last unit of the
    // last block.
    if (pos == m_length) {
        const int g = int(m_groups.size()) - 1;
        const int b = int(m_groups[g]->blocks.size()) - 1;
        return {g, b, int(m_groups[g]->blocks[b]->text.size())};
    }
    // The Fenwick tree skips empty groups, so the group found holds the character at pos.
    const int g = m_chars.lowerBound(pos);
    const Group &group = *m_groups[g];
    const int local = pos - m_chars.prefix(g);
    // upper_bound on the running ends places a position on a block boundary in the following
    // block. With ends of 4000 and 8000, local 4000 lands in block 1.
    const int b = int(std::upper_bound(group.charEnd.begin(), group.charEnd.end(), local) - group.charEnd.begin());
    return {g, b, local - group.blockStart(b)};
}

bool TextStore::next(Locator &loc) const
{
    // Moves to the start of the next block, crossing into the next group when needed.
    loc.offset = 0;
    if (++loc.block < int(m_groups[loc.group]->blocks.size()))
        return true;
    loc.block = 0;
    // Returns false past the last group, and loc is then out of range and must not be read.
    return ++loc.group < int(m_groups.size());
}

// Copy on write for a group: a group also held by a snapshot is copied first, so the snapshot
// keeps its version. The copy shares the block pointers, which raises their use_count for
// mutableBlock to see.
TextStore::Group &TextStore::mutableGroup(int group)
{
    GroupPtr &ptr = m_groups[group];
    // A count of 1 means only this store points at the group, and it can be changed in place.
    if (ptr.use_count() > 1)
        ptr = std::make_shared<Group>(*ptr);
    return *ptr;
}

// The block to edit, the store's own. What a reference to it taken before still shows is
// undefined: the snapshots' version may have been packed.
TextStore::Block &TextStore::mutableBlock(int group, int block)
{
    // Any block whose pointer is held elsewhere is made this store's own before the caller changes
    // it.
    BlockPtr &ptr = mutableGroup(group).blocks[block];
    if (ptr.use_count() > 1) {
        // After UnpackedCopies copies since the last snapshot, a block that no other store holds
        // gives its buffers to the store and is packed for the snapshots instead of being copied.
        // A block that another store also holds is always copied.
        if (ptr->holders == 1 && m_copiesSinceSnapshot >= UnpackedCopies) {
            ptr = handOver(*ptr);
        } else {
            // The first few after a snapshot: the snapshots keep the old version as it is.
            const BlockPtr old = std::exchange(ptr, copyOf(*ptr, Headroom));
            --old->holders;
            ++m_copiesSinceSnapshot;
        }
    }
    return *ptr;
}

// Updates the index for a change inside one block: the group's totals from that block on, then the
// three trees at that group. Example: inserting "a" plus one surrogate pair is charDelta 3 and
// pairDelta 1, so code points rise by 2.
void TextStore::blockResized(int group, int block, int charDelta, int breakDelta, int pairDelta)
{
    m_groups[group]->reindex(block);
    m_chars.add(group, charDelta);
    m_lineBreaks.add(group, breakDelta);
    m_points.add(group, charDelta - pairDelta);
    m_length += charDelta;
}

QString TextStore::text() const
{
    // The store's own blocks are never packed, so their text is read directly.
    QString out;
    out.reserve(m_length);
    for (const auto &group : m_groups)
        for (const auto &block : group->blocks)
            out += block->text;
    return out;
}

QString TextStore::mid(int pos, int len) const
{
    QString out;
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    out.reserve(len);
    // Builds the string from the pieces visit hands out, one block at a time.
    visit(pos, len, [&out](const QChar *chars, const quint32 *, int count, int) {
        out.append(chars, count);
        return true;
    });
    return out;
}

QChar TextStore::at(int pos) const
{
    // An out-of-range position gives a null QChar rather than failing.
    if (pos < 0 || pos >= m_length)
        return QChar();
    const Locator loc = locate(pos);
    return blockAt(loc).text.at(loc.offset);
}

quint32 TextStore::formatAt(int pos) const
{
    // An out-of-range position gives format 0.
    if (pos < 0 || pos >= m_length)
        return 0;
    const Locator loc = locate(pos);
    return blockAt(loc).formats[loc.offset];
}

// Calls visitor once per block touched by the clamped range, with pointers to the block's
// characters and formats, the count in that block, and the document position of the first. The
// walk stops early when visitor returns false.
void TextStore::visit(int pos, int len, const Visitor &visitor) const
{
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    if (len == 0)
        return;
    Locator loc = locate(pos);
    do {
        const Block &block = blockAt(loc);
        const int count = std::min(len, int(block.text.size()) - loc.offset);
        // An empty block gives a count of 0 and is passed without calling the visitor.
        if (count > 0) {
            if (!visitor(block.text.constData() + loc.offset, block.formats.data() + loc.offset, count, pos))
                return;
            pos += count;
            len -= count;
        }
    } while (len > 0 && next(loc));
}

void TextStore::insert(int pos, QStringView text, quint32 format)
{
    if (text.isEmpty())
        return;
    // Spreads the single format over every inserted character and goes through the general insert.
    std::vector<quint32> formats(text.size(), format);
    insert(pos, text, formats.data());
}

void TextStore::insert(int pos, QStringView text, const quint32 *formats)
{
    const int count = int(text.size());
    if (count == 0)
        return;
    textChanged();
    // An empty store is rebuilt from text by setBlocks, which also cuts text longer than MaxBlock
    // into blocks.
    if (m_length == 0) {
        setBlocks(text, formats, 0);
        return;
    }
    Locator loc = locate(pos);
    // Appending at a block's end keeps blocks filling in order rather than growing the next.
    if (loc.offset == 0 && (loc.block > 0 || loc.group > 0)) {
        // Example: with blocks of 4096, an insert at 4096 goes to the end of block 0 rather than
        // the start of block 1.
        if (loc.block > 0) {
            --loc.block;
        } else {
            --loc.group;
            loc.block = int(m_groups[loc.group]->blocks.size()) - 1;
        }
        loc.offset = int(blockAt(loc).text.size());
    }
    // mutableBlock is taken before makeRoom, so headroom is added to the store's own block and
    // never to a snapshot's.
    Block &block = mutableBlock(loc.group, loc.block);
    makeRoom(block, count);
    // The pairs that end where the text goes in or inside it, before and after: only there
    // may one be parted or made.
    const int pairsBefore = CodePoints::pairsEndingIn(block.text, loc.offset, loc.offset + 1);
    block.text.insert(loc.offset, text.data(), count);
    block.formats.insert(block.formats.begin() + loc.offset, formats, formats + count);
    const int breaks = countLineBreaks(text.data(), count);
    // Counted over the inserted text plus the unit after it, so a pair made or parted at either
    // seam is counted. Subtracting pairsBefore gives the net change.
    const int pairs = CodePoints::pairsEndingIn(block.text, loc.offset, loc.offset + count + 1) - pairsBefore;
    block.lineBreaks += breaks;
    block.pairs += pairs;
    // An overgrown block is split, which may add blocks to the group and groups to the store, so
    // the whole index is rebuilt instead of updated.
    if (block.text.size() > MaxBlock) {
        splitBlock(loc.group, loc.block);
        splitGroupIfLarge(loc.group);
        rebuildIndex();
    } else {
        blockResized(loc.group, loc.block, count, breaks, pairs);
    }
}

// Cuts the block into pieces of about TargetBlock, and the last piece takes whatever no longer
// exceeds MaxBlock. An 8300-unit block becomes 4096 and 4204, or 4097 and 4203 when safeCut moves
// the cut.
void TextStore::splitBlock(int groupIndex, int blockIndex)
{
    Group &group = mutableGroup(groupIndex);
    const BlockPtr whole = group.blocks[blockIndex];
    std::vector<BlockPtr> parts;
    const QStringView text(whole->text);
    int start = 0;
    while (start < text.size()) {
        // The remainder is cut only while more than MaxBlock is left. Below that it forms the last
        // piece.
        const int end = text.size() - start > MaxBlock ? safeCut(text, start + TargetBlock) : int(text.size());
        auto part = newBlock();
        part->text = text.mid(start, end - start).toString();
        part->formats.assign(whole->formats.begin() + start, whole->formats.begin() + end);
        part->lineBreaks = countLineBreaks(part->text.constData(), int(part->text.size()));
        part->pairs = countPairs(part->text);
        parts.push_back(std::move(part));
        start = end;
    }
    group.blocks.erase(group.blocks.begin() + blockIndex);
    group.blocks.insert(group.blocks.begin() + blockIndex, parts.begin(), parts.end());
    group.reindex(blockIndex);
    // The pieces replace the block in this store's content, so its claim is let go, and it is
    // packed only if something else still points at it.
    letGo(whole, whole.use_count() > 1);
}

// Splits only groups past MaxGroup, into groups of TargetGroup. The blocks keep their holders
// because they stay in this store. The caller rebuilds the trees.
void TextStore::splitGroupIfLarge(int groupIndex)
{
    if (int(m_groups[groupIndex]->blocks.size()) <= MaxGroup)
        return;
    // The group stays alive through its own pointer while its blocks are copied, even after it is
    // erased from the list.
    const GroupPtr whole = m_groups[groupIndex];
    std::vector<GroupPtr> parts;
    for (size_t start = 0; start < whole->blocks.size(); start += TargetGroup) {
        auto part = std::make_shared<Group>();
        const size_t end = std::min(whole->blocks.size(), start + TargetGroup);
        part->blocks.assign(whole->blocks.begin() + start, whole->blocks.begin() + end);
        part->reindex();
        parts.push_back(std::move(part));
    }
    m_groups.erase(m_groups.begin() + groupIndex);
    m_groups.insert(m_groups.begin() + groupIndex, parts.begin(), parts.end());
}

// Removes len characters from pos, after clamping both, with each block that is touched either
// dropped whole or cut.
void TextStore::remove(int pos, int len)
{
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    if (len == 0)
        return;
    textChanged();
    // Removing everything goes through setBlocks, which leaves one empty block.
    if (len == m_length) {
        setBlocks({}, nullptr, 0);
        return;
    }
    Locator loc = locate(pos);
    const int firstGroup = loc.group;
    int lastGroup = loc.group;
    while (len > 0) {
        const Block &current = blockAt(loc);
        const int size = int(current.text.size());
        const int count = std::min(len, size - loc.offset);
        // count equals size only when the offset is 0, so the locator needs no new offset after
        // the block is erased.
        if (count == size) {
            // A whole block goes: drop it from its group without copying it first.
            Group &group = mutableGroup(loc.group);
            // Only the group is copied on write. The block is dropped from it unchanged, so a
            // snapshot's version is kept as it is.
            const BlockPtr gone = std::move(group.blocks[loc.block]);
            group.blocks.erase(group.blocks.begin() + loc.block);
            group.reindex(loc.block);
            letGo(gone, gone.use_count() > 1);
            len -= count;
            lastGroup = loc.group;
            // After an erase, the same index points at the next block, unless the group ran out.
            if (loc.block >= int(group.blocks.size())) {
                loc.block = 0;
                ++loc.group;
            }
            continue;
        }
        // A partial cut: line breaks are counted before the text goes, and pairs are counted over
        // the removed part plus the unit after it.
        Block &block = mutableBlock(loc.group, loc.block);
        const int breaks = countLineBreaks(block.text.constData() + loc.offset, count);
        const int pairsBefore = CodePoints::pairsEndingIn(block.text, loc.offset, loc.offset + count + 1);
        block.text.remove(loc.offset, count);
        block.formats.erase(block.formats.begin() + loc.offset, block.formats.begin() + loc.offset + count);
        block.lineBreaks -= breaks;
        // After the cut, only the seam at offset can hold a pair made or parted, so that unit is
        // recounted and the difference applied.
        block.pairs += CodePoints::pairsEndingIn(block.text, loc.offset, loc.offset + 1) - pairsBefore;
        m_groups[loc.group]->reindex(loc.block);
        len -= count;
        lastGroup = loc.group;
        if (len > 0)
            next(loc);
    }
    // Emptied groups are erased from the last touched one backwards so earlier indexes stay valid,
    // and at least one group is kept.
    for (int g = lastGroup; g >= firstGroup; --g) {
        if (m_groups[g]->blocks.empty() && m_groups.size() > 1)
            m_groups.erase(m_groups.begin() + g);
    }
    // The first touched group may itself have been erased, so the index is clamped to the last
    // group.
    tidyAfterRemoval(std::min(firstGroup, int(m_groups.size()) - 1));
    rebuildIndex();
}

// Does at most one block merge and then at most one group merge for the given group, then stops.
void TextStore::tidyAfterRemoval(int groupIndex)
{
    // Fold a block that became small into its neighbour, and a small group into the next.
    Group *group = m_groups[groupIndex].get();
    for (int b = 0; b + 1 < int(group->blocks.size()); ++b) {
        const Block &a = *group->blocks[b];
        const Block &c = *group->blocks[b + 1];
        // Example: blocks of 900 and 4000 merge into 4900. Blocks of 900 and 7500 would exceed
        // MaxBlock and stay apart.
        if ((a.text.size() < MinBlock || c.text.size() < MinBlock) && a.text.size() + c.text.size() <= MaxBlock) {
            auto merged = newBlock();
            merged->text = a.text + c.text;
            merged->formats = a.formats;
            merged->formats.insert(merged->formats.end(), c.formats.begin(), c.formats.end());
            merged->lineBreaks = a.lineBreaks + c.lineBreaks;
            // Line breaks add up, but pairs are recounted because a high surrogate ending a and a
            // low one starting c become one pair.
            merged->pairs = countPairs(merged->text);
            Group &owned = mutableGroup(groupIndex);
            const BlockPtr first = std::exchange(owned.blocks[b], std::move(merged));
            const BlockPtr second = std::move(owned.blocks[b + 1]);
            owned.blocks.erase(owned.blocks.begin() + b + 1);
            owned.reindex(b);
            // Both old blocks leave this store's content, so each is let go and packed if a
            // snapshot still points at it.
            letGo(first, first.use_count() > 1);
            letGo(second, second.use_count() > 1);
            group = &owned;
            break;
        }
    }
    // Example: groups of 10 and 40 blocks merge into 50. Groups of 10 and 90 would exceed MaxGroup
    // and stay apart.
    if (groupIndex + 1 < int(m_groups.size())
        && int(m_groups[groupIndex]->blocks.size() + m_groups[groupIndex + 1]->blocks.size()) <= MaxGroup
        && (int(m_groups[groupIndex]->blocks.size()) < MinGroup || int(m_groups[groupIndex + 1]->blocks.size()) < MinGroup)) {
        Group &owned = mutableGroup(groupIndex);
        const GroupPtr following = m_groups[groupIndex + 1];
        owned.blocks.insert(owned.blocks.end(), following->blocks.begin(), following->blocks.end());
        // The following group's blocks stay in this store, so their holders are unchanged.
        owned.reindex();
        m_groups.erase(m_groups.begin() + groupIndex + 1);
    }
}

// Cuts text into blocks as splitBlock does. Formats come from the formats array when it is given,
// and otherwise every character gets format. Empty text yields one empty block through
// setBlockList.
void TextStore::setBlocks(QStringView text, const quint32 *formats, quint32 format)
{
    std::vector<BlockPtr> blocks;
    int start = 0;
    const int size = int(text.size());
    while (start < size) {
        const int end = size - start > MaxBlock ? safeCut(text, start + TargetBlock) : size;
        auto block = newBlock();
        block->text = text.mid(start, end - start).toString();
        if (formats)
            block->formats.assign(formats + start, formats + end);
        else
            block->formats.assign(end - start, format);
        block->lineBreaks = countLineBreaks(block->text.constData(), end - start);
        block->pairs = countPairs(block->text);
        blocks.push_back(std::move(block));
        start = end;
    }
    setBlockList(std::move(blocks));
}

void TextStore::replaceAll(QStringView text, quint32 format)
{
    setBlocks(text, nullptr, format);
}

// Sets the bits of value under mask on each character in the clamped range and leaves the other
// bits. Returns whether any format changed.
bool TextStore::applyFormat(int pos, int len, quint32 mask, quint32 value)
{
    pos = std::clamp(pos, 0, m_length);
    len = std::clamp(len, 0, m_length - pos);
    if (len == 0)
        return false;
    // Bits of value outside mask are dropped: mask 0x0F with value 0x13 sets 0x03, and a format of
    // 0xA3 already matches.
    value &= mask;
    bool changed = false;
    Locator loc = locate(pos);
    do {
        const Block &shared = blockAt(loc);
        const int count = std::min(len, int(shared.text.size()) - loc.offset);
        // Find the first format that changes before copying a shared block.
        int i = loc.offset;
        const int end = loc.offset + count;
        const quint32 *formats = shared.formats.data();
        // A block whose formats already match is never copied on write, which keeps it shared with
        // snapshots.
        while (i < end && (formats[i] & mask) == value)
            ++i;
        if (i < end) {
            // The index i carries over because the store's own copy has the same offsets.
            quint32 *out = mutableBlock(loc.group, loc.block).formats.data();
            for (; i < end; ++i)
                out[i] = (out[i] & ~mask) | value;
            changed = true;
        }
        len -= count;
    } while (len > 0 && next(loc));
    return changed;
}

// Computes the wanted formats for [from, to) block by block: each starts from the current format,
// or from *base when base is given, and then each layer's runs are applied in layer order. A block
// is written, and copied on write, only when the result differs.
bool TextStore::paintFormats(int from, int to, const quint32 *base,
                             const std::vector<const std::vector<FormatRun> *> &layers)
{
    from = std::clamp(from, 0, m_length);
    to = std::clamp(to, from, m_length);
    if (from == to)
        return false;
    // Each layer's cursor moves only forward, so the runs of a layer are expected in order of
    // position.
    std::vector<size_t> nextRun(layers.size(), 0); // first run of each layer not yet passed
    std::vector<quint32> target;
    bool changed = false;
    Locator loc = locate(from);
    int pos = from;
    do {
        const Block &shared = blockAt(loc);
        const int count = std::min(to - pos, int(shared.text.size()) - loc.offset);
        const int end = pos + count;
        const quint32 *current = shared.formats.data() + loc.offset;
        target.assign(current, current + count);
        if (base)
            std::fill(target.begin(), target.end(), *base);
        // Later layers are applied after earlier ones, so where masks overlap the last layer's
        // bits win.
        for (size_t l = 0; l < layers.size(); ++l) {
            const std::vector<FormatRun> &runs = *layers[l];
            size_t &r = nextRun[l];
            // Runs that end at or before the block's first position are passed once and not looked
            // at again.
            while (r < runs.size() && runs[r].start + runs[r].length <= pos)
                ++r;
            // A run reaching past this block is not passed, so it is applied again in the next
            // block. Example: a run at 4090 of length 10 covers 6 units here and 4 in the next
            // block.
            for (size_t k = r; k < runs.size() && runs[k].start < end; ++k) {
                const FormatRun &run = runs[k];
                const int a = std::max(run.start, pos) - pos;
                const int b = std::min(run.start + run.length, end) - pos;
                const quint32 value = run.value & run.mask;
                for (int i = a; i < b; ++i)
                    target[i] = (target[i] & ~run.mask) | value;
            }
        }
        // Blocks whose formats come out unchanged stay shared.
        if (!std::equal(target.begin(), target.end(), current)) {
            Block &block = mutableBlock(loc.group, loc.block);
            std::copy(target.begin(), target.end(), block.formats.begin() + loc.offset);
            changed = true;
        }
        pos = end;
    } while (pos < to && next(loc));
    return changed;
}

// Returns the number of LFs before pos, which is its zero-based line: LFs in earlier groups, then
// in earlier blocks of the group, then scanned inside the block up to the offset.
int TextStore::lineFromOffset(int pos) const
{
    pos = std::clamp(pos, 0, m_length);
    const Locator loc = locate(pos);
    const Group &group = *m_groups[loc.group];
    const int before = loc.block > 0 ? group.breakEnd[loc.block - 1] : 0;
    return m_lineBreaks.prefix(loc.group) + before + countLineBreaks(blockAt(loc).text.constData(), loc.offset);
}

int TextStore::lineStart(int line) const
{
    if (line <= 0)
        return 0;
    if (line > m_lineBreaks.total())
        return m_length;
    // The line starts just after the line-th LF.
    const int target = line - 1;
    const int g = m_lineBreaks.lowerBound(target);
    const Group &group = *m_groups[g];
    int remaining = target - m_lineBreaks.prefix(g);
    // The first block whose running LF total is past remaining holds the wanted LF.
    const int b = int(std::upper_bound(group.breakEnd.begin(), group.breakEnd.end(), remaining) - group.breakEnd.begin());
    remaining -= b > 0 ? group.breakEnd[b - 1] : 0;
    const QStringView text(group.blocks[b]->text);
    qsizetype at = -1;
    // Scans for the (remaining + 1)-th LF in that block.
    for (int k = 0; k <= remaining; ++k) {
        at = text.indexOf(u'\n', at + 1);
        if (at < 0)
            return m_length; // not reached while the index is consistent
    }
    return m_chars.prefix(g) + group.blockStart(b) + int(at) + 1;
}

int TextStore::lineLength(int line) const
{
    const int start = lineStart(line);
    // The last line has no LF after it, so it runs to the end of the text.
    if (line >= m_lineBreaks.total())
        return m_length - start;
    return lineStart(line + 1) - 2 - start;
}

// Returns the number of code points before pos by subtracting the surrogate pairs before it from
// pos.
int TextStore::codePointsBefore(int pos) const
{
    pos = std::clamp(pos, 0, m_length);
    // With no pairs anywhere, units and code points are the same.
    if (m_points.total() == m_length)
        return pos;
    const Locator loc = locate(pos);
    const Group &group = *m_groups[loc.group];
    const Block &block = blockAt(loc);
    // The block's pairs before the offset, counted from whichever of its ends is nearer.
    const int size = int(block.text.size());
    int inBlock = 0;
    // Counts pairs from whichever end of the block is nearer. Example: offset 3000 in a 4000-unit
    // block counts the last 1000 units and subtracts that from the block's pairs.
    if (block.pairs > 0 && loc.offset <= size / 2)
        inBlock = CodePoints::pairsEndingIn(block.text, 1, loc.offset + 1);
    else if (block.pairs > 0)
        inBlock = block.pairs - CodePoints::pairsEndingIn(block.text, loc.offset + 1, size);
    // Pairs before the group come from the trees as units minus code points, and pairs before the
    // block come from the group's running totals.
    const int pairs = m_chars.prefix(loc.group) - m_points.prefix(loc.group)
                      + (loc.block > 0 ? group.pairEnd[loc.block - 1] : 0) + inBlock;
    return pos - pairs;
}

// Returns the unit offset where code point number points starts, the inverse of codePointsBefore.
int TextStore::offsetOfCodePoint(int points) const
{
    if (points <= 0)
        return 0;
    // Asking for the count of code points or more gives the end of the text.
    if (points >= m_points.total())
        return m_length;
    if (m_points.total() == m_length)
        return points;
    const int g = m_points.lowerBound(points);
    const Group &group = *m_groups[g];
    int local = points - m_points.prefix(g);
    // The first block whose code points reach past local.
    int b = 0;
    // Binary search for the first block whose running code-point total is past local.
    for (int last = int(group.blocks.size()) - 1; b < last;) {
        const int mid = (b + last) / 2;
        if (group.pointEnd(mid) <= local)
            b = mid + 1;
        else
            last = mid;
    }
    local -= b > 0 ? group.pointEnd(b - 1) : 0;
    const Block &block = *group.blocks[b];
    const int blockPoints = int(block.text.size()) - block.pairs;
    int inBlock = local;
    // Converts within the block from the nearer end. Example: 4000 units with 10 pairs are 3990
    // code points, so local 3000 counts back 990 code points from the end.
    if (block.pairs > 0 && local <= blockPoints / 2)
        inBlock = CodePoints::toUnits(block.text, local);
    else if (block.pairs > 0)
        inBlock = CodePoints::toUnitsFromEnd(block.text, blockPoints - local);
    return m_chars.prefix(g) + group.blockStart(b) + inBlock;
}

// Returns the first position in [from, to) where needle starts, or -1.
int TextStore::find(QStringView needle, int from, int to, Qt::CaseSensitivity cs) const
{
    // A negative or too large to means the end of the text.
    if (to < 0 || to > m_length)
        to = m_length;
    from = std::max(from, 0);
    const int n = int(needle.size());
    // An empty needle, or one that cannot fit before to, finds nothing.
    if (n == 0 || from + n > to)
        return -1;
    // Search block by block where the blocks lie; a match may straddle a boundary, so the
    // last n - 1 characters of a block are searched again joined to the first of the next.
    Locator loc = locate(from);
    int pieceStart = from;
    QString seam;
    do {
        // The block's text is searched in place, cut so a match cannot run past to.
        const QStringView own = QStringView(blockAt(loc).text).mid(loc.offset, to - pieceStart);
        if (const qsizetype hit = own.indexOf(needle, 0, cs); hit >= 0)
            return pieceStart + int(hit);
        // Example: needle "abc", a block ending in "ab" and the next starting with "c". The block
        // misses, but the seam "ab" plus the next two units matches at 0, which maps back to the
        // block's end minus 2.
        const int back = std::min(int(own.size()), n - 1);
        const int tail = std::min(n - 1, to - pieceStart - int(own.size()));
        if (tail > 0) {
            seam = own.last(back).toString();
            seam += mid(pieceStart + int(own.size()), tail);
            // A seam holds at most n - 1 units of each side, so any hit in it crosses the boundary
            // and cannot repeat a match already looked for.
            if (const qsizetype hit = QStringView(seam).indexOf(needle, 0, cs); hit >= 0)
                return pieceStart + int(own.size()) - back + int(hit);
        }
        // After the first block, next(loc) sets the offset to 0, so each later block is searched
        // from its start.
        pieceStart += int(own.size());
    } while (pieceStart + n <= to && next(loc));
    return -1;
}

// Gives back spare room in blocks that only this store reaches.
void TextStore::squeeze()
{
    for (const GroupPtr &group : m_groups) {
        if (group.use_count() > 1)
            continue;
        for (const BlockPtr &block : group->blocks) {
            if (block.use_count() > 1)
                continue;
            // Only formats capacity is checked. A block with more than 512 spare slots is shrunk
            // to its size plus 256, and its growths is reset so headroom starts small again.
            if (block->formats.capacity() - block->formats.size() > 2 * Headroom) {
                reallocate(*block, block->text.size() + Headroom);
                block->growths = 0;
            }
        }
    }
}

// Shares the current groups without copying any text, and leaves the revision as it is.
TextStore::Snapshot TextStore::snapshot() const
{
    // Resets the count, so the next few edited blocks are copied rather than packed.
    m_copiesSinceSnapshot = 0;
    Snapshot snap;
    snap.m_groups.assign(m_groups.begin(), m_groups.end());
    snap.m_length = m_length;
    return snap;
}

// Replaces this store's content with the snapshot's groups and moves holders only for groups that
// differ.
void TextStore::restore(const Snapshot &snapshot)
{
    textChanged();
    // A snapshot with no groups gives an empty store with one empty block.
    if (snapshot.m_groups.empty()) {
        setBlockList({});
        return;
    }
    // Only groups that come or go change which blocks the store holds: after an undo of a
    // small edit, one or two of them. A group at the same place in both stays as it is.
    const std::size_t incoming = snapshot.m_groups.size();
    const std::size_t current = m_groups.size();
    std::vector<const Group *> coming, going;
    // Groups are compared by pointer at the same index. After undoing an edit inside one group,
    // only that index differs.
    for (std::size_t i = 0; i < std::max(incoming, current); ++i) {
        const Group *in = i < incoming ? snapshot.m_groups[i].get() : nullptr;
        const Group *out = i < current ? m_groups[i].get() : nullptr;
        if (in != out) {
            if (in)
                coming.push_back(in);
            if (out)
                going.push_back(out);
        }
    }
    if (coming.empty() && going.empty())
        return;
    // Sorted so each group's membership can be checked by binary search.
    std::sort(coming.begin(), coming.end());
    std::sort(going.begin(), going.end());
    const auto listed = [](const std::vector<const Group *> &list, const Group *group) {
        return std::binary_search(list.begin(), list.end(), group);
    };
    // The arriving groups' blocks are claimed before the leaving ones are let go, so that
    // only what the store really leaves is packed; the packed blocks that arrive are
    // unpacked last, into the room the leaving ones freed.
    std::vector<GroupPtr> leaving;
    for (const GroupPtr &group : m_groups) {
        // A group that only moved to another index is in both lists and is neither let go nor
        // claimed.
        if (listed(going, group.get()) && !listed(coming, group.get()))
            leaving.push_back(group);
    }
    std::vector<std::size_t> arriving;
    std::vector<GroupPtr> groups;
    groups.reserve(incoming);
    for (const auto &group : snapshot.m_groups) {
        // Arriving groups are claimed here, before leaving ones are let go, so a block both share
        // keeps its holders above 0 and is not packed.
        if (listed(coming, group.get()) && !listed(going, group.get())) {
            arriving.push_back(groups.size());
            claim(*group);
        }
        // The snapshot holds const groups. The store changes them only through mutableGroup, which
        // copies any group whose pointer is held elsewhere.
        groups.push_back(std::const_pointer_cast<Group>(group));
    }
    m_groups = std::move(groups);
    letGo(std::move(leaving));
    for (std::size_t i : arriving)
        m_groups[i] = unpacked(m_groups[i]);
    // Group totals come over with the groups, so only the trees need rebuilding.
    rebuildIndex();
}
