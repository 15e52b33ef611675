#pragma once

#include <QRect>

#include <optional>

// Where the popup of the analysis-preset combo box goes when it is widened to its widest
// entry: right-aligned with the combo box and growing to the left, at least as wide as the
// combo box, up to twice as high as it opened but never lower, and not past the bottom of the
// screen (8 pixels kept free) unless it already was.
struct PresetPopupGeometry
{
    QRect window;  // the popup window's new frame, global coordinates
    int viewMinimumWidth = 0;
    int viewMinimumHeight = 0;
};

// `combo`: the combo box in global coordinates; `popupWidth`: the widest entry; `popup`: the
// popup window as it opened; `screen`: the available geometry of the combo box's screen, or a
// null rectangle when it has none. Nothing when `popupWidth` is not positive.
std::optional<PresetPopupGeometry> presetPopupGeometry(const QRect &combo, int popupWidth, const QRect &popup,
                                                       const QRect &screen);
