#pragma once

#include "formmarkup.h"
#include "tagdialog.h"

class QListWidget;

// The search-form dialog: one of six ready-made search forms; a double-click inserts at once.
class frmSearchEngines : public TagDialog
{
    Q_OBJECT

public:
    explicit frmSearchEngines(ToolHost &host, QWidget *parent = nullptr);

    // The picked engine, empty when none is.
    QString engine() const;

    QListWidget *List1 = nullptr;

protected:
    QString assemble() const override { return searchFormMarkup(engine()); }
    // With no engine picked the document is left as it is.
    void deliver(const QString &markup) override;
    void cancelled() override {}
};
