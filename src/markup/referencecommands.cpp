/*
 * Turns a reference-tree node into what a double click inserts, and keeps the date and time node
 * and the DTD lookups in step with the model. referenceNodeView copies a node's text and where it
 * hangs into a plain struct, so treeInsertion can decide from text alone, without the widget.
 * Script members become calls, snippets and entities become markup, and texts holding "=" become
 * attributes. Children of a DTD root become element tags or a document type declaration.
 * refreshDateTimeNode rewrites the date and time root's children from dateTimeTexts, and dtdOfNode
 * climbs to a node's root to find its DTD in the model by title.
 */
#include "referencecommands.h"

#include "referencemodel.h"
#include "referencetree.h"
#include "scriptreference.h"

#include <QDateTime>
#include <QLocale>
#include <QTreeWidgetItem>

namespace {

bool isScriptMember(QStringView parent)
{
    return parent == u"Methods" || parent == u"Functions";
}

bool isSnippet(QStringView parent)
{
    return parent == ScriptReferenceText::Emoticons || parent == ScriptReferenceText::DateTime
        || parent == ScriptReferenceText::CustomList;
}

// The entity reference an entity node stands for: its text up to its first ";".
QString entityReference(const QString &nodeText)
{
    // With no semicolon, the text up to its first blank, or the whole text when it has none.
    const qsizetype semicolon = nodeText.indexOf(u';');
    if (semicolon >= 0)
        return nodeText.left(semicolon + 1);
    const qsizetype blank = nodeText.indexOf(u' ');
    return blank >= 0 ? nodeText.left(blank) : nodeText;
}

QStringView withoutEmptyMarker(QStringView text)
{
    return text.endsWith(ReferenceText::EmptyMarker) ? text.chopped(ReferenceText::EmptyMarker.size()) : text;
}

// A time format of the locale without its time zone: the tree shows the clock time alone.
QString withoutTimeZone(const QString &format)
{
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote toggles literal text and is itself kept, so a quoted 't' survives.
        if (c == u'\'')
            quoted = !quoted;
        // An unquoted 't' is dropped along with the blanks before it: "h:mm:ss AP t" gives
        // "h:mm:ss AP".
        if (!quoted && c == u't') {
            while (!kept.isEmpty() && kept.back().isSpace())
                kept.chop(1);
            continue;
        }
        kept += c;
    }
    // Trimming removes the blank left behind when 't' came first: "t HH:mm" gives "HH:mm".
    return kept.trimmed();
}

} // namespace

ReferenceNodeView referenceNodeView(const QTreeWidgetItem &node)
{
    ReferenceNodeView view;
    view.text = node.text(0);
    const QTreeWidgetItem *parent = node.parent();
    view.root = parent == nullptr;
    if (parent) {
        view.parentText = parent->text(0);
        // The parent counts as a DTD root only when it is top level and tagged with
        // ReferenceText::DtdTag.
        view.parentIsDtdRoot =
            !parent->parent() && parent->data(0, ReferenceTagRole).toString() == ReferenceText::DtdTag;
    }
    return view;
}

TreeInsertion treeInsertion(const ReferenceNodeView &node, QStringView selection, QStringView rootElement)
{
    using Kind = TreeInsertion::Kind;
    const QString &t = node.text;
    if (node.root)
        return {};
    if (isScriptMember(node.parentText))
        return {Kind::Call, t + QStringLiteral("()")};
    if (isSnippet(node.parentText))
        return {Kind::Markup, t};
    // This test comes before the DTD-root case, so an attribute node (its text ends in "=") gets
    // its empty value: "href=" gives href="".
    if (t.contains(u'='))
        return {Kind::Attribute, t + QStringLiteral("\"\"")};
    if (node.parentIsDtdRoot) {
        if (t.startsWith(u"!DOCTYPE"))
            return {Kind::Markup, documentTypeDeclaration(t, rootElement), true};
        // A node with the empty marker becomes a self-closing tag: "br" plus the marker gives "<br
        // />".
        if (t.endsWith(ReferenceText::EmptyMarker))
            return {Kind::Markup, u'<' + withoutEmptyMarker(t).toString() + QStringLiteral(" />"), true};
        // Any other element wraps the selection: "p" with "hi" selected gives "<p>hi</p>".
        return {Kind::Markup, u'<' + t + u'>' + selection.toString() + QStringLiteral("</") + t + u'>', true};
    }
    // The set nodes under the character sets root insert nothing; only their entity children,
    // which start with "&", do.
    if (node.parentText == ReferenceText::CharacterSets)
        return {};
    if (t.startsWith(u'&'))
        return {Kind::Markup, entityReference(t)};
    return {Kind::Markup, t};
}

QString documentTypeDeclaration(QStringView nodeText, QStringView rootElement)
{
    static const QLatin1String keyword("!DOCTYPE");
    QStringView rest = withoutEmptyMarker(nodeText);
    if (rest.startsWith(keyword))
        rest = rest.sliced(keyword.size());
    const QString identifiers = rest.toString().simplified();
    // A declaration copied whole from the DTD names its root element before the identifiers.
    const bool namesRoot = !identifiers.isEmpty() && !identifiers.startsWith(u"PUBLIC")
                           && !identifiers.startsWith(u"SYSTEM");
    QString declaration = QStringLiteral("<!DOCTYPE");
    // The root element is added only when the text does not already name one: "!DOCTYPE PUBLIC "a"
    // "b"" with root "html" gives <!DOCTYPE html PUBLIC "a" "b">.
    if (!namesRoot && !rootElement.isEmpty())
        declaration += u' ' + rootElement.toString();
    if (!identifiers.isEmpty())
        declaration += u' ' + identifiers;
    return declaration + u'>';
}

QStringList dateTimeTexts(const QDateTime &now, const QLocale &locale)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // The long time without its zone serves as both the general date's time and the long time.
    const QString longTime = locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    const QString shortDate = locale.toString(date, QLocale::ShortFormat);
    return {
        shortDate + u' ' + longTime,
        locale.toString(date, QLocale::LongFormat),
        locale.toString(date, QStringLiteral("dd-MMM-yy")),
        shortDate,
        longTime,
        locale.toString(time, QStringLiteral("hh:mm AP")),
        locale.toString(time, QStringLiteral("HH:mm")),
    };
}

bool refreshDateTimeNode(QTreeWidgetItem &node, const QDateTime &now, const QLocale &locale)
{
    // Only a top-level node with the date and time text is refreshed.
    if (node.parent() || node.text(0) != ScriptReferenceText::DateTime)
        return false;
    const QStringList texts = dateTimeTexts(now, locale);
    // Bounded by both counts, so a node with fewer than seven children gets only the first texts.
    for (int i = 0; i < node.childCount() && i < texts.size(); ++i)
        node.child(i)->setText(0, texts[i]);
    return true;
}

const ReferenceDtd *dtdOfNode(const ReferenceModel &model, const QTreeWidgetItem &node)
{
    const QTreeWidgetItem *root = &node;
    while (root->parent())
        root = root->parent();
    if (root->data(0, ReferenceTagRole).toString() != ReferenceText::DtdTag)
        return nullptr;
    return model.dtd(root->text(0));
}
