/*
 * Builds the properties dialog for one site file and fills it at once. The constructor lays out
 * the facts grid, the preview and the buttons, then writes the file's facts and calls showPicture.
 * showPicture either hides the preview behind Label9 or draws the picture into Image1 and sets the
 * bars' ranges from its drawn size. Each later bar move reaches movePicture, which shifts Image1
 * inside the clipping Picture1. Play hands m_path to the desktop.
 */
#include "propform.h"

#include "fileproperties.h"
#include "sitepaths.h"

#include "formats/pictureheader.h"
#include "formats/scaledpicture.h"
#include "platform/desktoplauncher.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

propform::propform(const QString &folder, const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_path(joinSitePath(folder, name))
{
    setObjectName(QStringLiteral("propform"));
    setWindowTitle(QStringLiteral("Properties"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("File Attributes"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *facts = new QGridLayout(Frame1);
    // The three arrays run in step, four entries each to match the loop: row n's caption, the
    // member that receives its value label, and that label's object name.
    const char *names[] = {"File Name:", "File Size:", "File Created:", "Attributes:"};
    QLabel **values[] = {&Label4, &Label5, &Label6, &lblattrib};
    const char *valueNames[] = {"Label4", "Label5", "Label6", "lblattrib"};
    for (int row = 0; row < 4; ++row) {
        auto *caption = new QLabel(QString::fromLatin1(names[row]), Frame1);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(row));
        auto *value = new QLabel(Frame1);
        value->setObjectName(QString::fromLatin1(valueNames[row]));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setBuddy(value);
        facts->addWidget(caption, row, 0);
        facts->addWidget(value, row, 1);
        *values[row] = value;
    }
    facts->setColumnStretch(1, 1);
    layout->addWidget(Frame1);

    // The viewport clips the picture; the bars move it underneath.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(ViewportWidth, ViewportHeight);
    Picture1->setBackgroundRole(QPalette::Dark);
    Picture1->setAutoFillBackground(true);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(tr("Scroll the picture sideways"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(tr("Scroll the picture up and down"));
    // Both bars start at the empty range 0 to 0, so they cannot move until showPicture sets real
    // ranges. A change on either bar reaches movePicture, which reads both values.
    for (QScrollBar *bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::StrongFocus);
        connect(bar, &QScrollBar::valueChanged, this, &propform::movePicture);
    }
    Label9 = new QLabel(QStringLiteral("Not A Web Image"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->hide();
    auto *preview = new QGridLayout;
    preview->setSpacing(0);
    preview->addWidget(Picture1, 0, 0);
    preview->addWidget(VScroll1, 0, 1);
    preview->addWidget(HScroll1, 1, 0);
    // Label9 spans both rows and columns, covering the viewport and both bars. It is shown only
    // when those are hidden, so one or the other fills the space.
    preview->addWidget(Label9, 0, 0, 2, 2);
    layout->addLayout(preview);

    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(Label7);
    sizes->addWidget(Label8);
    sizes->addStretch();
    layout->addLayout(sizes);

    cmdPlaySound = new QPushButton(tr("&Play File"), this);
    cmdPlaySound->setObjectName(QStringLiteral("cmdPlaySound"));
    cmdPlaySound->hide();
    Command1 = new QPushButton(tr("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlaySound);
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdPlaySound, &QPushButton::clicked, this, &propform::play);

    const QFileInfo file(m_path);
    Label4->setText(name);
    Label5->setText(byteCountText(file.size()));
    Label6->setText(QLocale().toString(file.lastModified(), QLocale::ShortFormat));
    lblattrib->setText(attributeLine(fileAttributeBits(file)));
    showPicture();
    // The button was created hidden and is shown only for a path that isPlayableMediaPath accepts.
    cmdPlaySound->setVisible(isPlayableMediaPath(m_path));
    // The keyboard starts on OK, the default button, so Enter closes the view and never
    // starts a player.
    Command1->setFocus();
}

void propform::showPicture()
{
    // The contents are read only when the name passes isWebPictureName. Any other file gets a
    // default PictureHeader and is judged by the validity check below.
    const PictureHeader header =
        isWebPictureName(QFileInfo(m_path).fileName()) ? readPictureHeader(m_path) : PictureHeader{};
    if (!header.isValid()) {
        // Not a picture by its name, or no picture by its contents.
        Label9->show();
        // The casts give the initializer list a single element type.
        for (QWidget *part : {Picture1, static_cast<QWidget *>(HScroll1), static_cast<QWidget *>(VScroll1)})
            part->hide();
        return;
    }
    // The size is the header's, whether or not the picture can be drawn.
    Label7->setText(QStringLiteral("Width: %1").arg(header.size.width()));
    Label8->setText(QStringLiteral("Height: %1").arg(header.size.height()));
    QPixmap picture;
    {
        // A picture of tens of millions of pixels takes a moment to sample.
        WaitCursor busy;
        // The preview is decoded at previewPixelSize of the header's size, so the drawn pixmap may
        // differ from the labelled size. Everything below uses the pixmap's own size.
        picture = QPixmap::fromImage(readScaledPicture(m_path, header, previewPixelSize(header.size)));
    }
    Image1->setPixmap(picture);
    Image1->resize(picture.size());
    // Whole pixels in plain ints: a picture of any size gets its full range.
    HScroll1->setRange(0, std::max(picture.width() - ViewportWidth, 0));
    VScroll1->setRange(0, std::max(picture.height() - ViewportHeight, 0));
    HScroll1->setPageStep(ViewportWidth);
    VScroll1->setPageStep(ViewportHeight);
}

void propform::movePicture()
{
    // Negative offsets slide the picture left and up. At an HScroll1 value of 480, an 800-wide
    // picture's left edge sits at -480, so its right edge meets the viewport's right edge at 320.
    Image1->move(-HScroll1->value(), -VScroll1->value());
}

void propform::play()
{
    // Only a failure to open is reported; a successful launch shows nothing here.
    if (!DesktopLauncher::current().openWithDesktop(m_path))
        reportMissingProgram();
}
