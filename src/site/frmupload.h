#pragma once

#include "ftptransfer.h"

#include <QDialog>
#include <QStringList>

class FileList;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "FTP File Transfer": sends the files selected in the site folder's list to an FTP server,
// one after the other. Each step hands one file to the transfer and arms TimFiler; its tick
// runs the next step, which waits while the file is still on its way, stops at the first
// file that failed and reports "Upload Completed" after the last one arrived.
class FrmUpload : public QDialog
{
    Q_OBJECT

public:
    explicit FrmUpload(const QString &siteFolder, QWidget *parent = nullptr);

    // Server, user name and password from the settings.
    void fillFromSettings();

    // Closing cancels a file still on its way.
    void done(int result) override;

private:
    void uploadStep();
    void sendFile(int index);
    void stopWithError(FtpResult result);
    // "SENDING" and the file's name, or nothing, over the note of the files the server
    // would not rename over.
    void showStatus(const QString &sending);
    void setFieldsEnabled(bool enabled);

    FileList *m_files;
    QLineEdit *m_server;
    QLineEdit *m_userName;
    QLineEdit *m_password;
    QLineEdit *m_directory;
    QPushButton *m_upload;
    QPushButton *m_exit;
    QLabel *m_status;
    QTimer *m_timer;
    FtpTransfer *m_transfer;
    int m_index = -1; // the file being sent, -1 while no upload is under way
    QStringList m_replacedByDeleting; // files of this upload whose old copy had to be deleted first
};

// Opens the upload modally on the site folder, its server, user name and password filled
// from the settings first.
void showFtpUpload(const QString &siteFolder, QWidget *parent);
