/*
 * Builds a whole résumé page: the contact block at the top, then a definition list with one titled
 * entry for each filled-in section. Text from boxes of several lines goes through converted, which
 * makes its breaks CR LF before turning it into XHTML.
 */
#include "resumemarkup.h"

#include "pageskeleton.h"

#include "formats/textconverters.h"
#include "textengine/linebreaks.h"

namespace {

// A box of several lines hands over its breaks as LF; the conversion knows only CR LF.
QString converted(const QString &text)
{
    return TextToXhtml(toCrLf(text));
}

} // namespace

const QStringList &resumeSectionTitles()
{
    static const QStringList titles = {"Objective", "Qualifications", "Education", "Experience",
                                       "Affiliations", "Awards", "References"};
    return titles;
}

QString resumeMarkup(const ResumeFields &f)
{
    using namespace PageSkeleton;
    QStringList lines{TransitionalDocType, HtmlStartTag, "<head>", "<title>" + f.name + "</title>", "</head>",
                      "<body>", R"(<font face="arial">)", R"(<font size="6">)" + f.name + "</font><br>",
                      converted(f.address) + "<br>", "Phone: " + f.phone + "<br>"};
    // Fax and e-mail lines appear only when filled in; the address and phone lines are always
    // written.
    if (!f.fax.isEmpty())
        lines << "Fax: " + f.fax + "<br>";
    if (!f.email.isEmpty())
        lines << f.email + "<br>";
    lines << "<dl>";
    // Section i is titled by entry i of resumeSectionTitles; an empty section writes neither its
    // title nor its text.
    for (int i = 0; i < ResumeSectionCount; ++i) {
        const QString &text = f.sections[size_t(i)];
        if (text.isEmpty())
            continue;
        // An empty line after each section.
        lines << "<dt><b>" + resumeSectionTitles().at(i) + "</b></dt>"
              << "<dd>" + converted(text) + "</dd><br><br>" << QString();
    }
    lines << "</dl>" << "</font>" << "</body>" << "</html>";
    return lines.join(CrLf);
}
