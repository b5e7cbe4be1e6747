/*
 * Runs the Multiple File Replace dialog: drive, folder and file lists linked through setDirList
 * and setFileList, find and replace boxes, and Execute. The constructor lays out the controls and
 * starts the lists at the site pane's places with the document types' file pattern. Execute
 * gathers names from the file list and greys the dialog. replaceInFiles then works through the
 * names, with isOpenInEditor as its test for files the editor holds and a throttled status-bar
 * progress callback. Afterwards Execute lists any files left unchanged with their reasons.
 */
#include "frmpowerreplace.h"

#include "editor/documenthost.h"
#include "editor/documentwindow.h"
#include "editor/multifilereplace.h"

#include "platform/plaintextbox.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"
#include "site/sitepaths.h"
#include "site/volumes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *textBox(const QString &name, QWidget *parent)
{
    auto *box = new PlainTextBox(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    // Three text lines plus 12 pixels of frame: a line spacing of 16 gives 60 pixels. Tab moves on
    // to the next control instead of typing a tab.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
    return box;
}

QLabel *label(const QString &name, const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    // The buddy's accessible name is the caption without its mnemonic and colon: "Replace With:"
    // becomes "Replace With".
    buddy->setAccessibleName(QString(caption).remove(u'&').remove(u':'));
    return l;
}

} // namespace

frmPowerReplace::frmPowerReplace(DocumentHost &host, const PowerReplaceStart &start, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmPowerReplace"));
    setWindowTitle(QStringLiteral("Multiple File Replace"));

    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive"));
    Dir1 = new DirList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folder"));
    File1 = new FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Files"));
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Dir1->setFileList(File1);
    Drive1->setDirList(Dir1);

    Option1 = new QRadioButton(QStringLiteral("Search All Selected Files"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Search all Document Files In Directory"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    txtFind = textBox(QStringLiteral("txtFind"), this);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Find:"), txtFind, this);
    txtReplace = textBox(QStringLiteral("txtReplace"), this);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Replace With:"), txtReplace, this);
    Check1 = new QCheckBox(QStringLiteral("Case Sensitive Search"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command2 = new QPushButton(QStringLiteral("&Done"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // With auto-default off, neither button becomes the default button when it takes the focus, so
    // Enter does not press it unasked.
    Command2->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("&Execute"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);

    auto *lists = new QVBoxLayout;
    lists->addWidget(Drive1);
    lists->addWidget(Dir1, 1);
    auto *fields = new QVBoxLayout;
    fields->addWidget(Option1);
    fields->addWidget(Option2);
    fields->addWidget(Label1);
    fields->addWidget(txtFind);
    fields->addWidget(Label2);
    fields->addWidget(txtReplace);
    fields->addWidget(Check1);
    fields->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    fields->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(File1, 1);
    layout->addLayout(fields, 1);
    resize(760, 360);

    // Tab runs down the lists, then the fields, then Done before Execute, though the layout shows
    // Execute first.
    const QList<QWidget *> order{Drive1, Dir1, File1, Option1, Option2, txtFind, txtReplace, Check1, Command2, Command1};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &frmPowerReplace::Execute);
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);

    // Load: the pattern first, then the site pane's drive, folder and file list folder.
    if (const QString pattern = documentFilePattern(start.docTypes); !pattern.isEmpty())
        File1->setPattern(pattern);
    else
        File1->setPattern(QStringLiteral("*.htm;*.html;*.txt"));
    // The site pane's places exist, or it would not show them; checking keeps the lists
    // from reporting a place that has gone meanwhile.
    if (isListableFolder(cleanFolderPath(start.drive)))
        Drive1->setDrive(start.drive);
    // Each place is set only if it can still be listed; otherwise that list is left as it was
    // made.
    if (isListableFolder(cleanFolderPath(start.directory)))
        Dir1->setPath(start.directory);
    if (isListableFolder(cleanFolderPath(start.siteFolder)))
        File1->setPath(start.siteFolder);
    Option1->setChecked(true);
}

// Names as the list shows them, in list order: every entry when Option2 is checked, otherwise only
// the selected ones. Execute pairs them with File1's folder in the job.
QStringList frmPowerReplace::takenFiles() const
{
    QStringList names;
    for (int i = 0; i < File1->count(); ++i) {
        const QListWidgetItem *entry = File1->item(i);
        if (Option2->isChecked() || entry->isSelected())
            names << entry->text();
    }
    return names;
}

bool frmPowerReplace::isOpenInEditor(const QString &path) const
{
    // Paths are compared in canonical form, so links and "." or ".." parts do not hide a match.
    // New documents are skipped, since their caption is not a file path.
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const DocumentWindow *document : m_host.openDocuments()) {
        if (!document->isNewDocument() && QFileInfo(document->Caption()).canonicalFilePath() == file)
            return true;
    }
    return false;
}

void frmPowerReplace::Execute()
{
    MultiFileReplace job;
    job.folder = File1->Path();
    job.names = takenFiles();
    job.find = txtFind->toPlainText();
    job.replacement = txtReplace->toPlainText();
    job.caseSensitive = Check1->isChecked();
    // Nothing taken means no run and no message.
    if (job.names.isEmpty())
        return;

    // Progress in the status bar, painted a few times a second while the files are done.
    QElapsedTimer sinceShown;
    // The first call always shows, since the timer starts invalid; later calls show at most once
    // every 100 ms. index is zero-based: index 0 of 5 reads "file 1 of 5". Events are processed
    // without user input, so the status bar repaints but no click or key is handled mid-run.
    const auto progress = [&](int index, int count, const QString &name) {
        if (sinceShown.isValid() && sinceShown.elapsed() < 100)
            return;
        sinceShown.start();
        m_host.setStatusText(StatusPanel::Message, QStringLiteral("Replacing in file %1 of %2: %3").arg(index + 1).arg(count).arg(name));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Greyed while the run lasts, and enabled again once the status text is cleared.
    setEnabled(false);
    const MultiFileOutcome outcome = [&] {
        // The wait cursor ends with the lambda, before any message is shown.
        const WaitCursor busy;
        return replaceInFiles(job, [this](const QString &path) { return isOpenInEditor(path); }, progress);
    }();
    m_host.setStatusText(StatusPanel::Message, QString());
    setEnabled(true);

    // A run with no problems ends silently.
    if (!outcome.problems.isEmpty()) {
        QStringList lines;
        for (const FileProblem &problem : outcome.problems)
            lines << problem.name + QStringLiteral(": ") + problem.reason;
        Prompter::current().message(QStringLiteral("These files were not changed:\n\n") + lines.join(u'\n'),
                                    Prompter::Exclamation);
    }
}
