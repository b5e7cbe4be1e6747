#pragma once

#include "markup/definitionfile.h"

#include <QCoreApplication>
#include <QString>

// The Dtd folder the build puts beside the test executables, as beside the program.
inline QString dtdFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Dtd");
}

// The text of a file of that folder; empty when it cannot be read.
inline QString dtdFileText(const QString &name)
{
    return readDefinitionFile(dtdFolder() + u'/' + name).value_or(QString());
}
