/*
 * Runs a modal dialog that builds a VRML site map, with a sun in the middle and one planet per
 * page, from the planets the user lists and the colours and link frame they choose. Each planet's
 * caption sits in the visible list and its address in a hidden list at the same row; addPlanet and
 * deletePlanet change both lists together, and scene() reads them row by row. saveFile and preview
 * each call GenerateScene to turn the current controls into the world text in m_world, then hand
 * that text to writeWorld. Both do nothing while the planet list is empty.
 */
#include "orbiter.h"

#include "colorswatch.h"

#include "dialogs/dialogfields.h"
#include "dialogs/tagdialog.h"
#include "dialogs/toolhost.h"
#include "platform/desktoplauncher.h"
#include "platform/prompter.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The filter handed to the save prompt, so the user is offered .wrl files.
const QString WorldFilter = QStringLiteral("VRML 2.0 File (*.wrl)|*.wrl");

} // namespace

Orbiter::Orbiter(ToolHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    using namespace DialogFields;
    setObjectName(QStringLiteral("Orbiter"));
    setWindowTitle(QStringLiteral("VRML Orbiter (Sitemap Construction)"));
    setModal(true);

    // The planets.
    auto *spheres = new QGroupBox(QStringLiteral("Spheres"), this);
    spheres->setObjectName(QStringLiteral("Frame1"));
    Text1 = lineEdit(QStringLiteral("Text1"), spheres);
    Text1->setToolTip(QStringLiteral("Caption of the planet"));
    Text2 = lineEdit(QStringLiteral("Text2"), spheres);
    Text2->setToolTip(QStringLiteral("The web page/site the planet leads to."));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Add"), spheres);
    Command2->setToolTip(QStringLiteral("Adds a planet to the system."));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("&Delete"), spheres);
    Command3->setToolTip(QStringLiteral("Removes a planet from the system."));
    List1 = new QListWidget(spheres);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Planets"));
    List2 = new QListWidget(spheres);
    List2->setObjectName(QStringLiteral("List2"));
    // Holds each planet's address, row for row with List1. It is kept out of every layout and
    // hidden, so only its rows matter.
    List2->hide();
    auto *fields = new QFormLayout;
    fields->addRow(buddyLabel(QStringLiteral("Label1"), QStringLiteral("Caption"), Text1, spheres), Text1);
    fields->addRow(buddyLabel(QStringLiteral("Label2"), QStringLiteral("URL"), Text2, spheres), Text2);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(Command2);
    listButtons->addWidget(Command3);
    listButtons->addStretch();
    auto *spheresLayout = new QVBoxLayout(spheres);
    spheresLayout->addLayout(fields);
    spheresLayout->addLayout(listButtons);
    spheresLayout->addWidget(List1);

    // The links' frame, the sun's text and the colours.
    auto *targetFrame = new QGroupBox(QStringLiteral("Target Frame for Anchors"), this);
    targetFrame->setObjectName(QStringLiteral("Frame2"));
    // Editable, so a frame name the user types counts as well as the four listed ones; scene()
    // reads currentText.
    txtTarget = editableCombo(QStringLiteral("txtTarget"), {"_blank", "_parent", "_self", "_top"},
                              QStringLiteral("_self"), targetFrame);
    txtTarget->setAccessibleName(targetFrame->title());
    (new QVBoxLayout(targetFrame))->addWidget(txtTarget);

    Text3 = lineEdit(QStringLiteral("Text3"), this);
    Text3->setToolTip(QStringLiteral("Text Hovering over the sun"));
    // A default-built scene gives the swatches their starting colours, so an untouched dialog
    // produces the same colours as OrbiterScene's defaults.
    const OrbiterScene defaults;
    lblPlanetColor = new ColorSwatch(QStringLiteral("lblPlanetColor"), QStringLiteral("Planet Color"),
                                     defaults.planetColor, this);
    lblSunColor = new ColorSwatch(QStringLiteral("lblSunColor"), QStringLiteral("Sun Color"), defaults.sunColor, this);
    lblTextColor = new ColorSwatch(QStringLiteral("lblTextColor"), QStringLiteral("Text Color"),
                                   defaults.textColor, this);
    auto *look = new QFormLayout;
    look->addRow(buddyLabel(QStringLiteral("Label3"), QStringLiteral("Central Text"), Text3, this), Text3);
    look->addRow(buddyLabel(QStringLiteral("Label4"), QStringLiteral("Planet Color"), lblPlanetColor, this),
                 lblPlanetColor);
    look->addRow(buddyLabel(QStringLiteral("Label5"), QStringLiteral("Sun Color"), lblSunColor, this), lblSunColor);
    look->addRow(buddyLabel(QStringLiteral("Label6"), QStringLiteral("Text Color"), lblTextColor, this), lblTextColor);

    Command4 = button(QStringLiteral("Command4"), QStringLiteral("&Save File"), this);
    Command4->setToolTip(QStringLiteral("Saves the VRML file"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("&Preview"), this);
    Command1->setToolTip(QStringLiteral("Activates your VRML 2.0 Browser to preview the world."));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Exit"), this);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(Command4);
    commands->addWidget(Command1);
    commands->addWidget(Command5);

    auto *right = new QVBoxLayout;
    right->addWidget(targetFrame);
    right->addLayout(look);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(spheres, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(commands);

    connect(Command2, &QPushButton::clicked, this, &Orbiter::addPlanet);
    connect(Command3, &QPushButton::clicked, this, &Orbiter::deletePlanet);
    // One pickColor serves all three swatches; the lambda captures which swatch was clicked.
    for (ColorSwatch *swatch : {lblPlanetColor, lblSunColor, lblTextColor})
        connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { pickColor(swatch); });
    connect(Command4, &QPushButton::clicked, this, &Orbiter::saveFile);
    connect(Command1, &QPushButton::clicked, this, &Orbiter::preview);
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);

    TagDialog::keepTypedText(txtTarget);
    // Typing starts in the caption field, where adding a planet begins.
    Text1->setFocus(Qt::OtherFocusReason);
}

// Planets come out in List1's row order, which is also the order vrmlScene places them around the
// circle.
OrbiterScene Orbiter::scene() const
{
    OrbiterScene s;
    for (int row = 0; row < List1->count(); ++row)
        s.planets.append({List1->item(row)->text(), List2->item(row) ? List2->item(row)->text() : QString()});
    s.target = txtTarget->currentText();
    s.centralText = Text3->text();
    s.planetColor = lblPlanetColor->color();
    s.sunColor = lblSunColor->color();
    s.textColor = lblTextColor->color();
    return s;
}

void Orbiter::GenerateScene()
{
    // With no planets, vrmlScene returns an empty string, so m_world is only worth writing after
    // the empty-list checks in saveFile and preview.
    m_world = vrmlScene(scene());
}

QString Orbiter::previewPath()
{
    // Every preview uses the same file name, so each preview replaces the one before. The folder
    // may not exist yet, and preview creates it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("tester.wrl"));
}

void Orbiter::addPlanet()
{
    // A planet needs a caption. Its address may be empty, and captions may repeat.
    if (Text1->text().isEmpty())
        return;
    // Both lists grow together, which keeps a planet's caption and address on the same row.
    List1->addItem(Text1->text());
    List2->addItem(Text2->text());
    Text1->clear();
    Text2->clear();
    // The fields are cleared and focus goes back to the caption, ready for the next planet.
    Text1->setFocus(Qt::OtherFocusReason);
}

void Orbiter::deletePlanet()
{
    const int row = List1->currentRow();
    // A current row alone is not enough; the row must also be selected. This guards against
    // deleting a row the user has deselected.
    if (row < 0 || !List1->currentItem()->isSelected())
        return;
    // takeItem hands the item over to the caller, so it is deleted here. Both lists lose the same
    // row, which keeps them aligned.
    delete List2->takeItem(row);
    delete List1->takeItem(row);
}

void Orbiter::pickColor(ColorSwatch *swatch)
{
    // Cancelling the colour dialog leaves the swatch as it was.
    const std::optional<ColorValue> picked = Prompter::current().pickColor(m_lastColor);
    if (!picked)
        return;
    m_lastColor = *picked;
    swatch->setColor(*picked);
}

bool Orbiter::writeWorld(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Written as UTF-8, the encoding the world's "#VRML V2.0 utf8" header declares.
    file.write(m_world.toUtf8());
    return file.commit();
}

void Orbiter::saveFile()
{
    // With no planets there is nothing to save, and no message is shown.
    if (List1->count() == 0)
        return;
    const std::optional<QString> path = Prompter::current().saveFile(QStringLiteral("Save As"), WorldFilter,
                                                                     m_host.siteFolder());
    // A cancelled prompt and an empty path both end the save quietly.
    if (!path || path->isEmpty())
        return;
    // The world is built only once a path has been chosen, so the file matches the controls at
    // that moment.
    GenerateScene();
    if (!writeWorld(*path))
        Prompter::current().message(QStringLiteral("Cannot save file.  It may be locked or read-only."));
}

void Orbiter::preview()
{
    if (List1->count() == 0)
        return;
    GenerateScene();
    const QString path = previewPath();
    // Creates the data folder on first use, since writing fails inside a folder that does not
    // exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeWorld(path)) {
        Prompter::current().message(QStringLiteral("Cannot write the preview file %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Without a viewer the desktop would hand the world to whatever opens text files.
    if (!DesktopLauncher::current().openWithOwnProgram(path))
        Prompter::current().message(
            QStringLiteral("No VRML 2.0 browser is set up to show the world. It has been written to %1.")
                .arg(QDir::toNativeSeparators(path)));
}
