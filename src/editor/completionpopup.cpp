/*
 * Shows, fills, hides and picks from a document window's completion popup. show asks
 * Completion::request what the text around the caret wants, then fills the tag list or the
 * attribute list from the active DTD, then positions, shows and raises picAttr. A list is refilled
 * only when its "Tag" property, and for attributes also its sourceDtd property, no longer matches
 * the source. insert gathers the pane's selection and the popup's flags into a PickState and
 * writes the chosen entry as markup or as an outside edit. hide clears the attribute list and its
 * tag, so the next show fills it again.
 */
#include "completionpopup.h"

#include "boxchars.h"
#include "documenthost.h"
#include "documentpane.h"
#include "documentwindow.h"

#include "markup/completion.h"
#include "markup/referencemodel.h"
#include "markup/referencetree.h"
#include "platform/listentries.h"

#include <QListWidget>

namespace CompletionPopup {

namespace {

const char *const TagProperty = "Tag";
// The DTD an attribute list was filled from: another DTD's element of the same name has
// other attributes.
const char *const SourceProperty = "sourceDtd";

// Clears first so entries never pile up; callers record what the list was filled from.
void fill(QListWidget *list, const QStringList &entries)
{
    list->clear();
    list->addItems(entries);
}

} // namespace

QString tag(const QListWidget *list)
{
    return list->property(TagProperty).toString();
}

void setTag(QListWidget *list, const QString &value)
{
    list->setProperty(TagProperty, value);
}

void show(DocumentWindow &document, const ReferenceModel &model, int tagStart)
{
    RichTextPane &pane = *document.Text1;
    // The caret offset is 0-based while tagStart is 1-based; Unchanged leaves the popup exactly as
    // it is.
    const Completion::Request request = Completion::request(BoxChars(pane.document()), pane.SelStart(), tagStart);
    if (request.kind == Completion::Request::Unchanged)
        return;
    if (request.kind == Completion::Request::Hide) {
        hide(document);
        return;
    }
    // Without an active DTD, or with one that has no entries, the popup is neither shown nor
    // hidden.
    const ReferenceDtd *dtd = model.activeDtd();
    if (!dtd || !Completion::hasEntries(*dtd))
        return;

    QListWidget *tags = document.cmbTags;
    QListWidget *attributes = document.cmbattr;
    if (request.kind == Completion::Request::TagList) {
        // The tag list is keyed by DTD title alone, and hide never clears it, so it is rebuilt
        // only when the DTD changes.
        if (tag(tags) != dtd->title)
            fill(tags, Completion::tagEntries(*dtd));
        document.PositionAttr();
        attributes->hide();
        tags->scrollToTop();
        // No entry is selected until typing picks one through selectPrefix.
        tags->setCurrentRow(-1);
        document.picAttr->show();
        document.picAttr->raise();
        setTag(tags, dtd->title);
        tags->show();
        return;
    }

    // Any other request names an element; a name the DTD lacks closes the popup.
    const DtdElement *element = Completion::element(*dtd, request.typedName);
    if (!element) {
        hide(document);
        return;
    }
    const QString nodeText = elementNodeText(*element);
    // Both checks are needed: an element of the same node text in another DTD has other
    // attributes.
    if (tag(attributes) != nodeText || attributes->property(SourceProperty).toString() != dtd->title) {
        fill(attributes, Completion::attributeEntries(*element));
        attributes->setProperty(SourceProperty, dtd->title);
    }
    // For an element without attributes the popup stays as it was and its tag is not recorded, so
    // the next request for it fills the list again.
    if (attributes->count() > 0) {
        setTag(attributes, nodeText);
        document.PositionAttr();
        attributes->show();
        tags->hide();
        document.picAttr->show();
        document.picAttr->raise();
    }
}

QString partialWord(const DocumentWindow &document, int tagStart)
{
    const RichTextPane &pane = *document.Text1;
    return Completion::partialWord(BoxChars(pane.document()), pane.SelStart(), tagStart);
}

void insert(DocumentWindow &document, const QString &entry)
{
    RichTextPane &pane = *document.Text1;
    Completion::PickState state;
    state.selStart = pane.SelStart();
    state.selLength = pane.SelLength();
    state.strAtt = document.strAtt;
    // tagMode is true while the tag list is up, which tells the insertion an element from an
    // attribute.
    state.popupShown = shown(document.picAttr);
    state.tagMode = shown(document.cmbTags);
    const Completion::Insertion insertion = Completion::insertion(BoxChars(pane.document()), state, entry);

    // Markup goes through the host as one coloured, undoable edit; caretBack then moves the caret
    // back into it, never below 0.
    if (insertion.asMarkup) {
        pane.setSelStart(insertion.start);
        pane.setSelLength(insertion.length);
        document.host().insertAtCaret(insertion.text);
        if (insertion.caretBack > 0)
            pane.setSelStart(std::max(pane.SelStart() - insertion.caretBack, 0));
        // A pick that keeps the popup open returns before picAttr is hidden.
        if (!insertion.closesPopup)
            return;
    } else {
        // An attribute is an edit of its own: undoable, and the document becomes unsaved.
        document.editFromOutside([&pane, &insertion] {
            pane.setSelStart(insertion.start);
            pane.setSelLength(insertion.length);
            pane.setSelText(insertion.text);
            // For example, inserting href="" (7 characters) at 10 with a caretBack of 1 leaves the
            // caret at 16, between the quotes.
            pane.setSelStart(insertion.start + int(insertion.text.size()) - insertion.caretBack);
        });
    }
    document.picAttr->hide();
}

void hide(DocumentWindow &document)
{
    // Clearing the list and its tag forces the next show to refill the attribute list; the tag
    // list keeps its entries.
    document.cmbattr->clear();
    document.picAttr->hide();
    document.cmbattr->hide();
    document.cmbTags->hide();
    setTag(document.cmbattr, QString());
}

void showEntities(DocumentWindow &document, const ReferenceModel &model)
{
    const QStringList entries = Completion::entityEntries(model);
    if (entries.isEmpty())
        return;
    QListWidget *list = document.cmbattr;
    fill(list, entries);
    // No DTD is recorded for entity entries, so the next attribute request refills the list.
    list->setProperty(SourceProperty, QVariant());
    document.PositionAttr();
    document.cmbTags->hide();
    list->show();
    document.picAttr->show();
    document.picAttr->raise();
    // Enter and key-up recognise the entity list by this tag.
    setTag(list, Completion::EntityListTag);
}

void selectPrefix(QListWidget *list, const QString &word, Qt::CaseSensitivity cs)
{
    // index is -1 when nothing matches, and setting row -1 leaves nothing selected.
    const int index = Completion::firstPrefixMatch(listEntries(*list), word, cs);
    list->setCurrentRow(index);
    if (index >= 0)
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
}

} // namespace CompletionPopup
