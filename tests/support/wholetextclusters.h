#pragma once

#include <QList>
#include <QStringView>

#include <unicode/ubrk.h>

// Where ICU's character break iterator, reading a whole text from its start, puts the
// boundaries between characters the user sees as one: 0, every boundary inside, and the
// text's length. The reference any answer about a place in the text must agree with.
inline QList<int> wholeTextBoundaries(QStringView text)
{
    QList<int> boundaries;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator *it = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar *>(text.utf16()),
                                   int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return boundaries;
    for (int32_t at = ubrk_first(it); at != UBRK_DONE; at = ubrk_next(it))
        boundaries << int(at);
    ubrk_close(it);
    return boundaries;
}
