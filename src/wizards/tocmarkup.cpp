/*
 * Turns the wizard's fields into a complete contents page, one list item of links per title.
 */
#include "tocmarkup.h"

#include "pageskeleton.h"

QString tocMarkup(const TocFields &f)
{
    using namespace PageSkeleton;
    QStringList lines{TransitionalDocType, HtmlStartTag, "<head>", "<title>Table of Contents</title>", "</head>",
                      "<body>", "<h1>Table of Contents</h1>", "<hr />", "<h3>" + f.header + "</h3>", "<ul>"};
    // The loop runs over titles; urls.value(i) yields an empty string when urls is shorter, so
    // titles {"A"} with no urls gives <li><a href="">A</a></li>.
    for (qsizetype i = 0; i < f.titles.size(); ++i)
        lines << R"(<li><a href=")" + f.urls.value(i) + R"(">)" + f.titles.at(i) + "</a></li>";
    lines << "</ul>" << "<hr />" << "</body>" << "</html>";
    return lines.join(CrLf);
}
