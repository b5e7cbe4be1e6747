/*
 * Builds the reference tree widget and, alongside it, a ReferenceModel, from the DTD and entity
 * files of one folder chosen by the settings. rebuild clears both, then adds the selected XHTML
 * DTD, the optional DTDs and a character sets root holding the entity sets. It then makes the
 * first root bold and active and appends the script branches. The model's DTDs thus follow the
 * order of the DTD roots, which setActiveRoot relies on when it counts roots to find an index.
 * Titles of files refused for their size are collected for notice.
 */
#include "referencetree.h"

#include "definitionfile.h"
#include "scriptreference.h"

#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTreeWidget>

#include <optional>

namespace {

// One settings choice: when key reads value, the file is read and shown under title.
struct DtdRow
{
    const SettingKey *key;
    const char *value; // the value that adds the root
    const char *title;
    const char *file;
};

// At most one of these, chosen by the one key.
const DtdRow xhtmlRows[] = {
    {&Keys::DtdXhtml, "0", "XHTML1 Transitional", "xhtml1-transitional.dtd"},
    {&Keys::DtdXhtml, "1", "XHTML1 Strict", "xhtml1-strict.dtd"},
    {&Keys::DtdXhtml, "2", "XHTML1 Frameset", "xhtml1-frameset.dtd"},
};

// Consecutive rows with the same key are read as one: when one of their files fails, the
// rows after it are not read.
const DtdRow optionalRows[] = {
    {&Keys::DtdSmil, "1", "SMIL 1.0", "smil.dtd"},
    {&Keys::DtdSvg, "1", "Scalable Vector Graphics 1.0", "svg.dtd"},
    {&Keys::DtdOpen, "1", "OpenEBook Documents 1.0 ", "oebdoc1.dtd"},
    {&Keys::DtdOpen, "1", "OpenEBook Packages 1.0 ", "oebpkg1.dtd"},
    {&Keys::DtdWml, "1", "Wireless Markup Language 1.3", "wml13.dtd"},
    {&Keys::DtdX3d, "1", "Extensible 3D (X3D)", "x3d-compromise.dtd"},
};

struct EntityFile
{
    const char *title;
    const char *file;
};

constexpr EntityFile entityFiles[] = {
    {"Latin Characters", "xhtml-lat1.ent"},
    {"Symbol Characters", "xhtml-symbol.ent"},
    {"Special Characters", "xhtml-special.ent"},
};

bool isDtdRoot(const QTreeWidgetItem *item)
{
    return item && !item->parent() && item->data(0, ReferenceTagRole).toString() == ReferenceText::DtdTag;
}

QString readDtdSetting(const SettingsStore &store, const DtdRow &row)
{
    return row.key->read(store);
}

// A file that is there but was refused for its size.
bool tooLargeToRead(const QString &path)
{
    // The same size test readDefinitionFile applies, so a missing or unreadable file is not
    // reported as too large.
    const QFileInfo info(path);
    return info.isFile() && info.size() > MaxDefinitionFileBytes;
}

} // namespace

QString elementNodeText(const DtdElement &element)
{
    // The marker is what treeInsertion turns into a self-closing tag.
    return element.empty ? element.name + ReferenceText::EmptyMarker : element.name;
}

QString attributeNodeText(const QString &name)
{
    // The trailing "=" is how treeInsertion recognises an attribute node.
    return name + u'=';
}

ReferenceTree::ReferenceTree(QTreeWidget &tree, const SettingsStore &store, QString dtdFolder)
    : m_tree(tree)
    , m_store(store)
    , m_folder(std::move(dtdFolder))
{
    m_tree.setFont(treeFont());
}

QString ReferenceTree::programDtdFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Dtd");
}

QFont ReferenceTree::treeFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void ReferenceTree::rebuild()
{
    m_tree.clear();
    m_model.clear();
    m_cutShort.clear();

    // All three XHTML rows share one key, so it is read once; the first matching row adds its DTD:
    // "1" gives XHTML1 Strict, any other value gives none.
    const QString xhtml = readDtdSetting(m_store, xhtmlRows[0]);
    for (const DtdRow &row : xhtmlRows) {
        if (xhtml == QLatin1String(row.value)) {
            addDtd(QString::fromLatin1(row.file), QString::fromLatin1(row.title));
            break;
        }
    }

    const SettingKey *sectionKey = nullptr;
    bool sectionWanted = false;
    for (const DtdRow &row : optionalRows) {
        // The setting is read once per run of rows with the same key.
        if (sectionKey != row.key) {
            sectionKey = row.key;
            sectionWanted = readDtdSetting(m_store, row) == QLatin1String(row.value);
        }
        // A DTD that is unreadable or read only in part stops the rest of its run: if oebdoc1.dtd
        // fails, oebpkg1.dtd is skipped.
        if (sectionWanted)
            sectionWanted = addDtd(QString::fromLatin1(row.file), QString::fromLatin1(row.title));
    }

    auto *characterSets = new QTreeWidgetItem(&m_tree, QStringList(ReferenceText::CharacterSets));
    for (const EntityFile &file : entityFiles) {
        // Entity sets stop at the first incomplete one; that set's node and the entities it read
        // remain.
        if (!addEntitySet(*characterSets, QString::fromLatin1(file.file), QString::fromLatin1(file.title)))
            break;
    }

    // With no DTD the bold root is the character sets root, and the model gets no active DTD.
    setBold(m_tree.topLevelItem(0), true);
    m_model.setActiveDtd(m_model.dtds().isEmpty() ? -1 : 0);

    addScriptBranches(m_tree, m_store);
}

bool ReferenceTree::addDtd(const QString &fileName, const QString &title)
{
    // The root and the model entry are added even when reading fails, so DTD roots and model
    // indexes stay aligned.
    auto *root = new QTreeWidgetItem(&m_tree, QStringList(title));
    root->setData(0, ReferenceTagRole, QString(ReferenceText::DtdTag));

    ReferenceDtd dtd{title, m_folder + u'/' + fileName, {}};
    if (const std::optional<QString> text = readDefinitionFile(dtd.path)) {
        dtd.content = readDtd(*text);
    } else {
        dtd.content.complete = false;
        // cutShort is true only when the file exists but was refused for its size.
        dtd.content.cutShort = tooLargeToRead(dtd.path);
    }
    if (dtd.content.cutShort)
        m_cutShort << title.trimmed();

    // The document type node carries the empty marker, which documentTypeDeclaration strips.
    if (!dtd.content.doctype.isEmpty())
        new QTreeWidgetItem(root, QStringList(dtd.content.doctype + ReferenceText::EmptyMarker));
    for (const DtdElement &element : std::as_const(dtd.content.elements)) {
        auto *node = new QTreeWidgetItem(root, QStringList(elementNodeText(element)));
        for (const QString &attribute : element.attributes)
            new QTreeWidgetItem(node, QStringList(attributeNodeText(attribute)));
    }

    // complete is taken before dtd is moved into the model.
    const bool complete = dtd.content.complete;
    m_model.appendDtd(std::move(dtd));
    return complete;
}

bool ReferenceTree::addEntitySet(QTreeWidgetItem &characterSets, const QString &fileName, const QString &title)
{
    auto *setNode = new QTreeWidgetItem(&characterSets, QStringList(title));

    EntitySet set{title, {}};
    EntityContent content;
    const QString path = m_folder + u'/' + fileName;
    if (const std::optional<QString> text = readDefinitionFile(path)) {
        content = readEntities(*text);
    } else {
        content.complete = false;
        if (tooLargeToRead(path))
            m_cutShort << title;
    }

    for (const CharacterEntity &entity : std::as_const(content.entities))
        new QTreeWidgetItem(setNode, QStringList(entity.nodeText()));
    // The entities are moved only after their nodes are built from them.
    set.entities = std::move(content.entities);
    m_model.appendEntitySet(std::move(set));
    return content.complete;
}

QString ReferenceTree::notice() const
{
    if (m_cutShort.isEmpty())
        return QString();
    return QStringLiteral("Reference tree incomplete: %1 could not be read whole (too large or too deeply nested).")
        .arg(m_cutShort.join(QStringLiteral(", ")));
}

bool ReferenceTree::setActiveRoot(QTreeWidgetItem *root)
{
    // Only a DTD root can become active; any other item leaves bolding and the model as they were.
    if (!isDtdRoot(root))
        return false;
    // The model holds the DTD roots in the tree's order.
    int dtdIndex = 0;
    int i = 0;
    // Counts the DTD roots before this one: with roots XHTML1 Strict, SMIL 1.0 and so on, SMIL 1.0
    // gets index 1.
    for (; i < m_tree.topLevelItemCount() && m_tree.topLevelItem(i) != root; ++i)
        dtdIndex += isDtdRoot(m_tree.topLevelItem(i)) ? 1 : 0;
    if (i == m_tree.topLevelItemCount())
        return false; // a root of another tree
    for (int j = 0; j < m_tree.topLevelItemCount(); ++j)
        setBold(m_tree.topLevelItem(j), false);
    setBold(root, true);
    m_model.setActiveDtd(dtdIndex);
    return true;
}

void ReferenceTree::setBold(QTreeWidgetItem *item, bool bold) const
{
    if (!item)
        return;
    if (!bold) {
        // Clearing the role lets the item fall back to the tree's own font.
        item->setData(0, Qt::FontRole, QVariant());
        return;
    }
    // A bold copy of the tree font keeps its face and its 8.25 point size.
    QFont font = m_tree.font();
    font.setBold(true);
    item->setFont(0, font);
}
