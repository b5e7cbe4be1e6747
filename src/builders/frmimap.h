#pragma once

#include "imagemapmarkup.h"

#include "dialogs/tagdialog.h"

#include <QPixmap>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

// The picture of the image map builder, with the points of the hotspot being drawn in red,
// each joined to the one before. A press of any button on it is a point, in pixels of the
// picture.
class ImapCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ImapCanvas(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    void addPoint(QPoint point);
    void clearPoints();
    const QList<QPoint> &points() const { return m_points; }

signals:
    void pressed(QPoint point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    QList<QPoint> m_points;
};

// The image map builder: polygons clicked on a picture become the hotspots of a map; OK
// inserts the picture and its map.
class frmImap : public TagDialog
{
    Q_OBJECT

public:
    static const QString PictureFilter;

    explicit frmImap(ToolHost &host, QWidget *parent = nullptr);

    ImageMapFields fields() const;
    QString pictureName() const { return m_pictureName; }

    QAction *mnuOpen = nullptr;
    QScrollArea *Picture1 = nullptr; // the viewport
    ImapCanvas *Picture2 = nullptr;  // the picture
    QListWidget *List2 = nullptr;    // points of the hotspot being drawn
    QListWidget *List1 = nullptr;    // finished hotspots
    QLineEdit *txtURL = nullptr;
    QLineEdit *txtPop = nullptr;
    QLineEdit *Text2 = nullptr;      // map name
    QPushButton *Command3 = nullptr; // add hotspot
    QPushButton *Command4 = nullptr; // clear coordinates

protected:
    QString assemble() const override { return imageMapMarkup(fields()); }

private:
    void openPicture();
    void addPoint(QPoint point);
    void addHotspot();
    void clearCoordinates();

    QString m_pictureName;
};
