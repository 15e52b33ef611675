#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <utility>

class QEvent;
class QTableView;

// Keeps every title of a table's header whole. A column of set width is widened to its title
// when the table is set up and whenever the header's type or style changes; afterwards the
// practitioner may narrow it again. A column the program sizes (fixed mode) is never narrower
// than its title. The stretching columns share the room left by the others by their content:
// where the room allows, each gets its title and its widest word, and the rest goes to them by
// how much text their cells hold (read again when rows come or go). Where it does not, one whose
// title or widest word needs more than an equal share gets that room, the others sharing what is
// left. Where the titles and words need more room than the table has, the table scrolls sideways.
// A table whose cells keep their text on one line (a register) counts a cell's whole text
// instead of its widest word: where the room allows, each column gets its title and the rest
// goes to those whose texts are cut, by how much they lack; where the titles alone need more
// room than the table has, the table scrolls sideways anyway, and each column is as wide as its
// texts need (up to two thirds of the table's width).
class WholeTitles : public QObject
{
    Q_OBJECT

public:
    enum class Cells { Wrapped, OneLine };

    // The table's helper, made with the table's columns as they are set up now (those in
    // stretch mode are the stretching ones) and kept for the table's life.
    static WholeTitles *of(QTableView *table, Cells cells = Cells::Wrapped);

    // Shares the room again, as after the columns were set up anew.
    void refit()
    {
        forgetContent();
        fit();
    }

    // Widens every titled column of set width that is narrower than its title, as after the
    // table's columns were given their widths again.
    void widenSetColumns();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WholeTitles(QTableView *table, Cells cells);

    QString titleOf(int column) const;
    bool hasTitle(int column) const;
    void fit();
    // The room of the one-line cells of the open columns, in `widths`; false where the room
    // is shared as for wrapped cells.
    bool fitOneLine(const QList<int> &open, int room, QHash<int, int> *widths) const;
    // The widest word of the column's cells (the widest text where cells keep one line; with the
    // cell's margins) and the mean width of their texts, read from its first rows.
    std::pair<int, qint64> contentOf(int column) const;
    // What contentOf read is kept for the turn of the event loop it was read in (a table set up
    // resizes its columns several times in one turn) and dropped when the rows or the type change.
    void forgetContent() const;

    QTableView *m_table;
    Cells m_cells;
    QList<int> m_stretching;
    bool m_fitting = false;
    bool m_refitPending = false;
    mutable QHash<int, std::pair<int, qint64>> m_content;
    mutable bool m_contentHeld = false;
};
