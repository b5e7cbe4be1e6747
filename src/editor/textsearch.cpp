/*
 * Replacing runs two ways: replaceOccurrences works on a plain string, and the other two functions
 * work on a RichTextBox through its Find and replaceRange. In both, the text to find is first
 * turned into CR LF form.
 */
#include "textsearch.h"

#include "textengine/clusters.h"
#include "textengine/linebreaks.h"
#include "textengine/richtextbox.h"
#include "textengine/surrogates.h"

#include <vector>

QString replaceOccurrences(QStringView text, const QString &find, const QString &replacement,
                           Qt::CaseSensitivity cs, int *count)
{
    const QString needle = toCrLf(find);
    const QString with = withoutLoneSurrogates(toCrLf(replacement));
    int replaced = 0;
    QString out;
    if (!needle.isEmpty()) {
        qsizetype from = 0;
        qsizetype searchFrom = 0;
        // from marks where the next copy starts and searchFrom where the next search starts. A
        // match rejected at a cluster edge moves only searchFrom, one character on. Finding "aa"
        // in "aaa" gives one hit at 0, then the search resumes at 2, so the result is the
        // replacement plus "a".
        for (qsizetype hit; (hit = text.indexOf(needle, searchFrom, cs)) >= 0;) {
            // As in a document, a match inside a character (half an emoji) is none.
            if (!Clusters::isBoundary(text, hit) || !Clusters::isBoundary(text, hit + needle.size())) {
                searchFrom = hit + 1;
                continue;
            }
            // The space is reserved only once a match is found, so text with no match allocates
            // nothing here.
            if (replaced == 0)
                out.reserve(text.size());
            out.append(text.mid(from, hit - from));
            out.append(with);
            from = searchFrom = hit + needle.size();
            ++replaced;
        }
        if (replaced > 0)
            out.append(text.mid(from));
    }
    if (count)
        *count = replaced;
    // When nothing was replaced, a copy of text is returned.
    return replaced > 0 ? out : text.toString();
}

int findNextOccurrence(RichTextBox &box, const QString &find, bool matchCase)
{
    if (find.isEmpty())
        return -1;
    const int options = matchCase ? RichTextBox::MatchCase : 0;
    // Starting one past the caret skips a match that begins at the caret, so repeated Find Next
    // moves forward; with no later match it wraps to the top.
    const int hit = box.Find(find, box.SelStart() + 1, -1, options);
    return hit >= 0 ? hit : box.Find(find, 0, -1, options);
}

int replaceAllOccurrences(RichTextBox &box, const QString &find, const QString &replacement, bool matchCase)
{
    const QString needle = toCrLf(find);
    if (needle.isEmpty())
        return 0;
    const QString with = toCrLf(replacement);
    const bool inSelection = box.SelLength() > 0;
    const int from = inSelection ? box.SelStart() : 0;
    const int to = inSelection ? box.SelStart() + box.SelLength() : box.length();
    const int options = (matchCase ? RichTextBox::MatchCase : 0) | RichTextBox::NoHighlight;

    std::vector<int> hits;
    // Each search resumes at the end of the previous match, so matches never overlap and all of
    // them are found before any edit.
    for (int at = box.Find(needle, from, to, options); at >= 0; at = box.Find(needle, at + int(needle.size()), to, options))
        hits.push_back(at);
    // From the last to the first, so the offsets still to come stay valid.
    for (auto it = hits.crbegin(); it != hits.crend(); ++it)
        box.replaceRange(*it, int(needle.size()), with, box.formatAt(*it));
    if (!hits.empty())
        box.squeeze();
    return int(hits.size());
}
