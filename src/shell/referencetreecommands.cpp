#include "referencetreecommands.h"

#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "markup/referencecommands.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// The right button, or the menu key, on a root makes it the active DTD.
void activateSelectedRoot(MDIform1 &window)
{
    QTreeWidgetItem *selected = window.TreeView1->currentItem();
    if (selected && !selected->parent())
        window.referenceTree().setActiveRoot(selected);
}

void onMouseRelease(MDIform1 &window, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        activateSelectedRoot(window);
}

// The tree's mouse and key events that its signals do not carry.
class TreeEvents : public QObject
{
public:
    explicit TreeEvents(MDIform1 &window)
        : QObject(window.TreeView1)
        , m_window(window)
        , m_tree(window.TreeView1)
        , m_viewport(window.TreeView1->viewport())
    {
        m_tree->viewport()->setMouseTracking(true);
        m_tree->viewport()->installEventFilter(this);
        m_tree->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events still arrive while the tree and the main window are being destroyed, so
        // nothing is read from either until the event is one this filter acts on.
        if (watched == m_viewport) {
            if (event->type() == QEvent::MouseMove)
                m_window.setStatusText(StatusPanel::Message, QString(ReferenceHint::Tree));
            else if (event->type() == QEvent::MouseButtonRelease)
                onMouseRelease(m_window, static_cast<QMouseEvent *>(event)->button());
        } else if (watched == m_tree && event->type() == QEvent::ContextMenu) {
            // The mouse's context event follows the release that has acted already.
            if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
                activateSelectedRoot(m_window);
                return true;
            }
        } else if (watched == m_tree && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tree->currentItem()) {
                insertFromReferenceTree(m_window);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MDIform1 &m_window;
    QTreeWidget *const m_tree;
    const QObject *const m_viewport;
};

} // namespace

void insertFromReferenceTree(MDIform1 &window)
{
    QTreeWidgetItem *node = window.TreeView1->currentItem();
    DocumentWindow *document = window.ActiveForm();
    if (!node || !document || !window.hasDocument())
        return;
    RichTextPane &pane = *document->Text1;
    const ReferenceDtd *dtd = dtdOfNode(window.referenceModel(), *node);
    const TreeInsertion insertion =
        treeInsertion(referenceNodeView(*node), pane.SelText(), dtd ? QStringView(dtd->content.rootElement) : QStringView());

    switch (insertion.kind) {
    case TreeInsertion::Kind::Nothing:
        break;
    case TreeInsertion::Kind::Markup:
        window.PortableColor(insertion.text);
        break;
    case TreeInsertion::Kind::Call:
        window.PortableColor(insertion.text);
        pane.setSelStart(pane.SelStart() + pane.SelLength() - 1);
        pane.SetFocus();
        break;
    case TreeInsertion::Kind::Attribute:
        // Written as the completion popup writes a picked attribute, the caret between its quotes.
        document->usingKeys = false;
        window.InsertAttr(insertion.text);
        pane.SetFocus();
        break;
    }
    if (insertion.expand)
        node->setExpanded(true);
}

void bindReferenceTreeCommands(MDIform1 &window)
{
    QTreeWidget *tree = window.TreeView1;
    // An element opens when it is inserted and never closes by it; other nodes open and
    // close on a double click as usual.
    tree->setExpandsOnDoubleClick(false);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, &window, [&window](QTreeWidgetItem *item) {
        const bool element = item->parent() && referenceNodeView(*item).parentIsDtdRoot;
        insertFromReferenceTree(window);
        if (!element && item->childCount() > 0)
            item->setExpanded(!item->isExpanded());
    });
    QObject::connect(tree, &QTreeWidget::itemExpanded, &window, [](QTreeWidgetItem *item) {
        refreshDateTimeNode(*item, QDateTime::currentDateTime(), QLocale());
    });
    new TreeEvents(window);
}
