#pragma once

#include <QColor>
#include <QList>

// The grid of the harmonization's pixel field: 40 rows of 60 cells that fill, at most 32 cells
// a step, with the colours of a palette cycled endlessly; a full bottom row scrolls the grid up.
class HarmonizePixelGrid
{
public:
    static constexpr int kRows = 40;
    static constexpr int kColumns = 60;
    static constexpr int kCellsPerStep = 32;

    explicit HarmonizePixelGrid(const QList<QColor> &palette = {});

    void resetGrid();
    void stepPixelField();
    void scrollPixelField();

    const QList<QList<QColor>> &rows() const { return m_rows; }
    int paletteCursor() const { return m_paletteCursor; }
    int rowFill() const { return m_rowFill; }
    static QColor emptyCell() { return QColor(Qt::lightGray); }

private:
    QList<QColor> m_palette;
    QList<QList<QColor>> m_rows;
    int m_paletteCursor = 0;
    int m_rowFill = 0;
};
