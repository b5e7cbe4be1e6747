/*
 * Gives every tag dialog its common behaviour: OK and Cancel, closing exactly once, tab panels,
 * Find and colour buttons, and the treatment of combos and fields when the dialog is shown. OK
 * runs fieldsAccepted, then assemble, then done(Accepted), then deliver. Every close goes through
 * done, which calls unloaded and, on Rejected, cancelled. Subclasses supply the fields and the
 * markup through the virtual hooks.
 */
#include "tagdialog.h"

#include "dialogfields.h"
#include "tagmarkup.h"
#include "toolhost.h"

#include "formats/htmlcolor.h"
#include "platform/prompter.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>

TagDialog::TagDialog(ToolHost &host, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    setWindowTitle(caption);
    setModal(true);
}

void TagDialog::addOkCancel(QBoxLayout *layout, const QString &okName, const QString &cancelName)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    // OK is the default button, so Enter in a field runs accepted just as a click does.
    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(okName);
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(cancelName);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &TagDialog::accepted);
    // Cancel goes through reject, which QDialog turns into done(Rejected); this is the same path
    // that Escape and the close box take.
    connect(cancel, &QPushButton::clicked, this, &TagDialog::reject);
}

void TagDialog::accepted()
{
    if (!fieldsAccepted())
        return;
    // The markup is assembled before the dialog closes, so unloaded, which done calls, cannot
    // change what the fields gave.
    const QString markup = assemble();
    done(Accepted);
    deliver(markup);
}

void TagDialog::deliver(const QString &markup)
{
    m_host.insertMarkup(markup);
}

void TagDialog::cancelled()
{
    m_host.focusActiveDocument();
}

void TagDialog::done(int result)
{
    // The dialog closes only once: any later call changes nothing until showModal clears the flag.
    if (m_closed)
        return;
    m_closed = true;
    QDialog::done(result);
    unloaded();
    if (result == Rejected)
        cancelled();
}

void TagDialog::showEvent(QShowEvent *event)
{
    DialogFields::liftLengthLimits(*this);
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        if (combo->isEditable())
            keepTypedText(combo);
    }
    QDialog::showEvent(event);
    // Focus is set after QDialog::showEvent, once the dialog is on screen.
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
}

QStackedLayout *TagDialog::setTabPanels(QTabBar *tabs, const QList<QWidget *> &panels)
{
    m_panels = new QStackedLayout;
    for (QWidget *panel : panels)
        m_panels->addWidget(panel);
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_panels->setCurrentIndex(index);
        // The first field of the panel takes the keyboard: the first in the focus chain that
        // Tab stops at, not a frame that only holds fields.
        if (QWidget *panel = m_panels->currentWidget()) {
            // The focus chain is a ring, so the loop ends at the first widget outside the panel. A
            // panel with nothing that Tab can stop at leaves the focus where it was.
            for (QWidget *first = panel->nextInFocusChain(); first && panel->isAncestorOf(first);
                 first = first->nextInFocusChain()) {
                if ((first->focusPolicy() & Qt::TabFocus) && first->isVisibleTo(panel) && first->isEnabled()) {
                    first->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
    });
    return m_panels;
}

int TagDialog::visiblePanel() const
{
    // Without tab panels, the dialog counts as showing panel 0.
    return m_panels ? m_panels->currentIndex() : 0;
}

void TagDialog::bindFindButton(QAbstractButton *button, QLineEdit *target, const QString &filter)
{
    connect(button, &QAbstractButton::clicked, this, [this, target, filter] {
        const QStringList picked = Prompter::current().openFiles(windowTitle(), filter, m_host.siteFolder(), false);
        // A cancelled pick leaves target as it was. Of several picked files only the first counts,
        // and only its name, without the folder, goes in.
        if (!picked.isEmpty())
            target->setText(QFileInfo(picked.first()).fileName());
    });
}

void TagDialog::bindColorButton(QAbstractButton *button, QComboBox *target,
                                const std::function<void(ColorValue)> &picked)
{
    connect(button, &QAbstractButton::clicked, this, [this, target, picked] {
        const std::optional<ColorValue> color = Prompter::current().pickColor(m_lastColor);
        // Cancelling the colour dialog changes neither target nor the last colour.
        if (!color)
            return;
        m_lastColor = *color;
        target->setEditText(HtmlColor(*color));
        if (picked)
            picked(*color);
    });
}

void TagDialog::addColorNames(QComboBox *combo)
{
    combo->addItems(htmlColorNames());
}

void TagDialog::keepTypedText(QComboBox *combo)
{
    // Without a completer, or with one that matches case and only offers its entries in a
    // popup, the box also matches its list case-sensitively when editing ends: only an entry
    // typed exactly as listed is taken up, and its text is the same.
    const QCompleter *completer = combo->completer();
    if (completer && (completer->caseSensitivity() != Qt::CaseSensitive
                      || completer->completionMode() == QCompleter::InlineCompletion))
        combo->setCompleter(nullptr);
    // NoInsert keeps Enter from adding the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
}

QStringList TagDialog::accessKeyClashes(const QWidget &root)
{
    QMap<QString, QStringList> claims;
    const auto claim = [&claims](const QString &text) {
        // mnemonic gives Alt and the letter after the ampersand, or an empty sequence when the
        // text has none.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            claims[key.toString(QKeySequence::PortableText)] << text;
    };
    for (const QWidget *widget : root.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            claim(button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
            claim(label->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            claim(group->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    claim(tabs->tabText(i));
            }
        }
    }
    QStringList clashes;
    // QMap keeps its keys sorted, so the clashes come in key order. For example, a visible "&OK"
    // and "&Options" give one entry, "Alt+O: &OK, &Options".
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return clashes;
}
