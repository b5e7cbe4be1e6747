#include "sitepane.h"
#include "textengine/twips.h"

#include "dirlist.h"
#include "drivelist.h"
#include "filelist.h"
#include "sidemenu.h"
#include "sitepaths.h"
#include "splitterbar.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int FolderColumnWidth = 180;
constexpr int FileListWidth = 153;
constexpr int DefaultHeightTwips = 2400;

} // namespace

SitePane::SitePane(QWidget *parent)
    : QWidget(parent)
    , m_bar(new SplitterBar(this))
    , m_menu(new SideMenu(this))
    , m_drives(new DriveList(this))
    , m_folders(new DirList(this))
    , m_files(new FileList(this))
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("Picture11"));
    m_bar->setObjectName(QStringLiteral("Picture2"));
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_files->setObjectName(QStringLiteral("File2"));
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    // The lists stand side by side without captions; readers hear what each one is for.
    m_drives->setAccessibleName(QStringLiteral("Drive"));
    m_folders->setAccessibleName(QStringLiteral("Folders"));
    m_files->setAccessibleName(QStringLiteral("Website files"));
    m_tree->setAccessibleName(QStringLiteral("Markup reference"));
    m_tree->setHeaderHidden(true);
    m_tree->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setMouseTracking(true);

    for (QWidget *list : {m_folders->viewport(), m_files->viewport()}) {
        list->setMouseTracking(true);
        list->installEventFilter(this);
    }

    connect(m_menu, &SideMenu::hint, this, &SitePane::hint);
    connect(m_menu, &SideMenu::command44Clicked, this, &SitePane::command44Clicked);
    connect(m_menu, &SideMenu::command93Clicked, this, &SitePane::command93Clicked);
    connect(m_bar, &SplitterBar::dragged, this, &SitePane::splitterDragged);
    connect(m_files, &FileList::rightButtonPressed, this, &SitePane::websiteMenuRequested);
    connect(m_files, &FileList::fileActivated, this, &SitePane::fileActivated);
    connect(m_folders, &DirList::rightButtonPressed, this, &SitePane::directoryMenuRequested);

    m_folders->setFileList(m_files);
    m_drives->setDirList(m_folders);
    // No message box before the main window is up: start in the first folder that lists.
    for (const QString &start : {QDir::currentPath(), QDir::homePath(), QDir::rootPath()}) {
        if (isListableFolder(start)) {
            m_folders->setPath(start);
            break;
        }
    }

    setHeightTwips(DefaultHeightTwips);
}

QWidget *SitePane::buttonPanel() const
{
    return m_menu;
}

QPushButton *SitePane::command44(int index) const
{
    return m_menu->command44(index);
}

QPushButton *SitePane::command93(int index) const
{
    return m_menu->command93(index);
}

int SitePane::heightTwips() const
{
    return m_heightTwips;
}

void SitePane::setHeightTwips(int twips)
{
    // The height in twips is kept as set, so it comes back unchanged after a round trip
    // through the settings; the window shows the nearest whole pixel.
    m_heightTwips = std::max(twips, 0);
    setFixedHeight((m_heightTwips + TwipsPerPixel / 2) / TwipsPerPixel);
}

void SitePane::restoreFolders(const QString &drive, const QString &directory, const QString &filePath)
{
    // The lists report what they cannot show; checking first keeps them quiet.
    const bool shown = isListableFolder(cleanFolderPath(drive)) && m_drives->setDrive(drive)
                       && isListableFolder(cleanFolderPath(directory)) && m_folders->setPath(directory);
    if (shown) {
        m_files->setPath(filePath);
        return;
    }
    const QString home = cleanFolderPath(QDir::homePath());
    if (isListableFolder(home))
        m_folders->setPath(home);
}

int SitePane::splitterBarHeightTwips() const
{
    return m_bar->sizeHint().height() * TwipsPerPixel;
}

void SitePane::setVolumeSource(const VolumeSource &source)
{
    m_folders->setVolumeSource(source);
    m_drives->setVolumeSource(source);
}

void SitePane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void SitePane::layoutChildren()
{
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width(), barHeight);

    const int top = barHeight;
    const int listHeight = std::max(height() - top - 1, 0); // the lists stop a pixel short
    const int menuWidth = m_menu->sizeHint().width();
    m_menu->setGeometry(0, top, menuWidth, std::max(height() - top, 0));

    int x = menuWidth;
    const int driveHeight = std::min(m_drives->sizeHint().height(), listHeight);
    m_drives->setGeometry(x, top, FolderColumnWidth, driveHeight);
    m_folders->setGeometry(x, top + driveHeight, FolderColumnWidth, listHeight - driveHeight);
    x += FolderColumnWidth;
    m_files->setGeometry(x, top, FileListWidth, listHeight);
    x += FileListWidth;
    m_tree->setGeometry(x, top, std::max(width() - x, 0), listHeight);
}

bool SitePane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == m_folders->viewport())
            emit hint(QStringLiteral("The Directory Listbox"));
        else if (watched == m_files->viewport())
            emit hint(QStringLiteral("The files in the web site directory."));
    }
    return QWidget::eventFilter(watched, event);
}

void SitePane::mouseMoveEvent(QMouseEvent *event)
{
    // Moves the children leave unhandled arrive here too; only the bare background clears.
    QWidget *under = childAt(event->position().toPoint());
    if (!under || under == m_menu)
        emit hint(QString());
    QWidget::mouseMoveEvent(event);
}

void SitePane::contextMenuEvent(QContextMenuEvent *event)
{
    // The lists bring up their own menus on the right button press; nothing else has one,
    // and the main window's toolbar menu must not show up here either.
    event->accept();
}
