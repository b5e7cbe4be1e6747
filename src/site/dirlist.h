#pragma once

#include "sitelist.h"
#include "volumes.h"

class FileList;

// A folder list: the current folder's ancestors from the root down, each one step further
// indented under an open folder, then its subfolders (no hidden ones) under closed folders.
// Double-click or Enter on an entry opens it. Linked to a file list, it moves the file list
// along and stays where it is when the file list cannot follow.
class DirList : public SiteList
{
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole, IndentRole };

    explicit DirList(QWidget *parent = nullptr);

    void setFileList(FileList *files);
    void setVolumeSource(VolumeSource source);
    // What a folder that cannot be shown says: for a device that is not ready, and for
    // anything else; an empty text says nothing.
    void setFailureTexts(const QString &deviceNotReady, const QString &otherFailure);

    QString Path() const { return m_path; }
    // On failure tells the user why and returns false; nothing changes then.
    bool setPath(const QString &path);
    // Re-reads the folders, staying where it is.
    void Refresh();

signals:
    void pathChanged(const QString &path);

protected:
    void enterPressed() override;

private:
    void fill();
    void reportFailure(const QString &folder) const;
    void openItem(QListWidgetItem *item);

    QString m_path;
    FileList *m_files = nullptr;
    VolumeSource m_volumes = mountedSiteVolumes;
    QString m_deviceNotReady = QStringLiteral("Device Not Ready.");
    QString m_otherFailure = QStringLiteral("Cannot display directory.");
};
