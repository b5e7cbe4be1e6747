/*
 * Turns a TableModel and its TableSettings into one HTML table block: one row element per model
 * row, one cell element per model cell, every line ended with CR LF. tableMarkup works out the
 * table's total width in pixels once and hands it to each cellMarkup call, where it is the base of
 * percentage column widths. Sizes are held in twips and converted to pixels only on output. Cell
 * text goes through TextToXhtml; settings text is written as typed.
 */
#include "tablemarkup.h"

#include "dialogs/tagmarkup.h"
#include "formats/htmlcolor.h"
#include "formats/textconverters.h"
#include "textengine/linebreaks.h"

#include <cmath>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Numbers in markup always use "." as the decimal point, whatever the user's locale.
QString twipsInPixels(int twips)
{
    // The 'g' format drops trailing zeros, so a whole pixel count prints with no decimal point at
    // all.
    return QString::number(double(twips) / TwipsPerPixel, 'g', 15);
}

QString pointSize(double points)
{
    // Seven significant digits: 12 prints as "12", 10.5 as "10.5".
    return QString::number(points, 'g', 7);
}

QString cellWidth(const TableModel &table, int column, bool percentage, qint64 tablePixels)
{
    if (!percentage)
        return twipsInPixels(table.columnWidth(column));
    // Columns dragged down to nothing leave no width to share out: each gets an equal share.
    if (tablePixels <= 0)
        return QString::number(100 / table.columns()) + u'%';
    // The column's unrounded pixel width over the rounded table width, as a percentage.
    const double share = double(table.columnWidth(column)) / TwipsPerPixel / double(tablePixels) * 100;
    // Floor always rounds down, so a column holding a third of the width writes "33%" and the
    // shares can add up to less than 100.
    return QString::number(qint64(std::floor(share))) + u'%';
}

QString backgroundText(const TableCell &cell)
{
    // A cell with no colour set is written as white, as it is shown in the grid.
    return HtmlColor(cell.backColor.value_or(0xFFFFFF));
}

QString cellContent(const TableCell &cell)
{
    // A line break typed in the cell editor is a lone LF; the markup's are CR LF.
    QString content = TextToXhtml(toCrLf(cell.text));
    if (cell.isPicture())
        content.prepend(QStringLiteral("<img src=\"") + cell.picture + QStringLiteral("\">"));
    return content;
}

QString cellMarkup(const TableModel &table, const TableSettings &s, int row, int column, qint64 tablePixels)
{
    const TableCell &cell = table.cell(row, column);
    TagBuilder td(QStringLiteral("<td"));
    td.mandatory(QStringLiteral("width"), cellWidth(table, column, isTicked(s.percentageWidth), tablePixels));
    if (isTicked(s.includeHeights))
        td.mandatory(QStringLiteral("height"), twipsInPixels(table.rowHeight(row)));
    // A background colour is written only when transparent backgrounds are not ticked; the default
    // settings tick them.
    if (!isTicked(s.transparentBackgrounds))
        td.mandatory(QStringLiteral("bgcolor"), backgroundText(cell));
    td.optional(QStringLiteral("align"), s.textAlignment);
    td.optional(QStringLiteral("valign"), s.verticalAlignment);
    // Closes the cell's start tag; everything after is the cell's body.
    td.piece(u'>' + crlf);

    // The span always carries the font size; the text colour is added only when Text Color is
    // ticked.
    if (isTicked(s.textColor))
        td.piece(QStringLiteral("<span style=\"color: ") + HtmlColor(cell.foreColor) + QStringLiteral("; font-size: "));
    else
        td.piece(QStringLiteral("<span style=\"font-size: "));
    td.piece(pointSize(cell.fontSize) + QStringLiteral("pt\">") + crlf);
    td.piece(cellContent(cell) + crlf + QStringLiteral("</span>") + crlf + QStringLiteral("</td>") + crlf);
    return td.text();
}

} // namespace

QString tableMarkup(const TableModel &table, const TableSettings &s)
{
    // The table's width in pixels, the base of percentage widths.
    qint64 totalTwips = 0;
    for (int c = 0; c < table.columns(); ++c)
        totalTwips += table.columnWidth(c);
    // The total is rounded once here, while each column's share uses its own unrounded pixel
    // width.
    const qint64 tablePixels = qRound64(double(totalTwips) / TwipsPerPixel);

    // Only the lower-case word asks for the centring wrapper as well.
    const bool centred = s.alignment == QLatin1String("center");
    const bool titled = !s.title.isEmpty();

    // The leading CR LF puts the begin marker on a line of its own.
    QString out = crlf + QStringLiteral("<!-- Begin Table -->") + crlf;
    // The settings page lists "CENTER" in capitals, so only a typed lower-case value adds the
    // wrapper.
    if (centred)
        out += QStringLiteral("<center>") + crlf;

    TagBuilder tableTag(QStringLiteral("<table"));
    // Written without quotes and for any alignment, so picking "LEFT" gives align=LEFT.
    if (!s.alignment.isEmpty())
        tableTag.piece(QStringLiteral(" align=") + s.alignment);
    tableTag.optional(QStringLiteral("border"), s.borderSize)
        .optional(QStringLiteral("bordercolor"), s.borderColor)
        .optional(QStringLiteral("cellpadding"), s.cellPadding)
        .optional(QStringLiteral("cellspacing"), s.cellSpacing)
        .optional(QStringLiteral("frame"), s.frame)
        .optional(QStringLiteral("rules"), s.rules)
        .optional(QStringLiteral("gradangle"), s.gradientAngle)
        .optional(QStringLiteral("gradcolor"), s.gradientColor)
        .optional(QStringLiteral("transparency"), s.transparency);
    // The table gets a width only with percentage widths; otherwise its cells carry pixel widths
    // alone.
    if (isTicked(s.percentageWidth))
        tableTag.mandatory(QStringLiteral("width"), s.tableWidth);
    out += tableTag.text() + u'>' + crlf;

    if (titled) {
        out += QStringLiteral("<thead>") + crlf + QStringLiteral("<tr>") + crlf;
        // The title cell spans every column, and the title text is inserted as typed.
        out += QStringLiteral("<th colspan=\"") + QString::number(table.columns()) + QStringLiteral("\">") + s.title;
        out += QStringLiteral("</th>") + crlf + QStringLiteral("</tr>") + crlf + QStringLiteral("</thead>") + crlf;
        out += QStringLiteral("<tbody>") + crlf;
    }
    for (int r = 0; r < table.rows(); ++r) {
        out += QStringLiteral("<tr>") + crlf;
        for (int c = 0; c < table.columns(); ++c)
            out += cellMarkup(table, s, r, c, tablePixels);
        out += QStringLiteral("</tr>") + crlf;
    }
    // The body element is opened only for a titled table, so it is closed only then.
    if (titled)
        out += QStringLiteral("</tbody>") + crlf;
    out += QStringLiteral("</table>") + crlf;
    if (centred)
        out += QStringLiteral("</center>") + crlf;
    out += QStringLiteral("<!-- End Table -->");
    return out;
}
