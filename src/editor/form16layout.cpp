/*
 * Computes where the splitter, editing pane, preview pane and gutter go, as plain functions of the
 * previous layout and the window's outer size in twips. Each function takes the layout by value
 * and returns the changed copy, so a caller can compare the result with the old one. layoutForm16
 * first rescales the splitter to the new size, keeping its proportion, and then derives both panes
 * from the rescaled value. moveForm16Splitter applies a splitter value the user chose, without
 * rescaling.
 */
#include "form16layout.h"

#include <cmath>

namespace {

// How thick the splitter is across its run, in twips; the panes start just past it.
constexpr int SliderThickness = 300;
// The distance from the editing pane's far edge to the preview pane's near edge.
constexpr int Gap = 190;

int roundEven(double value)
{
    // For example, 12.5 rounds to 12 and 13.5 rounds to 14.
    return int(std::nearbyint(value)); // the default rounding mode takes halves to even
}

// The slider's new range; the value keeps its proportion. Returns the proportion.
double rescaleSlider(Form16Layout &layout, int max)
{
    // A range of zero or less cannot give a proportion, so the split falls back to the middle. For
    // example, value 50 of 100 and a new max of 4000 give tickFrequency 500, largeChange 125,
    // smallChange 62 (62.5 to even) and sliderValue 2000.
    const double proportion = layout.sliderMax > 0 ? double(layout.sliderValue) / layout.sliderMax : 0.5;
    layout.sliderMax = max;
    layout.tickFrequency = roundEven(max / 8.0);
    layout.largeChange = roundEven(max / 32.0);
    layout.smallChange = roundEven(max / 64.0);
    layout.sliderValue = roundEven(max * proportion);
    return proportion;
}

} // namespace

int wrapMargin(bool wordWrap, int editorWidth)
{
    return wordWrap && editorWidth > 600 ? editorWidth - 500 : NoWrapMargin;
}

Form16Layout layoutForm16(Form16Layout g, int W, int H, bool sideBySide, bool minimised, bool wordWrap)
{
    // Side by side, a minimised window returns before even the stacked flag is cleared.
    if (sideBySide) {
        if (minimised)
            return g;
        g.stacked = false;
        // A window narrower than 80 twips leaves the splitter, the editing pane's width and the
        // preview's place as they were.
        if (W - 80 >= 0) {
            g.slider = QRect(0, 0, W - 80, SliderThickness);
            const double proportion = rescaleSlider(g, W - 80);
            // This equals the new sliderValue. For example, W = 4080 at half gives a 4000-wide
            // splitter, an editor 2000 wide, a preview from 2190 that is 1800 wide, and the gutter
            // at 2000.
            const int editorWidth = int(std::nearbyint(g.sliderMax * proportion));
            g.editor = QRect(0, SliderThickness, editorWidth, g.editor.height());
            g.preview.moveTo(editorWidth + Gap, SliderThickness);
            // A negative width would be refused, so the preview's width and the gutter stay where
            // they were.
            if (W - editorWidth - 280 >= 0) {
                g.preview.setWidth(W - editorWidth - 280);
                g.gutterLeft = editorWidth;
            }
        }
        // Below these heights the old heights stand.
        if (H >= 800)
            g.editor.setHeight(H - 705);
        // This may use the editor's old width when the width step above was skipped.
        g.rightMargin = wrapMargin(wordWrap, g.editor.width());
        if (H >= 750)
            g.preview.setHeight(H - 700);
        return g;
    }

    g.stacked = true;
    // Stacked, the flag is set even when minimised.
    if (minimised)
        return g;
    // Below 550 twips nothing but the stacked flag changes.
    if (H < 550)
        return g;
    g.slider = QRect(0, 0, SliderThickness, H - 500);
    const double proportion = rescaleSlider(g, H - 500);
    const int editorHeight = int(std::nearbyint(g.sliderMax * proportion));
    g.editor = QRect(SliderThickness, 0, g.editor.width(), editorHeight);
    g.preview.moveTo(SliderThickness, editorHeight + Gap);
    if (W - 100 >= 0) {
        g.preview.setWidth(W - 100);
        if (H - editorHeight - 590 >= 0)
            g.preview.setHeight(H - editorHeight - 590);
    }
    // At 700 and wider this overrides the W - 100 width just set. For example, W = 5700 gives the
    // preview 5600 and then 5000.
    if (W >= 700) {
        g.editor.setWidth(W - 700);
        g.preview.setWidth(W - 700);
    }
    // The gutter follows the editing pane's right edge, which here is SliderThickness plus its
    // width.
    g.gutterLeft = g.editor.left() + g.editor.width();
    g.rightMargin = wrapMargin(wordWrap, g.editor.width());
    return g;
}

Form16Layout moveForm16Splitter(Form16Layout g, int W, int H, bool sideBySide, int position, bool wordWrap)
{
    // The value is taken as given, with no rescaling or clamping to sliderMax.
    g.sliderValue = position;
    if (!sideBySide) {
        g.editor.setHeight(position);
        g.preview.moveTop(position + Gap);
        // For example, H = 3000 with the splitter at 1000 leaves 1410 for the preview.
        const int height = H - position - 590;
        if (height < 0) {
            // Refused: the pane grows instead, as it always has.
            g.preview.setHeight(g.preview.height() + 280);
            return g;
        }
        g.preview.setHeight(height);
        // In the stacked case the gutter never moves; it stays to the right of the editing pane,
        // whose width is unchanged.
        g.rightMargin = wrapMargin(wordWrap, g.editor.width());
        return g;
    }
    g.editor.setWidth(position);
    g.preview.moveLeft(position + Gap);
    const int width = W - position - 280;
    if (width < 0) {
        g.preview.setWidth(g.preview.width() + 280);
    } else {
        g.preview.setWidth(width);
        g.rightMargin = wrapMargin(wordWrap, g.editor.width());
    }
    // Side by side, the gutter follows the splitter even when the preview's width was refused.
    g.gutterLeft = position;
    return g;
}

QRect form26Editor(int W, int H)
{
    // Both sides are clamped at zero. For example, 6190 by 4450 gives 6000 by 4000.
    return QRect(0, 0, std::max(W - 190, 0), std::max(H - 450, 0));
}
