/*
 * Builds the link dialog: a tab bar over four stacked panels, each with its own line edits, plus
 * OK and Cancel from TagDialog. fields reads every widget into one LinkFields tagged with the
 * visible panel's index, and assemble passes that to linkMarkup. The constructor copies the host's
 * active selection into each panel's caption field once, when the dialog opens. unloaded gives
 * control back to the main window.
 */
#include "frmanchors.h"

#include "dialogfields.h"
#include "toolhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Shared creator for the named line edits of all four panels.
QLineEdit *field(const QString &name, QWidget *parent)
{
    return DialogFields::lineEdit(name, parent);
}

// Panels are named Picture1_0 to Picture1_3 by their index, which is also their tab index.
QWidget *panel(int index, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("Picture1_%1").arg(index));
    return widget;
}

} // namespace

frmAnchors::frmAnchors(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Links"), parent)
{
    setObjectName(QStringLiteral("frmAnchors"));
    auto *layout = new QVBoxLayout(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // Captions and tool tips in tab order; the index each addTab returns matches the panel's
    // position in the list given to setTabPanels.
    const struct { const char *caption, *tip; } tabs[] = {
        {"&Link", "Creates Links to Other Pages"},
        {"&Named Reference", "Creates a Named Reference Which Can Be Linked To."},
        {"&E-mail", "Creates a Link to an E-mail Address."},
        {"Ne&wsgroups", "Creates a Link to a Newsgroup."},
    };
    for (const auto &tab : tabs)
        TabStrip1->setTabToolTip(TabStrip1->addTab(QString::fromLatin1(tab.caption)), QString::fromLatin1(tab.tip));
    layout->addWidget(TabStrip1);

    // The link panel.
    QWidget *link = panel(0, this);
    auto *linkForm = new QFormLayout(link);
    Text1 = field(QStringLiteral("Text1"), link);
    Text2 = field(QStringLiteral("Text2"), link);
    Text7 = field(QStringLiteral("Text7"), link);
    Combo1 = new QComboBox(link);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Editable, so any frame name can be typed besides the four listed targets; its line edit gets
    // the same lifted length limit as the other fields.
    Combo1->setEditable(true);
    DialogFields::liftLengthLimit(Combo1->lineEdit());
    Combo1->addItems({"_blank", "_parent", "_self", "_top"});
    // Clearing both index and edit text makes the target start empty instead of showing the first
    // listed target.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    auto *label1 = new QLabel(tr("&URL:"), link);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(Text1);
    linkForm->addRow(label1, Text1);
    // Alt+O and Alt+C belong to OK and Cancel.
    linkForm->addRow(tr("Link C&aption:"), Text2);
    linkForm->addRow(tr("Tool-T&ip Text:"), Text7);
    linkForm->addRow(tr("&Target:"), Combo1);
    auto *frame1 = new QGroupBox(QStringLiteral("WebTV"), link);
    frame1->setObjectName(QStringLiteral("Frame1"));
    chkTVSelected = new QCheckBox(QStringLiteral("Selected In Browser Window"), frame1);
    chkTVSelected->setObjectName(QStringLiteral("chkTVSelected"));
    (new QVBoxLayout(frame1))->addWidget(chkTVSelected);
    linkForm->addRow(frame1);

    // Named reference, e-mail and newsgroup panels.
    const auto twoFields = [this](int index, const char *first, const char *firstCaption, const char *second,
                                  const char *secondCaption, QLineEdit *&a, QLineEdit *&b) {
        QWidget *widget = panel(index, this);
        auto *form = new QFormLayout(widget);
        a = field(QString::fromLatin1(first), widget);
        b = field(QString::fromLatin1(second), widget);
        form->addRow(QString::fromLatin1(firstCaption), a);
        form->addRow(QString::fromLatin1(secondCaption), b);
        return widget;
    };
    QWidget *reference = twoFields(1, "Text3", "Reference Text", "Text4", "Text Displayed", Text3, Text4);
    // The e-mail panel creates Text6 first, so the address row sits above the caption row Text5.
    QWidget *mail = twoFields(2, "Text6", "E-mail address", "Text5", "Link Caption", Text6, Text5);
    QWidget *news = twoFields(3, "Text8", "Newsgroup address", "Text9", "Link Caption", Text8, Text9);

    // Order here must match the tab order: reference, e-mail and newsgroup panels are indices 1, 2
    // and 3.
    layout->addLayout(setTabPanels(TabStrip1, {link, reference, mail, news}));
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Text1);

    // Selected text becomes the text of whichever link is made.
    const QString selection = host.activeSelection();
    // All four caption fields get the same text, so whichever tab is used starts with the
    // selection as its caption.
    for (QLineEdit *caption : {Text2, Text4, Text5, Text9})
        caption->setText(selection);
    resize(440, sizeHint().height());
}

LinkFields frmAnchors::fields() const
{
    LinkFields f;
    // The visible panel's index tells linkMarkup which kind of link to build; the other panels'
    // fields are read all the same.
    f.panel = visiblePanel();
    f.url = Text1->text();
    f.caption = Text2->text();
    f.toolTip = Text7->text();
    f.target = Combo1->currentText();
    f.tvSelected = chkTVSelected->checkState();
    f.referenceName = Text3->text();
    f.referenceText = Text4->text();
    f.email = Text6->text();
    f.emailCaption = Text5->text();
    f.newsgroup = Text8->text();
    f.newsCaption = Text9->text();
    return f;
}

void frmAnchors::unloaded()
{
    // Gives control back to the main window when the dialog unloads.
    host().setMainWindowEnabled(true);
}
