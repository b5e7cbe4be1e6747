#pragma once

#include "parammarkup.h"
#include "tagdialog.h"

class RowGrid;

// The parameter builder: rows of names and values become the param elements of an applet or
// an object.
class frmParam : public TagDialog
{
    Q_OBJECT

public:
    explicit frmParam(ToolHost &host, QWidget *parent = nullptr);

    QList<ParamRow> fields() const;

    RowGrid *rows = nullptr; // Grid1 with its cell editor Text1, cmdPlus and cmdMinus

protected:
    QString assemble() const override { return paramMarkup(fields()); }
    // The document does not take the focus back.
    void cancelled() override {}
    void unloaded() override;
};
