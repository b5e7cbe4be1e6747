/*
 * Declares the horizontal rule dialog: a TagDialog whose widgets are public members, whose
 * assemble() turns fields() into markup through ruleMarkup, and whose cancel handler does nothing.
 */
#pragma once

#include "tagdialog.h"
#include "textstylemarkup.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The horizontal rule dialog.
class HRule : public TagDialog
{
    Q_OBJECT

public:
    explicit HRule(ToolHost &host, QWidget *parent = nullptr);

    RuleFields fields() const;

    QComboBox *cboColor = nullptr;
    QPushButton *Command2 = nullptr; // colour button
    QComboBox *cboHeight = nullptr;
    QComboBox *cboWidth = nullptr;
    QCheckBox *chkNoshade = nullptr;
    QCheckBox *chkTVRaised = nullptr;

protected:
    QString assemble() const override { return ruleMarkup(fields()); }
    void cancelled() override {}
};
