#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// The folders of previews that have no document folder to go into. A preview page shows what
// it uses from its own folder and below and nothing else, so each of these holds only the
// program's own pages, never the user's other files.

// The file the built-in pages (the manual, the lessons and the contact page) are shown
// from: "caching.htm" in a folder of their own in the program's cache folder. Empty when
// that folder cannot be made.
QString builtInPagePath();

// path lies in the program's cache folder (a built-in page or an unsaved document's preview).
bool isInProgramCache(const QString &path);

// The private folder of one unsaved document's previews, in the program's cache folder: made
// on first use for its owner alone, and removed with this object.
class UnsavedPreviewFolder
{
public:
    UnsavedPreviewFolder();
    ~UnsavedPreviewFolder();
    UnsavedPreviewFolder(const UnsavedPreviewFolder &) = delete;
    UnsavedPreviewFolder &operator=(const UnsavedPreviewFolder &) = delete;

    // The folder, made now if it is not there yet; empty when it cannot be made.
    QString path();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
