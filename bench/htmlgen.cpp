/*
 * Builds seeded pseudo-random HTML of at least a requested length for the benchmarks. One
 * QRandomGenerator drives both the choice of each block and its filler words, so the same seed and
 * size give the same text. The loop appends whole blocks until the length is reached, so the
 * result overshoots targetChars by up to one block plus the closing tags.
 */
#include "htmlgen.h"

#include <QRandomGenerator>

namespace {

const char *const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "web", "page", "editor",
                             "markup", "table", "link", "colour", "frame", "text", "site"};

QString sentence(QRandomGenerator &rng, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += u' ';
        // Each word is drawn uniformly from words; count words are joined by count-1 spaces, with
        // no trailing space.
        s += QLatin1String(words[rng.bounded(int(std::size(words)))]);
    }
    return s;
}

} // namespace

QString generateHtml(int targetChars, unsigned seed)
{
    QRandomGenerator rng(seed);
    QString html;
    // The extra 4096 leaves room for the header, the last block's overshoot and the closing tags,
    // so the appends seldom reallocate.
    html.reserve(targetChars + 4096);
    html += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\r\n"
                           "<html>\r\n<head>\r\n<title>Generated</title>\r\n"
                           "<style type=\"text/css\">\r\nbody { color: #000; }\r\ntd { padding: 2px; }\r\n</style>\r\n"
                           "</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n");
    while (html.size() < targetChars) {
        // There are eight equally likely outcomes, and cases 0 and 1 both give a table, so a table
        // comes up a quarter of the time and each other block an eighth.
        switch (rng.bounded(8)) {
        case 0:
        case 1: {
            html += QStringLiteral("<table border=\"1\" width=\"100%\">\r\n");
            const int rows = 2 + rng.bounded(4);
            for (int r = 0; r < rows; ++r) {
                html += QStringLiteral("\t<tr>\r\n");
                for (int c = 0; c < 3; ++c)
                    html += QStringLiteral("\t\t<td align=\"left\"><b>%1</b></td>\r\n").arg(sentence(rng, 2));
                html += QStringLiteral("\t</tr>\r\n");
            }
            html += QStringLiteral("</table>\r\n");
            break;
        }
        case 2:
            html += QStringLiteral("<p>%1 <a href=\"page%2.htm\" target=\"_top\">%3</a> %4.</p>\r\n")
                        .arg(sentence(rng, 6)).arg(rng.bounded(100)).arg(sentence(rng, 2), sentence(rng, 5));
            break;
        case 3:
            // Cases 3 to 5 put angle brackets inside a comment, a script and a <% %> block: text
            // that looks like tags but sits inside another construct.
            html += QStringLiteral("<!-- %1 <b>not a tag</b> -->\r\n").arg(sentence(rng, 4));
            break;
        case 4:
            html += QStringLiteral("<script type=\"text/javascript\">\r\nfunction f%1(a, b) {\r\n"
                                   "\tif (a < b && b > 0) { document.write(\"<i>\" + a + \"</i>\"); }\r\n}\r\n</script>\r\n")
                        .arg(rng.bounded(1000));
            break;
        case 5:
            html += QStringLiteral("<% If x > %1 Then Response.Write(\"<br />\") End If %>\r\n").arg(rng.bounded(50));
            break;
        case 6:
            html += QStringLiteral("<iframe src=\"frame%1.htm\" width=\"200\"></iframe><br />\r\n").arg(rng.bounded(9));
            break;
        default:
            html += QStringLiteral("<div class=\"c%1\"><span style=\"color: red\">%2</span><img src=\"i.gif\" alt=\"%3\" /></div>\r\n")
                        .arg(rng.bounded(9)).arg(sentence(rng, 8), sentence(rng, 2));
            break;
        }
    }
    html += QStringLiteral("</body>\r\n</html>\r\n");
    return html;
}
