#pragma once

#include "slideshowmarkup.h"

#include "dialogs/tagdialog.h"

class PairedLists;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The slide show wizard: pairs of picture and caption collected in two lists, written as a
// page that shows them one after the other.
class Slideshow : public TagDialog
{
    Q_OBJECT

public:
    explicit Slideshow(ToolHost &host, QWidget *parent = nullptr);

    SlideShowFields fields() const;
    // Adds the pair in the boxes to the lists; refuses with a message when a box is empty.
    void addItem();
    void removeItem();

    QListWidget *List1 = nullptr; // sources
    QListWidget *List2 = nullptr; // captions
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtSRC = nullptr;
    QLineEdit *txtCaption = nullptr;
    QPushButton *Command1 = nullptr; // Find
    QPushButton *Command4 = nullptr; // Add Item
    QPushButton *Command5 = nullptr; // Remove Item

protected:
    QString assemble() const override { return slideShowMarkup(fields()); }
    bool fieldsAccepted() override;

private:
    PairedLists *m_slides = nullptr;
};
