/*
 * Runs the frame wizard as two steps in one dialog. Stepper0 asks for the number of groups;
 * Stepper1 shows that many FrameGroupGrid pictures, each with plus and minus buttons, beside a
 * properties panel. next() checks the count, calls m_layout.start() and swaps the steps, and after
 * that it finishes. A pick in a grid goes through selectFrame(), which remembers the group and
 * position and loads the panel. The panel's boxes write back into m_layout through
 * selectedFrame(), which returns nothing while loading or before any pick. assemble() turns
 * m_layout into the markup.
 */
#include "framewizard.h"

#include "framegroupgrid.h"

#include "dialogs/dialogfields.h"
#include "platform/prompter.h"
#include "platform/windowfit.h"
#include "textengine/twips.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace DialogFields;

FrameWizard::FrameWizard(ToolHost &host, FrameOrder order, QWidget *parent)
    : TagDialog(host, QStringLiteral("Frame Wizard"), parent)
    , m_layout(order)
{
    const bool columns = order == FrameOrder::ColumnsFirst;
    setObjectName(columns ? QStringLiteral("FormWizard2") : QStringLiteral("FormWizard3"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(firstStep());
    layout->addWidget(secondStep());
    // The second step starts hidden; onFirstStep() reads whether Stepper0 is hidden, and Stepper1
    // is shown only by next().
    Stepper1->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(columns ? QStringLiteral("Next") : QStringLiteral("&Next"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(columns ? QStringLiteral("Cancel") : QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // One button both advances and finishes; next() tells the two apart by which step is showing.
    connect(Command1, &QPushButton::clicked, this, &FrameWizard::next);
    connect(Command2, &QPushButton::clicked, this, &FrameWizard::reject);
    setFirstField(Text1);
}

QWidget *FrameWizard::firstStep()
{
    Stepper0 = new QWidget(this);
    Stepper0->setObjectName(QStringLiteral("Stepper_0"));
    auto *form = new QFormLayout(Stepper0);
    Text1 = lineEdit(QStringLiteral("Text1"), Stepper0);
    const bool columns = m_layout.order == FrameOrder::ColumnsFirst;
    Label1 = addRow(form, columns ? tr("N&umber Of Columns (1 - 4)") : tr("N&umber Of Rows (1 - 4)"), Text1);
    Label1->setObjectName(QStringLiteral("Label1"));
    return Stepper0;
}

QWidget *FrameWizard::secondStep()
{
    Stepper1 = new QWidget(this);
    Stepper1->setObjectName(QStringLiteral("Stepper_1"));
    const bool columns = m_layout.order == FrameOrder::ColumnsFirst;
    auto *page = new QHBoxLayout(Stepper1);
    // Columns stand side by side, rows one under another.
    auto *groups = new QBoxLayout(columns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    page->addLayout(groups);
    const QString groupWord = columns ? tr("Column") : tr("Row");
    // All four groups are built now and hidden; next() shows only as many as were asked for.
    for (int g = 0; g < FrameLayout::MaxGroups; ++g) {
        const QString caption = QStringLiteral("%1 %2").arg(groupWord).arg(g + 1);
        LabelRow[g] = new QLabel(caption, Stepper1);
        LabelRow[g]->setObjectName(QStringLiteral("LabelRow_%1").arg(g));
        Row1[g] = new FrameGroupGrid(columns ? Qt::Vertical : Qt::Horizontal, QStringLiteral("Row1_%1").arg(g), Stepper1);
        Row1[g]->setAccessibleName(caption);
        // Columns are tall and narrow, rows wide and short; the sizes are given in twips and
        // divided by TwipsPerPixel.
        Row1[g]->setFixedSize(columns ? QSize(975, 3375) / TwipsPerPixel : QSize(4575, 855) / TwipsPerPixel);
        minusButtons[g] = button(QStringLiteral("cmdMinus_%1").arg(g), QStringLiteral("-"), Stepper1);
        minusButtons[g]->setAccessibleName(tr("Remove a frame from %1").arg(caption));
        plusButtons[g] = button((columns ? QStringLiteral("cndPlus_%1") : QStringLiteral("cmdPlus_%1")).arg(g),
                                QStringLiteral("+"), Stepper1);
        plusButtons[g]->setAccessibleName(tr("Add a frame to %1").arg(caption));
        // Both buttons are four "+" widths wide, so minus and plus match.
        for (QPushButton *b : {minusButtons[g], plusButtons[g]})
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("+")) * 4);

        auto *group = new QBoxLayout(columns ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        auto *plusMinus = new QHBoxLayout;
        plusMinus->addWidget(minusButtons[g]);
        plusMinus->addWidget(plusButtons[g]);
        group->addWidget(LabelRow[g]);
        group->addWidget(Row1[g]);
        group->addLayout(plusMinus);
        group->addStretch();
        groups->addLayout(group);
        for (QWidget *w : {static_cast<QWidget *>(LabelRow[g]), static_cast<QWidget *>(Row1[g]),
                           static_cast<QWidget *>(minusButtons[g]), static_cast<QWidget *>(plusButtons[g])})
            w->hide();

        // g is captured by value, so each grid and button reports its own group.
        connect(Row1[g], &FrameGroupGrid::framePicked, this, [this, g](int position) { selectFrame(g, position); });
        connect(plusButtons[g], &QPushButton::clicked, this, [this, g] { changeCount(g, true); });
        connect(minusButtons[g], &QPushButton::clicked, this, [this, g] { changeCount(g, false); });
    }
    groups->addStretch();
    page->addWidget(frameProperties(), 0, Qt::AlignTop);
    return Stepper1;
}

QWidget *FrameWizard::frameProperties()
{
    picControl = new QWidget(Stepper1);
    picControl->setObjectName(QStringLiteral("picControl"));
    auto *form = new QFormLayout(picControl);
    txtName = lineEdit(QStringLiteral("txtName"), picControl);
    txtSource = lineEdit(QStringLiteral("txtSource"), picControl);
    Command3 = button(QStringLiteral("Command3"), tr("&Find"), picControl);
    txtWidth = lineEdit(QStringLiteral("txtWidth"), picControl);
    txtHeight = lineEdit(QStringLiteral("txtHeight"), picControl);
    chkScrollbars = checkBox(QStringLiteral("chkScrollbars"), tr("Scroll&bars"), picControl);
    chkBorder = checkBox(QStringLiteral("chkBorder"), tr("Frame Bor&der"), picControl);
    chkResize = checkBox(QStringLiteral("chkResize"), tr("&Resizable"), picControl);
    for (QLineEdit *box : {txtName, txtSource, txtWidth, txtHeight})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 18);
    addRow(form, tr("Frame N&ame"), txtName);
    addRow(form, tr("Frame &Source"), txtSource, Command3);
    addRow(form, tr("Frame &Width"), txtWidth);
    addRow(form, tr("Frame &Height"), txtHeight);
    for (QCheckBox *box : {chkScrollbars, chkBorder, chkResize})
        form->addRow(box);
    // Its place is kept while no frame is picked, so that picking one does not widen the
    // wizard past the screen's edge.
    QSizePolicy keepPlace = picControl->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    picControl->setSizePolicy(keepPlace);
    picControl->hide();
    bindFindButton(Command3, txtSource, QString());

    // Each box writes through selectedFrame(), so text typed before a frame is picked, or set
    // while loading, goes nowhere.
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (FrameCell *frame = selectedFrame())
            frame->name = text;
    });
    connect(txtSource, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (FrameCell *frame = selectedFrame())
            frame->source = text;
    });
    // One box sizes the whole group (a column has one width), the other the picked frame.
    for (QLineEdit *box : {txtWidth, txtHeight}) {
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString &text) {
            FrameCell *frame = selectedFrame();
            if (!frame)
                return;
            // With columns first, the width box edits the column's own size and the height box
            // edits the picked frame's size; with rows first the two swap.
            if (box == groupSizeBox())
                m_layout.groups[size_t(m_selGroup)].size = text;
            else
                frame->size = text;
        });
    }
    // Pointers to members let one loop connect all three check boxes, and each lambda sets its own
    // flag on the picked frame.
    const struct { QCheckBox *box; bool FrameCell::*value; } checks[] = {
        {chkScrollbars, &FrameCell::scrolling}, {chkBorder, &FrameCell::border}, {chkResize, &FrameCell::resizable}};
    for (const auto &check : checks) {
        connect(check.box, &QCheckBox::toggled, this, [this, value = check.value](bool on) {
            if (FrameCell *frame = selectedFrame())
                frame->*value = on;
        });
    }
    // The filter records which box had focus last, for selectFrame().
    for (QLineEdit *box : {txtName, txtSource, txtWidth, txtHeight})
        box->installEventFilter(this);
    return picControl;
}

bool FrameWizard::onFirstStep() const
{
    // isHidden() reflects the explicit hide() in next(), whereas isVisible() would also be false
    // before the dialog itself is shown.
    return !Stepper0->isHidden();
}

void FrameWizard::next()
{
    if (!onFirstStep()) {
        // On the second step the button reads Finish and hands over to accepted().
        accepted();
        return;
    }
    const std::optional<int> count = frameGroupCount(Text1->text());
    // Example: "0", "5" or "2.5" show the message and leave the first step up, with the box
    // focused.
    if (!count) {
        Prompter::current().message(QStringLiteral("Invalid Value"));
        Text1->setFocus();
        return;
    }
    // Until another box takes focus, picking the first frame puts the keyboard in its name box.
    m_lastBox = txtName;
    // The layout is started before the groups are shown, so each group's size already holds its
    // even share.
    m_layout.start(*count);
    Stepper0->hide();
    Stepper1->show();
    for (int g = 0; g < *count; ++g) {
        for (QWidget *w : {static_cast<QWidget *>(LabelRow[g]), static_cast<QWidget *>(Row1[g]),
                           static_cast<QWidget *>(minusButtons[g]), static_cast<QWidget *>(plusButtons[g])})
            w->show();
    }
    Command1->setText(QStringLiteral("Finish"));
    // Focusing the first grid lets Space pick its current frame at once.
    Row1[0]->setFocus();
    WindowFit::growToContent(*this);
}

void FrameWizard::selectFrame(int group, int position)
{
    // A position past the group's frames in use is ignored, and the earlier pick stays.
    if (position < 0 || position >= m_layout.groups[size_t(group)].count)
        return;
    m_selGroup = group;
    m_selPosition = position;
    // One frame is picked at a time, whichever group it is in.
    for (int g = 0; g < FrameLayout::MaxGroups; ++g) {
        if (g != group)
            Row1[g]->clearSelection();
    }
    picControl->show();
    const FrameCell &frame = m_layout.groups[size_t(group)].frames[size_t(position)];
    const QString &groupSize = m_layout.groups[size_t(group)].size;
    // Loading the boxes must not write back into the layout.
    m_loading = true;
    txtName->setText(frame.name);
    txtSource->setText(frame.source);
    // Example, columns first, two columns, the first with three frames: Width shows "50%" (the
    // column's size) and Height shows "33%" (the frame's own).
    txtWidth->setText(groupSizeBox() == txtWidth ? groupSize : frame.size);
    txtHeight->setText(groupSizeBox() == txtHeight ? groupSize : frame.size);
    chkScrollbars->setChecked(frame.scrolling);
    chkBorder->setChecked(frame.border);
    chkResize->setChecked(frame.resizable);
    m_loading = false;
    // m_lastBox is set by next() or by the event filter, so it is non-null once the first step is
    // done.
    if (m_lastBox)
        m_lastBox->setFocus(Qt::OtherFocusReason);
}

void FrameWizard::changeCount(int group, bool add)
{
    // addFrame returns false at four frames and removeFrame at one; in those cases the grid is
    // left alone.
    const bool changed = add ? m_layout.addFrame(group) : m_layout.removeFrame(group);
    if (changed)
        Row1[group]->setFrameCount(m_layout.groups[size_t(group)].count);
    // A full group keeps the panel as it was; taking a frame away always hides it.
    if (changed || !add) {
        // m_selGroup and m_selPosition are kept, but with the panel hidden none of its boxes can
        // be edited until selectFrame() runs again.
        picControl->hide();
        Row1[group]->clearSelection();
    }
}

FrameCell *FrameWizard::selectedFrame()
{
    // -1 in either index means nothing has been picked yet.
    if (m_loading || m_selGroup < 0 || m_selPosition < 0)
        return nullptr;
    return &m_layout.groups[size_t(m_selGroup)].frames[size_t(m_selPosition)];
}

QLineEdit *FrameWizard::groupSizeBox() const
{
    // With columns first a group is a column, so its size is a width.
    return m_layout.order == FrameOrder::ColumnsFirst ? txtWidth : txtHeight;
}

bool FrameWizard::eventFilter(QObject *watched, QEvent *event)
{
    // The box last worked in takes the keyboard again when another frame is picked.
    if (event->type() == QEvent::FocusIn) {
        // Only line edits are watched, and the cast keeps any other object out.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            m_lastBox = box;
    }
    // The event goes on to TagDialog, so the focus change itself is not swallowed.
    return TagDialog::eventFilter(watched, event);
}
