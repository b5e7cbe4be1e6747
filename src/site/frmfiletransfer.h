#pragma once

#include "volumes.h"

#include <QDialog>

class DirList;
class DriveList;
class FileList;
class QPushButton;

// "File Retriever": browses any drive and folder on the left and copies the chosen file
// into the site folder, listed on the right. A file of the same name there is replaced.
class frmFileTransfer : public QDialog
{
    Q_OBJECT

public:
    // Starts browsing in folder, with siteFolder as the copies' destination.
    frmFileTransfer(const QString &folder, const QString &siteFolder, QWidget *parent = nullptr);

    // Where the drive list learns the mounted volumes.
    void setVolumeSource(const VolumeSource &source);

    // Copies the file selected in File1 into the site folder and says how it went.
    void copySelectedFile();

    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    FileList *File2 = nullptr;
    QPushButton *Command1 = nullptr; // =>
    QPushButton *Command2 = nullptr; // Done

signals:
    // A file arrived in the site folder.
    void fileCopied(const QString &name);
};
