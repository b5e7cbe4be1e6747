#pragma once

#include "vrmlscene.h"

#include <QDialog>

class ColorSwatch;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ToolHost;

// The VRML scene generator: the user lists the planets (pages) of a site map, picks the
// colours and the frame the links open in, and saves the world or previews it in the
// desktop's VRML viewer. It inserts nothing into the document.
class Orbiter : public QDialog
{
    Q_OBJECT

public:
    explicit Orbiter(ToolHost &host, QWidget *parent = nullptr);

    // The scene the controls describe.
    OrbiterScene scene() const;
    // Builds the world of the scene as it stands; at least one planet is needed.
    void GenerateScene();
    QString world() const { return m_world; }

    // Where a preview is written: "tester.wrl" in the user's data folder for the program.
    static QString previewPath();

    QLineEdit *Text1 = nullptr;       // caption of the planet to add
    QLineEdit *Text2 = nullptr;       // its address, may be empty
    QPushButton *Command2 = nullptr;  // add
    QPushButton *Command3 = nullptr;  // delete
    QListWidget *List1 = nullptr;     // planet captions
    QListWidget *List2 = nullptr;     // planet addresses, hidden, same rows as List1
    QComboBox *txtTarget = nullptr;
    QLineEdit *Text3 = nullptr;       // the sun's text
    ColorSwatch *lblPlanetColor = nullptr;
    ColorSwatch *lblSunColor = nullptr;
    ColorSwatch *lblTextColor = nullptr;
    QPushButton *Command4 = nullptr;  // save
    QPushButton *Command1 = nullptr;  // preview
    QPushButton *Command5 = nullptr;  // exit

private:
    void addPlanet();
    void deletePlanet();
    void pickColor(ColorSwatch *swatch);
    void saveFile();
    void preview();
    // Writes the world to path, replacing what is there; false when it cannot.
    bool writeWorld(const QString &path);

    ToolHost &m_host;
    QString m_world;
    ColorValue m_lastColor = 0; // the colour dialog opens on the last colour picked in it
};
