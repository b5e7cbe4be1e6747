#pragma once

#include "resumemarkup.h"

#include "dialogs/tagdialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QScrollBar;

// The resume wizard: personal details and seven optional sections on one tall panel that
// scrolls, written as a whole resume page.
class Resumer : public TagDialog
{
    Q_OBJECT

public:
    explicit Resumer(ToolHost &host, QWidget *parent = nullptr);

    ResumeFields fields() const;

    QScrollArea *picFrame = nullptr; // the viewport
    QWidget *picSled = nullptr;      // the panel of fields inside it
    QScrollBar *VScroll2 = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtAddress = nullptr;
    QLineEdit *txtPhone = nullptr, *txtFax = nullptr, *txtemail = nullptr;
    // txtInfo(0), the objective, is one line; the other sections several.
    QLineEdit *txtObjective = nullptr;
    std::array<QPlainTextEdit *, ResumeSectionCount> txtInfo{}; // [0] unused
    std::array<QLabel *, ResumeSectionCount> lblTitle{};

protected:
    QString assemble() const override { return resumeMarkup(fields()); }
};
