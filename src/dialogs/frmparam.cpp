/*
 * Builds the parameter dialog around a two-column RowGrid. fields() turns each grid row into a
 * name and value pair for paramMarkup, and closing the dialog enables the host's main window
 * again.
 */
#include "frmparam.h"

#include "rowgrid.h"
#include "toolhost.h"

#include <QLineEdit>
#include <QVBoxLayout>

frmParam::frmParam(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Insert Parameters"), parent)
{
    setObjectName(QStringLiteral("frmParam"));
    auto *layout = new QVBoxLayout(this);
    rows = new RowGrid({QStringLiteral("Grid1"), QStringLiteral("Text1"), QStringLiteral("cmdPlus"),
                        QStringLiteral("cmdMinus")},
                       2, this);
    rows->setColumnLabels({tr("Parameter Name"), tr("Parameter Value")});
    rows->setColumnWidths({3000, 1750});
    layout->addWidget(rows, 1);
    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    setFirstField(rows->editor);
}

QList<ParamRow> frmParam::fields() const
{
    QList<ParamRow> params;
    // value() returns an empty string for a missing cell, so a row with one cell gives an empty
    // value.
    for (const QStringList &row : rows->rowTexts())
        params.append({row.value(0), row.value(1)});
    return params;
}

void frmParam::unloaded()
{
    // This runs when the dialog is unloaded and enables the main window again.
    host().setMainWindowEnabled(true);
}
