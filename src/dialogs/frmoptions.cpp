/*
 * Builds the options dialog for the object tag builder: four frames of option buttons, size and
 * code-base fields, and a read-only preview. Each control's handler writes one member of m_options
 * and calls preview(), which passes m_options to the PreviewSource and shows the returned tag.
 * LoadOptions and SaveOptions move m_options to and from the SettingsStore. OK saves and then
 * accepts, while reject reloads the stored options and pushes them back into the controls. The
 * constructor loads before it builds, so showOptions has stored values to display.
 */
#include "frmoptions.h"

#include "dialogfields.h"
#include "objecttagoptions.h"

#include "platform/settingsstore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// A frame of option buttons named name_0, name_1, ...; toggling one on tells chosen its number.
template <std::size_t N>
QGroupBox *optionFrame(const QString &title, const char *name, std::array<QRadioButton *, N> &buttons,
                       const std::array<const char *, N> &captions, QWidget *parent,
                       const std::function<void(int)> &chosen)
{
    // The frame is named fra_ plus the given name, and each button is named name_i. For example,
    // the second case button is optCase_1.
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(QStringLiteral("fra_%1").arg(QString::fromLatin1(name)));
    auto *group = new QButtonGroup(frame);
    auto *layout = new QVBoxLayout(frame);
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        // Each button's id equals its index in captions, so chosen receives that position. For
        // example, "lower" in optCase gives 1.
        group->addButton(buttons[i], int(i));
        layout->addWidget(buttons[i]);
    }
    // An exclusive group reports both the button switched off and the one switched on. The checked
    // test keeps chosen to a single call per change.
    QObject::connect(group, &QButtonGroup::idToggled, frame, [chosen](int id, bool checked) {
        if (checked)
            chosen(id);
    });
    return frame;
}

} // namespace

frmOptions::frmOptions(PreviewSource source, QWidget *parent)
    : QDialog(parent)
    , m_preview(std::move(source))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    setModal(true);
    // The options are read before any control exists, and the controls show them only once
    // showOptions runs at the end.
    LoadOptions();

    QGroupBox *idFrame = optionFrame<2>(tr("&Default"), "optID", optID, {"ClassID", "ProgID"}, this, [this](int id) {
        // Only the first button, ClassID, sets tagClassId, and ProgID clears it.
        m_options.tagClassId = id == 0;
        preview();
    });
    QGroupBox *tagFrame = optionFrame<2>(tr("&Tag"), "optTag", optTag, {"OBJECT", "INSERT"}, this, [this](int id) {
        m_options.obj = id == 0;
        preview();
    });
    // Alt+C belongs to Cancel.
    QGroupBox *caseFrame = optionFrame<3>(tr("C&ase"), "optCase", optCase, {"CAPS", "lower", "Mixed"}, this,
                                          [this](int id) {
                                              // The id is stored as it comes: 0 for CAPS, 1 for
                                              // lower and 2 for Mixed.
                                              m_options.tagCase = quint8(id);
                                              preview();
                                          });
    QGroupBox *lineFrame = optionFrame<2>(tr("&Lines"), "optLine", optLine, {"Single", "Multi"}, this, [this](int id) {
        // Multi is the second button, so lines is true only for id 1.
        m_options.lines = id == 1;
        preview();
    });

    txtWidth = lineEdit(QStringLiteral("txtWidth"), this);
    txtHeight = lineEdit(QStringLiteral("txtHeight"), this);
    chkCode = checkBox(QStringLiteral("chkCode"), tr("&Include CodeBase="), this);
    txtCode = lineEdit(QStringLiteral("txtCode"), this);
    txtCode->setAccessibleName(tr("CodeBase"));

    txtPreview = new QPlainTextEdit(this);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setAccessibleName(tr("Preview"));
    txtPreview->setReadOnly(true);
    txtPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPreview->setFont(QFont(QStringLiteral("Arial")));
    QPalette colours = txtPreview->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    txtPreview->setPalette(colours);
    // A tab stop every 16 dialog units, four of which make an average character.
    txtPreview->setTabStopDistance(4.0 * txtPreview->fontMetrics().averageCharWidth());

    cmdOK = button(QStringLiteral("cmdOK"), tr("&OK"), this);
    cmdCancel = button(QStringLiteral("cmdCancel"), tr("&Cancel"), this);
    cmdOK->setDefault(true);

    auto *frames = new QGridLayout;
    frames->addWidget(idFrame, 0, 0);
    frames->addWidget(tagFrame, 0, 1);
    frames->addWidget(caseFrame, 1, 0);
    frames->addWidget(lineFrame, 1, 1);
    auto *size = new QFormLayout;
    addRow(size, tr("&Width"), txtWidth);
    addRow(size, tr("&Height"), txtHeight);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(chkCode);
    codeRow->addWidget(txtCode, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(size);
    layout->addLayout(codeRow);
    layout->addWidget(txtPreview, 1);
    layout->addLayout(buttons);

    connect(chkCode, &QCheckBox::toggled, this, [this](bool ticked) {
        // inclCode is stored as 1 or 0. txtCode is disabled when the box is unticked, but its text
        // stays in m_options.code.
        m_options.inclCode = ticked ? 1 : 0;
        txtCode->setEnabled(ticked);
        preview();
    });
    connect(txtWidth, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The width becomes whatever objectTagDimension makes of the typed text, and it is
        // recomputed on every keystroke.
        m_options.width = objectTagDimension(text);
        preview();
    });
    connect(txtHeight, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_options.height = objectTagDimension(text);
        preview();
    });
    connect(txtCode, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_options.code = text;
        preview();
    });
    // The options are saved before the dialog closes, so the store holds what the controls showed
    // when OK was pressed.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        SaveOptions();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);

    // The handlers are all connected by now, so setting each control also writes its option back
    // and refreshes the preview.
    showOptions();
    resize(420, 460);
}

void frmOptions::LoadOptions()
{
    m_options = loadObjectTagOptions(SettingsStore::instance());
}

bool frmOptions::SaveOptions()
{
    return saveObjectTagOptions(SettingsStore::instance(), m_options);
}

void frmOptions::reject()
{
    // The stored choices come back, in the controls too.
    LoadOptions();
    // The controls are reset before the dialog hides, so the next showing opens on the stored
    // choices rather than on the abandoned ones.
    showOptions();
    QDialog::reject();
}

void frmOptions::showEvent(QShowEvent *event)
{
    preview();
    QDialog::showEvent(event);
}

void frmOptions::showOptions()
{
    // The options are copied first: each control's handler writes its own option back.
    const ObjectTagOptions shown = m_options;
    optID[shown.tagClassId ? 0 : 1]->setChecked(true);
    optTag[shown.obj ? 0 : 1]->setChecked(true);
    // A tagCase above 2 has no button, so CAPS is checked instead. For example, a stored 7 checks
    // CAPS, and if that button's handler writes 0, the assignment below puts 7 back.
    optCase[shown.tagCase <= 2 ? shown.tagCase : 0]->setChecked(true);
    optLine[shown.lines ? 1 : 0]->setChecked(true);
    // The numbers are turned back into text here, and the textChanged handlers pass that text
    // through objectTagDimension again.
    txtWidth->setText(QString::number(shown.width));
    txtHeight->setText(QString::number(shown.height));
    chkCode->setChecked(shown.inclCode != 0);
    txtCode->setEnabled(shown.inclCode != 0);
    txtCode->setText(shown.code);
    // This restores every option the handlers may have overwritten while the controls were being
    // set one by one.
    m_options = shown;
    preview();
}

void frmOptions::preview()
{
    // Nothing is shown until the preview box exists.
    if (txtPreview)
        txtPreview->setPlainText(BuildPreview());
}
