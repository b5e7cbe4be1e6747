#include "form16layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SliderThickness = 300;
constexpr int Gutter = 190;
constexpr int CheckTop = 285, CheckWidth = 195, CheckHeight = 240;
constexpr int TabsTop = 525, TabsWidth = 195, TabsHeight = 2370;

} // namespace

Form16Layout moveForm16Splitter(const Form16Layout &base, int width, int height, bool sideBySide, int value)
{
    Form16Layout layout = base;
    layout.sliderValue = std::clamp(value, 0, layout.sliderMax);
    const int split = layout.sliderValue;
    if (sideBySide) {
        const int top = SliderThickness;
        const int paneHeight = std::max(height - top, 0);
        layout.editor = QRect(0, top, split, paneHeight);
        layout.preview = QRect(split + Gutter, top, std::max(width - split - Gutter, 0), paneHeight);
        layout.check = QRect(split, CheckTop + top, CheckWidth, CheckHeight);
        layout.tabs = QRect(split, TabsTop + top, TabsWidth, TabsHeight);
    } else {
        const int left = SliderThickness;
        const int paneWidth = std::max(width - left - Gutter, 0);
        layout.editor = QRect(left, 0, paneWidth, split);
        layout.preview = QRect(left, split + Gutter, paneWidth, std::max(height - split - Gutter, 0));
        layout.check = QRect(left + paneWidth, CheckTop, CheckWidth, CheckHeight);
        layout.tabs = QRect(left + paneWidth, TabsTop, TabsWidth, TabsHeight);
    }
    return layout;
}

Form16Layout layoutForm16(int width, int height, bool sideBySide, int oldMax, int oldValue)
{
    Form16Layout layout;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (sideBySide) {
        layout.slider = QRect(0, 0, width, SliderThickness);
        layout.sliderMax = width;
    } else {
        layout.slider = QRect(0, 0, SliderThickness, height);
        layout.sliderMax = height;
    }
    const double proportion = oldMax > 0 ? double(oldValue) / oldMax : 0.5;
    const int value = int(std::nearbyint(layout.sliderMax * proportion));
    return moveForm16Splitter(layout, width, height, sideBySide, value);
}
