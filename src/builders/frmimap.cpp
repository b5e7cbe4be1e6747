/*
 * Runs the image map builder. A scrolled canvas shows the opened picture. Each press on it adds a
 * point to the coordinate list and to the red outline. Add Hotspot turns the listed points, the
 * URL and the popup title into one entry of the hotspot list. Opening a new picture resets every
 * list and field. The map markup is assembled from the picture's file name, the map name and the
 * hotspot entries. ImapCanvas only draws and reports presses, and frmImap keeps List2 and the
 * canvas's points in step.
 */
#include "frmimap.h"

#include "dialogs/dialogfields.h"
#include "dialogs/toolhost.h"
#include "platform/accessiblenames.h"
#include "platform/listentries.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"

#include <QAction>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

const QColor Red(255, 0, 0);
constexpr int PenWidth = 2;
constexpr int PointSize = 5;

QListWidget *list(const char *name, QWidget *parent)
{
    auto *widget = new QListWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

ImapCanvas::ImapCanvas(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

void ImapCanvas::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_points.clear();
    // Fixing the canvas to the picture's size lets the scroll area scroll it. The old picture's
    // points are dropped along with it.
    setFixedSize(picture.deviceIndependentSize().toSize());
    update();
}

void ImapCanvas::addPoint(QPoint point)
{
    m_points.append(point);
    update();
}

void ImapCanvas::clearPoints()
{
    m_points.clear();
    update();
}

void ImapCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    if (m_points.isEmpty())
        return;
    painter.setPen(QPen(Red, PenWidth));
    // The outline is left open: the map closes it.
    for (qsizetype i = 1; i < m_points.size(); ++i)
        painter.drawLine(m_points[i - 1], m_points[i]);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Red);
    // Each point is a 5×5 square centred on it; a point at (10,10) fills 8 to 12 on both axes.
    for (const QPoint &point : std::as_const(m_points))
        painter.drawRect(point.x() - PointSize / 2, point.y() - PointSize / 2, PointSize, PointSize);
}

void ImapCanvas::mousePressEvent(QMouseEvent *event)
{
    // Reports the press in widget coordinates, which match picture pixels because the picture is
    // drawn at 0,0. Any mouse button counts.
    emit pressed(event->position().toPoint());
}

// Filter entries come in "description|patterns" pairs separated by '|', in the form Prompter
// takes.
const QString frmImap::PictureFilter =
    QStringLiteral("Picture Files (*.BMP;*.GIF;*.JPG)|*.BMP;*.GIF;*.JPG| Bitmap Files (*.BMP)|*.BMP");

frmImap::frmImap(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Image Map Builder"), parent)
{
    setObjectName(QStringLiteral("frmImap"));
    auto *layout = new QVBoxLayout(this);
    auto *menuBar = new QMenuBar(this);
    mnuOpen = menuBar->addAction(tr("Open &Web Image"));
    mnuOpen->setObjectName(QStringLiteral("mnuOpen"));
    layout->setMenuBar(menuBar);

    Picture1 = new QScrollArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll2"));
    Picture1->verticalScrollBar()->setObjectName(QStringLiteral("VScroll2"));
    Picture1->setMinimumSize(360, 280);
    Picture1->setAccessibleName(tr("Picture of the image map"));
    // Created without a parent; setWidget below reparents it into the scroll area.
    Picture2 = new ImapCanvas;
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAccessibleName(tr("Picture: press at each corner of a hotspot"));
    Picture1->setWidget(Picture2);
    // Stays hidden until a picture opens, so no points can be pressed on an empty canvas.
    Picture2->hide();

    auto *side = new QGridLayout;
    List2 = list("List2", this);
    auto *coordinates = new QLabel(tr("Coor&dinates"), this);
    AccessibleNames::nameByLabel(coordinates, List2);
    txtURL = lineEdit(QStringLiteral("txtURL"), this);
    txtPop = lineEdit(QStringLiteral("txtPop"), this);
    Command3 = button(QStringLiteral("Command3"), tr("&Add Hotspot"), this);
    Command3->setToolTip(QStringLiteral("Adds Hotspot to list"));
    Command4 = button(QStringLiteral("Command4"), tr("Clea&r Coordinates"), this);
    Command4->setToolTip(QStringLiteral("Clears the current hotspot information"));
    List1 = list("List1", this);
    List1->setToolTip(QStringLiteral("Lists all the created hotspots"));
    auto *hotspots = new QLabel(tr("&Hotspots"), this);
    AccessibleNames::nameByLabel(hotspots, List1);
    Text2 = lineEdit(QStringLiteral("Text2"), this);

    auto *fields = new QFormLayout;
    addRow(fields, tr("&URL"), txtURL);
    addRow(fields, tr("&Popup Title"), txtPop);
    side->addWidget(coordinates, 0, 0);
    side->addWidget(List2, 1, 0);
    side->addLayout(fields, 2, 0);
    side->addWidget(Command3, 3, 0);
    side->addWidget(Command4, 4, 0);
    side->addWidget(hotspots, 5, 0);
    side->addWidget(List1, 6, 0);
    auto *mapName = new QFormLayout;
    addRow(mapName, tr("Map &Name:"), Text2);
    side->addLayout(mapName, 7, 0);

    auto *body = new QHBoxLayout;
    body->addWidget(Picture1, 1);
    body->addLayout(side);
    layout->addLayout(body, 1);
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(txtURL);

    connect(mnuOpen, &QAction::triggered, this, &frmImap::openPicture);
    // Each press goes through addPoint, which keeps the coordinate list and the drawn outline
    // together.
    connect(Picture2, &ImapCanvas::pressed, this, &frmImap::addPoint);
    connect(Command3, &QPushButton::clicked, this, &frmImap::addHotspot);
    connect(Command4, &QPushButton::clicked, this, &frmImap::clearCoordinates);
    resize(720, 480);
}

ImageMapFields frmImap::fields() const
{
    // Hotspots are passed in list order, as their entries read.
    return {m_pictureName, Text2->text(), listEntries(*List1)};
}

void frmImap::openPicture()
{
    // Only the first chosen path is used; value(0) gives an empty string when nothing was chosen.
    const QString path = Prompter::current().openFiles(QStringLiteral("Open Web Image"), PictureFilter,
                                                       host().siteFolder(), false).value(0);
    // Cancelling keeps the picture and the hotspots made on it.
    if (path.isEmpty())
        return;
    QPixmap picture;
    {
        // The wait cursor lasts only while the file is read, ending with this block.
        WaitCursor busy;
        QImageReader reader(path);
        // Applies the orientation stored in the file, so a rotated photo shows upright.
        reader.setAutoTransform(true);
        picture = QPixmap::fromImage(reader.read());
    }
    // A failed read gives a null pixmap; the old picture, its name and its hotspots then stay as
    // they were.
    if (picture.isNull()) {
        Prompter::current().message(QStringLiteral("Cannot open the picture.  It may be missing, locked or not a picture."));
        return;
    }
    // Only the file name is kept, without its folder, for the markup.
    m_pictureName = QFileInfo(path).fileName();
    Picture2->setPicture(picture);
    Picture2->show();
    Picture1->horizontalScrollBar()->setValue(0);
    Picture1->verticalScrollBar()->setValue(0);
    // Points and hotspots belong to the old picture's pixels, so all of them are cleared along
    // with the fields.
    List2->clear();
    List1->clear();
    txtURL->clear();
    txtPop->clear();
}

void frmImap::addPoint(QPoint point)
{
    List2->addItem(coordinateEntry(point));
    Picture2->addPoint(point);
}

void frmImap::addHotspot()
{
    const QString area = hotspotArea(listEntries(*List2), txtURL->text(), txtPop->text());
    // An empty area from hotspotArea counts as a refusal; the points stay so more can be added.
    if (area.isEmpty()) {
        Prompter::current().message(QStringLiteral("There must a least be three coordinates"));
        return;
    }
    List1->addItem(area);
    txtURL->clear();
    txtPop->clear();
    // After a hotspot is added, the URL, title and points are cleared, ready for the next one.
    clearCoordinates();
}

void frmImap::clearCoordinates()
{
    List2->clear();
    Picture2->clearPoints();
}
