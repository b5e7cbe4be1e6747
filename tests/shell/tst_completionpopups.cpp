/*
 * Drives the running program's typing aids from outside, through real input events, and checks the
 * caret, the popup and the document window's state after each step. setMarked places text and a
 * caret from a "|" marker. press sends key clicks in a small notation. marked, openList and
 * selectedEntry read the result back from the pane and from the two lists inside the popup
 * container picAttr. Each case gets a freshly started main window from init, focused on its
 * document with the XHTML1 Transitional DTD checked, and cleanup stops it again.
 */
#include "support/controls.h"
#include "support/enginetestmain.h"
#include "support/enginewait.h"
#include "support/runningmainwindow.h"

#include "editor/completionpopup.h"
#include "editor/documentwindow.h"
#include "editor/form16.h"
#include "markup/completion.h"
#include "markup/referencemodel.h"
#include "textengine/richtextpane.h"
#include "platform/previewbrowser.h"
#include "shell/mdiform1.h"
#include "shell/statuspanels.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

// The typing aids in the running program: the tag, attribute and entity lists, picks from
// them, the quotes after "=" and the rewrite of a closed tag, all through real key and mouse
// events on a document window, with the program's own XHTML 1.0 Transitional DTD active.
// In the texts below "|" marks the caret.

namespace {

QString marked(const RichTextPane &pane)
{
    // Renders the caret as "|" at SelStart, so the text "<a hr" with the caret at 5 reads "<a
    // hr|".
    return pane.Text().insert(pane.SelStart(), u'|');
}

void setMarked(RichTextPane &pane, const QString &text)
{
    // Expects exactly one "|"; its index becomes the caret once the marker is dropped, so "<a |>"
    // gives the text "<a >" with the caret at 3.
    const qsizetype at = text.indexOf(u'|');
    pane.setText(QString(text).remove(at, 1));
    pane.setSelStart(int(at));
}

// Types keys one by one: "\r" Enter, "\b" Backspace, "↓" and "↑" the arrows, "«" Shift+Left.
void press(QWidget *target, const QString &keys)
{
    for (QChar c : keys) {
        switch (c.unicode()) {
        case u'\r': QTest::keyClick(target, Qt::Key_Return); break;
        case u'\b': QTest::keyClick(target, Qt::Key_Backspace); break;
        case u'↓': QTest::keyClick(target, Qt::Key_Down); break;
        case u'↑': QTest::keyClick(target, Qt::Key_Up); break;
        case u'«': QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier); break;
        // Any other character is narrowed to char and sent as that key, so the key strings in
        // these tests keep to ASCII apart from the special marks above.
        default: QTest::keyClick(target, char(c.unicode())); break;
        }
    }
}

// Which list the popup shows: "tags", "attributes", "entities" or "none".
QString openList(const DocumentWindow &doc)
{
    using CompletionPopup::shown;
    // picAttr holds both lists, so while it is hidden neither list counts, whatever their own
    // visibility.
    if (!shown(doc.picAttr))
        return QStringLiteral("none");
    if (shown(doc.cmbTags) && !shown(doc.cmbattr))
        return QStringLiteral("tags");
    // cmbattr shows entities as well as attributes; the two are told apart by the tag stored on
    // the list.
    if (shown(doc.cmbattr) && !shown(doc.cmbTags))
        return CompletionPopup::tag(doc.cmbattr) == Completion::EntityListTag ? QStringLiteral("entities")
                                                                              : QStringLiteral("attributes");
    // Both lists shown, or neither while the container is shown, gives "both", which no expected
    // value uses, so either state fails the comparison.
    return QStringLiteral("both");
}

QString selected(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // A hidden list reports nothing, even if it still has a current item from an earlier popup.
    return item && CompletionPopup::shown(list) ? item->text() : QString();
}

QString selectedEntry(const DocumentWindow &doc)
{
    if (!CompletionPopup::shown(doc.picAttr))
        return QString();
    const QString tag = selected(doc.cmbTags);
    // The tag list wins whenever it has a visible selection; only otherwise is the attribute or
    // entity list asked.
    return tag.isEmpty() ? selected(doc.cmbattr) : tag;
}

QPoint pointOf(RichTextPane &pane, int offset)
{
    // Moves the caret only long enough to read its rectangle, then puts it back, so finding a
    // click point leaves the text state unchanged before the click.
    const int keep = pane.SelStart();
    pane.setSelStart(offset);
    const QPoint point = pane.caretRect().center();
    pane.setSelStart(keep);
    return point;
}

} // namespace

// Each slot acts on the members that MainWindowCases supplies: m_window, m_doc and m_pane.
class TstCompletionPopups : public QObject, MainWindowCases
{
    Q_OBJECT

    const ReferenceDtd &activeDtd() const { return *m_window->referenceModel().activeDtd(); }

private slots:
    void init()
    {
        startMainWindow();
        QVERIFY(focusDocument());
        // The lists expected below, such as hreflang= after href= or the "img EMPTY" header,
        // depend on this DTD being the active one.
        QCOMPARE(activeDtd().title, QStringLiteral("XHTML1 Transitional"));
    }
    void cleanup() { stopMainWindow(); }

    void typing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry"); // the selected entry begins with it
        // strAtt is the fragment the document window holds for the open list. It keeps the typed
        // case ("TA"), includes "/" or "!" for closing tags and comments, and becomes the whole
        // entity after an entity pick.
        QTest::addColumn<QString>("strAtt");
        QTest::addColumn<QString>("after");

        QTest::newRow("< opens the tag list") << "|" << "<" << "tags" << "" << "" << "<|";
        QTest::newRow("letters select an element") << "|" << "<ta" << "tags" << "table" << "ta" << "<ta|";
        QTest::newRow("capitals select it too") << "|" << "<TA" << "tags" << "table" << "TA" << "<TA|";
        QTest::newRow("Enter completes, attributes follow") << "|" << "<ta\r" << "attributes" << "" << ""
                                                            << "<table |";
        QTest::newRow("attribute letters") << "|" << "<ta\rbo" << "attributes" << "border=" << "bo" << "<table bo|";
        QTest::newRow("Enter on an attribute") << "|" << "<a hr\r" << "none" << "" << "" << "<a href=\"|\"";
        QTest::newRow("attribute in capitals") << "|" << "<a HR" << "attributes" << "href=" << "HR" << "<a HR|";
        // Down moves the selection from href= to the next entry, hreflang=, and leaves the caret
        // and the text alone.
        QTest::newRow("Down moves in the list") << "|" << "<a hr↓" << "attributes" << "hreflang=" << "hr" << "<a hr|";
        QTest::newRow("Down then Up") << "|" << "<a hr↓↑" << "attributes" << "href=" << "hr" << "<a hr|";
        QTest::newRow("Down then Enter") << "|" << "<a hr↓\r" << "none" << "" << "" << "<a hreflang=\"|\"";
        // With nothing typed after "<a " there is nothing to pick, so Down moves the caret
        // instead: from column 3 on the first line to column 3 on "xyz", its end, and the list
        // closes.
        QTest::newRow("Down with nothing typed moves the caret") << "|>\r\nxyz" << "<a ↓" << "none" << "" << ""
                                                                 << "<a >\r\nxyz|";
        QTest::newRow("no match selects nothing") << "|" << "<a zz" << "attributes" << "" << "zz" << "<a zz|";
        QTest::newRow("closing tag") << "x|" << "</p\r" << "none" << "" << "/p" << "x</p>|";
        // Picking the comment entry writes the whole comment and leaves the caret between the two
        // inner blanks.
        QTest::newRow("comment") << "|" << "<!\r" << "none" << "" << "!" << "<!--  |  -->";
        // Enter with no entry selected is an ordinary line break, which the pane stores as "\r\n".
        QTest::newRow("Enter with nothing selected") << "|" << "<\r" << "none" << "" << "" << "<\r\n|";
        QTest::newRow("unknown element closes the list") << "|" << "<zz " << "none" << "" << "" << "<zz |";
        QTest::newRow("inside a quoted value") << "|" << "<a title=\" " << "none" << "" << "" << "<a title=\" |";
        QTest::newRow("after the value") << "<a title=\"x|" << "\" " << "attributes" << "" << ""
                                         << "<a title=\"x\" |";
        // Backspace removes the x, and the list selects again from the remaining "h".
        QTest::newRow("Backspace asks again") << "|" << "<a hx\b" << "attributes" << "href=" << "h" << "<a h|";
        QTest::newRow("> closes the list") << "|" << "<a >" << "none" << "" << "" << "<a >|";
        QTest::newRow("& opens the entities") << "x|" << "&" << "entities" << "&nbsp;" << "&" << "x&|";
        QTest::newRow("entity letters") << "x|" << "&eac" << "entities" << "&eacute;" << "&eac" << "x&eac|";
        QTest::newRow("entity letters keep their case") << "x|" << "&Eac" << "entities" << "&Eacute;" << "&Eac"
                                                        << "x&Eac|";
        QTest::newRow("Enter on an entity") << "x|" << "&eac\r" << "none" << "" << "&eacute;" << "x&eacute;|";
        QTest::newRow("; closes the entities") << "x|" << "&eac;" << "none" << "" << "&eac" << "x&eac;|";
        QTest::newRow("blank closes the entities") << "x|" << "& " << "none" << "" << "&" << "x& |";
        // Inside a tag "&" opens no list but is still recorded in strAtt; inside a comment the row
        // below expects an empty strAtt.
        QTest::newRow("& in a tag") << "<a |>" << "&" << "none" << "" << "&" << "<a &|>";
        QTest::newRow("& in a comment") << "<!-- | -->" << "&" << "none" << "" << "" << "<!-- &| -->";
        // Shift+Left selects the "h" and closes the list; marked shows SelStart, the selection's
        // start.
        QTest::newRow("selecting closes the list") << "|" << "<a h«" << "none" << "" << "" << "<a |h";
    }
    void typing()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(QString, strAtt);
        QFETCH(QString, after);
        setMarked(*m_pane, before);
        press(m_pane, keys);
        QCOMPARE(marked(*m_pane), after);
        QCOMPARE(openList(*m_doc), list);
        const QString picked = selectedEntry(*m_doc);
        // An empty entry demands no selection at all; otherwise only a prefix is required, and a
        // failure prints the actual pick.
        QVERIFY2(entry.isEmpty() ? picked.isEmpty() : picked.startsWith(entry), qPrintable(picked));
        QCOMPARE(m_doc->strAtt, strAtt);
        // The keys never leave the pane.
        QCOMPARE(QApplication::focusWidget(), m_pane);
    }

    void listsComeFromTheActiveDtd()
    {
        press(m_pane, "<");
        const QStringList tags = entries(m_doc->cmbTags);
        QCOMPARE(tags, Completion::tagEntries(activeDtd()));
        // "!--" comes first and a "!DOCTYPE" entry second, ahead of the element names.
        QCOMPARE(tags.first(), QStringLiteral("!--"));
        QVERIFY(tags.at(1).startsWith(QLatin1String("!DOCTYPE")));
        QVERIFY(tags.contains(QStringLiteral("br")));
        // br has no closing entry while table has one, so closing entries are listed only for
        // elements that take an end tag.
        QVERIFY(!tags.contains(QStringLiteral("/br")));
        QVERIFY(tags.contains(QStringLiteral("/table")));
        // The tag list carries the DTD title as its tag, which openList uses to tell it apart from
        // the entity list.
        QCOMPARE(CompletionPopup::tag(m_doc->cmbTags), activeDtd().title);

        press(m_pane, "img ");
        QCOMPARE(entries(m_doc->cmbattr), Completion::attributeEntries(*Completion::element(activeDtd(), u"img")));
        // After an element name and a blank, the attribute list carries that element's name and
        // its content model as its tag.
        QCOMPARE(CompletionPopup::tag(m_doc->cmbattr), QStringLiteral("img      EMPTY"));
        QVERIFY(entries(m_doc->cmbattr).contains(QStringLiteral("src=")));
    }

    void picksAreUndoable()
    {
        press(m_pane, "<a hr");
        // Set just before the pick, so the following check shows that the pick itself clears
        // Saver.
        m_doc->Saver = true;
        press(m_pane, "\r");
        QCOMPARE(marked(*m_pane), QStringLiteral("<a href=\"|\""));
        QVERIFY(!m_doc->Saver);
        // A single Ctrl+Z takes back the whole pick, the name, "=" and both quotes, in one step.
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("<a hr"));

        m_pane->setText(QString());
        press(m_pane, "x&eac\r");
        QCOMPARE(m_pane->Text(), QStringLiteral("x&eacute;"));
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("x&eac"));
    }

    void popupTagSetting()
    {
        // Writing "0" stops new lists from opening for this running window without a restart.
        SettingsStore::instance().write("QuorvaneX", "Settings", "PopupTag", "0");
        press(m_pane, "<a ");
        QCOMPARE(openList(*m_doc), QStringLiteral("none"));

        // A list already open still follows what is typed.
        m_pane->setText(QString());
        SettingsStore::instance().write("QuorvaneX", "Settings", "PopupTag", "1");
        press(m_pane, "<");
        // Switching the setting off after "<" has opened the list does not close it; typing still
        // moves its selection.
        SettingsStore::instance().write("QuorvaneX", "Settings", "PopupTag", "0");
        press(m_pane, "ta");
        QCOMPARE(selectedEntry(*m_doc), QStringLiteral("table"));
    }

    void shiftAloneChangesOnlyTheLineNumber()
    {
        press(m_pane, "a\rx&eac");
        // Cleared first, so the "2" read later can only come from the Shift key's handling.
        m_window->StatusBar1->setPanelText(StatusPanel::Line, QString());
        QTest::keyClick(m_pane, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(openList(*m_doc), QStringLiteral("entities"));
        QVERIFY(selectedEntry(*m_doc).startsWith(QLatin1String("&eacute;")));
        // "a\r" put the caret on the second line, which is what the panel must show.
        QCOMPARE(m_window->StatusBar1->panelText(StatusPanel::Line), QStringLiteral("2"));
    }

    void mouseInAndOutOfTags()
    {
        setMarked(*m_pane, QStringLiteral("<a href=\"x\" ti>Link|"));
        // In the text `<a href="x" ti>Link`, offset 14 lies between "ti" and ">", so the click
        // lands on a partly typed attribute.
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, pointOf(*m_pane, 14));
        QCOMPARE(m_pane->SelStart(), 14);
        QCOMPARE(openList(*m_doc), QStringLiteral("attributes"));
        QCOMPARE(m_doc->strAtt, QStringLiteral("ti"));
        QCOMPARE(selected(m_doc->cmbattr), QStringLiteral("title="));

        // Offset 17 lies between "Li" and "nk", outside any tag, so the list closes.
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, pointOf(*m_pane, 17));
        QCOMPARE(openList(*m_doc), QStringLiteral("none"));
    }

    void listsTakeClicksButNotTyping()
    {
        press(m_pane, "<a ");
        QListWidget *list = m_doc->cmbattr;
        QCOMPARE(openList(*m_doc), QStringLiteral("attributes"));
        const int row = int(entries(list).indexOf(QStringLiteral("href=")));
        QVERIFY(row >= 0);
        // The row must be scrolled into view first, or its rectangle can lie outside the viewport
        // and the click would miss it.
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();

        // A click selects and takes the focus; a letter typed then still goes to the pane.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list->currentRow(), row);
        // The letter is typed on the list, yet it arrives in the pane and starts a new fragment,
        // so "<a " becomes "<a t".
        QTest::keyClick(list, Qt::Key_T);
        QCOMPARE(QApplication::focusWidget(), m_pane);
        QCOMPARE(marked(*m_pane), QStringLiteral("<a t|"));

        // Enter in the list picks its entry.
        m_pane->setText(QString());
        press(m_pane, "<a ");
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        // Return sent to the list picks its current entry exactly as Enter in the pane does.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(marked(*m_pane), QStringLiteral("<a href=\"|\""));
        QCOMPARE(QApplication::focusWidget(), m_pane);

    }

    void doubleClickPicks()
    {
        // A double click on an entry picks it.
        press(m_pane, "<ta");
        QListWidget *tags = m_doc->cmbTags;
        QListWidgetItem *item = tags->currentItem();
        QVERIFY(item);
        // A double click arrives as a press and release, then the double click.
        const QPoint at = tags->visualItemRect(item).center();
        QTest::mouseClick(tags->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tags->viewport(), Qt::LeftButton, {}, at);
        // The double click inserts the pick with its trailing blank, the same result as Enter on
        // "table".
        QCOMPARE(marked(*m_pane), QStringLiteral("<table |"));
        QCOMPARE(QApplication::focusWidget(), m_pane);
    }

    void popupStaysInsideThePane()
    {
        const auto inside = [this] {
            // The popup geometry is in its parent's coordinates, so the viewport's rectangle is
            // mapped into that parent before the containment check.
            const QRect pane(m_pane->viewport()->mapTo(m_doc->picAttr->parentWidget(), QPoint(0, 0)),
                             m_pane->viewport()->size());
            return pane.contains(m_doc->picAttr->geometry());
        };
        press(m_pane, "<");
        QVERIFY(inside());
        const QRect caret = m_pane->caretRect();
        // On an empty document the popup opens below the caret's top edge.
        QVERIFY(m_doc->picAttr->y() > m_pane->viewport()->mapTo(m_doc->picAttr->parentWidget(), caret.topLeft()).y());

        // Far right on a long line, and on the last line in view.
        m_pane->setText(QString(400, u'x') + QStringLiteral("\r\n").repeated(60) + QStringLiteral("y"));
        // Offset 400 is the end of the 400-character first line, far to the right, so the popup
        // has to shift left to stay inside.
        m_pane->setSelStart(400);
        press(m_pane, "<");
        QCOMPARE(openList(*m_doc), QStringLiteral("tags"));
        QVERIFY(inside());
        // At the end of the text, 60 line breaks down, the popup fits only by opening above the
        // caret.
        m_pane->setSelStart(m_pane->length());
        press(m_pane, " <");
        QCOMPARE(openList(*m_doc), QStringLiteral("tags"));
        QVERIFY(inside());
        const QPoint caretTop = m_pane->viewport()->mapTo(m_doc->picAttr->parentWidget(), m_pane->caretRect().topLeft());
        QVERIFY(m_doc->picAttr->geometry().bottom() < caretTop.y());
    }

    void scriptDocumentsHaveNoAids()
    {
        // A caption ending in ".js" marks a script document, and XMLQuotes is switched on to show
        // that even this does not add quotes there.
        m_doc->setCaption(QStringLiteral("/tmp/code.js"));
        m_window->XMLQuotes = 1;
        press(m_pane, "a\r<BR>x&eac <a href=");
        QCOMPARE(openList(*m_doc), QStringLiteral("none"));
        // No list, no quotes after "=" and no rewrite of <BR>, yet Enter still breaks the line and
        // the line panel still updates to 2.
        QCOMPARE(m_pane->Text(), QStringLiteral("a\r\n<BR>x&eac <a href="));
        QCOMPARE(m_window->StatusBar1->panelText(StatusPanel::Line), QStringLiteral("2"));
    }

    void closingTags_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        // Closing ">" lowercases the tag, and empty elements such as br, hr and img get " />"; a
        // tag that already ends in "/>" stays as it is.
        QTest::newRow("<BR>") << "|" << "<BR>" << "<br />|";
        QTest::newRow("<br/>") << "|" << "<br/>" << "<br/>|";
        QTest::newRow("<P>") << "|" << "<P>" << "<p>|";
        QTest::newRow("</P>") << "|" << "</P>" << "</p>|";
        QTest::newRow("<HR>") << "|" << "<HR>" << "<hr />|";
        // Names are lowercased but attribute values keep their case, so A.GIF is unchanged.
        QTest::newRow("<IMG ...>") << "|" << "<IMG SRC=\"A.GIF\">" << "<img src=\"A.GIF\" />|";
        QTest::newRow("doctype") << "|" << "<!DOCTYPE html>" << "<!DOCTYPE html>|";
        QTest::newRow("comment after --") << "|" << "<!-- <B> -->" << "<!-- <B> -->|";
        // A comment ends only at "-->", so ">" after a single "-" is plain text inside it.
        QTest::newRow("comment after one -") << "<!-- x -|" << ">" << "<!-- x ->|";
        QTest::newRow("server block") << "|" << "<% A %>" << "<% A %>|";
        QTest::newRow("> in plain text") << "a|" << ">" << "a>|";
        QTest::newRow("> in a script body") << "<script>|</script>" << ">" << "<script>>|</script>";
        // With the caret inside `<bx>`, the ">" is only inserted; no rewrite takes place.
        QTest::newRow("caret inside a tag") << "<b|x>" << ">" << "<b>|x>";
    }
    void closingTags()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        setMarked(*m_pane, before);
        press(m_pane, keys);
        QCOMPARE(marked(*m_pane), after);
    }

    void closedTagsAreColoured()
    {
        press(m_pane, "x <TABLE>y");
        QCOMPARE(m_pane->Text(), QStringLiteral("x <table>y"));
        for (int i = 2; i < 9; ++i)
            QCOMPARE(CharFormat::color(m_pane->formatAt(i)), m_window->Color1);
        // Offsets 2 to 8 are "<table>" in the tag colour, and the "y" at 9 is back to
        // ColorValue(0).
        QCOMPARE(CharFormat::color(m_pane->formatAt(9)), ColorValue(0));
    }

    void automaticQuotes_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("list");
        QTest::newRow("after an attribute") << 1 << "<a href|>" << "<a href=\"|\">" << "none";
        QTest::newRow("inside a value") << 1 << "<a title=\"a|\">" << "<a title=\"a=|\">" << "none";
        QTest::newRow("after a value") << 1 << "<a title=\"a\" id|>" << "<a title=\"a\" id=\"|\">" << "none";
        QTest::newRow("in plain text") << 1 << "a|" << "a=|" << "none";
        // An unclosed tag is not coloured: its characters have the plain colour.
        QTest::newRow("tag in the plain colour") << 1 << "<a href|" << "<a href=|" << "none";
        QTest::newRow("option off") << 0 << "<a href|>" << "<a href=|>" << "none";
    }
    void automaticQuotes()
    {
        QFETCH(int, option);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, list);
        m_window->XMLQuotes = option;
        setMarked(*m_pane, before);
        // Quotes depend on the colouring, as the "tag in the plain colour" row shows, so the text
        // is coloured before "=" is typed.
        m_window->Smartcolor();
        // The caret is set again after colouring so that "=" goes in at the marker's offset.
        m_pane->setSelStart(int(before.indexOf(u'|')));
        press(m_pane, "=");
        QCOMPARE(marked(*m_pane), after);
        QCOMPARE(openList(*m_doc), list);
    }

    void previewWindowsHaveTheAidsToo()
    {
        // Restarts the window with previews, so m_doc is a Form16 with a browser beside the pane.
        startMainWindow(MainWindowStart().withPreviews().sized({900, 700}));
        m_window->XMLQuotes = 1;
        auto *doc = qobject_cast<Form16 *>(m_doc);
        QVERIFY(doc);
        // As the user meets the window: the manual shown beside the document.
        QVERIFY(waitUntil([doc] { return doc->WebBrowser1()->Title() == QStringLiteral("Quorvane X Manual"); }));
        QVERIFY(focusDocument());
        RichTextPane *pane = m_pane;

        press(pane, "<ta");
        QCOMPARE(openList(*doc), QStringLiteral("tags"));
        QCOMPARE(selectedEntry(*doc), QStringLiteral("table"));
        press(pane, "\r");
        QCOMPARE(marked(*pane), QStringLiteral("<table |"));
        QCOMPARE(openList(*doc), QStringLiteral("attributes"));
        press(pane, "border=");
        QCOMPARE(marked(*pane), QStringLiteral("<table border=\"|\""));
        pane->setSelStart(pane->length());
        // The same rewrite of <BR> works in the preview window once the tag is closed.
        press(pane, "><BR>");
        QCOMPARE(marked(*pane), QStringLiteral("<table border=\"\"><br />|"));
    }
};

QX_ENGINE_TEST_MAIN(TstCompletionPopups)

#include "tst_completionpopups.moc"
