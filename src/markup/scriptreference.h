#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;

// Texts of the roots after the character sets, which the tree's commands act on.
namespace ScriptReferenceText {
inline constexpr QLatin1String JScript("JScript 5.0 Language");
inline constexpr QLatin1String VBScript("VBScript 5.0 Language");
inline constexpr QLatin1String DateTime("Date/Time");
inline constexpr QLatin1String Emoticons("Emoticons");
inline constexpr QLatin1String CustomList("Custom List");
} // namespace ScriptReferenceText

// The two language references, each a root with categories of member names.
void addJScriptBranch(QTreeWidget &tree);
void addVBScriptBranch(QTreeWidget &tree);
// "Date/Time" with the seven children its expansion fills in, "Emoticons" and the user's
// "Custom List"; then makes the tree's first node the selected one.
void addSnippetBranches(QTreeWidget &tree, const SettingsStore &store);
// All of the above, in that order.
void addScriptBranches(QTreeWidget &tree, const SettingsStore &store);

// A node with text as the last child of parent.
QTreeWidgetItem *addReferenceNode(QTreeWidgetItem &parent, const QString &text);

// The snippets of the "Custom List", from section "CustomTags" of "QuorvaneX": none when
// no count is stored or the count is not a whole number; an absent entry reads "-1".
QStringList customSnippets(const SettingsStore &store);
