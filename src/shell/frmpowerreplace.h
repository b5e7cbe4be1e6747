#pragma once

#include <QDialog>
#include <QStringList>

class DirList;
class DocumentHost;
class DriveList;
class FileList;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Where the dialog starts: the site pane's drive, folder and file list folder, and the
// document types whose files it lists.
struct PowerReplaceStart
{
    QStringList docTypes;
    QString drive;
    QString directory;
    QString siteFolder;
};

// "Multiple File Replace": replaces a text in the document files of one folder, on disk,
// in the selected files or in all of them. Shown modally; Execute may run any number of
// times while it is open.
class frmPowerReplace : public QDialog
{
    Q_OBJECT

public:
    frmPowerReplace(DocumentHost &host, const PowerReplaceStart &start, QWidget *parent);

    void Execute();

    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QRadioButton *Option1 = nullptr; // the selected files
    QRadioButton *Option2 = nullptr; // every file listed
    QLabel *Label1 = nullptr;
    QPlainTextEdit *txtFind = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtReplace = nullptr;
    QCheckBox *Check1 = nullptr;     // Case Sensitive Search
    QPushButton *Command2 = nullptr; // Done
    QPushButton *Command1 = nullptr; // Execute

private:
    QStringList takenFiles() const;
    bool isOpenInEditor(const QString &path) const;

    DocumentHost &m_host;
};
