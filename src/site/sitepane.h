#pragma once

#include "sidemenu.h"
#include "volumes.h"

#include <QWidget>

class DirList;
class DriveList;
class FileList;
class QPushButton;
class QTreeWidget;
class SplitterBar;

// The strip along the bottom of the main window: the button panel, the site folder shown
// through a drive, a folder and a file list, and the reference tree, under a bar that
// resizes the strip. The pane reports what happens in it; the main window acts on it.
class SitePane : public QWidget
{
    Q_OBJECT

public:
    explicit SitePane(QWidget *parent = nullptr);

    DriveList *driveList() const { return m_drives; }
    DirList *dirList() const { return m_folders; }
    FileList *fileList() const { return m_files; }
    QTreeWidget *referenceTree() const { return m_tree; }
    QWidget *buttonPanel() const;
    QPushButton *command44(int index) const;
    QPushButton *command93(int index) const;

    int heightTwips() const;
    void setHeightTwips(int twips);
    int splitterBarHeightTwips() const;

    // The stored drive, folder and site folder, in that order and as one group: the first
    // that cannot be shown ends it without a word (the main window is not up yet), and the
    // lists then show the user's home folder.
    void restoreFolders(const QString &drive, const QString &directory, const QString &filePath);

    // Where the drive and folder lists learn the mounted volumes.
    void setVolumeSource(const VolumeSource &source);

signals:
    // Text for the status bar's hint panel; "" clears it.
    void hint(const QString &text);
    void command44Clicked(int index);
    void command93Clicked(int index);
    void websiteMenuRequested(const QPoint &globalPos);
    void directoryMenuRequested(const QPoint &globalPos);
    void fileActivated();
    void splitterDragged(int yTwips, bool released);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void layoutChildren();

    SplitterBar *m_bar;
    SideMenu *m_menu;
    DriveList *m_drives;
    DirList *m_folders;
    FileList *m_files;
    QTreeWidget *m_tree;
    int m_heightTwips = 0;
};
