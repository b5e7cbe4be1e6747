#pragma once

#include "stylesheetmodel.h"

#include <QString>

// The three shapes the style sheet editor writes, chosen by whoever opens it.
enum class StyleSheetMode {
    Full,   // rule blocks for a list of elements, optionally inside a style element
    Inline, // one element carrying a style attribute, around the document's selection
    InTag,  // a bare style attribute, in place of the document's selection
};

// Values go out exactly as typed: nothing is trimmed or escaped. Lines end with CR LF.
QString fullStyleSheetMarkup(const StyleSheetModel &sheet, bool withStyleTags);
QString inlineStyleMarkup(const QString &element, const PropertyValues &values, const QString &selection);
QString inTagStyleMarkup(const PropertyValues &values);
