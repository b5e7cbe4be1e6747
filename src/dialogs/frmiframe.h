#pragma once

#include "embedmarkup.h"
#include "tagdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The floating frame dialog: an inline frame element, with a Find button for the framed page.
class frmIFrame : public TagDialog
{
    Q_OBJECT

public:
    explicit frmIFrame(ToolHost &host, QWidget *parent = nullptr);

    FloatingFrameFields fields() const;

    QComboBox *Combo1 = nullptr; // alignment
    QLineEdit *Text1 = nullptr;  // name
    QLineEdit *txtID = nullptr;
    QLineEdit *Text2 = nullptr;  // framed page
    QPushButton *Command3 = nullptr; // Find
    QLineEdit *Text4 = nullptr;  // width
    QLineEdit *Text3 = nullptr;  // height
    QLineEdit *Text5 = nullptr;  // margin height
    QLineEdit *Text6 = nullptr;  // margin width
    QCheckBox *Check1 = nullptr; // frame border
    QCheckBox *Check2 = nullptr; // scroll bars

protected:
    QString assemble() const override { return floatingFrameMarkup(fields()); }
    void cancelled() override;
    void unloaded() override;
};
