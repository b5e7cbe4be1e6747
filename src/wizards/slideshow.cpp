/*
 * Collects pairs of picture source and caption in the two lists from the boxes of the Add Image
 * group, and passes them to slideShowMarkup. Both lists are handled only through m_slides: adding,
 * removing, counting and reading entries all go through it. fieldsAccepted turns down fewer than
 * MinimumSlides pairs with a message.
 */
#include "slideshow.h"

#include "dialogs/dialogfields.h"
#include "dialogs/pairedlists.h"
#include "platform/enterkey.h"
#include "platform/prompter.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// The file filter that the Find button uses for txtSRC.
const QString GraphicsFilter = QStringLiteral("Graphic Files (*.gif;*.jpg;*.bmp)|*.gif;*.jpg;*.bmp");

QListWidget *list(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *widget = new QListWidget(parent);
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace

Slideshow::Slideshow(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Slide Show Wizard"), parent)
{
    setObjectName(QStringLiteral("Slideshow"));
    auto *layout = new QVBoxLayout(this);

    List1 = list(QStringLiteral("List1"), QStringLiteral("Sources"), this);
    List2 = list(QStringLiteral("List2"), QStringLiteral("Captions"), this);
    // Both lists must exist before m_slides takes them. List1 holds the sources and List2 the
    // captions.
    m_slides = new PairedLists(*List1, *List2, this);
    auto *lists = new QGridLayout;
    lists->addWidget(buddyLabel(QStringLiteral("Label3"), QStringLiteral("Source"), List1, this), 0, 0);
    lists->addWidget(buddyLabel(QStringLiteral("Label4"), QStringLiteral("Caption"), List2, this), 0, 1);
    lists->addWidget(List1, 1, 0);
    lists->addWidget(List2, 1, 1);
    layout->addLayout(lists, 1);

    Command5 = button(QStringLiteral("Command5"), tr("&Remove Item"), this);
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(Command5);
    layout->addLayout(removeRow);

    Frame1 = new QGroupBox(QStringLiteral("Add Image"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(Frame1);
    txtSRC = lineEdit(QStringLiteral("txtSRC"), Frame1);
    txtCaption = lineEdit(QStringLiteral("txtCaption"), Frame1);
    Command1 = button(QStringLiteral("Command1"), tr("&Find"), Frame1);
    Command1->setAccessibleName(QStringLiteral("Find Source"));
    Command4 = button(QStringLiteral("Command4"), tr("&Add Item"), Frame1);
    addRow(form, tr("&Source"), txtSRC, Command1)->setObjectName(QStringLiteral("Label1"));
    addRow(form, tr("Ca&ption"), txtCaption)->setObjectName(QStringLiteral("Label2"));
    auto *addRowButtons = new QHBoxLayout;
    addRowButtons->addStretch();
    addRowButtons->addWidget(Command4);
    form->addRow(addRowButtons);
    layout->addWidget(Frame1);

    addOkCancel(layout, QStringLiteral("cmdOK"), QStringLiteral("Command2"));
    setFirstField(txtSRC);

    bindFindButton(Command1, txtSRC, GraphicsFilter);
    connect(Command4, &QPushButton::clicked, this, &Slideshow::addItem);
    // Enter in either box adds the pair, as Add Item does.
    enterPresses(txtSRC, Command4);
    enterPresses(txtCaption, Command4);
    connect(Command5, &QPushButton::clicked, this, &Slideshow::removeItem);
    resize(480, 420);
}

void Slideshow::addItem()
{
    if (txtSRC->text().isEmpty() || txtCaption->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Both Source and Caption boxes must be filled."));
        return;
    }
    m_slides->append(txtSRC->text(), txtCaption->text());
    // The boxes are cleared and the source box gets the focus, ready for the next pair. A refused
    // pair leaves both boxes as typed.
    txtSRC->clear();
    txtCaption->clear();
    txtSRC->setFocus();
}

void Slideshow::removeItem()
{
    m_slides->removeSelected();
}

bool Slideshow::fieldsAccepted()
{
    // Two pairs pass. One pair or none gets the message and false.
    if (m_slides->count() >= MinimumSlides)
        return true;
    Prompter::current().message(QStringLiteral("Two or more list entries must be made."));
    return false;
}

SlideShowFields Slideshow::fields() const
{
    // Sources come first and captions second, in the member order of SlideShowFields.
    return {m_slides->firstEntries(), m_slides->secondEntries()};
}
