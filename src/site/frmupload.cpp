/*
 * Runs the FTP upload dialog: a multi-select list of the site folder's files, with server, user,
 * password and directory fields. An upload is a chain of uploadStep calls, started by the button
 * and continued by a single-shot timer. Each step re-checks the fields and waits while the
 * transfer still runs. Then it takes the previous file's result, moves m_index to the next
 * selected row and hands that row to sendFile, which starts the transfer and re-arms the timer.
 * m_index is -1 whenever no upload is under way, and done stops the timer and cancels the transfer
 * on any close.
 */
#include "frmupload.h"

#include "platform/settingkeys.h"

#include "filelist.h"
#include "sitepaths.h"
#include "uploadrules.h"

#include "platform/accessiblenames.h"
#include "platform/passwordfield.h"
#include "platform/prompter.h"
#include "platform/protectedsetting.h"
#include "platform/settingsstore.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int PollMs = 1500;

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void tell(const char *text)
{
    Prompter::current().message(QString::fromLatin1(text));
}

} // namespace

FrmUpload::FrmUpload(const QString &siteFolder, QWidget *parent)
    : QDialog(parent)
    , m_files(new FileList(this))
    , m_server(lineEdit("txtServer", this))
    , m_userName(lineEdit("txtUserName", this))
    , m_password(lineEdit("txtpassword", this))
    , m_directory(lineEdit("txtDirectory", this))
    , m_upload(new QPushButton(QStringLiteral("Upload Selected Files"), this))
    , m_exit(new QPushButton(QStringLiteral("Exit Without Upload"), this))
    , m_status(new QLabel(this))
    , m_timer(new QTimer(this))
    , m_transfer(new FtpTransfer(this))
{
    setObjectName(QStringLiteral("frmUpload"));
    setWindowTitle(QStringLiteral("FTP File Transfer"));

    m_files->setObjectName(QStringLiteral("File1"));
    // Each click toggles a file, so any number of files can be chosen.
    m_files->setSelectionMode(QAbstractItemView::MultiSelection);
    m_files->setPath(siteFolder);
    makePasswordField(*m_password);
    m_upload->setObjectName(QStringLiteral("cmdUpload"));
    m_upload->setAutoDefault(false);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->setAutoDefault(false);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_timer->setObjectName(QStringLiteral("TimFiler"));
    m_timer->setInterval(PollMs);
    // Being single-shot, the timer sends no tick while a step runs, and each step that waits
    // re-arms it.
    m_timer->setSingleShot(true);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Upload Server"), m_server);
    fields->addRow(QStringLiteral("User Name"), m_userName);
    fields->addRow(QStringLiteral("Password"), m_password);
    fields->addRow(QStringLiteral("Upload Directory"), m_directory);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_upload);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    auto *filesCaption = new QLabel(QStringLiteral("Select Files To Upload"), this);
    AccessibleNames::nameByLabel(filesCaption, m_files);
    layout->addWidget(filesCaption);
    layout->addWidget(m_files, 1);
    layout->addLayout(fields);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_upload, &QPushButton::clicked, this, &FrmUpload::uploadStep);
    connect(m_exit, &QPushButton::clicked, this, &FrmUpload::reject);
    connect(m_timer, &QTimer::timeout, this, &FrmUpload::uploadStep);
}

void FrmUpload::fillFromSettings()
{
    m_server->setText(Keys::FtpUrl.read());
    m_userName->setText(Keys::FtpUserName.read());
    // The upload directory is not filled from settings.
    m_password->setText(readProtected());
}

void FrmUpload::done(int result)
{
    m_timer->stop();
    m_transfer->cancel();
    // Any result left over is dropped and m_index is reset, so no pending step or result remains.
    m_transfer->takeResult();
    m_index = -1;
    QDialog::done(result);
}

void FrmUpload::uploadStep()
{
    // A press of the button while a tick is pending takes the tick's place.
    m_timer->stop();
    // The fields stay disabled for the whole upload, so the selection and addresses cannot change
    // under it. The failed checks below and stopWithError enable them again.
    setFieldsEnabled(false);
    if (m_userName->text().isEmpty() || m_server->text().isEmpty() || m_password->text().isEmpty()) {
        tell("User Name, Password, or Server not entered.");
        setFieldsEnabled(true);
        return;
    }
    if (m_files->count() == 0) {
        tell("No files to upload.");
        setFieldsEnabled(true);
        return;
    }
    // m_index -1 marks the first step of an upload, so the list of replaced files from an earlier
    // upload is dropped.
    if (m_index < 0)
        m_replacedByDeleting.clear(); // a new upload
    // The file before is still on its way: look again on the next tick.
    if (m_transfer->isExecuting()) {
        m_timer->start();
        return;
    }
    // A result belongs to the file at m_index; any result other than Sent or SentReplacingOld ends
    // the upload.
    if (const std::optional<FtpResult> result = m_transfer->takeResult(); result) {
        if (*result == FtpResult::SentReplacingOld)
            m_replacedByDeleting << m_files->item(m_index)->text();
        else if (*result != FtpResult::Sent) {
            stopWithError(*result);
            return;
        }
    }
    // Unselected rows are skipped. With rows 1 and 3 of 5 selected, the steps go from -1 to 1,
    // then to 3, then past 4 to 5, which ends the upload.
    ++m_index;
    while (m_index < m_files->count() && !m_files->item(m_index)->isSelected())
        ++m_index;
    if (m_index >= m_files->count()) {
        m_index = -1;
        // The status keeps only the note about replaced files.
        showStatus(QString());
        tell("Upload Completed");
        accept();
        return;
    }
    sendFile(m_index);
}

void FrmUpload::sendFile(int index)
{
    const QString name = m_files->item(index)->text();
    const std::optional<QString> server = ftpServerAddress(m_server->text());
    // The directory is normalised and written back into its field, so the field shows the form
    // that was used.
    m_directory->setText(normalizedUploadDirectory(m_directory->text()));
    if (!server) {
        stopWithError(FtpResult::Failed);
        return;
    }
    const FtpJob job{joinSitePath(m_files->Path(), name), *server, remoteUploadPath(m_directory->text(), name),
                     m_userName->text(), m_password->text()};
    if (!m_transfer->start(job)) {
        stopWithError(FtpResult::Failed);
        return;
    }
    showStatus(QStringLiteral("SENDING ") + name);
    // The next tick checks whether this file has finished.
    m_timer->start();
}

void FrmUpload::showStatus(const QString &sending)
{
    QStringList lines;
    if (!sending.isEmpty())
        lines << sending;
    if (!m_replacedByDeleting.isEmpty())
        lines << QStringLiteral("The server would not rename over %1: the old copy was deleted once the new "
                                "one had arrived whole.")
                     .arg(m_replacedByDeleting.join(QStringLiteral(", ")));
    m_status->setText(lines.join(u'\n'));
    // The label is repainted at once rather than on the next pass of the event loop.
    m_status->repaint();
}

void FrmUpload::stopWithError(FtpResult result)
{
    m_replacedByDeleting.clear();
    m_status->clear();
    // A refused rename names the file at m_index when that row exists; other failures get a
    // general message.
    if (result == FtpResult::RenameRefused && m_index >= 0 && m_index < m_files->count())
        Prompter::current().message(
            QStringLiteral("Error sending files: the server would not let %1 replace the copy it holds, "
                           "which is left as it was.")
                .arg(m_files->item(m_index)->text()));
    else
        tell(result == FtpResult::CannotConnect ? "Cannot connect to host." : "Error sending files");
    setFieldsEnabled(true);
    // The next press then starts again from the first selected row.
    m_index = -1;
}

void FrmUpload::setFieldsEnabled(bool enabled)
{
    // The buttons are left out, so Exit and Upload stay usable during an upload.
    const std::initializer_list<QWidget *> fields{m_files, m_userName, m_password, m_directory, m_server};
    for (QWidget *field : fields)
        field->setEnabled(enabled);
}

void showFtpUpload(const QString &siteFolder, QWidget *parent)
{
    // The dialog is modal and on the stack: exec returns once it closes, and by then done has
    // stopped any transfer.
    FrmUpload form(siteFolder, parent);
    form.fillFromSettings();
    form.exec();
}
