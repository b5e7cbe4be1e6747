#pragma once

#include "htamarkup.h"

#include "dialogs/tagdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The HTML application wizard: the application's name, version, icon and window settings,
// written as a whole page whose head carries the application element.
class HTA : public TagDialog
{
    Q_OBJECT

public:
    explicit HTA(ToolHost &host, QWidget *parent = nullptr);

    HtaFields fields() const;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtVersion = nullptr;
    QLineEdit *txtIcon = nullptr;
    QPushButton *Command3 = nullptr; // Find
    QComboBox *cboBorder = nullptr;
    QComboBox *cboBorderStyle = nullptr;
    QComboBox *cboState = nullptr;
    QCheckBox *chkCaption = nullptr;
    QCheckBox *chkMaximize = nullptr;
    QCheckBox *chkMinimize = nullptr;
    QCheckBox *chkShowInTaskbar = nullptr;
    QCheckBox *chkSingle = nullptr;
    QCheckBox *chksysmenu = nullptr;

protected:
    QString assemble() const override { return htaMarkup(fields()); }

private:
    void findIcon();
};
