/*
 * Produces HTML text for the form dialogs: fixed search-form snippets chosen by engine name, an
 * empty form element built from FormFields, and a preset that turns FormFields into a mailed form.
 * Fixed lines go through lines, which ends each one with CR LF; tags with attributes go through
 * TagBuilder. searchEngineNames lists exactly the names searchFormMarkup matches, so the two must
 * change together.
 */
#include "formmarkup.h"

#include "tagmarkup.h"

#include <iterator>

namespace {

// Every generated line ends with CR LF, including the last one.
const QString NewLine = QStringLiteral("\r\n");

// Appends NewLine after each entry, so {"a", "b"} gives a, CR LF, b, CR LF; an empty list gives an
// empty string.
QString lines(std::initializer_list<QString> all)
{
    QString text;
    for (const QString &line : all)
        text += line + NewLine;
    return text;
}

} // namespace

QString searchFormMarkup(const QString &engine)
{
    // Names are compared exactly and case-sensitively; each branch returns a complete form ending
    // in its closing tag.
    if (engine == QLatin1String("Altavista"))
        return lines({R"(<form method="get" action="https://www.altavista.com/cgi-bin/query">)",
                      R"(<input type="hidden" name="pg" value="q" />)",
                      R"(<input name="q" SIZE=30 maxlength="200" value="" />)",
                      R"(<input type="submit" value="Altavista" />)", "</form>"});
    if (engine == QLatin1String("Excite"))
        return lines({R"(<form name="search" action="https://www.excite.com/search.gw" method="get">)",
                      R"(<input type="hidden" name="trace" value="a" />)", R"(<input name="search" size="30" />)",
                      R"(<input type="submit" value="Excite" />)", "</form>"});
    if (engine == QLatin1String("Webcrawler"))
        return lines({R"(<form name="wcsearchform" action="https://www.webcrawler.com/cgi-bin/WebQuery" method="get">)",
                      R"(<input type="text" name="searchText" SIZE="25" />)",
                      R"(<input type="submit" value="Webcrawler" />)", "</form>"});
    if (engine == QLatin1String("Yahoo"))
        return lines({R"(<form action="https://search.yahoo.com/bin/search">)",
                      R"(<input size="30" name="p" /><input type="submit" value="Yahoo" />)", "</form>"});
    if (engine == QLatin1String("MSN Shortcut Bar")) {
        // Address and caption pairs become the drop-down's options in this order, so the first
        // pair is the option shown before any choice.
        static const struct { const char *address, *name; } sites[] = {
            {"https://www.msn.com/", "- The Microsoft Network -"},
            {"https://www.msn.com/en-us/news", "News"},
            {"https://www.msn.com/en-us/weather", "Weather"},
            {"https://www.msn.com/en-us/sports", "Sports"},
            {"https://www.msn.com/en-us/money", "Money"},
            {"https://www.msn.com/en-us/entertainment", "Entertainment"},
            {"https://www.msn.com/en-us/lifestyle", "Lifestyle"},
            {"https://www.msn.com/en-us/health", "Health"},
            {"https://www.msn.com/en-us/travel", "Travel"},
            {"https://www.msn.com/en-us/autos", "Autos"},
            {"https://www.msn.com/en-us/video", "Video"},
            {"https://www.bing.com/", "Search"},
            {"https://outlook.live.com/", "Mail"},
            {"https://www.microsoft.com/", "Microsoft"},
        };
        // Stops the build if an entry is added or removed without updating this count.
        static_assert(std::size(sites) == 14);
        QString text = lines({"<form>", R"(<select name="MSNBar" id="MSNBar">)"});
        // Each site yields one option line: mandatory writes the address as the value attribute
        // and piece closes the tag with the caption and CR LF.
        for (const auto &site : sites)
            text += TagBuilder(QStringLiteral("<option"))
                        .mandatory("value", QString::fromLatin1(site.address))
                        .piece(">" + QString::fromLatin1(site.name) + "</option>" + NewLine)
                        .text();
        // Inside a form a plain button would submit the form instead of going to the site.
        return text + lines({"</select>", R"(<button type="button" onclick="location.href=MSNBar.value">Go</button>)",
                             "</form>"});
    }
    if (engine == QLatin1String("National Directory"))
        return lines({R"(<form method="get" action="https://www.nationaldirectory.com/cgi-bin/query">)",
                      R"(<input name="query" size="30" maxlength="100" wrap="virtual" value="" />)",
                      R"(<input type="submit" value="National Directory" />)", "</form>"});
    // Any other name, including an empty one, gives an empty string.
    return {};
}

QString formMarkup(const FormFields &f)
{
    // The marker comment and its CR LF are part of the start text, so the attributes are appended
    // to the form tag on the second line; the three CR LFs after the closing bracket leave two
    // empty lines before the end tag.
    return TagBuilder(QStringLiteral("<!-- Begin Form -->") + NewLine + QStringLiteral("<form"))
        .optional("name", f.name)
        .optional("id", f.id)
        .optional("class", f.styleClass)
        .optional("title", f.title)
        .optional("action", f.action)
        .optional("method", f.method)
        .optional("target", f.target)
        .optional("enctype", f.encType)
        .piece(">" + NewLine + NewLine + NewLine + "</form>" + NewLine + "<!-- Form End -->")
        .text();
}

void useMailHandling(FormFields &f, const QString &address)
{
    // For an address a@b the action becomes mailto:a@b?subject=Posted Data; the address is
    // inserted as given.
    f.action = QStringLiteral("mailto:") + address + QStringLiteral("?subject=Posted Data");
    // Only these four fields change; id, class, title and target keep whatever they held.
    f.method = QStringLiteral("POST");
    f.encType = QStringLiteral("multipart/form-data");
    f.name = QStringLiteral("MailForm");
}

const QStringList &searchEngineNames()
{
    // Listed alphabetically, the order the search-form dialog shows; each entry must equal a name
    // tested in searchFormMarkup.
    static const QStringList names = {"Altavista", "Excite", "MSN Shortcut Bar", "National Directory", "Webcrawler",
                                      "Yahoo"};
    return names;
}
