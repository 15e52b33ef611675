/*
 * Fills the bottom row of a colour grid step by step from a repeating palette and scrolls once the
 * row is full, with both positions carried over between steps.
 */
#include "imageanalysis/core/HarmonizePixelGrid.h"

HarmonizePixelGrid::HarmonizePixelGrid(const QList<QColor> &palette)
    : m_palette(palette)
{
    resetGrid();
}

void HarmonizePixelGrid::resetGrid()
{
    if (m_rows.size() == kRows)
        return;
    m_rows.clear();
    for (int i = 0; i < kRows; ++i)
        m_rows.append(QList<QColor>(kColumns, emptyCell()));
}

void HarmonizePixelGrid::stepPixelField()
{
    if (m_palette.isEmpty())
        return;
    if (m_rows.isEmpty())
        resetGrid();
    QList<QColor> &bottom = m_rows.last();
    // A step stops at the row's end, so a 60-cell row takes one step of 32 and one of 28.
    for (int n = 0; n < kCellsPerStep && m_rowFill < kColumns; ++n) {
        if (m_paletteCursor >= m_palette.size())
            m_paletteCursor = 0;
        bottom[m_rowFill] = m_palette.at(m_paletteCursor);
        ++m_paletteCursor;
        ++m_rowFill;
    }
    if (m_rowFill >= kColumns) {
        scrollPixelField();
        m_rowFill = 0;
    }
}

void HarmonizePixelGrid::scrollPixelField()
{
    if (m_rows.size() <= 1)
        return;
    m_rows.removeFirst();
    m_rows.append(QList<QColor>(kColumns, emptyCell()));
}
