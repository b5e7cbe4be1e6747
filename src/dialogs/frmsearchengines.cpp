/*
 * Builds the search-form dialog: a list of searchEngineNames from which one can be picked.
 * engine() returns the picked name, assemble passes it to searchFormMarkup, and deliver hands on
 * only markup that is not empty, so OK with nothing picked leaves the document unchanged.
 */
#include "frmsearchengines.h"

#include "platform/windowfit.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchEngines::frmSearchEngines(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Insert Internet Searches"), parent)
{
    setObjectName(QStringLiteral("frmSearchEngines"));
    auto *layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(tr("Search engines"));
    List1->addItems(searchEngineNames());
    // Nothing is picked at the start, so engine() returns an empty string until the user chooses
    // an engine.
    List1->setCurrentRow(-1);
    WindowFit::showAllItems(*List1);
    // A double-click inserts the form at once, without OK.
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmSearchEngines::accepted);
    layout->addWidget(List1);

    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    okButton()->setText(tr("&Ok"));
    setFirstField(List1);
    resize(300, 260);
}

QString frmSearchEngines::engine() const
{
    const QList<QListWidgetItem *> picked = List1->selectedItems();
    // Only the first selected item counts, and an empty selection gives an empty name.
    return picked.isEmpty() ? QString() : picked.first()->text();
}

void frmSearchEngines::deliver(const QString &markup)
{
    if (!markup.isEmpty())
        TagDialog::deliver(markup);
}
