/*
 * A top-level window that shows the clipboard's content on one of three stacked pages: read-only
 * unwrapped text, a scrolled picture, or an empty notice. It follows the clipboard's change
 * signal, and showFor finds or makes the one viewer per main window by its object name.
 */
#include "clipboardviewer.h"

#include "platform/windowfit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ClipboardViewer::ClipboardViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_pages(new QStackedWidget(this))
    , m_text(new QPlainTextEdit(m_pages))
    , m_picture(new QLabel)
    , m_empty(new QLabel(QStringLiteral("The clipboard is empty."), m_pages))
{
    // showFor looks the viewer up by this name among the main window's direct children.
    setObjectName(QStringLiteral("ClipboardViewer"));
    setWindowTitle(QStringLiteral("Clipboard Viewer"));
    // Once closed, the viewer is deleted, so the next showFor makes a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(420, 300);

    m_text->setObjectName(QStringLiteral("txtClipboard"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setAccessibleName(QStringLiteral("Clipboard text"));
    auto *pictureArea = new QScrollArea(m_pages);
    pictureArea->setWidget(m_picture);
    pictureArea->setAlignment(Qt::AlignCenter);
    m_picture->setObjectName(QStringLiteral("picClipboard"));
    m_picture->setAccessibleName(QStringLiteral("Clipboard picture"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_text);
    m_pages->addWidget(pictureArea);
    m_pages->addWidget(m_empty);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardViewer::showClipboard);
    showClipboard();
}

ClipboardViewer &ClipboardViewer::showFor(QWidget &mainWindow)
{
    auto *viewer = mainWindow.findChild<ClipboardViewer *>(QStringLiteral("ClipboardViewer"), Qt::FindDirectChildrenOnly);
    if (!viewer) {
        viewer = new ClipboardViewer(&mainWindow);
        // Where a dialog would open; once shown, it stays where the user puts it.
        WindowFit::centreOnParent(*viewer);
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return *viewer;
}

QString ClipboardViewer::shownText() const
{
    // Empty while the picture or the empty notice is shown.
    return m_pages->currentWidget() == m_text ? m_text->toPlainText() : QString();
}

void ClipboardViewer::showClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // If the clipboard announces an image that converts to a null QImage, the text and empty
        // checks below decide the page instead.
        if (!image.isNull()) {
            m_picture->setPixmap(QPixmap::fromImage(image));
            m_picture->adjustSize();
            // Index 1 is the scroll area, the second page added.
            m_pages->setCurrentIndex(1);
            return;
        }
    }
    if (data && data->hasText()) {
        m_text->setPlainText(data->text());
        m_pages->setCurrentWidget(m_text);
        return;
    }
    m_pages->setCurrentWidget(m_empty);
}
