/*
 * Collects the HTML files under fixed documentation folders and joins their decoded text, cut to
 * an exact length.
 */
#include "realpages.h"

#include "files/textfilecodec.h"

#include <QDirIterator>
#include <QFile>
#include <QStringList>

QString installedHtmlPages(int targetChars)
{
    static const char *const roots[] = {"/usr/share/doc/python3.11/html", "/usr/share/doc/python3/html",
                                        "/usr/share/doc/nodejs/api"};
    QStringList files;
    for (const char *root : roots) {
        QDirIterator it(QString::fromLatin1(root), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // Sorting fixes the order, so the same installed files give the same text from run to run.
    files.sort();
    if (files.isEmpty())
        return {};
    QString text;
    text.reserve(targetChars + 65536);
    // When there are too few files to reach the length, they are read again from the first. The
    // tail is then cut to exactly targetChars.
    for (int i = 0; text.size() < targetChars; i = (i + 1) % files.size()) {
        QFile file(files[i]);
        if (file.open(QIODevice::ReadOnly))
            text += decodeTextFile(file.readAll()).text;
    }
    text.truncate(targetChars);
    return text;
}
