#include "dtdreader.h"

#include "platform/textfilecodec.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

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

bool lessIgnoringCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool isLineSpace(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

// The text between the first double quote of [from, end) and the last one before end;
// empty when that range holds fewer than two.
QString quotedValue(QStringView text, qsizetype from, qsizetype end)
{
    const QStringView range = text.sliced(from, end - from);
    const qsizetype first = range.indexOf(u'"');
    const qsizetype last = range.lastIndexOf(u'"');
    if (first < 0 || last <= first)
        return QString();
    return range.sliced(first + 1, last - first - 1).toString();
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
    std::optional<QString> expand(QString text, Expansion mode, QString *key);
    std::optional<QString> entityValue(const QString &name);

    // Searches that charge what they scan to the work budget.
    qsizetype find(const QString &text, QStringView needle, qsizetype from);
    qsizetype find(const QString &text, QChar c, qsizetype from);
    bool spent() const { return m_budget < 0; }

    QString m_text;
    qint64 m_budget = DtdBounds::WorkBudget;
    QHash<QString, QString> m_entityValues; // valid while m_text is unchanged
};

DtdScanner::DtdScanner(QStringView text)
    : m_text(toCrLf(text))
{
    m_text.replace(u'\t', u' ');
    m_budget -= m_text.size();
}

DtdContent DtdScanner::read()
{
    DtdContent content;
    content.complete = readAll(content);
    return content;
}

bool DtdScanner::readAll(DtdContent &content)
{
    if (!readDoctype(content.doctype))
        return false;
    QList<ElementEntry> entries;
    if (!collectElements(entries))
        return false;
    std::stable_sort(entries.begin(), entries.end(), [](const ElementEntry &a, const ElementEntry &b) {
        return lessIgnoringCase(a.sortKey, b.sortKey);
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
    for (;;) {
        if (spent())
            return false;
        const qsizetype at = find(m_text, ElementOpen, from);
        if (at < 0)
            return true;
        const qsizetype end = find(m_text, u'>', at);
        if (end < 0)
            return false;
        QString key;
        const std::optional<QString> declaration = expand(m_text.mid(at, end - at + 1), Expansion::Element, &key);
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
}

bool DtdScanner::readElement(const ElementEntry &entry, QList<DtdElement> &elements)
{
    qsizetype at = find(m_text, ElementOpen + entry.key + u' ', 0);
    if (at < 0)
        at = find(m_text, ElementOpen + entry.key + CrLf, 0);
    if (at < 0)
        return false;
    const qsizetype end = find(m_text, u'>', at);
    if (end < 0)
        return false;

    DtdElement element;
    element.name = entry.name;
    // Its own declaration only: EMPTY brought in by a parameter entity does not count.
    element.empty = QStringView(m_text).sliced(at, end - at + 1).contains(u"EMPTY", Qt::CaseInsensitive);
    elements.append(element);

    // A list that starts on the declaration's line is moved down, so every attribute
    // definition starts a line of its own.
    const QString oneLine = AttlistOpen + entry.key + u' ';
    if (find(m_text, oneLine, 0) >= 0) {
        m_text.replace(oneLine, AttlistOpen + entry.key + CrLf);
        m_budget -= m_text.size();
        m_entityValues.clear();
    }
    const qsizetype listAt = find(m_text, AttlistOpen + entry.key + u'\r', 0);
    if (listAt < 0)
        return true;
    const qsizetype listEnd = find(m_text, u'>', listAt);
    if (listEnd < 0)
        return false;
    const std::optional<QString> list =
        expand(m_text.mid(listAt, listEnd - listAt + 1), Expansion::AttributeList, nullptr);
    if (!list)
        return false;
    QStringList names = attributeNames(*list);
    m_budget -= list->size();
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    elements.last().attributes = names;
    return !spent();
}

// Replaces parameter-entity references until none is left. key receives the first
// reference when it stands where the element's name belongs.
std::optional<QString> DtdScanner::expand(QString text, Expansion mode, QString *key)
{
    for (int expansions = 0;; ++expansions) {
        const qsizetype percent = find(text, u'%', 0);
        if (percent < 0)
            return text;
        if (expansions == DtdBounds::MaxExpansions || spent())
            return std::nullopt;
        const qsizetype semicolon = find(text, u';', percent + 1);
        if (semicolon < 0)
            return std::nullopt;
        const QString reference = text.mid(percent, semicolon - percent + 1);
        if (key && expansions == 0 && percent == ElementOpen.size())
            *key = reference;
        std::optional<QString> value = entityValue(reference.mid(1, reference.size() - 2));
        if (!value)
            return std::nullopt;
        // Definitions brought in by an entity start on a line of their own.
        if (mode == Expansion::AttributeList && value->contains(u'\n') && !value->startsWith(u'('))
            value->prepend(CrLf);
        const qint64 count = text.count(reference);
        const qint64 grownLength = text.size() + count * (value->size() - reference.size());
        if (grownLength > DtdBounds::MaxDeclarationLength)
            return std::nullopt;
        text.replace(reference, *value);
        m_budget -= 2 * qint64(text.size()) + value->size();
    }
}

// The value of the first parameter entity whose name begins with name.
std::optional<QString> DtdScanner::entityValue(const QString &name)
{
    const auto cached = m_entityValues.constFind(name);
    if (cached != m_entityValues.constEnd())
        return *cached;
    QString value;
    const qsizetype at = find(m_text, EntityOpen + name, 0);
    if (at < 0) {
        value = NotFound;
    } else {
        const qsizetype end = find(m_text, u'>', at);
        if (end < 0)
            return std::nullopt;
        value = quotedValue(m_text, at, end);
        m_budget -= end - at;
    }
    m_entityValues.insert(name, value);
    return value;
}

qsizetype DtdScanner::find(const QString &text, QStringView needle, qsizetype from)
{
    const qsizetype at = text.indexOf(needle, from);
    const qsizetype start = std::min(from, text.size());
    m_budget -= (at < 0 ? text.size() : at + needle.size()) - start;
    return at;
}

qsizetype DtdScanner::find(const QString &text, QChar c, qsizetype from)
{
    const qsizetype at = text.indexOf(c, from);
    const qsizetype start = std::min(from, text.size());
    m_budget -= (at < 0 ? text.size() : at + 1) - start;
    return at;
}

} // namespace

DtdContent readDtd(QStringView text)
{
    return DtdScanner(text).read();
}
