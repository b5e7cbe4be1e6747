#include "dtdreader.h"

#include "asciicase.h"

#include "textengine/linebreaks.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

const QString ElementOpen = QStringLiteral("<!ELEMENT ");
const QString AttlistOpen = QStringLiteral("<!ATTLIST ");
const QString EntityOpen = QStringLiteral("<!ENTITY % ");
const QString NotFound = QStringLiteral("ErrorNotFound");
const QString CrLf = QStringLiteral("\r\n");
constexpr int MaxBlanksBeforeWord = 100;

struct ElementEntry
{
    QString name;
    QString key; // how the declaration names the element: its name or a parameter-entity reference
    QString sortKey;
};

enum class Expansion { Element, AttributeList };

// Replacements of entity references kept for their next use, in characters over a whole
// reading: far beyond what real DTDs keep, and a few megabytes at most.
constexpr qsizetype MaxKeptReplacementLength = qsizetype(1) << 22;

// A parameter entity as references name it.
struct ParameterEntity
{
    struct Replacement
    {
        QString text;
        int references = 0; // replaced in making it
    };
    QStringView value; // "ErrorNotFound" when none is declared
    // Its value with every reference in it replaced, once that has been done whole, for each
    // kind of expansion: the same wherever the reference stands, so it is made only once.
    std::optional<Replacement> replaced[2];
};

// Names found by a view of them, without a copy.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(QStringView name) const noexcept { return qHash(name); }
};
struct NameEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

bool isLineSpace(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

// Names are looked up by the word that follows a declaration's opening, up to the first
// blank or line break: a name holding neither is found through that word alone.
bool endsWord(QChar c)
{
    return c == u' ' || c == u'\r';
}

bool isPlainWord(QStringView name)
{
    return std::none_of(name.begin(), name.end(), endsWord);
}

// The text between the first double quote of [from, end) and the last one before end;
// empty when that range holds fewer than two.
QStringView quotedValue(QStringView text, qsizetype from, qsizetype end)
{
    const QStringView range = text.sliced(from, end - from);
    const qsizetype first = range.indexOf(u'"');
    const qsizetype last = range.lastIndexOf(u'"');
    if (first < 0 || last <= first)
        return QStringView();
    return range.sliced(first + 1, last - first - 1);
}

// The element's name in its declaration text: up to the first blank, or up to the line end
// when that comes first.
std::optional<QString> elementName(const QString &declaration)
{
    const qsizetype start = ElementOpen.size();
    const qsizetype blank = declaration.indexOf(u' ', start);
    const qsizetype lineFeed = declaration.indexOf(u'\n', start);
    qsizetype end = blank;
    if (lineFeed >= 0 && (blank < 0 || lineFeed < blank))
        end = lineFeed - 1;
    if (end < 0)
        return std::nullopt;
    return declaration.mid(start, std::max<qsizetype>(end - start, 0));
}

// The first word of every line after the first. A word inside an open parenthesis is the
// continuation of an enumerated value list, not an attribute. A word ends at a blank or at
// its line's end, so a line of one word never swallows the next line.
QStringList attributeNames(const QString &list)
{
    QStringList names;
    const qsizetype lastCloseInText = list.lastIndexOf(u')');
    qsizetype scanned = 0;
    qsizetype lastOpen = -1;
    qsizetype lastClose = -1;
    qsizetype lineEnd = list.indexOf(u'\r');
    while (lineEnd >= 0) {
        qsizetype start = lineEnd + 2;
        for (int skipped = 0; start < list.size() && skipped < MaxBlanksBeforeWord
                              && isLineSpace(list[start]);
             ++skipped)
            ++start;
        qsizetype end = start;
        while (end < list.size() && list[end] != u' ' && list[end] != u'\r')
            ++end;
        if (end == list.size())
            break;
        // Starts only grow, so the last parentheses at or before one are found in one pass.
        for (; scanned <= start; ++scanned) {
            if (list[scanned] == u'(')
                lastOpen = scanned;
            else if (list[scanned] == u')')
                lastClose = scanned;
        }
        const bool enclosed = lastOpen >= 0 && lastOpen < start && lastClose < lastOpen
                              && lastCloseInText > start;
        const QString word = list.mid(start, end - start);
        if (word != u">" && !enclosed)
            names.append(word);
        lineEnd = list.indexOf(u'\r', end);
    }
    return names;
}

// The text with the first definition of every attribute list it opens for one of keys
// moved to a line of its own.
QString withListsOnLinesOfTheirOwn(QStringView text, const QSet<QString> &keys)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(AttlistOpen); at >= 0; at = text.indexOf(AttlistOpen, at + 1)) {
        const qsizetype start = at + AttlistOpen.size();
        qsizetype end = start;
        while (end < text.size() && !endsWord(text[end]))
            ++end;
        if (end < text.size() && text[end] == u' ' && keys.contains(text.sliced(start, end - start).toString())) {
            out += text.sliced(copied, end - copied);
            out += CrLf;
            copied = end + 1;
        }
    }
    out += text.sliced(copied);
    return out;
}

// Where each declaration of one kind ("<!ELEMENT ", ...) stands, by the word after its
// opening. Built in one pass over the text, whose views it keeps: the text must outlive it
// unchanged.
class DeclarationIndex
{
public:
    enum class WordEnd { Blank, LineBreak, TextEnd };
    struct Occurrence
    {
        QStringView word;
        qsizetype at;
        WordEnd end;
    };

    DeclarationIndex(QStringView text, QStringView opening)
    {
        for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at + 1)) {
            const qsizetype start = at + opening.size();
            qsizetype end = start;
            while (end < text.size() && !endsWord(text[end]))
                ++end;
            const WordEnd wordEnd = end == text.size() ? WordEnd::TextEnd
                                    : text[end] == u' ' ? WordEnd::Blank
                                                        : WordEnd::LineBreak;
            m_occurrences.push_back({text.sliced(start, end - start), at, wordEnd});
        }
    }

    // In the order of the text.
    const std::vector<Occurrence> &occurrences() const { return m_occurrences; }

private:
    std::vector<Occurrence> m_occurrences;
};

// The first declaration whose word is exactly a given one, with what follows the word.
class ExactWordIndex
{
public:
    explicit ExactWordIndex(const DeclarationIndex &index)
    {
        // In the order of the text, so the first one stays.
        for (const DeclarationIndex::Occurrence &o : index.occurrences()) {
            if (o.end == DeclarationIndex::WordEnd::TextEnd)
                continue;
            QHash<QStringView, qsizetype> &first =
                o.end == DeclarationIndex::WordEnd::Blank ? m_beforeBlank : m_beforeLineBreak;
            if (!first.contains(o.word))
                first.insert(o.word, o.at);
        }
    }
    // -1 when none.
    qsizetype beforeBlank(QStringView word) const { return m_beforeBlank.value(word, -1); }
    qsizetype beforeLineBreak(QStringView word) const { return m_beforeLineBreak.value(word, -1); }
    qsizetype beforeEither(QStringView word) const
    {
        const qsizetype blank = beforeBlank(word);
        const qsizetype lineBreak = beforeLineBreak(word);
        return blank < 0 ? lineBreak : lineBreak < 0 ? blank : std::min(blank, lineBreak);
    }

private:
    QHash<QStringView, qsizetype> m_beforeBlank;
    QHash<QStringView, qsizetype> m_beforeLineBreak;
};

// The first declaration whose text after the opening begins with a given name: the words
// in order, with the earliest position over any run of them kept in a segment tree.
class PrefixIndex
{
public:
    explicit PrefixIndex(const DeclarationIndex &index)
    {
        for (const DeclarationIndex::Occurrence &o : index.occurrences())
            m_words.push_back({o.word, o.at});
        std::sort(m_words.begin(), m_words.end(), [](const Word &a, const Word &b) {
            return a.text < b.text || (a.text == b.text && a.at < b.at);
        });
        m_size = m_words.size();
        m_tree.assign(2 * m_size, -1);
        for (size_t i = 0; i < m_size; ++i)
            m_tree[m_size + i] = m_words[i].at;
        for (size_t i = m_size; i-- > 1;)
            m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
    }

    // -1 when none. prefix must hold no blank and no line break.
    qsizetype first(QStringView prefix) const
    {
        const auto begin = std::lower_bound(m_words.begin(), m_words.end(), prefix,
                                            [](const Word &w, QStringView p) { return w.text < p; });
        const auto end = std::partition_point(begin, m_words.end(),
                                              [prefix](const Word &w) { return w.text.startsWith(prefix); });
        qsizetype best = -1;
        for (size_t lo = size_t(begin - m_words.begin()) + m_size, hi = size_t(end - m_words.begin()) + m_size;
             lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1)
                best = earlier(best, m_tree[lo++]);
            if (hi & 1)
                best = earlier(best, m_tree[--hi]);
        }
        return best;
    }

private:
    struct Word
    {
        QStringView text;
        qsizetype at;
    };
    static qsizetype earlier(qsizetype a, qsizetype b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

    std::vector<Word> m_words;
    std::vector<qsizetype> m_tree;
    size_t m_size = 0;
};

class DtdScanner
{
public:
    explicit DtdScanner(QStringView text);

    DtdContent read();

private:
    bool readAll(DtdContent &content);
    bool readDoctype(QString &doctype);
    bool collectElements(QList<ElementEntry> &entries);
    bool readElement(const ElementEntry &entry, QList<DtdElement> &elements);
    std::optional<QString> expand(QStringView declaration, Expansion mode, QString *key);
    ParameterEntity *entity(QStringView name);
    qsizetype elementDeclaration(const QString &key);
    qsizetype attributeListDeclaration(const QString &key);

    // Searches that charge what they scan to the work budget.
    qsizetype find(QStringView text, QStringView needle, qsizetype from);
    qsizetype find(QStringView text, QChar c, qsizetype from);
    void charge(qint64 work) { m_work += work; }
    bool spent() const { return m_work > DtdBounds::WorkBudget; }
    // Marks the reading as stopped by a bound.
    template<typename T>
    T cutShort(T result)
    {
        m_cutShort = true;
        return result;
    }

    const QString m_text; // never changed: the indexes and cached values are views of it
    qint64 m_work = 0;
    bool m_cutShort = false;
    DeclarationIndex m_elements;
    ExactWordIndex m_elementWords;
    ExactWordIndex m_attributeListWords;
    PrefixIndex m_entityNames;
    // By the name a reference uses. Each stays where it is while others are added.
    std::unordered_map<QString, ParameterEntity, NameHash, NameEqual> m_entities;
    qsizetype m_keptReplacementLength = 0;
    QSet<QString> m_readKeys; // of the elements read so far
};

QString prepared(QStringView text)
{
    QString s = toCrLf(text);
    s.replace(u'\t', u' ');
    return s;
}

DtdScanner::DtdScanner(QStringView text)
    : m_text(prepared(text))
    , m_elements(m_text, ElementOpen)
    , m_elementWords(m_elements)
    , m_attributeListWords(DeclarationIndex(m_text, AttlistOpen))
    , m_entityNames(DeclarationIndex(m_text, EntityOpen))
{
    // Preparing the text and the three index passes.
    charge(5 * qint64(m_text.size()));
}

DtdContent DtdScanner::read()
{
    DtdContent content;
    content.complete = readAll(content);
    if (spent())
        m_cutShort = true;
    content.cutShort = !content.complete && m_cutShort;
    content.work = m_work;
    return content;
}

bool DtdScanner::readAll(DtdContent &content)
{
    if (!readDoctype(content.doctype))
        return false;
    QList<ElementEntry> entries;
    const bool collected = collectElements(entries);
    if (!entries.isEmpty())
        content.rootElement = entries.first().name;
    if (!collected)
        return false;
    std::stable_sort(entries.begin(), entries.end(), [](const ElementEntry &a, const ElementEntry &b) {
        return AsciiCase::less(a.sortKey, b.sortKey);
    });
    for (const ElementEntry &entry : std::as_const(entries)) {
        if (spent() || !readElement(entry, content.elements))
            return false;
    }
    return !spent();
}

bool DtdScanner::readDoctype(QString &doctype)
{
    QString text = QStringLiteral("!DOCTYPE");
    const qsizetype publicAt = find(m_text, u"PUBLIC \"", 0);
    if (publicAt >= 0) {
        const qsizetype end = find(m_text, u'\r', publicAt);
        if (end < 0)
            return false;
        text += u' ';
        text += QStringView(m_text).sliced(publicAt, end - publicAt);
    }
    const qsizetype systemAt = find(m_text, u"SYSTEM \"", 0);
    if (systemAt >= 0) {
        const qsizetype end = find(m_text, u'\r', systemAt);
        if (end < 0)
            return false;
        const qsizetype from = systemAt + 6; // the blank after the word
        text += u' ';
        text += QStringView(m_text).sliced(from, end - from);
    }
    if (text.endsWith(u'>'))
        text.chop(1);
    const qsizetype declared = find(m_text, u"<!DOCTYPE", 0);
    if (declared >= 0) {
        const qsizetype end = find(m_text, u'>', declared);
        if (end >= 0)
            text = m_text.mid(declared + 1, end - declared - 1);
    }
    if (text != u"!DOCTYPE")
        doctype = text;
    return true;
}

bool DtdScanner::collectElements(QList<ElementEntry> &entries)
{
    QSet<QString> seenKeys;
    qsizetype from = 0;
    // Each search goes on at the end of the declaration before: one that starts inside it
    // is passed over.
    for (const DeclarationIndex::Occurrence &occurrence : m_elements.occurrences()) {
        if (spent())
            return false;
        const qsizetype at = occurrence.at;
        if (at < from)
            continue;
        const qsizetype end = find(m_text, u'>', at);
        if (end < 0)
            return false;
        QString key;
        const std::optional<QString> declaration =
            expand(QStringView(m_text).sliced(at, end - at + 1), Expansion::Element, &key);
        if (!declaration)
            return false;
        const std::optional<QString> name = elementName(*declaration);
        if (!name)
            return false;
        if (key.isNull())
            key = *name;
        // The first declaration of a key wins, as when conditional sections declare one twice.
        if (!seenKeys.contains(key)) {
            seenKeys.insert(key);
            entries.append({*name, key, *name + u'\t' + key});
        }
        from = end;
    }
    return !spent();
}

// The first "<!ELEMENT " followed by the key and a blank; failing that, by the key and a
// line break.
qsizetype DtdScanner::elementDeclaration(const QString &key)
{
    if (isPlainWord(key)) {
        const qsizetype at = m_elementWords.beforeBlank(key);
        return at >= 0 ? at : m_elementWords.beforeLineBreak(key);
    }
    const qsizetype at = find(m_text, QString(ElementOpen + key + u' '), 0);
    return at >= 0 ? at : find(m_text, QString(ElementOpen + key + CrLf), 0);
}

// The first "<!ATTLIST " followed by the key and a blank or a line break.
qsizetype DtdScanner::attributeListDeclaration(const QString &key)
{
    if (isPlainWord(key))
        return m_attributeListWords.beforeEither(key);
    const qsizetype blank = find(m_text, QString(AttlistOpen + key + u' '), 0);
    const qsizetype lineBreak = find(m_text, QString(AttlistOpen + key + u'\r'), 0);
    return blank < 0 ? lineBreak : lineBreak < 0 ? blank : std::min(blank, lineBreak);
}

bool DtdScanner::readElement(const ElementEntry &entry, QList<DtdElement> &elements)
{
    const qsizetype at = elementDeclaration(entry.key);
    if (at < 0)
        return false;
    const qsizetype end = find(m_text, u'>', at);
    if (end < 0)
        return false;

    DtdElement element;
    element.name = entry.name;
    // Its own declaration only: EMPTY brought in by a parameter entity does not count.
    const QStringView declaration = QStringView(m_text).sliced(at, end - at + 1);
    charge(declaration.size());
    element.empty = AsciiCase::contains(declaration, u"EMPTY");
    elements.append(element);

    const qsizetype listAt = attributeListDeclaration(entry.key);
    if (listAt < 0)
        return true;
    const qsizetype listEnd = find(m_text, u'>', listAt);
    if (listEnd < 0)
        return false;
    // A list that starts on the declaration's line is moved down, so every attribute
    // definition starts a line of its own; so are those of the elements read before, should
    // their openings stand inside this list.
    QString list = m_text.mid(listAt, listEnd - listAt + 1);
    list.replace(AttlistOpen + entry.key + u' ', AttlistOpen + entry.key + CrLf);
    list = withListsOnLinesOfTheirOwn(list, m_readKeys);
    m_readKeys.insert(entry.key);
    charge(4 * qint64(list.size()));
    const std::optional<QString> expanded = expand(list, Expansion::AttributeList, nullptr);
    if (!expanded)
        return false;
    QStringList names = attributeNames(*expanded);
    charge(expanded->size());
    std::stable_sort(names.begin(), names.end(), AsciiCase::less);
    elements.last().attributes = names;
    return !spent();
}

// Replaces parameter-entity references, those brought in by a replacement too, from left
// to right in one pass. key receives the first reference when it stands where the
// element's name belongs.
std::optional<QString> DtdScanner::expand(QStringView declaration, Expansion mode, QString *key)
{
    struct Level
    {
        QStringView text;
        qsizetype pos;
        QStringView name;                  // of the reference this level replaces
        ParameterEntity *entity = nullptr; // whose value this is; none for the declaration
        qsizetype start = 0;               // where in out the replacement begins
        int references = 0;                // replaced before it began
    };
    // The replacement that last ended where out ends. An entity whose replacement is that
    // one whole (its value is one reference) shares its text instead of a copy.
    struct Recent
    {
        qsizetype start = -1;
        qsizetype end = -1;
        QString text;
    };
    std::vector<Level> levels{{declaration, 0, {}, nullptr}};
    // The entities whose values are being replaced, so that a reference leading back into
    // one of them is seen at once, however deep the nesting.
    QSet<QStringView> open;
    QString joined; // holds the text of a level made by joining levels, see below
    QString out;
    Recent recent;
    int references = 0;
    const int kind = mode == Expansion::Element ? 0 : 1;

    const auto append = [&](QStringView piece) {
        charge(piece.size());
        if (out.size() + piece.size() > DtdBounds::MaxDeclarationLength)
            return false;
        out += piece;
        return true;
    };
    // Keeps the replacement of the level just done for the entity's next use.
    const auto keep = [&](const Level &level) {
        std::optional<ParameterEntity::Replacement> &kept = level.entity->replaced[kind];
        const qsizetype length = out.size() - level.start;
        if (recent.start != level.start || recent.end != out.size()) {
            if (m_keptReplacementLength + length > MaxKeptReplacementLength)
                return;
            charge(length);
            m_keptReplacementLength += length;
            recent = {level.start, out.size(), out.sliced(level.start, length)};
        }
        kept = ParameterEntity::Replacement{recent.text, references - level.references};
    };

    while (!levels.empty()) {
        Level &level = levels.back();
        const qsizetype percent = level.text.indexOf(u'%', level.pos);
        if (percent < 0) {
            if (!append(level.text.sliced(level.pos)))
                return cutShort(std::nullopt);
            if (level.entity) {
                open.remove(level.name);
                keep(level);
            }
            levels.pop_back();
            continue;
        }
        if (!append(level.text.sliced(level.pos, percent - level.pos)))
            return cutShort(std::nullopt);
        qsizetype semicolon = level.text.indexOf(u';', percent + 1);
        charge(semicolon < 0 ? level.text.size() - percent : semicolon - percent);
        if (semicolon < 0) {
            if (levels.size() == 1)
                return std::nullopt; // a reference without its end
            // The reference runs on into the text around this value: what is left of every
            // level becomes one text, and the search goes on there.
            QString rest = level.text.sliced(percent).toString();
            for (auto outer = levels.rbegin() + 1; outer != levels.rend(); ++outer)
                rest += outer->text.sliced(outer->pos);
            charge(rest.size());
            if (rest.size() > DtdBounds::MaxDeclarationLength)
                return cutShort(std::nullopt);
            joined = std::move(rest);
            levels.assign(1, Level{joined, 0, {}, nullptr});
            open.clear();
            continue;
        }
        const QStringView reference = level.text.sliced(percent, semicolon - percent + 1);
        if (key && references == 0 && out.size() == ElementOpen.size())
            *key = reference.toString();
        level.pos = semicolon + 1;
        if (++references > DtdBounds::MaxReferences || spent())
            return cutShort(std::nullopt);
        charge(DtdBounds::ReferenceCost);

        const QStringView name = reference.sliced(1, reference.size() - 2);
        // An entity whose value leads back to itself would be replaced without end.
        if (open.contains(name))
            return cutShort(std::nullopt);
        ParameterEntity *const entity = this->entity(name);
        if (!entity)
            return std::nullopt;
        // Definitions brought in by an entity start on a line of their own.
        if (mode == Expansion::AttributeList && entity->value.contains(u'\n') && !entity->value.startsWith(u'(')
            && !append(CrLf))
            return cutShort(std::nullopt);
        const qsizetype start = out.size();
        if (const std::optional<ParameterEntity::Replacement> &kept = entity->replaced[kind]) {
            // Made whole before, so nothing in it leads back to an entity being replaced.
            references += kept->references;
            if (references > DtdBounds::MaxReferences || !append(kept->text))
                return cutShort(std::nullopt);
            recent = {start, out.size(), kept->text};
            continue;
        }
        // level is not used past this point: the push may move it.
        levels.push_back({entity->value, 0, name, entity, start, references});
        open.insert(name);
    }
    return out;
}

// The first parameter entity whose name begins with name; its value is "ErrorNotFound" when
// there is none. Null when its declaration cannot be read.
ParameterEntity *DtdScanner::entity(QStringView name)
{
    if (const auto known = m_entities.find(name); known != m_entities.end())
        return &known->second;
    const qsizetype at = isPlainWord(name) ? m_entityNames.first(name)
                                           : find(m_text, QString(EntityOpen + name.toString()), 0);
    QStringView value = NotFound;
    if (at >= 0) {
        const qsizetype end = find(m_text, u'>', at);
        if (end < 0)
            return nullptr;
        if (end - at > DtdBounds::MaxDeclarationLength)
            return cutShort(nullptr);
        value = quotedValue(m_text, at, end);
        charge(end - at);
    }
    return &m_entities.emplace(name.toString(), ParameterEntity{value, {}}).first->second;
}

qsizetype DtdScanner::find(QStringView text, QStringView needle, qsizetype from)
{
    const qsizetype at = text.indexOf(needle, from);
    const qsizetype start = std::min(from, text.size());
    charge((at < 0 ? text.size() : at + needle.size()) - start);
    return at;
}

qsizetype DtdScanner::find(QStringView text, QChar c, qsizetype from)
{
    const qsizetype at = text.indexOf(c, from);
    const qsizetype start = std::min(from, text.size());
    charge((at < 0 ? text.size() : at + 1) - start);
    return at;
}

} // namespace

DtdContent readDtd(QStringView text)
{
    return DtdScanner(text).read();
}
