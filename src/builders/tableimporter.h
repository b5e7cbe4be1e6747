#pragma once

#include "formats/delimitedtable.h"

#include "dialogs/tagdialog.h"

class QComboBox;
class QLabel;

// The delimited text importer: reads the file its opener names, split at the separator the
// user picks, into a table for the table builder. OK closes it with the table read; a file
// that cannot be read is reported and closes it with nothing.
class TableImporter : public TagDialog
{
    Q_OBJECT

public:
    static const QString FileFilter;

    explicit TableImporter(ToolHost &host, QWidget *parent = nullptr);

    // What OK read.
    const DelimitedTable &table() const { return m_table; }

    QLabel *lblFilename = nullptr;
    QComboBox *cboDelimiter = nullptr;

protected:
    bool fieldsAccepted() override;
    QString assemble() const override { return {}; }
    // The opener hands the table to the builder.
    void deliver(const QString &) override {}

private:
    DelimitedTable m_table;
};
