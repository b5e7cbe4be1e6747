#include "desktopentry.h"

#include <QStringList>

QString editWithEntryFileName()
{
    return QStringLiteral("quorvanex-edit-with.desktop");
}

QString escapeEntryString(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else if (c == u'\r')
            escaped += QLatin1String("\\r");
        else if (c == u'\t')
            escaped += QLatin1String("\\t");
        else if (c == u' ' && i == 0)
            escaped += QLatin1String("\\s"); // readers strip blanks before a value
        else
            escaped += c;
    }
    return escaped;
}

QString quoteExecArgument(const QString &argument)
{
    // Always quoted: a quoted argument is valid whatever it holds, so no character can
    // split it or be taken for shell syntax.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%'; // a lone % would start a field code
        quoted += c;
    }
    quoted += u'"';
    // The string escapes are undone before the quotes, so each backslash is doubled again.
    return escapeEntryString(quoted);
}

QString editWithEntryText(const QString &programPath)
{
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Edit with Quorvane X"),
        QStringLiteral("GenericName=Web Page Editor"),
        QStringLiteral("Comment=Edit web pages as markup text"),
        QStringLiteral("Exec=") + quoteExecArgument(programPath) + QStringLiteral(" %f"),
        // A moved or removed program hides the entry instead of leaving one that fails.
        QStringLiteral("TryExec=") + escapeEntryString(programPath),
        QStringLiteral("Terminal=false"),
        QStringLiteral("MimeType=text/html;application/xhtml+xml;"),
        QStringLiteral("Categories=Development;WebDevelopment;"),
        // Offered for files, not as a menu item of its own.
        QStringLiteral("NoDisplay=true"),
    };
    return lines.join(u'\n') + u'\n';
}
