#pragma once

#include <QString>

// The opening lines every whole page the wizards write begins with.
namespace PageSkeleton {

extern const QString CrLf;
// The XHTML 1.0 Transitional document type line.
extern const QString TransitionalDocType;
// The html start tag with the XHTML namespace.
extern const QString HtmlStartTag;

} // namespace PageSkeleton

// A new page's structural tags: document type, html, an empty title, and one empty line in
// the body. Lines joined by CR LF, none after "</html>".
QString structuralTagsSkeleton();

// A new frameset page: three empty lines between the head and the body, where the frame
// builder's frameset goes. Lines joined by CR LF, none after "</html>".
QString framesetSkeleton();
// Where the caret stands in the frameset skeleton for the frameset to land: 34 characters
// before its end (a line break counting two), which falls inside the line break that ends
// the second empty line; the editing pane puts the caret at the end of that line.
int framesetCaret(const QString &skeleton);
