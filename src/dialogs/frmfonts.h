#pragma once

#include "tagdialog.h"
#include "textstylemarkup.h"

class QComboBox;
class QPushButton;

// The font dialog: wraps the document's selection in a font element.
class frmFonts : public TagDialog
{
    Q_OBJECT

public:
    explicit frmFonts(ToolHost &host, QWidget *parent = nullptr);

    // The fields, with the document's selection as it stands now.
    FontFields fields() const;

    QComboBox *Combo1 = nullptr; // size
    QComboBox *Combo3 = nullptr; // colour
    QPushButton *Command1 = nullptr; // colour button
    QComboBox *Combo2 = nullptr; // primary font
    QComboBox *Combo4 = nullptr; // secondary font
    QComboBox *cboTVEffect = nullptr;
    QComboBox *cboTVTrans = nullptr;

protected:
    QString assemble() const override { return fontMarkup(fields()); }
};
