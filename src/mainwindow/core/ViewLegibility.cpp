/*
 * Builds style sheet text and applies nothing itself. The table rules are each tied to the central
 * area, while those of styleSheet() have no such prefix. The scale affects the tick boxes' size
 * alone.
 */
#include "mainwindow/core/ViewLegibility.h"

namespace ViewLegibility {

QString tableStyleSheet()
{
    // The space at the end makes this a descendant selector. It is put before each rule
    // separately, because a selector counts only for the rule it stands in.
    const QString area = QStringLiteral("QWidget#centralWidget ");
    const QStringList rules = {
        QStringLiteral("QTableWidget { background-color: transparent; }"),
        QStringLiteral("QTableWidget::item { background-color: transparent; }"),
        QStringLiteral("QTableWidget::item:hover { background-color: transparent; }"),
        QStringLiteral("QTableWidget::item:selected { background-color: #bde0fe; }"),
        QStringLiteral("QTableWidget::item:selected:hover { background-color: #bde0fe; }"),
        QStringLiteral("QTableWidget QPushButton { background-color: transparent; }")};
    QString sheet;
    for (const QString &rule : rules)
        sheet += area + rule;
    return sheet;
}

QString tickSizeRule(double scale)
{
    // The scale is held at 0.5 or above, so a box has at least 7 pixels: 1.5 gives 21, and 0.2
    // gives 7.
    const int side = qRound(14 * qMax(scale, 0.5));
    return QStringLiteral("QTreeView::indicator, QHeaderView::indicator { width: %1px; height: %1px; }").arg(side);
}

QString styleSheet(double scale)
{
    return tickSizeRule(scale) + QStringLiteral(
        "QHeaderView { background-color: #f0f0f0; }"
        "QHeaderView::section { background-color: #f0f0f0; color: #24292f; padding: 4px; border: 0px; "
        "border-right: 1px solid #dcdcdc; }"
        "QHeaderView::section:hover { background-color: #e6e6e6; }"
        "QTableCornerButton::section { background-color: #f0f0f0; border: 0px; }"
        "QTreeView::indicator:unchecked { image: url(:/resources/images/tick_unchecked.png); }"
        "QTreeView::indicator:checked { image: url(:/resources/images/tick_checked.png); }"
        "QTreeView::indicator:indeterminate { image: url(:/resources/images/tick_partial.png); }");
}

} // namespace ViewLegibility
