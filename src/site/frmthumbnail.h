#pragma once

#include "thumbnails.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTableWidget;
class ThumbnailLoader;

// "Thumbnail Browser": the site folder's pictures side by side, one column each, with the
// name and the sizes under each thumbnail. "&Insert Image" (or a double-click) chooses the
// current column's picture and closes the browser; the opener then hands it to the image
// dialog. The columns are laid out at once and the thumbnails fill in as they are read.
class frmThumbnail : public QDialog
{
    Q_OBJECT

public:
    enum Row { PictureRow, NameRow, SizeRow };

    // documentOpen tells whether a picture has a document to go into.
    frmThumbnail(const QString &siteFolder, std::function<bool()> documentOpen, QWidget *parent = nullptr);

    // The picture chosen by Insert; "" when none was.
    QString chosenPicture() const { return m_chosen; }
    bool isLoading() const;

    QTableWidget *Grid1 = nullptr;
    QPushButton *Command1 = nullptr; // Insert Image
    QPushButton *Command2 = nullptr; // Exit

signals:
    // Every thumbnail has been read (or found unreadable).
    void loadingFinished();

private:
    void showPicture(int column, const ThumbnailPicture &picture);
    void fitColumn(int column);
    void fitGridHeight();
    void insertImage();

    QString m_folder;
    QStringList m_names;
    std::function<bool()> m_documentOpen;
    ThumbnailLoader *m_loader;
    QString m_chosen;
};
