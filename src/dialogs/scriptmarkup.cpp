/*
 * Builds the markup of the script tag, server script and in-tag script dialogs from their fields,
 * using TagBuilder for the attributes. It also keeps the fixed lists of server variable and event
 * names that those dialogs offer. Line breaks inside the script body are CR LF.
 */
#include "scriptmarkup.h"

#include "tagmarkup.h"

namespace {

const QString NewLine = QStringLiteral("\r\n");

} // namespace

QString scriptTagMarkup(const ScriptTagFields &f)
{
    QString text = TagBuilder(QStringLiteral("<script"))
                       .optional("language", f.language)
                       .optional("src", f.source)
                       .piece(">" + NewLine + "<!--" + NewLine)
                       .text();
    // The test ignores case, so "VBScript" takes the apostrophe comments, and "JavaScript" or an
    // empty language takes the slash ones. For example, the default "Javascript" puts the CDATA
    // lines in // comments and ends the body with "// -->".
    const QString language = f.language.toLower();
    if (language.size() > 1 && language.startsWith(QLatin1String("vb")))
        text += "' <![CDATA[" + NewLine + NewLine + NewLine + "' ]]>" + NewLine + "-->" + NewLine;
    else if (language.isEmpty() || language.startsWith(u'j'))
        text += "// <![CDATA[" + NewLine + NewLine + NewLine + "// ]]>" + NewLine + "// -->" + NewLine;
    else
        // A language whose comment syntax is unknown: room for the code, and the comment
        // that hides it still ends before the end tag.
        text += NewLine + NewLine + "-->" + NewLine;
    return text + "</script>";
}

QString aspMarkup(const AspFields &f)
{
    // The conditional panel wraps its text in a plain server block; any other panel value writes
    // the encoded server variable.
    if (f.panel == AspFields::Conditional)
        return QStringLiteral("<% ") + f.conditional + QStringLiteral(" %>");
    // Request data written into a page unencoded would let a visitor inject markup.
    return QStringLiteral("<%= Server.HTMLEncode(Request.ServerVariables(\"") + f.variable +
           QStringLiteral("\")) %>");
}

const QStringList &serverVariableNames()
{
    // Built once, on the first call, and shared by every caller.
    static const QStringList names = {
        "ALL_HTTP", "AUTH_PASS", "AUTH_TYPE", "CONTENT_LENGTH", "CONTENT_TYPE", "GATEWAY_INTERFACE",
        "PATH_INFO", "PATH_TRANSLATED", "QUERY_STRING", "REMOTE_ADDR", "REMOTE_HOST", "REMOTE_IDENT",
        "REMOTE_USER", "REQUEST_BODY", "REQUEST_METHOD", "SCRIPT_NAME", "SERVER_NAME", "SERVER_PORT",
        "SERVER_PROTOCOL", "SERVER_SOFTWARE",
    };
    return names;
}

bool isComplete(const InTagScriptFields &f)
{
    // Blanks count here: a field that holds only spaces passes.
    return !f.event.isEmpty() && !f.code.isEmpty();
}

QString inTagScriptMarkup(const InTagScriptFields &f)
{
    // The language takes the one leading blank; without it that blank stands alone.
    QString text = QStringLiteral(" ");
    // For example, language "JScript", event "onclick" and code "go()" give ' language="JScript"
    // onclick="go()"'.
    if (!f.language.isEmpty())
        text += QStringLiteral("language=\"") + f.language + u'"';
    return TagBuilder(text).mandatory(f.event, f.code).text();
}

const QStringList &eventNames()
{
    // Built once, on the first call, and kept in alphabetical order.
    static const QStringList names = {
        "onabort", "onafterupdate", "onbeforeunload", "onbeforeupdate", "onblur", "onbounce", "onchange",
        "onclick", "ondataavailable", "ondatasetchanged", "ondatasetcomplete", "ondblclick", "ondragstart",
        "onerror", "onerrorupdate", "onfilterchange", "onfinish", "onfocus", "onhelp", "onkeydown",
        "onkeypress", "onkeyup", "onload", "onmousedown", "onmousemove", "onmouseout", "onmouseover",
        "onmouseup", "onreadystatechange", "onreset", "onresize", "onrowenter", "onrowexit", "onscroll",
        "onselect", "onselectstart", "onstart", "onsubmit", "onunload",
    };
    return names;
}
