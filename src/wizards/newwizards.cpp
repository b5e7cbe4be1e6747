#include "newwizards.h"

#include "formwizard.h"
#include "frmquickstart.h"
#include "galleryicons.h"
#include "hta.h"
#include "pageskeleton.h"
#include "resumer.h"
#include "slideshow.h"
#include "toc.h"

#include "builders/css.h"
#include "dialogs/toolhost.h"
#include "platform/enterkey.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct GalleryItem
{
    NewChoice choice;
    const char *caption;
    int row, column;
};

// Where each item stands; the captions' access keys are the gallery's own.
const GalleryItem items[] = {
    {NewChoice::BlankDocument, "&Blank Document", 0, 0},
    {NewChoice::StructuralTags, "&Structural Tags", 0, 1},
    {NewChoice::QuickstartWizard, "&Quickstart Wizard", 0, 2},
    {NewChoice::FrameBuilder, "&Frame Builder", 0, 3},
    {NewChoice::TableOfContents, "&Table of Contents", 0, 4},
    {NewChoice::ResumeWizard, "&Resume Wizard", 1, 0},
    {NewChoice::SlideShowWizard, "Slide Sho&w Wizard", 1, 1},
    {NewChoice::HtmlApplication, "&HTML Application", 1, 2},
    {NewChoice::ExternalStyleSheet, "&External Style Sheet", 1, 3},
};

} // namespace

NewWizards::NewWizards(NewDocumentHost &documents, QWidget *parent)
    : QDialog(parent)
    , m_documents(documents)
{
    setObjectName(QStringLiteral("NewWizards"));
    setWindowTitle(QStringLiteral("New..."));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    for (const GalleryItem &item : items) {
        const int index = int(item.choice);
        const QString caption = QString::fromLatin1(item.caption);

        auto *picture = new QToolButton(this);
        picture->setObjectName(QStringLiteral("Picture%1").arg(index + 2));
        picture->setIcon(galleryIcon(item.choice));
        picture->setIconSize(QSize(32, 32));
        picture->setAutoRaise(true);
        picture->setAccessibleName(QString(caption).remove(u'&'));
        connect(picture, &QToolButton::clicked, this, [this, item] { pick(item.choice); });
        // Enter opens the item with the keyboard, as Space does, rather than the dialog's Cancel.
        enterPresses(picture, picture);

        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label%1").arg(index + 1));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The access key presses the icon; a click on the caption picks the item too.
        label->setBuddy(picture);
        label->installEventFilter(this);

        auto *cell = new QVBoxLayout;
        cell->addWidget(picture, 0, Qt::AlignHCenter);
        cell->addWidget(label);
        grid->addLayout(cell, item.row, item.column);
        m_pictures[size_t(index)] = picture;
        m_labels[size_t(index)] = label;
    }
    layout->addLayout(grid);

    Command1 = new QPushButton(tr("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    m_pictures[size_t(NewChoice::BlankDocument)]->setFocus();
}

void NewWizards::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The item that Enter or Space would open shows its focus mark from the start, not only
    // once Tab has moved the focus (a click hides the mark again, as everywhere). Showing the
    // window has just cleared the window's keyboard state, so it is set here.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

bool NewWizards::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (size_t i = 0; i < m_labels.size(); ++i) {
            if (watched == m_labels[i]) {
                pick(NewChoice(i));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NewWizards::pick(NewChoice item)
{
    if (m_choice)
        return;
    m_choice = item;
    NewForm();
}

void NewWizards::NewForm()
{
    // The gallery is gone before the document shows, so the document is the active window.
    done(Accepted);
    m_documents.openNewDocument();
}

void runNewGallery(ToolHost &host, NewDocumentHost &documents, QWidget *parent)
{
    // The page a choice opens is the one its markup and wizards go to.
    const TargetHold hold = host.holdTarget();
    std::optional<NewChoice> choice;
    {
        NewWizards gallery(documents, parent);
        gallery.exec();
        choice = gallery.choice();
    }
    if (!choice)
        return;

    switch (*choice) {
    case NewChoice::BlankDocument:
        host.focusActiveDocument();
        break;
    case NewChoice::StructuralTags:
        host.insertMarkup(structuralTagsSkeleton());
        break;
    case NewChoice::QuickstartWizard:
        frmQuickStart(host, parent).showModal();
        break;
    case NewChoice::FrameBuilder: {
        const QString skeleton = framesetSkeleton();
        documents.setNewDocumentText(skeleton, framesetCaret(skeleton));
        runFrameBuilder(host, parent);
        break;
    }
    case NewChoice::TableOfContents:
        TOC(host, parent).showModal();
        break;
    case NewChoice::ResumeWizard:
        Resumer(host, parent).showModal();
        break;
    case NewChoice::SlideShowWizard:
        Slideshow(host, parent).showModal();
        break;
    case NewChoice::HtmlApplication:
        HTA(host, parent).showModal();
        break;
    case NewChoice::ExternalStyleSheet: {
        // A style sheet file of its own: the full sheet, without the STYLE element around it.
        CSS editor(host, parent);
        editor.setMode(StyleSheetMode::Full);
        editor.optWithoutStyle->setChecked(true);
        editor.showModal();
        break;
    }
    }
}
