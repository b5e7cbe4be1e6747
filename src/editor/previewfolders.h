#pragma once

#include <QString>

#include <memory>

class QLockFile;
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
// on first use for its owner alone, and removed with this object. A lock file beside it
// ("unsaved-XXXXXX.lock") names the running program that owns it.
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
    std::unique_ptr<QLockFile> m_owner; // let go after the folder is removed
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Removes the unsaved documents' preview folders whose program no longer runs (one that was
// killed, or crashed), with their lock files. The folders of a program still running, this
// one or another copy, stay.
void removeAbandonedPreviewFolders();
