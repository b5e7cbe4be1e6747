#pragma once

#include "graphicsmarkup.h"
#include "tagdialog.h"

#include "textengine/charformat.h"

#include <QSize>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// The image dialog: one img element with its size, spacing, border, alignment, description,
// map reference, WebTV transparency and a visual filter.
class frmGraphics : public TagDialog
{
    Q_OBJECT

public:
    explicit frmGraphics(ToolHost &host, QWidget *parent = nullptr);

    // Pre-fills the address with a picture's bare name and, when known, its size in pixels.
    void setPicture(const QString &name, const std::optional<QSize> &pixelSize = std::nullopt);

    GraphicsFields fields() const;
    QString FilterColor() const { return m_filterColor; }

    QTabBar *TabStrip1 = nullptr;
    QWidget *Picture1 = nullptr, *Picture2 = nullptr; // the two tab panels
    QComboBox *Combo2 = nullptr;    // media type
    QLineEdit *Text1 = nullptr;     // address
    QPushButton *Command4 = nullptr; // Find
    QLineEdit *Text7 = nullptr;     // description
    QLineEdit *Text3 = nullptr;     // width
    QLineEdit *Text2 = nullptr;     // height
    QLineEdit *Text4 = nullptr;     // horizontal space
    QLineEdit *Text5 = nullptr;     // vertical space
    QComboBox *Combo3 = nullptr;    // border
    QComboBox *Combo1 = nullptr;    // alignment
    QCheckBox *Check1 = nullptr;    // image map
    QLineEdit *Text8 = nullptr;     // map name
    QGroupBox *Frame1 = nullptr;    // WebTV
    QComboBox *cboTVTrans = nullptr;
    QComboBox *Combo4 = nullptr;    // filter type
    QPushButton *Command3 = nullptr; // Set (filter colour)
    QLabel *Label12 = nullptr;      // filter colour swatch
    QLineEdit *Text6 = nullptr;     // strength

protected:
    QString assemble() const override { return graphicsMarkup(fields()); }
    void cancelled() override {}

private:
    void findPicture();
    void pickFilterColor();
    void imageMapClicked(bool ticked);
    void showSwatch(ColorValue color);

    QString m_filterColor = QStringLiteral("#000000");
    ColorValue m_filterColorValue = 0;
};

// Opens the image dialog modally over parent, pre-filled with a picture when name is given.
void openImageDialog(ToolHost &host, QWidget *parent, const QString &name = {},
                     const std::optional<QSize> &pixelSize = std::nullopt);
