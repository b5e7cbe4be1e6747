#pragma once

#include <QString>
#include <QStringList>

// What the site pane does with its files, apart from any widget. Names are bare file names
// in the site folder; kinds are told by substring tests that ignore letter case.

enum class SiteFileKind {
    Picture,     // opens the image dialog
    Sound,       // opens the sound dialog
    PreviewFile, // refused: the editor's own preview copy
    Document,    // opens in a new document window
    Other,       // nothing happens
};

// What a double-click (or Enter) on name does. Pictures and sounds need an open document;
// the first test that applies decides.
SiteFileKind siteFileKind(const QString &name, bool documentOpen, const QStringList &imageTypes,
                          const QStringList &documentTypes);

enum class RenameOutcome { Renamed, NameInUse, Failed };

// Renames oldName to newName within folder. A new name naming another folder (holding "/")
// fails; an existing file is never replaced.
RenameOutcome renameSiteFile(const QString &folder, const QString &oldName, const QString &newName);

// Deletes the file name in folder; a folder, a name holding "/" and a file its owner marked
// read-only (as the properties view calls it) are refused.
bool deleteSiteFile(const QString &folder, const QString &name);

// Makes the folder name inside folder; a name holding "/" would land elsewhere and fails.
bool createSiteFolder(const QString &folder, const QString &name);
