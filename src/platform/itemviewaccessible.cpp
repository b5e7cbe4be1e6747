/*
 * Gives list, table and tree views an accessible that reads as a table: its children are numbered
 * row by row over a grid of corner, header cells and item cells. Child parts are made on first
 * request, registered with QAccessible and cached by section or model index; any model change that
 * moves items, a model change event or a new model deletes them all. A tree is flattened into its
 * shown rows, walked on demand and dropped at the next event-loop turn or on expand and collapse.
 * Cells reach their row numbers and header cells through the view's accessible.
 */
#include "itemviewaccessible.h"

#include "keyboardfocus.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Chooses the roles of the view and its cells, and whether rows are counted as a tree's shown
// rows.
enum class Kind { List, Table, Tree };

// The parent of every header, corner and cell, and the table each cell reports.
QAccessibleInterface *viewInterface(QAbstractItemView *view)
{
    return QAccessible::queryAccessibleInterface(view);
}

// The header a tree or table numbers its cells after, hidden or not.
QHeaderView *headerOf(const QAbstractItemView *view, Qt::Orientation orientation)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return orientation == Qt::Horizontal ? table->horizontalHeader() : table->verticalHeader();
    // A tree has no vertical header, so its rows get no header cells.
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return orientation == Qt::Horizontal ? tree->header() : nullptr;
    // A list has neither header, which gives it no header row and no header column.
    return nullptr;
}

// A part of a view that has no widget and no children of its own (a header cell, the corner).
class ViewPartAccessible : public QAccessibleInterface
{
public:
    explicit ViewPartAccessible(QAbstractItemView *view)
        : m_view(view)
    {
    }
    // With no object of its own, a part exists only under the id it is registered with; the view's
    // accessible deletes it.
    QObject *object() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessibleInterface *parent() const override { return viewInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    // Guarded, so a part that outlives its view reports invalid instead of reaching a deleted
    // view.
    QPointer<QAbstractItemView> m_view;
};

class HeaderCellAccessible final : public ViewPartAccessible
{
public:
    HeaderCellAccessible(QAbstractItemView *view, Qt::Orientation orientation, int section)
        : ViewPartAccessible(view)
        , m_orientation(orientation)
        , m_section(section)
    {
    }

    // Valid while the section lies within the model's current columns (horizontal) or rows
    // (vertical) under the view's root: section 3 of a three-column model is not.
    bool isValid() const override
    {
        const QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
        if (!model || m_section < 0)
            return false;
        const QModelIndex root = m_view->rootIndex();
        return m_section < (m_orientation == Qt::Horizontal ? model->columnCount(root) : model->rowCount(root));
    }
    QAccessible::Role role() const override
    {
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // With the view gone or no header of this orientation, the default state, shown and
        // enabled, is given.
        if (const QHeaderView *header = m_view ? headerOf(m_view, m_orientation) : nullptr) {
            s.invisible = !header->isVisible();
            s.disabled = !header->isEnabled();
        }
        return s;
    }
    QRect rect() const override
    {
        const QHeaderView *header = m_view ? headerOf(m_view, m_orientation) : nullptr;
        if (!header || !isValid())
            return {};
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        // The position follows scrolling, so a section scrolled away gets a rectangle outside the
        // header.
        const int position = header->sectionViewportPosition(m_section);
        const int size = header->sectionSize(m_section);
        return m_orientation == Qt::Horizontal ? QRect(origin.x() + position, origin.y(), size, header->height())
                                               : QRect(origin.x(), origin.y() + position, header->width(), size);
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel *model = m_view->model();
        if (t == QAccessible::Name) {
            // The model's accessible text for the section wins; its displayed label is the
            // fallback.
            const QString name = model->headerData(m_section, m_orientation, Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? model->headerData(m_section, m_orientation, Qt::DisplayRole).toString() : name;
        }
        if (t == QAccessible::Description)
            return model->headerData(m_section, m_orientation, Qt::AccessibleDescriptionRole).toString();
        return {};
    }

private:
    Qt::Orientation m_orientation;
    int m_section;
};

// Where a table's two headers meet.
class CornerAccessible final : public ViewPartAccessible
{
public:
    using ViewPartAccessible::ViewPartAccessible;
    // The corner stays valid for as long as the view exists; it offers no text and no rectangle.
    bool isValid() const override { return m_view; }
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text) const override { return {}; }
};

class ItemViewAccessible;

class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface
{
public:
    // The index is held as a persistent index; the view still drops all its cells when items move.
    CellAccessible(QAbstractItemView *view, const QModelIndex &index, Kind kind)
        : m_view(view)
        , m_index(index)
        , m_kind(kind)
    {
    }

    QModelIndex index() const { return m_index; }

    // Only the table-cell and action interfaces are offered; a cell has no text interface.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isValid() const override { return m_view && m_view->model() && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Kind::List:
            return QAccessible::ListItem;
        case Kind::Tree:
            return QAccessible::TreeItem;
        case Kind::Table:
            break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QAbstractItemView &view = *m_view;
        // The viewport's rectangle on screen: a cell whose rectangle misses it, for example one
        // scrolled out, is invisible, as is every cell of a hidden view.
        const QRect shown(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size());
        s.invisible = !view.isVisible() || !shown.intersects(rect());
        s.selected = view.selectionModel() && view.selectionModel()->isSelected(m_index);
        // Current is where the keys act once the view has them; until then it is no focus.
        s.focused = hasKeyboard(view) && view.currentIndex() == QModelIndex(m_index);
        // Only a fully checked item counts; a partly checked one reads as unchecked.
        s.checked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const Qt::ItemFlags flags = m_index.flags();
        s.disabled = !(flags & Qt::ItemIsEnabled);
        // Only selectable items are reported focusable, and the view's selection mode decides
        // between multiple and extended selection.
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            s.multiSelectable = view.selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = view.selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        // Expandable means the model has children there, whether the branch is open or not.
        if (const auto *tree = qobject_cast<const QTreeView *>(&view)) {
            s.expandable = view.model()->hasChildren(m_index);
            s.expanded = tree->isExpanded(m_index);
        }
        return s;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect is in viewport coordinates; a null rectangle, the view's answer for an item
        // it does not place, gives an empty one here.
        const QRect item = m_view->visualRect(m_index);
        return item.isNull() ? QRect() : QRect(m_view->viewport()->mapToGlobal(item.topLeft()), item.size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString name = m_index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
        }
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    // Text of any kind is written to the model's edit role, and only for an editable item.
    void setText(QAccessible::Text, const QString &text) override
    {
        if (isValid() && (m_index.flags() & Qt::ItemIsEditable))
            m_view->model()->setData(m_index, text);
    }

    // Cells are leaves whose parent is the view's accessible itself; there is no row object
    // between them.
    QAccessibleInterface *parent() const override { return viewInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    // Defined after ItemViewAccessible, whose shared header objects they hand out.
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override;
    // Spans are not followed: every cell reports one row and one column.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return viewInterface(m_view); }

    // QAccessibleActionInterface: toggling selects or deselects the item, as a click with Ctrl.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName != toggleAction() || !isValid() || !m_view->selectionModel()
            || m_view->selectionMode() == QAbstractItemView::NoSelection)
            return;
        // A selected item is deselected, an unselected one selected; with row or column selection
        // the whole line goes with it.
        QItemSelectionModel::SelectionFlags flags = isSelected() ? QItemSelectionModel::Deselect
                                                                 : QItemSelectionModel::Select;
        if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        else if (m_view->selectionBehavior() == QAbstractItemView::SelectColumns)
            flags |= QItemSelectionModel::Columns;
        // In single selection, selecting clears first, so at most one item stays selected, as a
        // click would leave it.
        if (m_view->selectionMode() == QAbstractItemView::SingleSelection && (flags & QItemSelectionModel::Select))
            flags |= QItemSelectionModel::Clear;
        m_view->selectionModel()->select(m_index, flags);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    ItemViewAccessible *viewAccessible() const;

    QPointer<QAbstractItemView> m_view;
    // Stays on its item while rows around it are inserted or removed, and turns invalid once the
    // item is removed.
    QPersistentModelIndex m_index;
    Kind m_kind;
};

class ItemViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // The view's role follows kind; a tree also drops its list of shown rows on every expand and
    // collapse.
    ItemViewAccessible(QAbstractItemView *view, Kind kind)
        : QAccessibleWidget(view, kind == Kind::List ? QAccessible::List
                                  : kind == Kind::Tree ? QAccessible::Tree
                                                       : QAccessible::Table)
        , m_kind(kind)
    {
        if (auto *tree = qobject_cast<QTreeView *>(view)) {
            // m_guard is the context, so these connections end when this accessible is destroyed.
            QObject::connect(tree, &QTreeView::expanded, &m_guard, [this] { m_visibleRows.reset(); });
            QObject::connect(tree, &QTreeView::collapsed, &m_guard, [this] { m_visibleRows.reset(); });
        }
    }
    // The registered children have no object whose end would remove them, so they are deleted
    // here.
    ~ItemViewAccessible() override { forgetChildren(); }

    QAbstractItemView &view() const { return *static_cast<QAbstractItemView *>(widget()); }

    // A combo box's list drops down in a window of its own, but belongs to the box, whose
    // child it is.
    QAccessibleInterface *parent() const override
    {
        QWidget *popup = view().parentWidget();
        // The drop-down container is recognised by the toolkit's private class name, and only when
        // its own parent is a combo box.
        if (popup && popup->inherits("QComboBoxPrivateContainer") && qobject_cast<QComboBox *>(popup->parentWidget()))
            return QAccessible::queryAccessibleInterface(popup->parentWidget());
        return QAccessibleWidget::parent();
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        // With the keyboard, the view's current item is what is focused; the view only when
        // it has none.
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = hasKeyboard(view()) && !view().currentIndex().isValid();
        return s;
    }

    // Children: a table has a corner, the column headers, then a row header before each row of
    // cells; a tree the column headers, then its shown rows of cells; a list its cells. After
    // them comes the viewport while it holds a widget over the cells, such as an editor open
    // on one, which would otherwise be nowhere among the children, keyboard and all.
    int childCount() const override { return cellCount() + (viewportHoldsWidgets() ? 1 : 0); }

    QAccessibleInterface *child(int logical) const override
    {
        const int columns = columnCount();
        // The viewport is checked before the grid arithmetic, which would otherwise take its
        // number for a cell past the last row.
        if (logical == cellCount() && viewportHoldsWidgets())
            return QAccessible::queryAccessibleInterface(view().viewport());
        if (logical < 0 || columns == 0)
            return nullptr;
        // Example: a table of three columns with both headers has width 4; child 0 is the corner,
        // 1 to 3 the column headers, 4 the row header of row 0, 5 the cell at row 0 column 0, and
        // 11 (row 2, column 3 of the grid) the cell at row 1 column 2.
        const int width = columns + headerColumns();
        int row = logical / width;
        int column = logical % width;
        if (headerColumns() > 0) {
            if (column == 0)
                return row == 0 && headerRows() > 0 ? corner() : header(Qt::Vertical, row - headerRows());
            --column;
        }
        if (headerRows() > 0) {
            if (row == 0)
                return header(Qt::Horizontal, column);
            --row;
        }
        // cellAt gives null past the last row, so a number beyond the grid finds no child.
        return cellAt(row, column);
    }

    // The reverse of child, with the same numbering, found through the cached header ids, the
    // corner's id, or a cell's model index.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() && child->object() == view().viewport())
            return viewportHoldsWidgets() ? cellCount() : -1;
        for (const auto &[key, id] : m_headers) {
            if (QAccessible::accessibleInterface(id) == child) {
                const auto [orientation, section] = key;
                const int width = columnCount() + headerColumns();
                // Example: in a grid four wide with a header row, the row header of section 2 is
                // (2 + 1) * 4 = 12, and the column header of section 1 is 1 + 1 = 2.
                return orientation == Qt::Horizontal ? section + headerColumns() : (section + headerRows()) * width;
            }
        }
        if (m_corner && QAccessible::accessibleInterface(*m_corner) == child)
            return 0;
        // Only cells whose parent is this view's accessible are taken as CellAccessible; a cell of
        // another view gives -1.
        if (child->role() == QAccessible::ListItem || child->role() == QAccessible::TreeItem
            || child->role() == QAccessible::Cell) {
            if (child->parent() != this)
                return -1;
            const QModelIndex index = static_cast<const CellAccessible *>(child)->index();
            const int row = rowOf(index);
            if (row < 0)
                return -1;
            // The column is the model column; a tree's row is its shown row, so a cell in a
            // collapsed branch gave -1 above.
            return (row + headerRows()) * (columnCount() + headerColumns()) + index.column() + headerColumns();
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A widget over the point, such as an open editor, answers as the viewport child; a
        // separate window there gives nothing.
        if (const QWidget *placed = view().viewport()->childAt(view().viewport()->mapFromGlobal(QPoint(x, y))))
            return placed->isWindow() ? nullptr : QAccessible::queryAccessibleInterface(view().viewport());
        const QModelIndex index = view().indexAt(view().viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellFor(index) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QModelIndex index = indexAt(row, column);
        return index.isValid() ? cellFor(index) : nullptr;
    }
    int columnCount() const override
    {
        const QAbstractItemModel *model = view().model();
        return model ? model->columnCount(view().rootIndex()) : 0;
    }
    // A tree counts only its shown rows, so readers see it flattened into a one-level table.
    int rowCount() const override
    {
        const QAbstractItemModel *model = view().model();
        if (!model)
            return 0;
        if (m_kind == Kind::Tree)
            return int(visibleRows().size());
        return model->rowCount(view().rootIndex());
    }
    // Counts indexes, so one selected row of three columns counts three cells.
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selectedIndexes())
            cells << cellFor(index);
        return cells;
    }
    // The model's header text, even when the view shows no header.
    QString columnDescription(int column) const override
    {
        const QAbstractItemModel *model = view().model();
        return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        const QAbstractItemModel *model = view().model();
        // Tree rows get none: a tree's row numbers here are shown rows, which the model's vertical
        // header does not number.
        return model && m_kind != Kind::Tree ? model->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (const QItemSelectionModel *selection = view().selectionModel()) {
            // The selection model lists only columns selected in every row.
            for (const QModelIndex &index : selection->selectedColumns())
                columns << index.column();
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (const QItemSelectionModel *selection = view().selectionModel()) {
            // A tree's selected rows are given as shown rows; one inside a collapsed branch gives
            // -1.
            for (const QModelIndex &index : selection->selectedRows())
                rows << rowOf(index);
        }
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        const QItemSelectionModel *selection = view().selectionModel();
        // Only rows under the view's root are checked, which for a tree means the top level.
        return selection && selection->isColumnSelected(column, view().rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel *selection = view().selectionModel();
        // Going through indexAt lets a tree's shown row find its real parent and model row.
        const QModelIndex index = indexAt(row, 0);
        return selection && index.isValid() && selection->isRowSelected(index.row(), index.parent());
    }
    // These four select or deselect a whole row or column through its first cell, at column 0 or
    // at row 0.
    bool selectRow(int row) override { return selectLine(indexAt(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); }
    bool selectColumn(int column) override
    {
        return selectLine(indexAt(0, column), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override
    {
        return selectLine(indexAt(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override
    {
        return selectLine(indexAt(0, column), QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    }
    // All children are dropped; the next request makes them anew.
    void modelChange(QAccessibleTableModelChangeEvent *) override { forgetChildren(); }

    // Where index's row stands among the rows the view shows: the row of a list or table, the
    // place of a tree's row counted from the top with the collapsed ones left out.
    int rowOf(const QModelIndex &index) const
    {
        if (!index.isValid())
            return -1;
        if (m_kind != Kind::Tree)
            return index.row();
        // Any column of the item maps to its column-0 sibling, the form visibleRows holds.
        // Example: with A expanded over A1 and A2, then B, B is shown row 3 and A2 row 2; a child
        // of a collapsed B is -1.
        const QModelIndex first = index.siblingAtColumn(0);
        const std::vector<QModelIndex> &rows = visibleRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == first)
                return int(i);
        }
        return -1;
    }

    // Header cells are cached by orientation and section; a section past the model is still made,
    // and then reports invalid.
    QAccessibleInterface *header(Qt::Orientation orientation, int section) const
    {
        if (section < 0)
            return nullptr;
        const auto key = std::make_pair(orientation, section);
        if (const auto found = m_headers.find(key); found != m_headers.end())
            return QAccessible::accessibleInterface(found->second);
        auto *cell = new HeaderCellAccessible(&view(), orientation, section);
        m_headers[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

private:
    // Example: five rows, three columns and both headers give (5 + 1) * (3 + 1) = 24 children
    // before the viewport; with no columns there are none, header cells included.
    int cellCount() const
    {
        const int columns = columnCount();
        return columns == 0 ? 0 : (rowCount() + headerRows()) * (columns + headerColumns());
    }

    bool viewportHoldsWidgets() const
    {
        // Only direct children of the viewport that are shown and are not windows count; a hidden
        // editor keeps the viewport out of the children.
        const QList<QWidget *> placed = view().viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        return std::any_of(placed.cbegin(), placed.cend(),
                           [](const QWidget *widget) { return !widget->isWindow() && !widget->isHidden(); });
    }

    // A header counts whether shown or hidden, so hiding it does not renumber the children.
    int headerRows() const { return headerOf(&view(), Qt::Horizontal) ? 1 : 0; }
    int headerColumns() const { return headerOf(&view(), Qt::Vertical) ? 1 : 0; }

    QAccessibleInterface *corner() const
    {
        // The corner is registered once and kept until forgetChildren.
        if (!m_corner)
            m_corner = QAccessible::registerAccessibleInterface(new CornerAccessible(&view()));
        return QAccessible::accessibleInterface(*m_corner);
    }

    // For a tree the bounds check makes an out-of-range row invalid; for lists and tables that is
    // left to the model's index.
    QModelIndex indexAt(int row, int column) const
    {
        const QAbstractItemModel *model = view().model();
        if (!model || row < 0 || column < 0 || column >= columnCount())
            return {};
        if (m_kind != Kind::Tree)
            return model->index(row, column, view().rootIndex());
        const std::vector<QModelIndex> &rows = visibleRows();
        return std::size_t(row) < rows.size() ? rows[row].siblingAtColumn(column) : QModelIndex();
    }

    // followModel runs first, so cells of a model no longer shown are dropped before the lookup; a
    // cached id whose interface is gone is replaced by a new cell.
    QAccessibleInterface *cellFor(const QModelIndex &index) const
    {
        followModel();
        if (const auto found = m_cells.find(index); found != m_cells.end()) {
            if (QAccessibleInterface *cell = QAccessible::accessibleInterface(found->second))
                return cell;
        }
        auto *cell = new CellAccessible(&view(), index, m_kind);
        m_cells[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    // Cells are found by their item; once the items move, all are made anew. Only the model
    // shown is heard: the connections to one shown before go with its guard.
    void followModel() const
    {
        QAbstractItemModel *model = view().model();
        if (model == m_model)
            return;
        // Everything made for the old model is deleted before the new one is followed.
        forgetChildren();
        // Replacing the guard destroys the old one, and with it every connection to the old model.
        m_modelGuard = std::make_unique<QObject>();
        m_model = model;
        // With no model there is nothing to hear; m_model is null now, so the next call that finds
        // a model follows it.
        if (!model)
            return;
        const auto forget = [this] { forgetChildren(); };
        QObject *guard = m_modelGuard.get();
        // Each change that can move or remove items drops all children; dataChanged is not heard,
        // since it leaves the cached indexes where they were.
        QObject::connect(model, &QAbstractItemModel::modelReset, guard, forget);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, guard, forget);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, guard, forget);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, guard, forget);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, guard, forget);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, guard, forget);
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, guard, forget);
        QObject::connect(model, &QAbstractItemModel::columnsMoved, guard, forget);
    }

    QModelIndexList selectedIndexes() const
    {
        const QItemSelectionModel *selection = view().selectionModel();
        return selection ? selection->selectedIndexes() : QModelIndexList();
    }

    bool selectLine(const QModelIndex &index, QItemSelectionModel::SelectionFlags flags)
    {
        QItemSelectionModel *selection = view().selectionModel();
        // Refused, returning false, without a selection model, with no such line, or in a view
        // that selects nothing.
        if (!selection || !index.isValid() || view().selectionMode() == QAbstractItemView::NoSelection)
            return false;
        if (view().selectionMode() == QAbstractItemView::SingleSelection && (flags & QItemSelectionModel::Select))
            flags |= QItemSelectionModel::Clear;
        selection->select(index, flags);
        return true;
    }

    // The rows a tree shows, from the top, read afresh once the program has moved on: a tree
    // opens and closes branches (all at once, too) without saying so every time.
    const std::vector<QModelIndex> &visibleRows() const
    {
        // followModel first, since a new model also drops the cached rows.
        followModel();
        if (!m_visibleRows) {
            m_visibleRows.emplace();
            const auto &tree = static_cast<const QTreeView &>(view());
            const QAbstractItemModel *model = tree.model();
            // Depth first, children in order: a stack of parents whose rows are still to come.
            std::vector<std::pair<QModelIndex, int>> stack{{tree.rootIndex(), 0}};
            while (!stack.empty()) {
                auto &[parent, next] = stack.back();
                // rowCount is asked on each step, so the walk reads the model as it is now.
                if (next >= model->rowCount(parent)) {
                    stack.pop_back();
                    continue;
                }
                const int row = next++;
                // A hidden row is left out together with all its descendants, which are never
                // visited.
                if (tree.isRowHidden(row, parent))
                    continue;
                const QModelIndex index = model->index(row, 0, parent);
                m_visibleRows->push_back(index);
                // Only an expanded branch with children is descended into; its rows follow it
                // directly, in order.
                if (tree.isExpanded(index) && model->hasChildren(index))
                    stack.emplace_back(index, 0);
            }
            // The queued call drops the list once control returns to the event loop, so questions
            // asked within one turn share one walk and the next turn walks again.
            QMetaObject::invokeMethod(&m_guard, [this] { m_visibleRows.reset(); }, Qt::QueuedConnection);
        }
        return *m_visibleRows;
    }

    // Deleting through QAccessible also removes the ids from its registry; the caches are then
    // emptied.
    void forgetChildren() const
    {
        for (const auto &[index, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        for (const auto &[key, id] : m_headers)
            QAccessible::deleteAccessibleInterface(id);
        if (m_corner)
            QAccessible::deleteAccessibleInterface(*m_corner);
        m_cells.clear();
        m_headers.clear();
        m_corner.reset();
        m_visibleRows.reset();
    }

    Kind m_kind;
    mutable QPointer<QAbstractItemModel> m_model;
    mutable std::map<QModelIndex, QAccessible::Id> m_cells; // valid until the items move
    // Keyed by orientation and section.
    mutable std::map<std::pair<Qt::Orientation, int>, QAccessible::Id> m_headers;
    mutable std::optional<QAccessible::Id> m_corner;
    // Empty until a tree's rows are first asked for; reset on expand, collapse, model change and
    // after each event-loop turn.
    mutable std::optional<std::vector<QModelIndex>> m_visibleRows;
    mutable QObject m_guard; // the context of the connections and calls that refer to this
    mutable std::unique_ptr<QObject> m_modelGuard; // the context of those to the model shown
};

// The view's accessible is taken as the ItemViewAccessible that create makes for each view it
// accepts.
ItemViewAccessible *CellAccessible::viewAccessible() const
{
    return m_view ? static_cast<ItemViewAccessible *>(viewInterface(m_view)) : nullptr;
}

QList<QAccessibleInterface *> CellAccessible::columnHeaderCells() const
{
    ItemViewAccessible *view = viewAccessible();
    if (!view || !isValid() || !headerOf(m_view, Qt::Horizontal))
        return {};
    // The same object as the view's own header child, so a reader finds one header from the cell
    // and from the grid.
    return {view->header(Qt::Horizontal, m_index.column())};
}

QList<QAccessibleInterface *> CellAccessible::rowHeaderCells() const
{
    ItemViewAccessible *view = viewAccessible();
    if (!view || !isValid() || !headerOf(m_view, Qt::Vertical))
        return {};
    // A table's row header is found by model row, which for a table is also its shown row.
    return {view->header(Qt::Vertical, m_index.row())};
}

int CellAccessible::rowIndex() const
{
    ItemViewAccessible *view = viewAccessible();
    // -1 when the view or the item is gone, or the row is not shown.
    return view && isValid() ? view->rowOf(m_index) : -1;
}

} // namespace

namespace ItemViewAccessibility {

// QTreeView is tested first; views of other classes get null from this factory.
QAccessibleInterface *create(QAbstractItemView *view)
{
    if (qobject_cast<QTreeView *>(view))
        return new ItemViewAccessible(view, Kind::Tree);
    if (qobject_cast<QTableView *>(view))
        return new ItemViewAccessible(view, Kind::Table);
    if (qobject_cast<QListView *>(view))
        return new ItemViewAccessible(view, Kind::List);
    return nullptr;
}

} // namespace ItemViewAccessibility
