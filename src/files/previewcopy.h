#pragma once

#include "documentfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The copy of a document that a program outside (a web browser) is given to show: a file of
// the program's own in the document's folder, so that what the page uses is found there.
// It never takes the place of a file the program did not make: it goes under the name asked
// for only while no file has that name, and otherwise under that name with a part of its
// own added. Later copies are written over it while it is still as this program left it.
// It is removed when this object goes, unless something else has changed it meanwhile.
class PreviewCopy
{
public:
    PreviewCopy() = default;
    ~PreviewCopy();
    PreviewCopy(const PreviewCopy &) = delete;
    PreviewCopy &operator=(const PreviewCopy &) = delete;

    // Writes bytes as the copy wanted at path (or beside it, see above). The path written,
    // or nothing with error telling why.
    std::optional<QString> write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

    // The file the copy was last written to; empty before the first.
    QString path() const { return m_stamp.path; }

    // Removes the copy when it is still as written.
    void remove();

private:
    bool isStillOwn() const;

    QString m_wanted;  // the path the copy was asked for
    FileStamp m_stamp; // what was written where
};

// path with a part of its own before the last dot of its name (or at its end, without one):
// "/a/caching.htm" gives "/a/caching.<part>.htm".
QString pathWithPart(const QString &path, const QString &part);
