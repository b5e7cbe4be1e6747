/*
 * Derives where a preview goes and what it holds from a document's caption. Unsaved captions
 * ("New" prefix or no slash) use the given unsaved folder, and saved ones use their own folder.
 * The file name is "caching" plus the caption's tail. previewText appends CR LF and, optionally, a
 * script that scrolls back to an offset. writePreviewFile encodes the text and swaps it in by
 * rename, and falls back to rewriting the old file in place.
 */
#include "previewfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {

QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

bool hasNoDocumentFolder(const QString &caption)
{
    // A caption counts as unsaved when its first three characters are "New" or it holds no slash,
    // e.g. "New 3".
    return caption.left(3) == QLatin1String("New") || !caption.contains(QLatin1Char('/'));
}

QString previewFileName(const QString &caption)
{
    const QString fallback = QStringLiteral("caching.htm");
    if (!caption.contains(QLatin1Char('.')))
        return fallback;
    const qsizetype size = caption.size();
    // "index.html" has size 10 and '.' at index 5, so ".html" gives "caching.html"; in "menu.js"
    // index 2 is 'n', so "u.js" gives "cachingu.js".
    const QString tail = size >= 5 && caption[size - 5] == QLatin1Char('.') ? caption.right(5) : caption.right(4);
    // A short name after a dotted folder ("/a.b/xy") would otherwise take part of the
    // folder and write the preview somewhere else.
    if (tail.contains(QLatin1Char('/')))
        return fallback;
    return QStringLiteral("caching") + tail;
}

QString previewPageName(const QString &caption)
{
    // Without a slash, lastIndexOf gives -1 and mid(0) takes the whole caption; a caption ending
    // in a slash gives an empty name, which falls back.
    const QString own = caption.mid(caption.lastIndexOf(QLatin1Char('/')) + 1);
    if (hasNoDocumentFolder(caption) || own.isEmpty())
        return previewFileName(caption);
    return own;
}

QString previewFolder(const QString &caption, const QString &unsavedFolder)
{
    if (hasNoDocumentFolder(caption))
        return unsavedFolder.isEmpty() ? QString() : withSeparator(unsavedFolder);
    // Keeps the trailing slash: "/a/b.htm" gives "/a/".
    return caption.left(caption.lastIndexOf(QLatin1Char('/')) + 1);
}

QString previewFilePath(const QString &caption, const QString &unsavedFolder)
{
    const QString folder = previewFolder(caption, unsavedFolder);
    return folder.isEmpty() ? QString() : folder + previewFileName(caption);
}

QString pagePreviewPath(const QString &folder)
{
    return folder.isEmpty() ? QString() : withSeparator(folder) + QStringLiteral("caching.htm");
}

int restoredScrollOffset(std::optional<int> scrollTop, const std::optional<QString> &title)
{
    if (!scrollTop || !title || *title == ManualTitle)
        return 0;
    return *scrollTop;
}

QString scrollRestoringBlock(int offset)
{
    return QStringLiteral("<SCRIPT language=\"Javascript\">\r\n"
                          "setTimeout('ScrollStart()',5)\r\n"
                          "function ScrollStart() {\r\n"
                          "window.scrollTo(0,%1)\r\n"
                          "}</SCRIPT>\r\n")
        .arg(offset);
}

bool manualRefreshRestoresScroll(const QString &previewName)
{
    return previewName.contains(QLatin1String(".htm"), Qt::CaseInsensitive);
}

QString previewText(QStringView document, bool withScroll, int offset)
{
    const QString block = withScroll ? scrollRestoringBlock(offset) : QString();
    QString text;
    // The 2 is the CR LF between the document and the block.
    text.reserve(document.size() + 2 + block.size());
    text.append(document);
    text.append(QLatin1String("\r\n"));
    text.append(block);
    return text;
}

bool writePreviewFile(const QString &path, QStringView text, TextFileFormat format, QString *error)
{
    // Never a name relative to whatever the current folder is.
    if (path.isEmpty()) {
        if (error)
            *error = NoPreviewFolder;
        return false;
    }
    const QByteArray bytes = encodeTextFile(text, format);
    // A new file renamed over the old one: the engine may still be reading the last
    // preview. Previews are scratch copies, so they are not flushed to the disk.
    QTemporaryFile next(path + QStringLiteral(".XXXXXX"));
    if (next.open() && next.write(bytes) == bytes.size() && next.flush()) {
        // These bits give the owner read and write and let group and others read the file before
        // it takes path's place.
        next.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (std::rename(QFile::encodeName(next.fileName()).constData(), QFile::encodeName(path).constData()) == 0) {
            // After the rename, the temporary name is gone; with auto-remove off, the destructor
            // leaves that name alone.
            next.setAutoRemove(false);
            return true;
        }
    }
    // A folder that takes no new files may still let the old preview be rewritten.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QString previewNotWrittenMessage(const QString &path, const QString &error)
{
    // An empty path names no file, as when no preview folder could be made.
    if (path.isEmpty())
        return QStringLiteral("Cannot write the preview file: %1").arg(error);
    return QStringLiteral("Cannot write the preview file %1: %2").arg(path, error);
}
