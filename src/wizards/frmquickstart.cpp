/*
 * Builds the QuickStart dialog: a tab bar over four panels for title and margins, colours and
 * graphics, meta information and WebTV, each laid out as a form. Check boxes show or enable the
 * fields that depend on them. The colour rows drive a live preview in Picture1, and the Find and
 * Set Color buttons are wired to their fields through the DialogFields helpers. fields() reads
 * every control once into a QuickStartFields value; nothing is written to the document here.
 */
#include "frmquickstart.h"

#include "dialogs/dialogfields.h"
#include "dialogs/tagmarkup.h"
#include "textengine/qcolorvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Filters are written as a caption, a bar and the patterns, in the form bindFindButton is given
// below.
const QString HtmlFilter = QStringLiteral("HTML Documents (*.htm;*.html)|*.htm;*.html");
const QString AllFilesFilter = QStringLiteral("All Files (*.*)|*.*");

QWidget *panel(int index, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    // Panels are named picOption_0 to picOption_3 by their index.
    widget->setObjectName(QStringLiteral("picOption_%1").arg(index));
    return widget;
}

QPushButton *findButton(const QString &name, const QString &what, QWidget *parent)
{
    QPushButton *find = button(name, QStringLiteral("Find"), parent);
    // Every such button reads Find, so the accessible name says what it finds, as in "Find a
    // logo".
    find->setAccessibleName(QStringLiteral("Find ") + what);
    return find;
}

QLabel *sample(const QString &name, bool underlined, QWidget *parent)
{
    // Link samples are underlined; the plain text sample is not.
    auto *label = new QLabel(QStringLiteral("Aa Bb Cc"), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setUnderline(underlined);
    label->setFont(font);
    return label;
}

} // namespace

frmQuickStart::frmQuickStart(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral(" QuickStart"), parent)
{
    setObjectName(QStringLiteral("frmQuickStart"));
    auto *layout = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // Tabs are added in the same order as the panels handed to setTabPanels() below, so tab i
    // shows panel i.
    for (const char *tab : {"Title and Margins", "Colors and Graphics", "META Information", "WebTV"})
        TabStrip1->addTab(QString::fromLatin1(tab));
    layout->addWidget(TabStrip1);
    layout->addLayout(setTabPanels(TabStrip1, {titlePage(), colorPage(), metaPage(), webTvPage()}));
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Text1);
    // The width is fixed at 520 pixels; the height comes from the layout's own size hint.
    resize(520, sizeHint().height());
}

QWidget *frmQuickStart::titlePage()
{
    QWidget *page = panel(0, this);
    auto *form = new QFormLayout(page);
    Text1 = lineEdit(QStringLiteral("Text1"), page);
    Text2 = lineEdit(QStringLiteral("Text2"), page);
    Text3 = lineEdit(QStringLiteral("Text3"), page);
    // The list starts on its entry at DefaultDocType but also takes any typed text.
    Combo7 = editableCombo(QStringLiteral("Combo7"), quickStartDocTypes(), quickStartDocTypes().at(DefaultDocType), page);
    addRow(form, tr("&Title"), Text1);
    addRow(form, tr("Le&ft Margin (In Pixels)"), Text2);
    addRow(form, tr("Top &Margin (In Pixels)"), Text3);
    addRow(form, tr("Document T&ype"), Combo7);

    chkStyleSheet = checkBox(QStringLiteral("chkStyleSheet"), tr("Linked &Stylesheet"), page);
    txtStyleSheet = lineEdit(QStringLiteral("txtStyleSheet"), page);
    txtStyleSheet->setAccessibleName(tr("Style sheet"));
    cmdStyleSheet = findButton(QStringLiteral("cmdStyleSheet"), tr("a style sheet"), page);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(txtStyleSheet, 1);
    styleRow->addWidget(cmdStyleSheet);
    form->addRow(chkStyleSheet, styleRow);
    txtStyleSheet->hide();
    cmdStyleSheet->hide();
    connect(chkStyleSheet, &QCheckBox::stateChanged, this, [this](int state) {
        // A partial state leaves the fields as they were; checked shows the style-sheet box and
        // its Find button, and unchecked hides them.
        if (state == Qt::PartiallyChecked)
            return;
        txtStyleSheet->setVisible(state == Qt::Checked);
        cmdStyleSheet->setVisible(state == Qt::Checked);
    });
    bindFindButton(cmdStyleSheet, txtStyleSheet, QStringLiteral("Style Sheet Files (*.CSS)|*.CSS"));
    return page;
}

QWidget *frmQuickStart::colorPage()
{
    QWidget *page = panel(1, this);
    auto *form = new QFormLayout(page);

    auto *preview = new QFrame(page);
    preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Picture1 = preview;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Auto-fill makes the frame paint its Window colour, so a background colour set by
    // setPreviewColor() shows.
    Picture1->setAutoFillBackground(true);
    Picture1->setAccessibleName(tr("Preview"));
    Label9 = sample(QStringLiteral("Label9"), false, Picture1);
    Label10 = sample(QStringLiteral("Label10"), true, Picture1);
    Label11 = sample(QStringLiteral("Label11"), true, Picture1);
    Label13 = sample(QStringLiteral("Label13"), true, Picture1);
    auto *samples = new QHBoxLayout(Picture1);
    for (QLabel *label : {Label9, Label10, Label11, Label13})
        samples->addWidget(label);

    // Each row holds references to member pointers, so the loop below creates the members in
    // place. Example: the first row makes Combo1 and Command3 and colours Label9's text.
    const struct Row
    {
        const char *caption, *combo, *button;
        QComboBox *&field;
        QPushButton *&setColor;
        QWidget *sample;
        bool background;
    } rows[] = {
        {"Te&xt Color", "Combo1", "Command3", Combo1, Command3, Label9, false},
        {"Li&nk Color", "Combo2", "Command4", Combo2, Command4, Label10, false},
        {"&Visited Link Color", "Combo3", "Command5", Combo3, Command5, Label11, false},
        {"&Active Link Color", "Combo5", "Command7", Combo5, Command7, Label13, false},
        {"&Background Color", "Combo4", "Command6", Combo4, Command6, Picture1, true},
    };
    for (const Row &row : rows) {
        row.field = editableCombo(QString::fromLatin1(row.combo), htmlColorNames(), {}, page);
        row.setColor = button(QString::fromLatin1(row.button), QStringLiteral("Set Color"), page);
        const QString caption = tr(row.caption);
        // "Te&xt Color" gives the button the name "Set Text Color".
        row.setColor->setAccessibleName(QStringLiteral("Set ") + QString(caption).remove(u'&'));
        addRow(form, caption, row.field, row.setColor);
        QComboBox *field = row.field;
        QWidget *preview = row.sample;
        // These are copied out of row because the lambdas outlive this function and its rows
        // array.
        const bool background = row.background;
        // Only a pick from the list shows in the preview; typed text is written as it stands.
        connect(field, &QComboBox::activated, this, [this, field, preview, background] {
            // activated is emitted for picks from the list, not for typed text; a name that
            // colorNamePreview cannot read leaves the preview unchanged.
            if (const std::optional<ColorValue> color = colorNamePreview(field->currentText()))
                setPreviewColor(preview, *color, background);
        });
        // A colour chosen with the Set Color button reaches the preview through the same
        // setPreviewColor().
        bindColorButton(row.setColor, field,
                        [this, preview, background](ColorValue color) { setPreviewColor(preview, color, background); });
    }
    form->addRow(Picture1);

    Text4 = lineEdit(QStringLiteral("Text4"), page);
    Command9 = findButton(QStringLiteral("Command9"), tr("a background image"), page);
    addRow(form, tr("Background &Image"), Text4, Command9);
    bindFindButton(Command9, Text4, AllFilesFilter);
    Check1 = checkBox(QStringLiteral("Check1"), tr("&Watermark"), page);
    // The watermark box starts disabled because Text4 starts empty.
    Check1->setEnabled(false);
    form->addRow(Check1);
    // A watermark needs a background image to hold still.
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString &text) { Check1->setEnabled(!text.isEmpty()); });
    return page;
}

QWidget *frmQuickStart::metaPage()
{
    QWidget *page = panel(2, this);
    auto *form = new QFormLayout(page);
    txtKeyWords = lineEdit(QStringLiteral("txtKeyWords"), page);
    txtKeyWords->setPlaceholderText(tr("Separate Words with commas"));
    txtKeyWords->setToolTip(tr("Separate Words with commas"));
    addRow(form, tr("Document &Keywords"), txtKeyWords);

    txtSeconds = lineEdit(QStringLiteral("txtSeconds"), page);
    // The refresh delay starts at 0 seconds.
    txtSeconds->setText(QStringLiteral("0"));
    auto *seconds = new QLabel(tr("Seconds"), page);
    addRow(form, tr("&Refresh Document After:"), txtSeconds, seconds);

    Check2 = checkBox(QStringLiteral("Check2"), tr("On Refresh &Goto: "), page);
    txtNewURL = lineEdit(QStringLiteral("txtNewURL"), page);
    txtNewURL->setAccessibleName(tr("Address to go to on refresh"));
    txtNewURL->hide();
    form->addRow(Check2, txtNewURL);
    // Hiding the box does not clear it; fields() still reads txtNewURL alongside the Check2 state.
    connect(Check2, &QCheckBox::toggled, txtNewURL, &QWidget::setVisible);

    Check3 = checkBox(QStringLiteral("Check3"), tr("Transition (I&E)"), page);
    Combo12 = pickCombo(QStringLiteral("Combo12"), quickStartTransitions(), page);
    // The transition list starts on its second entry.
    Combo12->setCurrentIndex(1);
    Combo12->setAccessibleName(tr("Transition"));
    Combo12->hide();
    form->addRow(Check3, Combo12);
    connect(Check3, &QCheckBox::toggled, Combo12, &QWidget::setVisible);
    return page;
}

QWidget *frmQuickStart::webTvPage()
{
    QWidget *page = panel(3, this);
    auto *form = new QFormLayout(page);
    txtTVLogo = lineEdit(QStringLiteral("txtTVLogo"), page);
    Command11 = findButton(QStringLiteral("Command11"), tr("a logo"), page);
    txtTVInstruct = lineEdit(QStringLiteral("txtTVInstruct"), page);
    Command10 = findButton(QStringLiteral("Command10"), tr("an instructions page"), page);
    txtTVCredits = lineEdit(QStringLiteral("txtTVCredits"), page);
    Command8 = findButton(QStringLiteral("Command8"), tr("a credits page"), page);
    addRow(form, tr("Graphical &Logo"), txtTVLogo, Command11);
    addRow(form, tr("Instructions &Page"), txtTVInstruct, Command10);
    addRow(form, tr("Cre&dits Page"), txtTVCredits, Command8);
    bindFindButton(Command11, txtTVLogo, AllFilesFilter);
    bindFindButton(Command10, txtTVInstruct, HtmlFilter);
    bindFindButton(Command8, txtTVCredits, HtmlFilter);
    return page;
}

void frmQuickStart::setPreviewColor(QWidget *sample, ColorValue color, bool background)
{
    QPalette palette = sample->palette();
    // The background row sets Picture1's window colour; the other rows set their sample label's
    // text colour.
    palette.setColor(background ? QPalette::Window : QPalette::WindowText, toQColor(color));
    sample->setPalette(palette);
}

QuickStartFields frmQuickStart::fields() const
{
    QuickStartFields f;
    f.docType = Combo7->currentText();
    f.title = Text1->text();
    f.leftMargin = Text2->text();
    f.topMargin = Text3->text();
    // checkState() passes all three states, so a partial state reaches the fields as it is.
    f.styleSheetLinked = chkStyleSheet->checkState();
    f.styleSheet = txtStyleSheet->text();
    f.textColor = Combo1->currentText();
    f.linkColor = Combo2->currentText();
    f.visitedColor = Combo3->currentText();
    f.activeColor = Combo5->currentText();
    f.backColor = Combo4->currentText();
    f.background = Text4->text();
    // A disabled watermark box counts as unchecked, even if it was left checked before the image
    // path was cleared.
    f.watermark = Check1->isEnabled() ? Check1->checkState() : Qt::Unchecked;
    f.keywords = txtKeyWords->text();
    f.refreshSeconds = txtSeconds->text();
    f.refreshGoto = Check2->checkState();
    f.refreshUrl = txtNewURL->text();
    f.transition = Check3->checkState();
    // This is an index into quickStartTransitions(), the list Combo12 was filled from.
    f.transitionIndex = Combo12->currentIndex();
    f.tvLogo = txtTVLogo->text();
    f.tvInstructions = txtTVInstruct->text();
    f.tvCredits = txtTVCredits->text();
    return f;
}
