#include "builtinpage.h"

#include <QFile>

QString builtInPage(const QString &name, const QHash<QString, QString> &fills)
{
    QFile file(QStringLiteral(":/pages/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString page = QString::fromUtf8(file.readAll());
    // The files are kept with the line ends of the source tree; the pages are CR LF.
    page.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (page.endsWith(u'\n'))
        page.chop(1);
    page.replace(u'\n', QLatin1String("\r\n"));
    for (auto it = fills.cbegin(); it != fills.cend(); ++it)
        page.replace(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value());
    return page;
}
