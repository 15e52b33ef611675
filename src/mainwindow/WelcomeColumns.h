#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QBoxLayout;
class QSpacerItem;
class QWidget;

// The welcome page's cards, each in a column of a row, as high as the highest of the row. Where
// the clients' column would be narrower than its names need while the help card holds its own
// room beside it (larger type, a laptop's screen), the help card stands below the analyses'
// card (both as high as they need), where the page is high enough for it, and the clients'
// column takes the room; where the row is wide enough again, the help card goes back to its own
// column. The clients' card, whose list scrolls, asks for no more than the page has down to its
// end (a register of many clients on a laptop's screen), unless another card of the row needs more.
class WelcomeColumns : public QObject
{
    Q_OBJECT

public:
    struct Column
    {
        QBoxLayout *layout;  // the column, an item of the row
        QWidget *card;       // the column's first item
    };

    // `row` holds the row's layout; the columns in the row's order. `clientsNeed` gives the
    // width the clients' card needs for its whole names.
    WelcomeColumns(QWidget *row, QBoxLayout *rowLayout, const QList<Column> &columns, int clients, int help, int host,
                   std::function<int()> clientsNeed, QObject *parent);

    bool helpBelow() const { return m_helpBelow; }
    // Places the help card for the row's present size and type, and gives the cards of the row
    // the height of the highest.
    void arrange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The width the clients' column gets with the help card beside it or below the host's.
    int clientsWidth(bool helpBelow) const;
    // Whether the host's column is high enough for the help card below its card.
    bool helpFitsBelow() const;
    int cardWidth(int column) const;
    int tallestInRow(bool helpBelow) const;
    // The height a card of the row may take down to the page's end; 0 while the page has no
    // height yet.
    int roomForCards() const;
    void place(bool helpBelow);

    QWidget *m_row;
    QBoxLayout *m_rowLayout;
    QList<Column> m_columns;
    int m_clients;
    int m_help;
    int m_host;
    std::function<int()> m_clientsNeed;
    QSpacerItem *m_gap = nullptr;  // between the host's card and the help card below it
    bool m_helpBelow = false;
    bool m_arranging = false;
};
