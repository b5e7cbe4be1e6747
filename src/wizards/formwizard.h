#pragma once

#include "framesetlayout.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class ToolHost;

// The frame builder's first question: does the page split into rows or into columns first?
class FormWizard : public QDialog
{
    Q_OBJECT

public:
    explicit FormWizard(QWidget *parent = nullptr);

    FrameOrder chosenOrder() const;

    QRadioButton *optRows = nullptr, *optColumns = nullptr;
    QPushButton *Command2 = nullptr; // Next
    QPushButton *Command1 = nullptr; // Cancel
};

// The frame builder over parent: the chooser, then the frame wizard it asks for, whose
// frameset goes in at the active document's caret.
void runFrameBuilder(ToolHost &host, QWidget *parent);
