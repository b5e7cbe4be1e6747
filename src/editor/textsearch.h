#pragma once

#include <QString>
#include <QStringView>

class RichTextBox;

// Searching and replacing in a text, as find and replace and the replacement across files
// do it. Occurrences are taken from the first character on and never overlap, and each
// starts and ends between characters the user sees as one (see Clusters); a line break in
// the text to find or in the replacement stands for CR LF, as in the documents. Half of a
// surrogate pair in a replacement goes in as U+FFFD, as into a document.

// text with every occurrence of find replaced; count, when given, receives how many were.
// An empty find changes nothing.
QString replaceOccurrences(QStringView text, const QString &find, const QString &replacement,
                           Qt::CaseSensitivity cs, int *count = nullptr);

// Find Next: the first occurrence after the caret's first character, else the first from
// the top. Selects it and returns its offset; -1 when there is none (the selection stays)
// or find is empty.
int findNextOccurrence(RichTextBox &box, const QString &find, bool matchCase);

// Replaces every occurrence inside the selection, or in the whole text when nothing is
// selected, edit by edit so that the parts of the text it does not touch stay shared with
// the undo history. Returns how many it replaced; the caret is left where the last edit
// put it.
int replaceAllOccurrences(RichTextBox &box, const QString &find, const QString &replacement, bool matchCase);
