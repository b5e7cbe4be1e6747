#include "tagdialog.h"

#include "tagmarkup.h"
#include "toolhost.h"

#include "platform/htmlcolor.h"
#include "platform/prompter.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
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
    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(okName);
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(cancelName);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &TagDialog::accepted);
    connect(cancel, &QPushButton::clicked, this, &TagDialog::reject);
}

void TagDialog::accepted()
{
    if (!fieldsAccepted())
        return;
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
    QDialog::showEvent(event);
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
        // The first field of the panel takes the keyboard.
        if (QWidget *panel = m_panels->currentWidget()) {
            if (QWidget *first = panel->nextInFocusChain(); first && panel->isAncestorOf(first))
                first->setFocus(Qt::TabFocusReason);
        }
    });
    return m_panels;
}

int TagDialog::visiblePanel() const
{
    return m_panels ? m_panels->currentIndex() : 0;
}

void TagDialog::bindFindButton(QAbstractButton *button, QLineEdit *target, const QString &filter)
{
    connect(button, &QAbstractButton::clicked, this, [this, target, filter] {
        const QStringList picked = Prompter::current().openFiles(windowTitle(), filter, m_host.siteFolder(), false);
        if (!picked.isEmpty())
            target->setText(QFileInfo(picked.first()).fileName());
    });
}

void TagDialog::bindColorButton(QAbstractButton *button, QComboBox *target,
                                const std::function<void(ColorValue)> &picked)
{
    connect(button, &QAbstractButton::clicked, this, [this, target, picked] {
        const std::optional<ColorValue> color = Prompter::current().pickColor(m_lastColor);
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
