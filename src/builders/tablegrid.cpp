/*
 * A grid view over a TableGridModel whose header sections show the table's column widths and row
 * heights in pixels. Size changes and resets of the model make showSizes copy the stored twips
 * into the headers, while a user's drag of a header border is converted back to twips and stored;
 * m_showingSizes tells the two apart. Every move of the current cell on screen is reported through
 * cellsMoved.
 */
#include "tablegrid.h"

#include "tablegridmodel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

TableGrid::TableGrid(QWidget *parent)
    : CellGridView(parent)
    , m_cells(new TableGridModel(this))
{
    setModel(m_cells);
    setFont(QFont(QString::fromLatin1(TableGridModel::FontName), 12));
    setSelectionMode(ContiguousSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));

    QHeaderView *fixedRow = horizontalHeader();
    QHeaderView *fixedColumn = verticalHeader();
    for (QHeaderView *header : {fixedRow, fixedColumn}) {
        // Borders can be dragged right down to nothing.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
    }
    // The fixed row's height and fixed column's width come from the table's default row height and
    // FixedColumnWidth in twips; new sections start at the default sizes.
    fixedRow->setDefaultSectionSize(pixels(TableModel::DefaultColumnWidth));
    fixedRow->setFixedHeight(pixels(TableModel::DefaultRowHeight));
    fixedColumn->setDefaultSectionSize(pixels(TableModel::DefaultRowHeight));
    fixedColumn->setFixedWidth(pixels(FixedColumnWidth));

    connect(fixedRow, &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { sectionDragged(Qt::Horizontal, section, size); });
    connect(fixedColumn, &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { sectionDragged(Qt::Vertical, section, size); });
    // Rows or columns added, removed or all replaced bring the header sizes back in line with the
    // table and let the page move its editor.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::columnsInserted,
                        &QAbstractItemModel::rowsRemoved, &QAbstractItemModel::columnsRemoved}) {
        connect(m_cells, signal, this, [this] {
            showSizes();
            emit cellsMoved();
        });
    }
    connect(m_cells, &QAbstractItemModel::modelReset, this, [this] {
        showSizes();
        emit cellsMoved();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TableGrid::cellsMoved);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TableGrid::cellsMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableGrid::cellsMoved);
    showSizes();
    setCurrentIndex(m_cells->index(0, 0));

    // The view's corner button is drawn as a header all on its own, without the border
    // that parts a header from the next: the fixed row's first header would seem to run
    // on over the fixed column.
    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);
}

bool TableGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only paint events of the corner button are handled here; everything else goes to the base
    // view's filter.
    if (watched != m_corner || event->type() != QEvent::Paint)
        return CellGridView::eventFilter(watched, event);
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Beginning;
    if (m_corner->isDown())
        option.state |= QStyle::State_Sunken;
    QPainter painter(m_corner);
    m_corner->style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
    // Returning true keeps the button's own painting from drawing over the header look.
    return true;
}

const TableModel &TableGrid::table() const
{
    return m_cells->table();
}

int TableGrid::pixels(int twips)
{
    return qRound(double(twips) / TwipsPerPixel);
}

QRect TableGrid::cellRect(const QModelIndex &index) const
{
    const int column = index.column();
    const int row = index.row();
    // The position comes from the view, so it follows scrolling; the size comes from the table's
    // twips, rounded the same way as the header sections.
    return QRect(columnViewportPosition(column), rowViewportPosition(row),
                 pixels(table().columnWidth(column)), pixels(table().rowHeight(row)));
}

void TableGrid::showSizes()
{
    // The table keeps its twips; only a drag by the user changes them.
    m_showingSizes = true;
    // Each resizeSection below emits sectionResized, which reaches sectionDragged while the flag
    // is set.
    for (int c = 0; c < table().columns(); ++c)
        horizontalHeader()->resizeSection(c, pixels(table().columnWidth(c)));
    for (int r = 0; r < table().rows(); ++r)
        verticalHeader()->resizeSection(r, pixels(table().rowHeight(r)));
    m_showingSizes = false;
}

void TableGrid::sectionDragged(Qt::Orientation orientation, int section, int size)
{
    if (m_showingSizes)
        return;
    // Pixels go back to twips by multiplying; sections beyond the table's columns or rows are not
    // stored, but cellsMoved is still sent since the cells beside the dragged border moved.
    const int twips = size * TwipsPerPixel;
    if (orientation == Qt::Horizontal && section < table().columns())
        m_cells->setColumnWidth(section, twips);
    else if (orientation == Qt::Vertical && section < table().rows())
        m_cells->setRowHeight(section, twips);
    emit cellsMoved();
}
