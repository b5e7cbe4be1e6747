/*
 * Holds the frame wizard's layout model and turns it into frameset markup. FrameLayout keeps all
 * four groups of four frames at once. start() sets how many groups are used, and addFrame and
 * removeFrame change one group's count, splitting sizes evenly in integer percentages.
 * framesetMarkup then nests an outer frameset over the groups and an inner one inside each group
 * that has more than one frame, leaving out either level when it would hold a single entry.
 */
#include "framesetlayout.h"

#include "formats/valueforms.h"

#include <QStringList>

#include <cmath>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString evenShare(int parts)
{
    // Integer division: three parts give "33%" each and four give "25%". parts is at least 1 here,
    // because group counts and groupCount are kept from 1 to 4.
    return QString::number(100 / parts) + u'%';
}

void resplit(FrameLayout::Group &group)
{
    // Only frames in use get a new size; the rest keep theirs.
    for (int p = 0; p < group.count; ++p)
        group.frames[size_t(p)].size = evenShare(group.count);
}

QString frameLine(const FrameCell &frame)
{
    // src is written even when empty; name is written only when it is set.
    QString line = "<frame src=\"" + frame.source + u'"';
    if (!frame.name.isEmpty())
        line += " name=\"" + frame.name + u'"';
    line += QStringLiteral(" frameborder=\"%1\"").arg(frame.border ? 1 : 0);
    line += frame.scrolling ? QStringLiteral(" scrolling=\"yes\"") : QStringLiteral(" scrolling=\"no\"");
    if (!frame.resizable)
        line += QStringLiteral(" noresize=\"noresize\"");
    return line + u'>';
}

} // namespace

FrameLayout::FrameLayout(FrameOrder order)
    : order(order)
{
    // Names run by group, then frame: with columns first, group index 1 and frame index 0 become
    // "Col2Row1".
    const QString pattern = order == FrameOrder::ColumnsFirst ? QStringLiteral("Col%1Row%2") : QStringLiteral("Row%1Col%2");
    for (int g = 0; g < MaxGroups; ++g) {
        for (int p = 0; p < MaxFrames; ++p)
            groups[size_t(g)].frames[size_t(p)].name = pattern.arg(g + 1).arg(p + 1);
    }
}

void FrameLayout::start(int count)
{
    groupCount = qBound(1, count, MaxGroups);
    for (int g = 0; g < groupCount; ++g) {
        Group &group = groups[size_t(g)];
        // start() touches sizes only; each group's frame count, names and sources stay as they
        // were.
        group.size = evenShare(groupCount);
        for (FrameCell &frame : group.frames)
            frame.size = QStringLiteral("100%");
    }
}

bool FrameLayout::addFrame(int group)
{
    // group must lie from 0 to MaxGroups - 1.
    Group &g = groups[size_t(group)];
    if (g.count >= MaxFrames)
        return false;
    ++g.count;
    resplit(g);
    return true;
}

bool FrameLayout::removeFrame(int group)
{
    Group &g = groups[size_t(group)];
    if (g.count <= 1)
        return false;
    --g.count;
    resplit(g);
    return true;
}

QString framesetMarkup(const FrameLayout &layout)
{
    const bool columns = layout.order == FrameOrder::ColumnsFirst;
    const QString outer = columns ? QStringLiteral("cols") : QStringLiteral("rows");
    const QString inner = columns ? QStringLiteral("rows") : QStringLiteral("cols");
    // Clamped again, so a layout that never went through start() still writes at least one group.
    const int n = qBound(1, layout.groupCount, FrameLayout::MaxGroups);

    QString s;
    if (n > 1) {
        QStringList sizes;
        for (int g = 0; g < n; ++g)
            sizes << layout.groups[size_t(g)].size;
        // Example, columns first, two groups, the first holding two frames: cols="50%,50%", then
        // rows="50%,50%" around that group's two frame lines, then the second group's single frame
        // line, then the closing tag.
        s += "<frameset " + outer + "=\"" + sizes.join(u',') + "\">" + CrLf;
    }
    for (int g = 0; g < n; ++g) {
        const FrameLayout::Group &group = layout.groups[size_t(g)];
        const int count = qBound(1, group.count, FrameLayout::MaxFrames);
        if (count > 1) {
            QStringList sizes;
            for (int p = 0; p < count; ++p)
                sizes << group.frames[size_t(p)].size;
            s += "<frameset " + inner + "=\"" + sizes.join(u',') + "\">" + CrLf;
        }
        for (int p = 0; p < count; ++p)
            s += frameLine(group.frames[size_t(p)]) + CrLf;
        if (count > 1)
            s += QStringLiteral("</frameset>") + CrLf;
    }
    if (n > 1)
        s += QStringLiteral("</frameset>");
    return s;
}

std::optional<int> frameGroupCount(QStringView text)
{
    const double value = numericValue(text);
    // NaN passes both range tests but fails the last one, because NaN never equals its floor, so
    // it is refused too; 2.5, 0 and 5 are refused, and 4 is taken.
    if (value < 1 || value > FrameLayout::MaxGroups || value != std::floor(value))
        return std::nullopt;
    return int(value);
}
