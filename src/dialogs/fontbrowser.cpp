/*
 * Builds a modal list of the host's installed fonts, one row per name, each drawn in its own face
 * at 14 points. Enter or a double click on a row calls insertCurrentName, which hands the row's
 * text to the host as the replacement for the selection and then closes with accept; Exit closes
 * with reject. The host is held by reference for the dialog's whole life, so it must outlive the
 * browser.
 */
#include "fontbrowser.h"

#include "toolhost.h"

#include "platform/enterkey.h"
#include "textengine/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FontBrowser::FontBrowser(ToolHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FontBrowser"));
    setWindowTitle(QStringLiteral(" Font Browser"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    const QStringList fonts = host.installedFonts();
    Grid1 = new QTableWidget(int(fonts.size()), 1, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(tr("Installed fonts"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    // The header row above the names stays empty.
    Grid1->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    // 2200 twips converted to pixels through TwipsPerPixel; integer division drops any fraction.
    Grid1->setColumnWidth(0, 2200 / TwipsPerPixel);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    QFont gridFont = Grid1->font();
    gridFont.setPointSize(14);
    Grid1->setFont(gridFont);
    // Rows are one and a half times the 14-point line height, so a font height of 20 pixels gives
    // 30-pixel rows; integer arithmetic truncates odd results.
    Grid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() * 3 / 2);
    for (int row = 0; row < fonts.size(); ++row) {
        auto *item = new QTableWidgetItem(fonts[row]);
        // The font is built from the name alone, so each row previews its own family at the same
        // size as the grid.
        QFont face(fonts[row]);
        face.setPointSize(14);
        item->setFont(face);
        Grid1->setItem(row, 0, item);
    }
    onEnterKey(Grid1, [this] { insertCurrentName(); });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &FontBrowser::insertCurrentName);
    layout->addWidget(Grid1);

    Command1 = new QPushButton(tr("E&xit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Command1);
    layout->addLayout(row);
    resize(320, 420);
}

void FontBrowser::insertCurrentName()
{
    // Without a document there is nowhere to write: the browser stays open.
    const QTableWidgetItem *item = Grid1->currentItem();
    // There is no current item when the list is empty or nothing has been picked yet.
    if (!item || !m_host.hasDocument())
        return;
    m_host.replaceSelection(item->text());
    // accept runs only after the text was handed over, so a browser closed this way always means a
    // name was inserted.
    accept();
}
