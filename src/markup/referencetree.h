#pragma once

#include "referencemodel.h"

#include <QFont>
#include <QLatin1String>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;

// The data role holding a node's tag text: "DTD" on a DTD root, nothing on other nodes.
inline constexpr int ReferenceTagRole = Qt::UserRole + 1;

namespace ReferenceText {
inline constexpr QLatin1String DtdTag("DTD");
// Ends the text of an element or document type node whose element is declared EMPTY.
inline constexpr QLatin1String EmptyMarker("      EMPTY");
inline constexpr QLatin1String CharacterSets("Character Sets");
} // namespace ReferenceText

// The markup reference tree of the site pane: one root per DTD chosen in the settings,
// with its elements and their attributes, the character entity sets, then the script
// references and snippets. Beside the widget it keeps a ReferenceModel of what it read, so
// that completion and the tag rewrite never parse node texts.
//
// A file or declaration that cannot be read ends only its own part of the tree: its root
// stays with the nodes made so far, and the rest of the tree is built as usual. Nothing is
// reported to the user for that; but a file cut short by a bound against hostile text (too
// large, entities nesting without end) is named in notice(), so that a partial branch is
// not taken for the whole file.
class ReferenceTree
{
public:
    // dtdFolder holds the DTD and entity files.
    ReferenceTree(QTreeWidget &tree, const SettingsStore &store, QString dtdFolder);
    ReferenceTree(const ReferenceTree &) = delete;
    ReferenceTree &operator=(const ReferenceTree &) = delete;

    // The Dtd folder beside the program.
    static QString programDtdFolder();
    // Fixed pitch, so the blanks of entity nodes and of the empty marker line up.
    static QFont treeFont();

    // Clears the tree and builds it again from the settings and the Dtd folder, making the
    // first root bold and selecting it.
    void rebuild();
    // A DTD root titled title, with its document type node, elements and attributes read
    // from fileName in the Dtd folder. False when the file or a declaration in it could not
    // be read; the nodes made up to there stay.
    bool addDtd(const QString &fileName, const QString &title);
    // An entity set node under characterSets with one node per character entity of
    // fileName. False when the file or a declaration in it could not be read.
    bool addEntitySet(QTreeWidgetItem &characterSets, const QString &fileName, const QString &title);

    // Makes a DTD root the active DTD: it alone is bold. False, changing nothing, for any
    // other node.
    bool setActiveRoot(QTreeWidgetItem *root);

    // Names the roots or entity sets that the last rebuild could not read whole because of
    // a bound; empty when there are none. Meant for the status bar.
    QString notice() const;

    const ReferenceModel &model() const { return m_model; }
    QTreeWidget &tree() const { return m_tree; }
    QString dtdFolder() const { return m_folder; }

private:
    void setBold(QTreeWidgetItem *item, bool bold) const;

    QTreeWidget &m_tree;
    const SettingsStore &m_store;
    QString m_folder;
    ReferenceModel m_model;
    QStringList m_cutShort; // titles
};

// Node texts: the element name, followed by the empty marker when it is declared EMPTY;
// an attribute name followed by "=".
QString elementNodeText(const DtdElement &element);
QString attributeNodeText(const QString &name);
