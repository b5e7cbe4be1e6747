/*
 * Builds the text of a whole HTML application page from the wizard's fields and supplies the value
 * lists for its three combo boxes. htaMarkup builds the HTA:APPLICATION element through a
 * TagBuilder chain, with flag producing each yes/no attribute. It then places that element in the
 * head of a fixed page whose lines are joined by CR LF. The lists are built once and handed out by
 * reference.
 */
#include "htamarkup.h"

#include "pageskeleton.h"

#include "dialogs/tagmarkup.h"

namespace {

// Writes one yes/no attribute with its leading blank: a ticked caption box gives ` caption="yes"`,
// an unticked one ` caption="no"`.
QString flag(const char *name, Qt::CheckState box)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), QLatin1String(isTicked(box) ? "yes" : "no"));
}

} // namespace

const QStringList &htaBorders()
{
    // Built on the first call and kept in alphabetical order; the HtaFields default "thin" is one
    // of them.
    static const QStringList items = {"dialog", "none", "thick", "thin"};
    return items;
}

const QStringList &htaBorderStyles()
{
    static const QStringList items = {"complex", "normal", "raised", "static", "sunken"};
    return items;
}

const QStringList &htaWindowStates()
{
    static const QStringList items = {"maximize", "minimize", "normal"};
    return items;
}

QString htaMarkup(const HtaFields &f)
{
    using namespace PageSkeleton;
    // Attributes come out in the order of this chain, so the application name always directly
    // follows the fixed ID and the six flags come last.
    const QString application = TagBuilder(QStringLiteral("<HTA:APPLICATION ID=oHTA"))
                                    .mandatory("applicationname", f.name)
                                    .optional("version", f.version)
                                    .optional("border", f.border)
                                    .optional("borderstyle", f.borderStyle)
                                    .optional("windowstate", f.windowState)
                                    .optional("icon", f.icon)
                                    .piece(flag("caption", f.caption))
                                    .piece(flag("maximizebutton", f.maximizeButton))
                                    .piece(flag("minimizebutton", f.minimizeButton))
                                    .piece(flag("showintaskbar", f.showInTaskbar))
                                    .piece(flag("singleinstance", f.singleInstance))
                                    .piece(flag("sysmenu", f.sysMenu))
                                    .piece(">")
                                    .text();
    // Two empty lines inside the body.
    return QStringList{TransitionalDocType, HtmlStartTag, "<head>", "<title>" + f.name + "</title>", application,
                       "</head>", "<body>", "", "", "</body>", "</html>"}
        .join(CrLf);
}
