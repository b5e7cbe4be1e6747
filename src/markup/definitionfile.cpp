#include "definitionfile.h"

#include "files/textfilecodec.h"

#include <QFile>
#include <QFileInfo>

std::optional<QString> readDefinitionFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxDefinitionFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte past the limit so a file that grew since the check is still refused.
    const QByteArray bytes = file.read(MaxDefinitionFileBytes + 1);
    if (bytes.size() > MaxDefinitionFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeTextFile(bytes).text;
}
