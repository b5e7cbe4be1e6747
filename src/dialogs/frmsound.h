#pragma once

#include "soundmarkup.h"
#include "tagdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;

// The background sound dialog: a background sound, an embedded player or the WebTV sound
// level display, one tab each; OK writes the element of the showing tab only.
class frmSound : public TagDialog
{
    Q_OBJECT

public:
    explicit frmSound(ToolHost &host, QWidget *parent = nullptr);

    SoundFields fields() const;

    QTabBar *TabStrip1 = nullptr;
    QLineEdit *Text1 = nullptr;       // background sound source
    QPushButton *Command3 = nullptr;  // Find for Text1
    QComboBox *Combo1 = nullptr;      // loop
    QLineEdit *txtEMSource = nullptr;
    QPushButton *Command4 = nullptr;  // Find for txtEMSource
    QCheckBox *chkEMStart = nullptr;
    QCheckBox *chkEMHidden = nullptr;
    QComboBox *cboTVAlign = nullptr;
    QComboBox *cboTVBorder = nullptr;
    QLineEdit *txtTVWidth = nullptr;
    QLineEdit *txtTVHeight = nullptr;
    QComboBox *cboTVLeft = nullptr;
    QPushButton *Command5 = nullptr;  // colour for cboTVLeft
    QComboBox *cboTVRight = nullptr;
    QPushButton *Command6 = nullptr;  // colour for cboTVRight

protected:
    QString assemble() const override { return soundMarkup(fields()); }
    void cancelled() override {}
};

// Opens the sound dialog modally over parent, with source in the background sound's box.
void openSoundDialog(ToolHost &host, QWidget *parent, const QString &source = {});
