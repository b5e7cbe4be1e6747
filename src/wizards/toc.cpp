/*
 * Builds the table-of-contents dialog and collects its heading and page list for the markup. The
 * constructor lays out a heading field, two side-by-side lists kept in step by a PairedLists, a
 * remove button and an "Add Page" group. It then wires Add, Enter in either add field, and Remove
 * to addPage and removePage. fields() reads the heading and both list columns into a TocFields,
 * and the class's assemble() passes that to tocMarkup.
 */
#include "toc.h"

#include "dialogs/dialogfields.h"
#include "dialogs/pairedlists.h"
#include "platform/enterkey.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

TOC::TOC(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Table of Contents"), parent)
{
    setObjectName(QStringLiteral("TOC"));
    auto *layout = new QVBoxLayout(this);

    auto *header = new QFormLayout;
    txtHeader = lineEdit(QStringLiteral("txtHeader"), this);
    addRow(header, tr("&Header Text"), txtHeader)->setObjectName(QStringLiteral("Label3"));
    layout->addLayout(header);

    auto *lists = new QHBoxLayout;
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Page Titles"));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setAccessibleName(QStringLiteral("URLs"));
    // Handing both lists to PairedLists makes a title and its address get appended and removed
    // together, so row i of List1 always pairs with row i of List2.
    m_pages = new PairedLists(*List1, *List2, this);
    lists->addWidget(List1);
    lists->addWidget(List2);
    layout->addLayout(lists, 1);

    cmdRemove = button(QStringLiteral("cmdRemove"), tr("&Remove Page"), this);
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(cmdRemove);
    layout->addLayout(removeRow);

    Frame1 = new QGroupBox(QStringLiteral("Add Page"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(Frame1);
    txtTitle = lineEdit(QStringLiteral("txtTitle"), Frame1);
    txtURL = lineEdit(QStringLiteral("txtURL"), Frame1);
    cmdAdd = button(QStringLiteral("cmdAdd"), tr("&Add Page"), Frame1);
    addRow(form, tr("Page &Title"), txtTitle)->setObjectName(QStringLiteral("Label1"));
    addRow(form, tr("&URL"), txtURL)->setObjectName(QStringLiteral("Label2"));
    auto *addRowButtons = new QHBoxLayout;
    addRowButtons->addStretch();
    addRowButtons->addWidget(cmdAdd);
    form->addRow(addRowButtons);
    layout->addWidget(Frame1);

    addOkCancel(layout, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    // The heading is the first field to take focus when the dialog opens.
    setFirstField(txtHeader);

    connect(cmdAdd, &QPushButton::clicked, this, &TOC::addPage);
    // Enter in the title or address field clicks Add, so a page can be entered without leaving the
    // keyboard.
    enterPresses(txtTitle, cmdAdd);
    enterPresses(txtURL, cmdAdd);
    connect(cmdRemove, &QPushButton::clicked, this, &TOC::removePage);
    resize(480, 440);
}

void TOC::addPage()
{
    // Empty titles and addresses are taken as they are.
    m_pages->append(txtTitle->text(), txtURL->text());
    // Both fields are emptied and focus goes back to the title, ready for the next page.
    txtTitle->clear();
    txtURL->clear();
    txtTitle->setFocus();
}

void TOC::removePage()
{
    // What counts as the selected row is decided by PairedLists, which removes the matching entry
    // from both lists.
    m_pages->removeSelected();
}

TocFields TOC::fields() const
{
    // The order header, titles, urls follows the member order of TocFields, since the braces
    // initialise it as an aggregate.
    return {txtHeader->text(), m_pages->firstEntries(), m_pages->secondEntries()};
}
