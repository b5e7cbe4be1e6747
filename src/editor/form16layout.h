#pragma once

#include <QRect>

// Where the parts of a document window go, in twips, in the classic window's terms: W and
// H are the window's outer size, positions are inside its client area. A window with a
// preview has a splitter along the top (side by side) or the left (stacked) whose value is
// the editing pane's width or height, a gutter beside the editing pane with the
// AutoPreview box and the preview tabs, and the preview pane. A new size keeps the split's
// proportion. Sizes that would come out negative are refused, and what follows them in
// their group is left as it was, so the panes can outgrow a very small window.
struct Form16Layout
{
    bool stacked = false;   // the splitter runs down the left edge
    QRect slider;
    int sliderMax = 100;
    int sliderValue = 50;
    int tickFrequency = 13;
    int largeChange = 3;
    int smallChange = 2;
    QRect editor;           // Text1
    QRect preview;          // WebBrowser1
    int gutterLeft = 3870;  // left of Check1 and TabStrip1, whose tops never move
    int rightMargin = 1000000;

    friend bool operator==(const Form16Layout &, const Form16Layout &) = default;
};

inline constexpr int NoWrapMargin = 1000000;
inline constexpr QRect CheckBoxPlace{3870, 285, 195, 240};
inline constexpr QRect PreviewTabsPlace{3870, 525, 195, 2370};

// The word-wrap margin: the editing pane's width less 500 when wrapping and wider than 600.
int wrapMargin(bool wordWrap, int editorWidth);

// The layout after the window took the outer size width x height.
Form16Layout layoutForm16(Form16Layout layout, int width, int height, bool sideBySide, bool minimised,
                          bool wordWrap);

// The panes after the splitter moved to position, the rest kept.
Form16Layout moveForm16Splitter(Form16Layout layout, int width, int height, bool sideBySide, int position,
                                bool wordWrap);

// The editing pane of a window without a preview.
QRect form26Editor(int width, int height);

// The classic window's frame around the client area, in twips: the outer size the layout
// rules expect is the client size plus these.
inline constexpr int FrameWidthTwips = 90;
inline constexpr int FrameHeightTwips = 400;
