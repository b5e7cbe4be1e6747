#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Which way a frameset layout is split first: into columns whose frames are rows, or into
// rows whose frames are columns.
enum class FrameOrder { ColumnsFirst, RowsFirst };

// One frame of a group. size is its share of the group: a height when the groups are
// columns, a width when they are rows.
struct FrameCell
{
    QString name, source, size;
    bool scrolling = false, border = false, resizable = false;
};

// One to four groups of one to four frames. A group keeps all four frames' values, so a
// frame taken away with removeFrame() comes back as it was.
struct FrameLayout
{
    static constexpr int MaxGroups = 4;
    static constexpr int MaxFrames = 4;

    struct Group
    {
        QString size;  // the group's share: a width for columns, a height for rows
        int count = 1; // frames in use
        std::array<FrameCell, MaxFrames> frames;
    };

    explicit FrameLayout(FrameOrder order = FrameOrder::ColumnsFirst);

    // Splits the page evenly into groups (1 to 4), each group one whole frame.
    void start(int groupCount);
    // One frame more (at most four) or less (at least one); the group's frames are split
    // evenly again. False when the group was already full or down to one frame.
    bool addFrame(int group);
    bool removeFrame(int group);

    FrameOrder order;
    int groupCount = 1;
    std::array<Group, MaxGroups> groups;
};

// The frameset markup of the groups in use, lines joined by CR LF.
QString framesetMarkup(const FrameLayout &layout);

// The number of groups typed into the first step: a whole number from 1 to 4 at the start
// of text ("3 columns" is 3); nothing for anything else.
std::optional<int> frameGroupCount(QStringView text);
