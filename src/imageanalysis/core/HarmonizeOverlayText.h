#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The widget-free parts of the harmonization's head-up display and pixel field.
namespace HarmonizeOverlayText {

// Column widths of one channel row of the head-up display at display width W.
struct RowColumns
{
    double labelWidth;
    double percentWidth;
    double graphWidth;
};
RowColumns rowColumns(double width);
// The same, with the label column widened to `labelNeed` (the widest level name) where the
// graph keeps at least `kMinimumGraphWidth` beside it.
RowColumns rowColumns(double width, double labelNeed);
inline constexpr double kMinimumGraphWidth = 60;

// "mm:ss" of the time left; minutes are not limited to two digits ("120:00").
QString remainingTimeText(qint64 durationMs, qint64 elapsedMs);
// "PROGRESS  %1 %" and "%1%" with the number right-aligned in three characters.
QString progressText(double t);
QString percentText(double value);

// The token groups a text is read as (lower-cased, letters and digits only, "ß" as "ss",
// three- and two-letter tokens before single ones; unknown characters group 0).
QList<int> tokenGroupsFromText(const QString &text);
// Six colours for each token group of the text.
QList<QColor> colorSequenceFromText(const QString &text);

} // namespace HarmonizeOverlayText
