#pragma once

#include "tocmarkup.h"

#include "dialogs/tagdialog.h"

class PairedLists;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The table-of-contents wizard: a heading and pages (title and address) collected in two
// lists, written as a page of links.
class TOC : public TagDialog
{
    Q_OBJECT

public:
    explicit TOC(ToolHost &host, QWidget *parent = nullptr);

    TocFields fields() const;
    void addPage();
    void removePage();

    QLineEdit *txtHeader = nullptr;
    QListWidget *List1 = nullptr; // page titles
    QListWidget *List2 = nullptr; // addresses
    QPushButton *cmdRemove = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtURL = nullptr;
    QPushButton *cmdAdd = nullptr;

protected:
    QString assemble() const override { return tocMarkup(fields()); }

private:
    PairedLists *m_pages = nullptr;
};
