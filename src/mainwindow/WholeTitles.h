#pragma once

#include <QList>
#include <QObject>

#include <utility>

class QEvent;
class QTableWidget;

// Keeps every title of a table's header whole. A column of set width is widened to its title
// when the table is set up and whenever the header's type or style changes; afterwards the
// practitioner may narrow it again. A column the program sizes (fixed mode) is never narrower
// than its title. The stretching columns share the room left by the others by their content:
// where the room allows, each gets its title and its widest word, and the rest goes to them by
// how much text their cells hold (read again when rows come or go). Where it does not, one whose
// title needs more than an equal share gets the room of its title, the others sharing what is
// left. Where the titles need more room than the table has, the table scrolls sideways.
class WholeTitles : public QObject
{
    Q_OBJECT

public:
    // The table's helper, made with the table's columns as they are set up now (those in
    // stretch mode are the stretching ones) and kept for the table's life.
    static WholeTitles *of(QTableWidget *table);

    // Widens every titled column of set width that is narrower than its title, as after the
    // table's columns were given their widths again.
    void widenSetColumns();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WholeTitles(QTableWidget *table);

    bool hasTitle(int column) const;
    void fit();
    // The widest word of the column's cells (with the cell's margins) and the mean width of
    // their texts, read from its first rows.
    std::pair<int, qint64> contentOf(int column) const;

    QTableWidget *m_table;
    QList<int> m_stretching;
    bool m_fitting = false;
    bool m_refitPending = false;
};
