#pragma once

#include "effectsmarkup.h"

#include "dialogs/tagdialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

// The special effects dialog: 3D text, sloped text, a gradient divider or gradient text, one
// tab each; OK builds the effect of the tab in front.
class CStuff : public TagDialog
{
    Q_OBJECT

public:
    explicit CStuff(ToolHost &host, QWidget *parent = nullptr);

    EffectsFields fields() const;

    QTabBar *TabStrip1 = nullptr;
    QWidget *Picture4 = nullptr, *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr;
    // 3D text
    QPushButton *Label22 = nullptr; // back colour
    QPushButton *Label23 = nullptr; // front colour
    QComboBox *Combo4 = nullptr;    // font
    QComboBox *Combo5 = nullptr;    // font size
    QLineEdit *Text17 = nullptr;
    // Sloped text
    QComboBox *Combo1 = nullptr; // smallest
    QComboBox *Combo2 = nullptr; // largest
    QLineEdit *Text1 = nullptr;
    // Gradient divider
    QPushButton *lblDivGradient1 = nullptr, *lblDivGradient2 = nullptr;
    QLineEdit *Text2 = nullptr; // height
    QLineEdit *Text3 = nullptr; // steps
    // Gradient text
    QPushButton *lblGradient1 = nullptr, *lblGradient2 = nullptr;
    QComboBox *Combo3 = nullptr; // font size
    QLineEdit *Text16 = nullptr;

    // The colour a swatch shows.
    static ColorValue swatchColor(const QPushButton *swatch);

protected:
    bool fieldsAccepted() override;
    QString assemble() const override { return m_markup; }

private:
    void stepsChanged(const QString &text);
    void pickSwatchColor(QPushButton *swatch);

    QString m_markup;
};
