/*
 * Shows the site folder's pictures in a three-row table, one column per name from
 * thumbnailPictureNames, built empty at once while a ThumbnailLoader reads the files in the same
 * order. Each loaded signal goes to showPicture, which fills that column's cells. fitColumn then
 * widens the column and grows the shared text rows, and fitGridHeight raises the table's minimum
 * height to match. The loader's finished signal is passed on as loadingFinished. insertImage keeps
 * the current column's name in m_chosen and accepts, but only for a column already filled and only
 * while a document is open.
 */
#include "frmthumbnail.h"

#include "sitepaths.h"
#include "thumbnailloader.h"

#include "platform/prompter.h"
#include "textengine/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PictureRowTwips = 2000;
constexpr int NameRowTwips = 300;
constexpr int SizeRowTwips = 475;
constexpr int ColumnTwips = 2000;
// A column grows for a long name up to this many thumbnails' width.
constexpr int MaxColumnThumbnails = 4;
constexpr int ThumbnailRole = Qt::UserRole;

int pixels(int twips)
{
    // Integer division truncates, so a size in twips rounds down to whole pixels.
    return twips / TwipsPerPixel;
}

// Draws a cell's thumbnail at its own size, centred along the cell's top edge.
class ThumbnailDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base draws the background and selection first, so a chosen column's thumbnail sits
        // on its highlight.
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap thumbnail = index.data(ThumbnailRole).value<QPixmap>();
        if (thumbnail.isNull())
            return;
        // The size is device-independent, so a pixmap with a pixel ratio above 1 is not drawn
        // larger than its picture.
        const QSize size = thumbnail.deviceIndependentSize().toSize();
        // The thumbnail is centred across the cell: one 100 wide in a cell 133 wide starts 16
        // pixels in.
        const QPoint topLeft(option.rect.left() + (option.rect.width() - size.width()) / 2, option.rect.top());
        painter->save();
        // The clip keeps a thumbnail wider or taller than its cell out of its neighbours; save and
        // restore keep the clip out of later painting.
        painter->setClipRect(option.rect);
        painter->drawPixmap(QRect(topLeft, size), thumbnail);
        painter->restore();
    }
};

} // namespace

frmThumbnail::frmThumbnail(const QString &siteFolder, std::function<bool()> documentOpen, QWidget *parent)
    : QDialog(parent)
    , m_folder(siteFolder)
    , m_names(thumbnailPictureNames(siteFolder))
    , m_documentOpen(std::move(documentOpen))
    , m_loader(new ThumbnailLoader(this))
{
    setObjectName(QStringLiteral("frmThumbnail"));
    setWindowTitle(QStringLiteral("Thumbnail Browser"));

    Grid1 = new QTableWidget(3, int(m_names.size()), this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Pictures of the website directory"));
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click chooses the whole column, and insertImage reads the current column.
    Grid1->setSelectionBehavior(QAbstractItemView::SelectColumns);
    Grid1->setItemDelegateForRow(PictureRow, new ThumbnailDelegate(Grid1));
    const int lineHeight = Grid1->fontMetrics().lineSpacing();
    Grid1->setRowHeight(PictureRow, pixels(PictureRowTwips));
    // Each text row is at least one line (name) or two lines (sizes) of the table's font plus 4
    // pixels, when that is more than its twips size.
    Grid1->setRowHeight(NameRow, std::max(pixels(NameRowTwips), lineHeight + 4));
    Grid1->setRowHeight(SizeRow, std::max(pixels(SizeRowTwips), 2 * lineHeight + 4));
    Grid1->horizontalHeader()->setDefaultSectionSize(pixels(ColumnTwips));
    Grid1->setWordWrap(true);
    for (int column = 0; column < Grid1->columnCount(); ++column) {
        for (int row : {PictureRow, NameRow, SizeRow}) {
            // Every cell exists from the start, so showPicture and fitColumn call item() without a
            // null check.
            auto *cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            Grid1->setItem(row, column, cell);
        }
    }
    // The last picture is current until the user clicks another.
    if (Grid1->columnCount() > 0)
        Grid1->setCurrentCell(PictureRow, Grid1->columnCount() - 1);

    Command1 = new QPushButton(QStringLiteral("&Insert Image"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Exit"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    Command1->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);
    const int frame = 2 * Grid1->frameWidth();
    fitGridHeight();
    // The width fits four columns of the default width, the frame and both side margins; the
    // height comes from the minimum that fitGridHeight has just set.
    resize(4 * pixels(ColumnTwips) + frame + 2 * layout->contentsMargins().left(), sizeHint().height());

    connect(Command1, &QPushButton::clicked, this, &frmThumbnail::insertImage);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &frmThumbnail::insertImage);
    connect(m_loader, &ThumbnailLoader::loaded, this, &frmThumbnail::showPicture);
    connect(m_loader, &ThumbnailLoader::finished, this, &frmThumbnail::loadingFinished);

    QStringList paths;
    for (const QString &name : std::as_const(m_names))
        paths << joinSitePath(m_folder, name);
    // The paths follow m_names, so the loader's column number indexes m_names.
    m_loader->start(paths);
}

bool frmThumbnail::isLoading() const
{
    return m_loader->isRunning();
}

void frmThumbnail::showPicture(int column, const ThumbnailPicture &picture)
{
    // A file that is no picture leaves its column empty; a picture that cannot be drawn
    // (too large, or damaged past its header) still shows its name and size.
    if (!picture.loaded || column >= Grid1->columnCount())
        return;
    const QString &name = m_names[column];
    QTableWidgetItem *thumbnail = Grid1->item(PictureRow, column);
    // With no image, ThumbnailRole stays unset and the delegate draws nothing.
    if (!picture.image.isNull())
        thumbnail->setData(ThumbnailRole, QPixmap::fromImage(picture.image));
    thumbnail->setToolTip(name);
    Grid1->item(NameRow, column)->setText(name);
    Grid1->item(SizeRow, column)->setText(thumbnailSizeText(picture.bytes, picture.pixels));
    fitColumn(column);
}

void frmThumbnail::fitColumn(int column)
{
    // The column widens for its name and sizes, up to a few thumbnails' width; a longer name
    // wraps onto more lines and its row grows to hold them.
    const QFontMetrics metrics(Grid1->font());
    int widest = 0;
    for (int row : {NameRow, SizeRow}) {
        const QStringList lines = Grid1->item(row, column)->text().split(u'\n');
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int padding = 2 * metrics.averageCharWidth();
    // Take D as the default column width: a need of 1.5 D gives 1.5 D, a need of 0.5 D gives D,
    // and a need of 5 D is cut to 4 D, so its text wraps.
    const int width = std::clamp(widest + padding, pixels(ColumnTwips), MaxColumnThumbnails * pixels(ColumnTwips));
    if (width > Grid1->columnWidth(column))
        Grid1->setColumnWidth(column, width);
    // QTableView declares sizeHintForRow protected; called through the base class, where it is
    // public, the call still reaches the table's override.
    const QAbstractItemView &cells = *Grid1;
    for (const auto &[row, twips] : {std::pair{NameRow, NameRowTwips}, std::pair{SizeRow, SizeRowTwips}})
        Grid1->setRowHeight(row, std::max({pixels(twips), Grid1->rowHeight(row), cells.sizeHintForRow(row)}));
    fitGridHeight();
}

void frmThumbnail::fitGridHeight()
{
    // All three rows show whole, with room for the scroll bar under them.
    const int height = Grid1->rowHeight(PictureRow) + Grid1->rowHeight(NameRow) + Grid1->rowHeight(SizeRow)
                       + 2 * Grid1->frameWidth() + Grid1->horizontalScrollBar()->sizeHint().height();
    Grid1->setMinimumHeight(height);
}

void frmThumbnail::insertImage()
{
    const int column = Grid1->currentColumn();
    const QTableWidgetItem *name = column < 0 ? nullptr : Grid1->item(NameRow, column);
    // The name cell is empty until its picture is loaded, so a column still loading or holding no
    // picture cannot be inserted.
    if (!name || name->text().isEmpty())
        return;
    // This is asked at each insertion rather than once when the browser opens.
    if (!m_documentOpen()) {
        Prompter::current().message(QStringLiteral("No Document Open"));
        return;
    }
    m_chosen = name->text();
    accept();
}
