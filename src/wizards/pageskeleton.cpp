/*
 * Holds the opening lines shared by the wizards' pages and builds the two fixed skeletons the New
 * gallery inserts. Each skeleton is a list of lines joined by CR LF, so an empty string in the
 * list becomes one empty line.
 */
#include "pageskeleton.h"

#include <QStringList>

namespace PageSkeleton {

const QString CrLf = QStringLiteral("\r\n");
const QString TransitionalDocType =
    QStringLiteral(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "DTD/xhtml1-transitional.dtd">)");
const QString HtmlStartTag = QStringLiteral(R"(<html xmlns="http://www.w3.org/1999/xhtml">)");

} // namespace PageSkeleton

QString structuralTagsSkeleton()
{
    using namespace PageSkeleton;
    return QStringList{TransitionalDocType, HtmlStartTag, "<head>", "<title></title>", "</head>", "<body>", "",
                       "</body>", "</html>"}
        .join(CrLf);
}

QString framesetSkeleton()
{
    using namespace PageSkeleton;
    return QStringList{QStringLiteral(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Frameset//EN" "DTD/xhtml1-frameset.dtd">)"),
                       HtmlStartTag,
                       QStringLiteral(R"(<head xmlns="http://www.w3.org/1999/xhtml">)"),
                       "<title>Title Goes Here</title>",
                       "</head>",
                       "",
                       "",
                       "",
                       "<body>",
                       "&nbsp",
                       "</body>",
                       "</html>"}
        .join(CrLf);
}

int framesetCaret(const QString &skeleton)
{
    // Counting back from the end, "<body>", "&nbsp", "</body>", "</html>" and the three breaks
    // between them take 31 characters, and the empty third line's break takes two more, so 34
    // falls one character into the break before that.
    return int(skeleton.size()) - 34;
}
