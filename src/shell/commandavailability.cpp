/*
 * Greys or restores every command that needs an open document, driven by the text of the main
 * window's open-document counter, Text5. bindCommandAvailability connects the counter's
 * textChanged signal to applyCommandAvailability. That function gives one shared state to the
 * named menus, both tab strips, Picture14, Picture15 and the listed site-pane buttons.
 */
#include "commandavailability.h"

#include "mdiform1.h"

#include "site/sitepane.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

std::span<const MenuName> documentCommandNames()
{
    static constexpr MenuName names[] = {
        "mnuEdit",        "mnuHTMLbasic",    "mnuTools",        "mnuPrintItem",     "mnuSaveregItem",
        "mnuSaveItem",    "mnuImport2",      "mnuImport3",      "mnuClose",         "mnuCloseAll",
        "mnuSettingsItem", "mnuW3CItem",     "mnuTutorialItem", "mnuBugReportItem", "mnuWebsiteLinkItem",
    };
    return names;
}

const QList<int> &documentButtonIndexes()
{
    using namespace DocumentButton;
    static const QList<int> indexes{Save, SaveAs, Print, FirstBrowser, Close, ColourCoding, SecondBrowser, ThirdBrowser};
    return indexes;
}

void applyCommandAvailability(MDIform1 &window, const QString &count)
{
    // Only the exact text "0" counts as no document, so an empty counter or "00" leaves the
    // commands usable.
    const bool available = count != QLatin1String("0");
    for (const MenuName name : documentCommandNames())
        window.menus().setAvailable(name, available);
    for (QWidget *bar : {static_cast<QWidget *>(window.TabStrip1), static_cast<QWidget *>(window.TabStrip2),
                         window.Picture14, window.Picture15})
        bar->setEnabled(available);
    // The indexes come from documentButtonIndexes, so a button added to that list is greyed and
    // restored with the rest.
    for (int index : documentButtonIndexes())
        window.Picture11->command44(index)->setEnabled(available);
    // The size and caret line of the document closed last describe nothing now, nor the
    // next document opened.
    if (!available) {
        window.setStatusText(StatusPanel::FileSize, QString());
        window.setStatusText(StatusPanel::Line, QString());
    }
}

void bindCommandAvailability(MDIform1 &window)
{
    QObject::connect(window.Text5, &QLineEdit::textChanged, &window,
                     [&window](const QString &count) { applyCommandAvailability(window, count); });
}
