#pragma once

#include <QRect>

// Where the parts of a preview document window go, in twips inside the window's content:
// the splitter along the top (side by side) or the left (stacked), the editing pane, the
// gutter with the preview tabs and the AutoPreview box, and the preview pane. The splitter's
// value is the editing pane's width or height; a new size keeps the proportion of the old.
struct Form16Layout
{
    QRect slider;
    QRect editor;
    QRect preview;
    QRect check;
    QRect tabs;
    int sliderMax = 0;
    int sliderValue = 0;
};

Form16Layout layoutForm16(int width, int height, bool sideBySide, int oldMax, int oldValue);
// The panes for a splitter position, the rest of the layout kept.
Form16Layout moveForm16Splitter(const Form16Layout &layout, int width, int height, bool sideBySide, int value);
