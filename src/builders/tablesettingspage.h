#pragma once

#include "tablemodel.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The "Table Settings" page of the table builder: the attributes of the table and of
// every cell.
class TableSettingsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TableSettingsPage(QWidget *parent = nullptr);

    TableSettings settings() const;

    QComboBox *Combo1 = nullptr;  // alignment
    QComboBox *Combo8 = nullptr;  // border size
    QComboBox *Combo3 = nullptr;  // border colour
    QPushButton *Command5 = nullptr;
    QComboBox *Combo10 = nullptr; // cell padding
    QComboBox *Combo9 = nullptr;  // cell spacing
    QComboBox *Combo4 = nullptr;  // frame
    QComboBox *Combo6 = nullptr;  // rules
    QComboBox *txtTVAngle = nullptr;
    QLineEdit *txtTVColor = nullptr;
    QPushButton *Command7 = nullptr;
    QComboBox *cboTVTrans = nullptr;
    QCheckBox *Check3 = nullptr;  // percentage width
    QComboBox *Combo11 = nullptr;
    QLineEdit *Text9 = nullptr;   // table title
    QComboBox *Combo5 = nullptr;  // text alignment
    QComboBox *Combo7 = nullptr;  // vertical alignment
    QCheckBox *chkRowHeight = nullptr;
    QCheckBox *Check2 = nullptr;  // transparent cell backgrounds
    QCheckBox *Check4 = nullptr;  // text colour

private:
    void pickColorInto(const std::function<void(const QString &)> &put);

    ColorValue m_pickerColor = 0;
};
