/*
 * Checks the typing-aid rules of the markup layer on small strings written with caret and
 * selection markers. Helpers split a marked string into text and positions and mark the results
 * again, so each expectation reads as the document it describes. The indentation rules run through
 * throughTextAndBox, once over a StringChars view of the string and once over a BoxChars on a
 * RichTextBox holding it, and each such test first requires the two answers to match. Format rules
 * get formats packed with CharFormat::pack from digit columns, and their FormatEdit answers are
 * compared as short text made by described.
 */
#include "editor/boxchars.h"
#include "markup/caretcontext.h"
#include "markup/completion.h"
#include "markup/referencemodel.h"
#include "markup/tagcase.h"
#include "markup/tagrewrite.h"
#include "markup/typingrules.h"
#include "textengine/richtextbox.h"

#include <QTest>

// The rules behind the typing aids, on plain texts: which popup the caret's place asks for,
// the partial word, what a pick writes, tag case change, the rewrite of a closed tag, the
// indentation keys and the format of a typed character. In the texts below "|" marks the
// caret, "[" and "]" a selection.

namespace {

// The text with the "|" marker taken out, and the index at which the marker stood.
struct Caret
{
    QString text;
    int caret = 0;
};

// Removes only the first "|" and returns the rest with the caret at its index, so "<a |" gives
// text "<a " and caret 3; a string without "|" fails the assertion.
Caret split(const QString &marked)
{
    const int at = int(marked.indexOf(u'|'));
    Q_ASSERT(at >= 0);
    return {QString(marked).remove(at, 1), at};
}

// Inverse of split: puts "|" back at the caret, so text "ab" with caret 1 gives "a|b".
QString marked(const QString &text, int caret)
{
    return QString(text).insert(caret, u'|');
}

// Start of the construct around the caret, as caretContext reports it when given caret + 1, the
// same offset every caretContext call in this file uses.
int tagStartOf(const Caret &c)
{
    return caretContext(QStringView(c.text), c.caret + 1).start;
}

// A caret is a Selection with length 0.
struct Selection
{
    QString text;
    int start = 0;
    int length = 0;
};

// A "|" wins over brackets because the caret form is checked first; every "|", "[" and "]" is
// stripped, so marked texts cannot hold these characters as content.
Selection selection(const QString &marked)
{
    if (marked.contains(u'|'))
        return {QString(marked).remove(u'|'), int(marked.indexOf(u'|')), 0};
    const int open = int(marked.indexOf(u'['));
    const int close = int(marked.indexOf(u']'));
    Q_ASSERT(open >= 0 && close > open);
    // "]" is found in the string that still holds "[", hence the extra -1: "a[b]c" has open 1 and
    // close 3, giving text "abc", start 1 and length 1.
    return {QString(marked).remove(u'[').remove(u']'), open, close - open - 1};
}

// Turns a Selection back into the notation selection reads, so results compare as marked strings.
QString marked(const Selection &s)
{
    if (s.length == 0)
        return QString(s.text).insert(s.start, u'|');
    // "]" goes in first; inserting "[" first would shift the end index by one.
    return QString(s.text).insert(s.start + s.length, u']').insert(s.start, u'[');
}

// The document an edit leaves, with its selection marked.
QString applied(QString text, const TypingRules::LineEdit &edit)
{
    // Replacements are applied one after another to the text already changed, so each pos refers
    // to the text left by the earlier ones.
    for (const TypingRules::Replacement &r : edit.replacements)
        text.replace(r.pos, r.removed, r.text);
    // The edit's selection is read against the fully replaced text.
    return marked({text, edit.selStart, edit.selLength});
}

// A rule's answer read through the text and through a box holding it: the two must agree.
template<typename Rule>
auto throughTextAndBox(const QString &text, Rule rule)
{
    // The box gets the same text, so both character views see identical content.
    RichTextBox box;
    box.setText(text);
    const auto answer = rule(StringChars(text));
    // Whole results are compared, so a rule's answer type needs operator==.
    const bool same = rule(BoxChars(box)) == answer;
    // Returned as a pair so callers can bind both, check agreement first and then compare the
    // answer with the expected column.
    return std::pair(answer, same);
}

// Tag colours 1 to 6, plain text 7.
TypingRules::TypingColours digitColours(bool coding, bool serverBold)
{
    // Single-digit colours let the typedFormat rows spell per-character colours as digit strings.
    TypingRules::TypingColours colours;
    colours.plain = 7;
    colours.tags = {1, 2, 3, 4, 5, 6};
    colours.coding = coding;
    colours.serverBold = serverBold;
    return colours;
}

// "pos+length colour bold", "-" for what stays.
QString described(const TypingRules::FormatEdit &edit)
{
    // E.g. pos 1, length 3, colour 4 and no bold gives "1+3 4 -"; a set bold prints "B" for true
    // and "." for false.
    return QStringLiteral("%1+%2 %3 %4")
        .arg(edit.pos)
        .arg(edit.length)
        .arg(edit.color ? QString::number(*edit.color) : QStringLiteral("-"))
        .arg(edit.bold ? (*edit.bold ? QStringLiteral("B") : QStringLiteral(".")) : QStringLiteral("-"));
}

DtdElement element(const QString &name, bool empty, const QStringList &attributes = {})
{
    return DtdElement{name, empty, attributes};
}

// Elements a, br (EMPTY) and p, in that order.
ReferenceDtd smallDtd(const QString &title = QStringLiteral("Small"))
{
    ReferenceDtd dtd;
    dtd.title = title;
    // The order a, br, p is what lists expects back from tagEntries; br is the only EMPTY element.
    dtd.content.elements = {element(QStringLiteral("a"), false, {QStringLiteral("href"), QStringLiteral("name")}),
                            element(QStringLiteral("br"), true, {QStringLiteral("class"), QStringLiteral("id")}),
                            element(QStringLiteral("p"), false)};
    return dtd;
}

} // namespace

class TstTypingAids : public QObject
{
    Q_OBJECT

private slots:
    // The mode string is passed to ChangeTagCase exactly as the row gives it.
    void changeTagCase_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Double-quoted values keep their case while tag and attribute names change.
        QTest::newRow("quoted value kept") << "UCase" << "<a href=\"Page.htm\">Link</a>"
                                           << "<A HREF=\"Page.htm\">Link</A>";
        QTest::newRow("unquoted value converted") << "LCase" << "<TD ALIGN=LEFT>Text</TD>" << "<td align=left>Text</td>";
        QTest::newRow("names after a quoted value") << "LCase" << "<A HREF=\"X.htm\" TARGET=Top>" << "<a href=\"X.htm\" target=top>";
        QTest::newRow("comment kept, next tag converted") << "LCase" << "<!-- <B>Note</B> --><B>x</B>"
                                                          << "<!-- <B>Note</B> --><b>x</b>";
        QTest::newRow("comment in upper case") << "UCase" << "<!-- <b>Note</b> -->" << "<!-- <b>Note</b> -->";
        QTest::newRow("text with quotes outside tags") << "UCase" << "He said \"hi\" to <b>me</b>"
                                                       << "He said \"hi\" to <B>me</B>";
        // Single-quoted values are converted like the rest of the tag.
        QTest::newRow("single quotes protect nothing") << "UCase" << "<img alt='Big Picture'>" << "<IMG ALT='BIG PICTURE'>";
        // Stray ">" characters outside any tag stay as they are and do not start a tag.
        QTest::newRow("starts with >") << "UCase" << ">a<b>" << ">a<B>";
        QTest::newRow("x>") << "UCase" << "x>" << "x>";
        QTest::newRow(">>") << "LCase" << ">>" << ">>";
        // Server blocks between "<%" and "%>" are kept, also where they stand as an attribute
        // value or inside a quoted one.
        QTest::newRow("server block kept") << "LCase" << "<%= Response.Write(\"X\") %>" << "<%= Response.Write(\"X\") %>";
        QTest::newRow("text after a server block kept") << "LCase" << "<%= X %> Plain TEXT <B>" << "<%= X %> Plain TEXT <b>";
        QTest::newRow("server block as a value") << "LCase" << "<A HREF=<%= Url %> TARGET=Top>"
                                                 << "<a href=<%= Url %> target=top>";
        QTest::newRow("server block in a quoted value") << "LCase" << "<A HREF=\"<%= Url %>\" TARGET=Top>"
                                                        << "<a href=\"<%= Url %>\" target=top>";
        // An unclosed server block keeps everything after its "<%".
        QTest::newRow("unclosed server block") << "LCase" << "<B><% IF X" << "<b><% IF X";
        // Mode names are matched by case: "lcase" changes nothing.
        QTest::newRow("other mode") << "lcase" << "<B>" << "<B>";
        QTest::newRow("empty text") << "LCase" << "" << "";
        // Only ASCII letters change case; the non-ASCII letters around the "t" stay.
        QTest::newRow("only ASCII letters change") << "UCase" << "<\u00e9t\u0131>" << "<\u00e9T\u0131>";
    }
    void changeTagCase()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ChangeTagCase(mode, text), expected);
    }

    void request_data()
    {
        QTest::addColumn<QString>("text");
        // The Request kind is stored as int, matching the int comparison in request.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typedName");
        using R = Completion::Request;
        QTest::newRow("after < at the end") << "<|" << int(R::TagList) << "";
        QTest::newRow("after < at a line end") << "x <|\r\ny" << int(R::TagList) << "";
        QTest::newRow("after < before >") << "<|>" << int(R::TagList) << "";
        // A word after "<" hides the list when a blank follows it, but leaves it unchanged when
        // the word runs to the end of the text.
        QTest::newRow("< before a word and a blank") << "<|ab c" << int(R::Hide) << "";
        QTest::newRow("< before a word up to the end") << "<|abc" << int(R::Unchanged) << "";
        QTest::newRow("blank after <") << "< |" << int(R::Hide) << "";
        QTest::newRow("still typing the name") << "<ab|" << int(R::Hide) << "";
        // typedName is the element name of the tag the caret is in, kept in its typed case.
        QTest::newRow("attribute word") << "<a href|" << int(R::AttributeList) << "a";
        QTest::newRow("after the blank") << "<A |" << int(R::AttributeList) << "A";
        QTest::newRow("inside a word") << "<a hr|ef>" << int(R::Hide) << "";
        // No list is offered inside a quoted value; after the closing quote attributes are offered
        // again.
        QTest::newRow("inside a quoted value") << "<a href=\"x|\">" << int(R::Hide) << "";
        QTest::newRow("after the closing quote") << "<a href=\"x\"|>" << int(R::AttributeList) << "a";
        // A line break ends the element name as a blank does.
        QTest::newRow("name ended by a line break") << "<table\r\n|" << int(R::AttributeList) << "table";
    }
    void request()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, typedName);
        const Caret c = split(text);
        // Each call gets the plain text, the caret and the tag start from tagStartOf.
        const Completion::Request r = Completion::request(StringChars(c.text), c.caret, tagStartOf(c));
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.typedName, typedName);
    }

    void partialWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("attribute letters") << "<a hre|" << "hre";
        QTest::newRow("after the blank") << "<a |" << "";
        QTest::newRow("after the <") << "<|" << "";
        // The slash of a closing tag counts as part of the partial word.
        QTest::newRow("slash") << "</|" << "/";
        QTest::newRow("element letters") << "x <ta|" << "ta";
        QTest::newRow("in a value") << "<a href=\"pa|" << "pa";
        // The word stops at the "<" before the caret; the "c" after the caret is not part of it.
        QTest::newRow("delimiter before the tag") << "a b<|c" << "";
    }
    void partialWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        const Caret c = split(text);
        QCOMPARE(Completion::partialWord(StringChars(c.text), c.caret, tagStartOf(c)), word);
    }

    void lists()
    {
        const ReferenceDtd dtd = smallDtd();
        // "!--" comes first, then each element in DTD order, then a closing entry for each element
        // that is not EMPTY, so br gets no "/br".
        QCOMPARE(Completion::tagEntries(dtd), QStringList({"!--", "a", "br", "p", "/a", "/p"}));
        ReferenceDtd withDoctype = dtd;
        withDoctype.content.doctype = QStringLiteral("!DOCTYPE small SYSTEM \"s.dtd\"");
        // A doctype, when set, is listed right after "!--" and before the elements.
        QCOMPARE(Completion::tagEntries(withDoctype).mid(0, 3),
                 QStringList({"!--", "!DOCTYPE small SYSTEM \"s.dtd\"", "a"}));
        QVERIFY(Completion::hasEntries(dtd));
        // A default ReferenceDtd offers no entries.
        QVERIFY(!Completion::hasEntries(ReferenceDtd{}));

        // Element names are found whatever their case; words that only occur in a node's
        // text (its EMPTY marker) find nothing.
        QCOMPARE(Completion::element(dtd, u"A")->name, QStringLiteral("a"));
        // Element lookup ignores case.
        QCOMPARE(Completion::element(dtd, u"bR")->name, QStringLiteral("br"));
        QVERIFY(!Completion::element(dtd, u"empty"));
        QVERIFY(!Completion::element(dtd, u""));
        // Each attribute name is listed with "=" appended, in DTD order.
        QCOMPARE(Completion::attributeEntries(*Completion::element(dtd, u"a")), QStringList({"href=", "name="}));

        const QStringList entries{"href=", "hreflang=", "name="};
        // The result is the index of the first entry starting with the prefix, or -1 when none
        // does; "HR" matches "href=" at 0 only when case is ignored.
        QCOMPARE(Completion::firstPrefixMatch(entries, u"HR", Qt::CaseInsensitive), 0);
        QCOMPARE(Completion::firstPrefixMatch(entries, u"hrefl", Qt::CaseInsensitive), 1);
        QCOMPARE(Completion::firstPrefixMatch(entries, u"HR", Qt::CaseSensitive), -1);
        QCOMPARE(Completion::firstPrefixMatch(entries, u"x", Qt::CaseInsensitive), -1);
        // Matching by case, "&e" skips "&Eacute; x" at index 0 and matches index 1.
        QCOMPARE(Completion::firstPrefixMatch({"&Eacute; x", "&eacute; y"}, u"&e", Qt::CaseSensitive), 1);

        // entityStart returns the index of the "&" that begins the entity before the position: 2
        // for "a &eac" at 6, -1 when there is no "&".
        QCOMPARE(Completion::entityStart(StringChars(u"a &eac"), 6), 2);
        QCOMPARE(Completion::entityStart(StringChars(u"a eac"), 5), -1);
        const QString far = u'&' + QString(80, u'x');
        // An "&" 81 characters before the position is not found, so the search back is bounded.
        QCOMPARE(Completion::entityStart(StringChars(far), int(far.size())), -1);
    }

    void insertion_data()
    {
        QTest::addColumn<QString>("text");
        // strAtt is the partial word the pick may replace; popupShown and tagMode fill PickState,
        // and expected marks where the caret ends.
        QTest::addColumn<QString>("strAtt");
        QTest::addColumn<bool>("popupShown");
        QTest::addColumn<bool>("tagMode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asMarkup");
        QTest::addColumn<bool>("closesPopup");
        // The typed letters "hr" are replaced and the caret lands between the new quotes.
        QTest::newRow("attribute before >") << "<a hr|>" << "hr" << true << false << "href=\"\""
                                            << "<a href=\"|\">" << false << true;
        // A blank is added after the attribute when a letter follows the caret, and before it when
        // a letter precedes.
        QTest::newRow("attribute before a letter") << "<a |x>" << "" << false << false << "href=\"\""
                                                   << "<a href=\"|\" x>" << false << true;
        QTest::newRow("attribute right after a letter") << "<a x|>" << "" << false << false << "id=\"\""
                                                        << "<a x id=\"|\">" << false << true;
        QTest::newRow("attribute at the end") << "<a |" << "" << true << false << "id=\"\""
                                              << "<a id=\"|\"" << false << true;
        // An element pick ends with a blank, with the caret after it.
        QTest::newRow("element") << "<|" << "" << true << true << "p" << "<p |" << true << true;
        QTest::newRow("element over its letters") << "<TA|" << "TA" << true << true << "table" << "<table |"
                                                  << true << true;
        // A closing tag is finished with ">" and the caret placed after it.
        QTest::newRow("closing tag") << "x</|" << "/" << true << true << "/p" << "x</p>|" << true << true;
        QTest::newRow("closing tag over its letters") << "</P|" << "/P" << true << true << "/p" << "</p>|" << true
                                                      << true;
        // A comment pick writes the whole comment with the caret in its middle and, alone among
        // these rows, leaves the popup open.
        QTest::newRow("comment") << "<|" << "" << true << true << "!--" << "<!--  |  -->" << true << false;
        QTest::newRow("comment after !") << "a <!|" << "!" << true << true << "!--" << "a <!--  |  -->" << true
                                         << false;
        // A stale partial word with the popup closed replaces nothing after the caret.
        QTest::newRow("closing tag without a <") << "x|yz" << "abc" << false << true << "/p" << "x</p>|yz" << true
                                                 << true;
    }
    void insertion()
    {
        QFETCH(QString, text);
        QFETCH(QString, strAtt);
        QFETCH(bool, popupShown);
        QFETCH(bool, tagMode);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        QFETCH(bool, asMarkup);
        QFETCH(bool, closesPopup);
        const Caret c = split(text);
        Completion::PickState state;
        state.selStart = c.caret;
        state.strAtt = strAtt;
        state.popupShown = popupShown;
        state.tagMode = tagMode;
        // A pick depends only on the text, the PickState and the chosen entry.
        const Completion::Insertion pick = Completion::insertion(StringChars(c.text), state, entry);
        QString result = c.text;
        // The pick replaces length characters from start with its text.
        result.replace(pick.start, pick.length, pick.text);
        // caretBack counts back from the end of the inserted text, so the caret is start plus the
        // text size minus caretBack.
        QCOMPARE(marked(result, pick.start + int(pick.text.size()) - pick.caretBack), expected);
        QCOMPARE(pick.asMarkup, asMarkup);
        QCOMPARE(pick.closesPopup, closesPopup);
    }

    void closedConstruct_data()
    {
        QTest::addColumn<QString>("construct");
        QTest::addColumn<bool>("lowerCase");
        QTest::addColumn<bool>("emptySlash");
        QTest::addColumn<bool>("withDtd");
        QTest::addColumn<QString>("expected");
        // EMPTY elements get " />" when emptySlash is set and a DTD is given; an existing "/" is
        // kept and only ">" added.
        QTest::newRow("<BR") << "<BR" << true << true << true << "<br />";
        QTest::newRow("<br/") << "<br/" << true << true << true << "<br/>";
        QTest::newRow("<P") << "<P" << true << true << true << "<p>";
        QTest::newRow("</P") << "</P" << true << true << true << "</p>";
        QTest::newRow("<HR") << "<HR" << true << true << true << "<hr />";
        QTest::newRow("<IMG with attributes") << "<IMG SRC=\"Pic.GIF\" ALT=\"A B\"" << true << true << true
                                              << "<img src=\"Pic.GIF\" alt=\"A B\" />";
        // A Tab or a line break after the name ends it, and the rest of the tag is lower-cased
        // too.
        QTest::newRow("name ended by a Tab") << "<BR\tCLEAR=ALL" << true << true << true << "<br\tclear=all />";
        QTest::newRow("name ended by a line break") << "<BR\r\nCLEAR=ALL" << true << true << true
                                                    << "<br\r\nclear=all />";
        // Doctype, comment and server block get only ">" and keep their case.
        QTest::newRow("doctype") << "<!DOCTYPE html" << true << true << true << "<!DOCTYPE html>";
        QTest::newRow("comment") << "<!-- <B>x</B> --" << true << true << true << "<!-- <B>x</B> -->";
        QTest::newRow("server block") << "<% X %" << true << true << true << "<% X %>";
        // Without lowerCase the case stays but the slash rule still applies; an element not in the
        // DTD gets a plain ">".
        QTest::newRow("another DTD active") << "<BR" << false << true << true << "<BR />";
        QTest::newRow("not lower case, unknown") << "<BX" << false << true << true << "<BX>";
        // Without emptySlash, or with no DTD, EMPTY elements get ">" only.
        QTest::newRow("no slash wanted") << "<BR" << true << false << true << "<br>";
        QTest::newRow("no active DTD") << "<BR" << true << true << false << "<br>";
        // Even a lone "<" is closed.
        QTest::newRow("short") << "<" << true << true << true << "<>";
    }
    void closedConstruct()
    {
        QFETCH(QString, construct);
        QFETCH(bool, lowerCase);
        QFETCH(bool, emptySlash);
        QFETCH(bool, withDtd);
        QFETCH(QString, expected);
        ReferenceDtd dtd = smallDtd();
        // hr and img join the DTD as EMPTY elements for the HR and IMG rows.
        dtd.content.elements.append(element(QStringLiteral("hr"), true));
        dtd.content.elements.append(element(QStringLiteral("img"), true));
        // withDtd false passes a null DTD.
        QCOMPARE(TagRewrite::closed(construct, lowerCase, emptySlash, withDtd ? &dtd : nullptr), expected);
    }

    void closesConstruct_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        // closesConstruct is true at the end of an open tag, after "--" in a comment and after "%"
        // in a server block.
        QTest::newRow("tag") << "x <b|" << true;
        QTest::newRow("comment after --") << "<!-- x --|" << true;
        QTest::newRow("comment after one -") << "<!-- x -|" << false;
        QTest::newRow("server block after %") << "<% x %|" << true;
        QTest::newRow("server block elsewhere") << "<% x |" << false;
        QTest::newRow("plain text") << "a b|" << false;
        // Inside a script body, or with fewer than two characters, nothing is closed.
        QTest::newRow("script body") << "<script>a|</script>" << false;
        QTest::newRow("fewer than two characters") << "<|" << false;
    }
    void closesConstruct()
    {
        QFETCH(QString, text);
        QFETCH(bool, closes);
        const Caret c = split(text);
        // The context's code and start tell closesConstruct which construct the caret is in.
        const CaretContext context = caretContext(QStringView(c.text), c.caret + 1);
        QCOMPARE(TagRewrite::closesConstruct(StringChars(c.text), context.code, context.start, c.caret), closes);
    }

    // --- indentation keys ---

    void indentBlock_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after"); // empty: the Tab is typed over the selection
        // Each line touched by the selection gets a Tab at its start, and the selection grows to
        // begin at its first line's start.
        QTest::newRow("lines 2 and 3") << "a\r\n[b\r\nc]c\r\nd" << "a\r\n[\tb\r\n\tc]c\r\nd";
        QTest::newRow("from the middle of a line") << "x\r\na[b\r\nc]" << "x\r\n[\tab\r\n\tc]";
        // A selection ending right after a break also indents the line after it.
        QTest::newRow("ending after a break indents the next line") << "[a\r\n]b\r\nc" << "[\ta\r\n\t]b\r\nc";
        // Empty lines within the selection get a Tab too.
        QTest::newRow("empty lines too") << "[a\r\n\r\nb]" << "[\ta\r\n\t\r\n\tb]";
        QTest::newRow("breaks after the selection stay") << "[a\r\nb]\r\nc\r\nd" << "[\ta\r\n\tb]\r\nc\r\nd";
        // A selection within one line, or a caret, gives no edit.
        QTest::newRow("within one line") << "a[b]c" << "";
        QTest::newRow("nothing selected") << "a\r\nb|" << "";
    }
    void indentBlock()
    {
        QFETCH(QString, before);
        const Selection s = selection(before);
        const auto [after, same] = throughTextAndBox(s.text, [&](const MarkupChars &chars) {
            const std::optional<TypingRules::LineEdit> edit = TypingRules::indentBlock(chars, s.start, s.length);
            // No edit maps to an empty string, matching the "after" column.
            return edit ? applied(s.text, *edit) : QString();
        });
        // Checked before the value, so a disagreement between the views fails on its own.
        QVERIFY(same);
        QTEST(after, "after");
    }

    void outdentBlock_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A caret's line loses its leading Tab, and the selection then spans from the line start
        // to the old caret.
        QTest::newRow("caret in a line starting with a Tab") << "x\r\n\ta|b" << "x\r\n[a]b";
        // A line with no leading Tab stays, but gets the same selection.
        QTest::newRow("line without a Tab") << "x\r\na|b" << "x\r\n[a]b";
        // With the caret before the Tab, the Tab goes and the caret stays a caret.
        QTest::newRow("caret on the Tab it removes") << "x\r\n|\ty" << "x\r\n|y";
        QTest::newRow("first and third of three lines") << "[\ta\r\nb\r\n\tc]" << "[a\r\nb\r\nc]";
        // At most one Tab is removed from each line.
        QTest::newRow("only one Tab a line") << "[\t\ta\r\n\t\tb]" << "[\ta\r\n\tb]";
        // A Tab that does not start a line stays.
        QTest::newRow("a Tab inside a line stays") << "[a\tb\r\n\tc]" << "[a\tb\r\nc]";
        QTest::newRow("from the middle of a line") << "\tx[y\r\n\tz]" << "[xy\r\nz]";
        QTest::newRow("lines after the selection stay") << "[\ta\r\n\tb]\r\n\tc" << "[a\r\nb]\r\n\tc";
        // Unlike indentBlock, a selection ending right after a break leaves the next line's Tab.
        QTest::newRow("a break before the selection's Tab") << "[a\r\n]\tb" << "[a\r\n]\tb";
    }
    void outdentBlock()
    {
        QFETCH(QString, before);
        const Selection s = selection(before);
        const auto [after, same] = throughTextAndBox(s.text, [&](const MarkupChars &chars) {
            // The result is passed to applied as it is, with no empty case.
            return applied(s.text, TypingRules::outdentBlock(chars, s.start, s.length));
        });
        QVERIFY(same);
        QTEST(after, "after");
    }

    void newLineIndent_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed"); // empty: a plain Enter
        // The new line repeats the Tabs leading the caret's line, up to the caret.
        QTest::newRow("after two leading Tabs") << "\t\tx|" << "\r\n\t\t";
        QTest::newRow("between the Tabs") << "\t|\tx" << "\r\n\t";
        // With no Tab before the caret the result is empty, standing for a plain Enter.
        QTest::newRow("at the start") << "|\tx" << "";
        QTest::newRow("only the caret's line counts") << "\ta\r\nb|" << "\r\n";
        QTest::newRow("on an indented second line") << "a\r\n\tb|" << "\r\n\t";
        // Tabs after text on the line are not copied.
        QTest::newRow("Tabs after text are not indentation") << "x\t|" << "\r\n";
    }
    void newLineIndent()
    {
        QFETCH(QString, before);
        const Selection s = selection(before);
        const auto [typed, same] = throughTextAndBox(s.text, [&](const MarkupChars &chars) {
            // No indentation maps to an empty string.
            return TypingRules::newLineIndent(chars, s.start).value_or(QString());
        });
        QVERIFY(same);
        QTEST(typed, "typed");
    }

    // --- the format of a typed character ---

    void typedFormat_data()
    {
        QTest::addColumn<QString>("text"); // "|" marks the caret
        // colours and bolds give, for each character of the text without the caret, a colour digit
        // and "B" or "."; colour and bold give the current format.
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("bolds");
        QTest::addColumn<int>("colour"); // the format the character would take
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("coding");
        QTest::addColumn<bool>("serverBold");
        QTest::addColumn<QString>("edit");

        // After a tag the typed character is set to plain colour 7, not bold.
        QTest::newRow("text after a tag") << "<b>|" << "555" << "..." << 5 << false << true << true << "0+0 7 .";
        QTest::newRow("bold text") << "x|" << "7" << "B" << 7 << true << true << true << "0+0 7 .";
        // When the format already matches, the edit changes neither colour nor bold.
        QTest::newRow("plain text already") << "x|" << "7" << "." << 7 << false << true << true << "0+0 - -";
        // In a tag the colour comes from the tag's first character, whatever the current colour.
        QTest::newRow("tag takes its start's colour") << "<td |>" << "15555" << "....." << 9 << true << true << true
                                                      << "0+0 1 .";
        QTest::newRow("tag after a comment") << "<td |>" << "15555" << "....." << 4 << false << true << true
                                             << "0+0 1 .";
        // A current colour of 3 is kept in a tag; only bold is turned off.
        QTest::newRow("a link colour stays") << "<td |>" << "15555" << "....." << 3 << true << true << true
                                             << "0+0 - .";
        // In a comment the colour follows the comment's opening character.
        QTest::newRow("comment") << "<!-- | -->" << "444444444" << "........." << 7 << true << true << true
                                 << "0+0 4 .";
        QTest::newRow("comment, coding off") << "<!-- | -->" << "777777777" << "........." << 7 << true << false
                                             << true << "0+0 - .";
        QTest::newRow("comment already") << "<!-- | -->" << "444444444" << "........." << 4 << false << true << true
                                         << "0+0 - -";
        QTest::newRow("script body") << "<script>|" << "55555555" << "........" << 5 << false << true << true
                                     << "0+0 4 .";
        // In a server block the colour is 6; without serverBold, bold is left as it is.
        QTest::newRow("server block") << "<% |" << "666" << "BBB" << 7 << false << true << true << "0+0 6 B";
        QTest::newRow("server block, not bold") << "<% |" << "666" << "..." << 7 << true << true << false
                                                << "0+0 6 -";
        QTest::newRow("server block, coding off") << "<% |" << "777" << "..." << 7 << false << false << false
                                                  << "0+0 - -";
        QTest::newRow("server block already") << "<% |" << "666" << "BBB" << 6 << true << true << true << "0+0 - -";
    }
    void typedFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, colours);
        QFETCH(QString, bolds);
        QFETCH(int, colour);
        QFETCH(bool, bold);
        QFETCH(bool, coding);
        QFETCH(bool, serverBold);
        const Selection s = selection(text);
        const CaretContext context = caretContext(QStringView(s.text), s.start + 1);
        // The construct's first character: a digit of colours, bold for a "B" of bolds.
        const int first = std::max(context.start, 1) - 1;
        // std::max keeps the index at 0 when start is 0; the digit there becomes the colour and a
        // "B" there sets bold.
        const quint32 opening = CharFormat::pack(ColorValue(colours[first].digitValue()), bolds[first] == u'B');
        // The current format is packed from the row's colour and bold; the colours come from
        // digitColours.
        const TypingRules::FormatEdit edit = TypingRules::typedFormat(
            context, CharFormat::pack(ColorValue(colour), bold), opening, digitColours(coding, serverBold));
        QTEST(described(edit), "edit");
    }

    void openingFormat_data()
    {
        QTest::addColumn<QString>("text"); // "|" marks the caret
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("coding");
        QTest::addColumn<bool>("serverBold");
        QTest::addColumn<QString>("edit"); // empty: none

        // Typing the second "-" of "<!--" recolours the three characters "<!-" before the caret in
        // comment colour 4.
        QTest::newRow("comment opening") << "x<!-|" << "-" << true << true << "1+3 4 -";
        QTest::newRow("comment opening, coding off") << "<!-|" << "-" << false << true << "0+3 4 -";
        // No comment opening is formatted inside a script or a server block, and "-" right after
        // "<!" is not yet one.
        QTest::newRow("no comment in a script") << "<script><!-|" << "-" << true << true << "";
        QTest::newRow("no comment in a server block") << "<% <!-|" << "-" << true << true << "";
        QTest::newRow("a dash after text") << "a<!|" << "-" << true << true << "";
        // "%" after "<" recolours that "<" in server colour 6 and bolds it; with coding off only
        // bold is set, and without serverBold too nothing is.
        QTest::newRow("server opening") << "x<|" << "%" << true << true << "1+1 6 B";
        QTest::newRow("server opening, coding off") << "<|" << "%" << false << true << "0+1 - B";
        QTest::newRow("server opening, plain") << "<|" << "%" << false << false << "0+1 - -";
        // "%" needs a "<" right before the caret.
        QTest::newRow("percent after text") << "x|" << "%" << true << true << "";
        QTest::newRow("percent at the start") << "|" << "%" << true << true << "";
        // A typed "<" gets an empty edit at the caret in tag colour 5, not bold; with coding off
        // the colour stays.
        QTest::newRow("tag opening") << "ab|" << "<" << true << true << "2+0 5 .";
        QTest::newRow("tag opening, coding off") << "ab|" << "<" << false << true << "2+0 - .";
        // Inside a tag a typed "<" gets no edit.
        QTest::newRow("less-than in a tag") << "<a |" << "<" << true << true << "";
        QTest::newRow("another character") << "<!-|" << "x" << true << true << "";
    }
    void openingFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(bool, coding);
        QFETCH(bool, serverBold);
        const Selection s = selection(text);
        const CaretContext context = caretContext(QStringView(s.text), s.start + 1);
        const std::optional<TypingRules::FormatEdit> edit = TypingRules::openingFormat(
            StringChars(s.text), char32_t(typed[0].unicode()), s.start, context.code, digitColours(coding, serverBold));
        QTEST(edit ? described(*edit) : QString(), "edit");
    }

    void quotesAndActiveDtd()
    {
        const Caret inside = split(QStringLiteral("<a title=\"x|"));
        // Inside the open quote the caret is not outside quotes; after the closing quote it is.
        QVERIFY(!TagRewrite::outsideQuotes(StringChars(inside.text), tagStartOf(inside), inside.caret));
        const Caret after = split(QStringLiteral("<a title=\"x\" id|"));
        QVERIFY(TagRewrite::outsideQuotes(StringChars(after.text), tagStartOf(after), after.caret));

        ReferenceModel model;
        QVERIFY(TagRewrite::lowerCaseApplies(model)); // the character sets' root is the bold first root
        model.appendDtd(smallDtd(QStringLiteral("One")));
        model.appendDtd(smallDtd(QStringLiteral("Two")));
        // With two DTDs appended, the rule holds while the first is active and not while the
        // second is.
        model.setActiveDtd(0);
        QVERIFY(TagRewrite::lowerCaseApplies(model));
        model.setActiveDtd(1);
        QVERIFY(!TagRewrite::lowerCaseApplies(model));
    }
};

// QTEST_MAIN builds a GUI application object, unlike the guiless main of the converter test.
QTEST_MAIN(TstTypingAids)
#include "tst_typingaids.moc"
