/*
 * Works out the widened popup's frame from plain rectangles, without touching a widget.
 */
#include "imageanalysis/core/PresetPopupGeometry.h"

#include <algorithm>

std::optional<PresetPopupGeometry> presetPopupGeometry(const QRect &combo, int popupWidth, const QRect &popup,
                                                       const QRect &screen)
{
    if (popupWidth <= 0)
        return std::nullopt;
    const int width = std::max(popupWidth, combo.width());
    const int openedHeight = popup.height() > 0 ? popup.height() : 1;
    int height = 2 * openedHeight;
    if (!screen.isNull()) {
        // y + height is the first row below; QRect::bottom() is one less.
        const int room = (screen.y() + screen.height()) - (combo.y() + combo.height()) - 8;
        if (room > 0)
            height = std::min(height, room);
    }
    // Comes after the screen limit and so wins: opened 200 high with room for 150, it stays 200.
    height = std::max(height, openedHeight);

    PresetPopupGeometry geometry;
    geometry.window = QRect(combo.x() + combo.width() - width, popup.y(), width, height);
    geometry.viewMinimumWidth = width;
    geometry.viewMinimumHeight = height < 5 ? 0 : height - 4;
    return geometry;
}
