#pragma once

#include "framesetlayout.h"

#include "dialogs/tagdialog.h"

#include <array>

class FrameGroupGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The frame wizard: first the number of groups (columns, or rows when the page is split
// into rows first), then each group's frames, added and taken away with "+" and "-", and
// the picked frame's properties; Finish writes the frameset.
class FrameWizard : public TagDialog
{
    Q_OBJECT

public:
    FrameWizard(ToolHost &host, FrameOrder order, QWidget *parent = nullptr);

    bool onFirstStep() const;

    QWidget *Stepper0 = nullptr, *Stepper1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr; // number of groups
    std::array<QLabel *, FrameLayout::MaxGroups> LabelRow{};
    std::array<FrameGroupGrid *, FrameLayout::MaxGroups> Row1{};
    std::array<QPushButton *, FrameLayout::MaxGroups> minusButtons{}, plusButtons{};
    QWidget *picControl = nullptr;
    QLineEdit *txtName = nullptr, *txtSource = nullptr, *txtWidth = nullptr, *txtHeight = nullptr;
    QPushButton *Command3 = nullptr; // Find a source
    QCheckBox *chkScrollbars = nullptr, *chkBorder = nullptr, *chkResize = nullptr;
    QPushButton *Command1 = nullptr; // Next, then Finish
    QPushButton *Command2 = nullptr; // Cancel

protected:
    QString assemble() const override { return framesetMarkup(m_layout); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *firstStep();
    QWidget *secondStep();
    QWidget *frameProperties();
    void next();
    void selectFrame(int group, int position);
    void changeCount(int group, bool add);
    FrameCell *selectedFrame();
    // The box that edits the group's own size, and the one that edits the frame's.
    QLineEdit *groupSizeBox() const;

    FrameLayout m_layout;
    int m_selGroup = -1, m_selPosition = -1;
    QLineEdit *m_lastBox = nullptr;
    bool m_loading = false;
};
