/*
 * Builds the File Retriever: a drive box steering a folder list, which steers the source file list
 * File1, beside File2, which lists the site folder. The links are made before any path is set, so
 * the folder list's path changes can reach the drive box from the start. A copy, by button or by
 * double-click or Enter in File1, goes through copyFileReplacing. Only on success is File2 re-read
 * and fileCopied emitted.
 */
#include "frmfiletransfer.h"

#include "dirlist.h"
#include "drivelist.h"
#include "filecopy.h"
#include "filelist.h"
#include "sitepaths.h"

#include "platform/accessiblenames.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    AccessibleNames::nameByLabel(label, buddy);
    return label;
}

} // namespace

frmFileTransfer::frmFileTransfer(const QString &folder, const QString &siteFolder, QWidget *parent)
    : QDialog(parent)
    , Drive1(new DriveList(this))
    , Dir1(new DirList(this))
    , File1(new FileList(this))
    , File2(new FileList(this))
    , Command1(new QPushButton(QStringLiteral("=>"), this))
    , Command2(new QPushButton(QStringLiteral("&Done"), this))
{
    setObjectName(QStringLiteral("frmFileTransfer"));
    setWindowTitle(QStringLiteral("File Retriever"));

    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1->setObjectName(QStringLiteral("File1"));
    File2->setObjectName(QStringLiteral("File2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    File1->setAccessibleName(QStringLiteral("Files to copy"));
    Command1->setAccessibleName(QStringLiteral("Copy to the website directory"));
    Command1->setToolTip(Command1->accessibleName());
    // Enter belongs to the lists, where it opens a folder or copies a file.
    Command1->setAutoDefault(false);
    // The width is fixed at three times the arrow's text width, so the middle column stays narrow
    // while the two lists share the stretch.
    Command1->setFixedWidth(Command1->fontMetrics().horizontalAdvance(QStringLiteral("=>")) * 3);
    Command2->setAutoDefault(false);

    // Only an unready device is worth a word here; the lists keep what they showed.
    Dir1->setFailureTexts(QStringLiteral("Device Not Ready"), QString());
    // Linking before setPath lets the folder list's pathChanged reach the drive box, which then
    // shows the starting folder's volume.
    Dir1->setFileList(File1);
    Drive1->setDirList(Dir1);
    Dir1->setPath(folder);
    File1->setPath(siteFolder);
    File2->setPath(siteFolder);

    auto *layout = new QGridLayout(this);
    layout->addWidget(caption(QStringLiteral("Search"), Drive1, this), 0, 0);
    layout->addWidget(Drive1, 1, 0);
    layout->addWidget(Dir1, 2, 0);
    layout->addWidget(File1, 3, 0);
    layout->addWidget(Command1, 3, 1, Qt::AlignCenter);
    layout->addWidget(caption(QStringLiteral("Website Directory"), File2, this), 0, 2);
    // File2 spans rows 1 to 3 of the right column, level with the drive box, the folder list and
    // File1.
    layout->addWidget(File2, 1, 2, 3, 1);
    layout->addWidget(Command2, 4, 2, Qt::AlignRight);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    resize(520, 420);

    connect(Command1, &QPushButton::clicked, this, &frmFileTransfer::copySelectedFile);
    connect(File1, &FileList::fileActivated, this, &frmFileTransfer::copySelectedFile);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmFileTransfer::setVolumeSource(const VolumeSource &source)
{
    // Both read the same source, so the drive box's rows and the folder list's volumes agree.
    Dir1->setVolumeSource(source);
    Drive1->setVolumeSource(source);
}

void frmFileTransfer::copySelectedFile()
{
    const QString name = File1->FileName();
    bool copied = false;
    if (!name.isEmpty()) {
        // A copy of a large file may take a while.
        const WaitCursor wait;
        // The copy takes the source's name in the site folder and replaces any file of that name.
        copied = copyFileReplacing(joinSitePath(File1->Path(), name), joinSitePath(File2->Path(), name));
    }
    // No selected file and a failed copy get the same message.
    if (!copied) {
        Prompter::current().message(QStringLiteral("Cannot Copy File!"));
        return;
    }
    // File2 is re-read so the new file shows; a selection that is still there is kept.
    File2->Refresh();
    emit fileCopied(name);
    Prompter::current().message(QStringLiteral("File Copied!"));
}
