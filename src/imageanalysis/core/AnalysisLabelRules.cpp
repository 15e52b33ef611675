/*
 * Works out how region labels, region values and the legend look before anything is drawn. The
 * default colours are the last fallback for analyseLabelColours, which settles fill, line, outline
 * and finally the text colour. The functions keep no state, so they can be called in any order.
 */
#include "imageanalysis/core/AnalysisLabelRules.h"

#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/TextContrast.h"

#include <algorithm>
#include <cmath>

QColor defaultAnalyseLabelBackground()
{
    return QColor(45, 55, 72, 235);
}

QColor defaultAnalyseLabelText()
{
    return QColor(226, 232, 240);
}

QColor defaultAnalyseLineColour()
{
    return QColor(100, 116, 139);
}

QColor analyseFrameColour()
{
    return QColor(71, 85, 105);
}

AnalyseLabelColours analyseLabelColours(const QColor &valueColour, const QColor &regionLabelColor,
                                        const QColor &regionBackgroundColor, const QColor &regionLineColor,
                                        LabelBackgroundMode backgroundMode, bool colorizeLines,
                                        bool colorizeLabel)
{
    const bool hasValueColour = valueColour.isValid();
    AnalyseLabelColours colours;
    if (backgroundMode == LabelBackgroundMode::Colorize && hasValueColour)
        colours.background = valueColour;
    else if (regionBackgroundColor.isValid())
        colours.background = regionBackgroundColor;
    else
        colours.background = defaultAnalyseLabelBackground();

    if (colorizeLines && hasValueColour)
        colours.line = valueColour;
    else if (regionLineColor.isValid())
        colours.line = regionLineColor;
    else
        colours.line = defaultAnalyseLineColour();

    // Copied before the alpha changes below, so the outline of an opaque fill keeps alpha 255
    // while the fill drops to 235.
    colours.outline = colours.background;
    if (backgroundMode == LabelBackgroundMode::Transparent) {
        colours.background.setAlpha(0);
        colours.outline.setAlpha(0);
    } else if (colours.background.alpha() == 255) {
        colours.background.setAlpha(235);
    }

    QColor wanted = regionLabelColor.isValid() ? regionLabelColor : defaultAnalyseLabelText();
    if (colorizeLabel && hasValueColour)
        wanted = valueColour;
    // Must come last, since the contrast is judged against the final fill, including its changed
    // alpha.
    colours.text = readableTextColor(colours.background, wanted);
    return colours;
}

QString analyseValueText(double percent, double von, double bis, bool integer)
{
    // Also works for a falling range: 20..10 at 25 percent gives 17.5, shown as 18 or 17.5.
    const double value = von == bis ? von : von + (bis - von) * percent / 100.0;
    if (integer)
        return QString::number(static_cast<qint64>(std::round(value)));
    return QString::number(value, 'f', 1);
}

QPointF legendPosition(const QPointF &stored, double width, double height, const QRectF &sceneRect)
{
    const double margin = scaledPenWidthF(16.0, sceneRect);
    QPointF position = stored;
    if (std::abs(stored.x()) < 1e-12 && std::abs(stored.y()) < 1e-12)
        position = QPointF(sceneRect.right() - width - margin, sceneRect.top() + margin);
    if (sceneRect.isValid() && width > 0 && height > 0) {
        const double left = sceneRect.left() + margin;
        const double top = sceneRect.top() + margin;
        // The inner std::max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow. A legend 200 wide in a scene 0..100 with margin 16 would get
        // the upper bound -116; raised to 16, it starts at the left margin.
        position.setX(std::clamp(position.x(), left, std::max(sceneRect.right() - width - margin, left)));
        position.setY(std::clamp(position.y(), top, std::max(sceneRect.bottom() - height - margin, top)));
    }
    return position;
}
