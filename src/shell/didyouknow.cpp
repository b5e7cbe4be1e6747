/*
 * Builds the start-up tip dialog: a fixed list of tips, a random pick among them, and two buttons
 * that close the dialog and then announce the chosen action. The tips are loaded into the hidden
 * List1. showRandomTip draws a double from the dialog's own generator, maps it through tipIndex
 * and copies that item's text into Label2. The check box writes the start-up setting on every
 * toggle, and Escape is swallowed so that only the two action buttons end the dialog.
 */
#include "didyouknow.h"

#include "programicon.h"

#include "platform/settingkeys.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

const QStringList &tipTexts()
{
    // The order fixes each tip's index, which tipIndex picks and tipShown reports; the
    // function-local static builds the list once, on first use.
    static const QStringList tips{
        QStringLiteral("In the Table Builder you can drag the borders between cells to size them, and the table "
                       "keeps the sizes you see."),
        QStringLiteral("Tools, Scripting Tools holds ready-made scripts to liven up your pages."),
        QStringLiteral("Tools, Special Effects builds eye-catching text and graphics out of plain HTML."),
        QStringLiteral("The Image Map Builder turns parts of a picture into links of their own."),
        QStringLiteral("Quorvane X writes external, header and inline style sheets."),
        QStringLiteral("File, Import turns text and RTF files into XHTML, and a delimited table file into a table."),
        QStringLiteral("The Frame Builder lets you lay out rows and columns of frames before it writes the frameset."),
        QStringLiteral("Visual QV, the \"!\" tab beside the editing pane, lets you edit the page as it looks. Carry "
                       "the page back when you close it, and one Undo brings your old text back."),
        QStringLiteral("The \"M\" tab beside the editing pane shows how much of your page fits on screens of "
                       "640 x 480 up to 1280 x 1024 pixels."),
        QStringLiteral("The preview pane renders your page with a full browser engine; tick AutoPreview and it "
                       "follows your typing."),
        QStringLiteral("Quorvane X builds its tag and attribute lists straight from the XML DTDs in its Dtd folder."),
        QStringLiteral("Tags are coloured by kind as you type; choose the colours under View, Settings."),
        QStringLiteral("The reference tree holds all three XHTML 1.0 DTDs, and SMIL, SVG, Open eBook, WML and X3D "
                       "besides."),
        QStringLiteral("The editing and preview panes can stand side by side or one above the other: the \"T\" tab "
                       "switches, and the slider along the edge sizes them."),
        QStringLiteral("You can choose transitional, strict or frameset references for XHTML 1.0 under View, "
                       "Settings."),
        QStringLiteral("Right-click an XML language in the reference tree, and the tag and attribute popup follows "
                       "that language."),
    };
    return tips;
}

int tipIndex(double r, int count)
{
    // An empty or negative count gives 0 rather than an index past the end.
    if (count <= 0)
        return 0;
    // Example: r = 0.73 over 16 tips gives floor(11.68) = 11. The clamp keeps any r outside [0, 1)
    // inside the list: r = 1.0 would give 16 and becomes 15.
    return std::clamp(int(std::floor(r * count)), 0, count - 1);
}

Didyouknow::Didyouknow(QWidget *parent)
    : QDialog(parent)
    , m_random(quint32(QDateTime::currentMSecsSinceEpoch()))
{
    setObjectName(QStringLiteral("Didyouknow"));
    setWindowTitle(QStringLiteral("Did You Know?"));
    // A fixed frame without the close box or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The shown tip is always read back from this hidden list by its row, not from tipTexts
    // directly.
    List1->addItems(tipTexts());
    List1->hide();

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(programIcon().pixmap(48, 48));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    Label1 = new QLabel(QStringLiteral("Did You Know..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    // The heading is 1.3 times the dialog's font size, so a 9-point font becomes 11.7 points.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label1->setFont(heading);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setMinimumSize(360, 72);
    // The tip can be selected and copied but not edited.
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Command2 = new QPushButton(QStringLiteral("&Next Tip"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QIcon::fromTheme(QStringLiteral("document-new"), style()->standardIcon(QStyle::SP_FileIcon)),
                               QStringLiteral("&Create A New Document"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command5 = new QPushButton(
        QIcon::fromTheme(QStringLiteral("document-open"), style()->standardIcon(QStyle::SP_DialogOpenButton)),
        QStringLiteral("&Open an Existing Webpage"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    // With auto-default off, focus alone never makes one of these buttons the default that Enter
    // presses.
    for (QPushButton *button : {Command2, Command3, Command5})
        button->setAutoDefault(false);
    Check1 = new QCheckBox(QStringLiteral("Show me at startup"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Ticked before the toggled connection below is made, so building the dialog writes no
    // setting.
    Check1->setChecked(true);

    connect(Command2, &QPushButton::clicked, this, &Didyouknow::showRandomTip);
    // Every change of the box is stored, however it is made: a click, the keyboard, or a
    // screen reader's toggle action, which changes the state without a click.
    connect(Check1, &QCheckBox::toggled, this,
            [](bool checked) { Keys::ShowStart.write(checked ? QStringLiteral("yes") : QStringLiteral("no")); });
    // The dialog is gone before the action starts, so nothing opens behind it.
    connect(Command3, &QPushButton::clicked, this, [this] {
        accept();
        emit newDocumentChosen();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        accept();
        emit openPageChosen();
    });

    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(Picture2);
    headingRow->addWidget(Label1, 1);
    auto *tip = new QVBoxLayout;
    tip->addLayout(headingRow);
    tip->addWidget(Label2, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addLayout(tip, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    auto *actions = new QHBoxLayout;
    actions->addWidget(Command3);
    actions->addWidget(Command5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addLayout(actions);
    // A fixed size constraint makes the dialog take its layout's size hint and keep it, so the
    // user cannot resize it, and it re-fits when a longer or shorter tip is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A tip is drawn before the dialog is first shown, so Label2 starts with text.
    showRandomTip();
}

Didyouknow::~Didyouknow() = default;

void Didyouknow::showRandomTip()
{
    // The draw lies in [0, 1), and tipIndex turns it into a row of List1; m_tip keeps that row for
    // tipShown. Next Tip can draw the same tip again.
    m_tip = tipIndex(m_random.generateDouble(), List1->count());
    Label2->setText(List1->item(m_tip)->text());
}

void Didyouknow::keyPressEvent(QKeyEvent *event)
{
    // Escape is accepted here and goes no further, so QDialog never rejects and closes the dialog;
    // every other key, Enter included, keeps the default handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
