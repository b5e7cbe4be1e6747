#pragma once

#include <QString>
#include <QWidget>

class DocumentWindow;
class QListWidget;
class ReferenceModel;

// The completion popup of a document window: the box picAttr holding the tag list cmbTags
// and the attribute list cmbattr, which also serves as the entity list. Each list's "Tag"
// property names what it was filled from: the DTD's title for the tag list, the element's
// node text for the attribute list, "Character Sets" for the entity list. Lists are filled
// only when that changes, so typing never rebuilds them.
namespace CompletionPopup {

// The popup's own shown flag, whether or not its window is on screen.
inline bool shown(const QWidget *widget)
{
    return !widget->isHidden();
}

// Opens the tag or attribute list for the tag starting at tagStart (1-based position of its
// "<"), or closes the popup, as the text around the caret asks.
void show(DocumentWindow &document, const ReferenceModel &model, int tagStart);
// The partial word before the caret inside the tag.
QString partialWord(const DocumentWindow &document, int tagStart);
// Writes the picked entry in place of the partial word.
void insert(DocumentWindow &document, const QString &entry);
void hide(DocumentWindow &document);
// Opens the entity list at the caret; nothing when no entity set was read.
void showEntities(DocumentWindow &document, const ReferenceModel &model);

// Selects the first entry that begins with word, or none.
void selectPrefix(QListWidget *list, const QString &word, Qt::CaseSensitivity cs);
QString tag(const QListWidget *list);
void setTag(QListWidget *list, const QString &tag);

} // namespace CompletionPopup

