/*
 * Lays out a row of cards and moves the help card between its own column and the host's column,
 * below the host's card. Events of the row lead to arrange(), which computes the clients' width
 * for both layouts, lets place() move the card when the choice changes, and then evens out
 * heights, stretch and margins. m_helpBelow holds the layout in force and is set by place(), so
 * what follows in arrange() reads the new state. m_arranging keeps the events these changes cause
 * from starting a second run inside the first.
 */
#include "mainwindow/WelcomeColumns.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

WelcomeColumns::WelcomeColumns(QWidget *row, QBoxLayout *rowLayout, const QList<Column> &columns, int clients, int help,
                               int host, std::function<int()> clientsNeed, QObject *parent)
    : QObject(parent)
    , m_row(row)
    , m_rowLayout(rowLayout)
    , m_columns(columns)
    , m_clients(clients)
    , m_help(help)
    , m_host(host)
    , m_clientsNeed(std::move(clientsNeed))
{
    setObjectName(QStringLiteral("welcomeColumns"));
    row->installEventFilter(this);
}

bool WelcomeColumns::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Show:
        if (watched == m_row)
            arrange();
        break;
    default:
        break;
    }
    // The filter only listens: the row still gets its event.
    return QObject::eventFilter(watched, event);
}

// The larger of the width set on the card and the width its content needs.
int WelcomeColumns::cardWidth(int column) const
{
    const QWidget *card = m_columns.at(column).card;
    return qMax(card->minimumWidth(), card->minimumSizeHint().width());
}

int WelcomeColumns::clientsWidth(bool helpBelow) const
{
    // The row shares its width among its columns alike, but none gets less than its card needs:
    // those are given their need first, the others share the rest.
    const int spacing = m_rowLayout->spacing() >= 0
                            ? m_rowLayout->spacing()
                            : m_row->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, m_row);
    const QMargins rowMargins = m_rowLayout->contentsMargins();
    int room = m_row->contentsRect().width() - rowMargins.left() - rowMargins.right();
    const auto around = [this](int column) {
        // The help column's own margins are taken while its card stands elsewhere.
        const QMargins margins = m_columns.at(column == m_help ? m_host : column).layout->contentsMargins();
        return margins.left() + margins.right();
    };
    // `open` holds the columns that still share the room; `least` is indexed by column, so a help
    // column left out still gets its 0 there.
    QList<int> open;
    QList<int> least;
    for (int column = 0; column < m_columns.size(); ++column) {
        least << 0;
        if (helpBelow && column == m_help)
            continue;
        int card = cardWidth(column);
        // With both cards in one column, the wider one sets what that column needs.
        if (helpBelow && column == m_host)
            card = qMax(card, cardWidth(m_help));
        least[column] = card + around(column);
        open << column;
    }
    room -= spacing * int(open.size() - 1);
    // Taking out a column that needs more than its share makes the share of the others smaller, so
    // the check starts again after each removal. With 1000 to share and needs of 500, 200 and 200,
    // the share is 333; the first column takes its 500, the other two get 250 each, and nothing
    // more changes.
    for (bool settled = false; !settled && !open.isEmpty();) {
        settled = true;
        const int share = room / int(open.size());
        for (int i = 0; i < open.size(); ++i) {
            if (least.at(open.at(i)) > share) {
                room -= least.at(open.at(i));
                open.removeAt(i);
                settled = false;
                break;
            }
        }
    }
    const int column = open.contains(m_clients) ? room / int(open.size()) : least.at(m_clients);
    // The width inside the column's margins, which is what the card itself gets.
    return column - around(m_clients);
}

int WelcomeColumns::tallestInRow(bool helpBelow) const
{
    int tallest = 0;
    int clients = 0;
    for (int column = 0; column < m_columns.size(); ++column) {
        // The host's column is left out with the help card, as its two stacked cards keep their
        // own heights.
        if (helpBelow && (column == m_help || column == m_host))
            continue;
        const int height = m_columns.at(column).card->sizeHint().height();
        if (column == m_clients)
            clients = height;
        else
            tallest = qMax(tallest, height);
    }
    // The clients' list scrolls: its card takes what the page leaves, or what the row's other
    // cards take where that is more, never more than its list needs.
    const int room = roomForCards();
    // With a list of 900, a room of 600 and other cards of 400, the row is 600 high; with a room
    // of 300 it is 400. A room of 0 or less counts as unknown, and the list's full height is
    // taken.
    return qMax(tallest, room > 0 ? qMin(clients, qMax(room, tallest)) : clients);
}

// Height left for a card between the row's top and the page's bottom margin, or 0 while the page
// is missing or has no height.
int WelcomeColumns::roomForCards() const
{
    const QWidget *page = m_row->parentWidget();
    if (!page || page->height() <= 0)
        return 0;
    int bottom = 0;
    if (const QLayout *pageLayout = page->layout())
        bottom = pageLayout->contentsMargins().bottom();
    const QMargins rowMargins = m_rowLayout->contentsMargins();
    const QMargins columnMargins = m_columns.at(m_clients).layout->contentsMargins();
    return page->height() - bottom - m_row->y() - rowMargins.top() - rowMargins.bottom() - columnMargins.top()
           - columnMargins.bottom();
}

bool WelcomeColumns::helpFitsBelow() const
{
    const QMargins rowMargins = m_rowLayout->contentsMargins();
    const QMargins margins = m_columns.at(m_host).layout->contentsMargins();
    const int room = m_row->contentsRect().height() - rowMargins.top() - rowMargins.bottom();
    // The second top margin is the gap that place() puts between the two cards.
    const int need = margins.top() + m_columns.at(m_host).card->sizeHint().height() + margins.top()
                     + m_columns.at(m_help).card->sizeHint().height() + margins.bottom();
    return need <= room;
}

void WelcomeColumns::arrange()
{
    // A hidden row is left alone; its Show event brings the call back.
    if (m_arranging || !m_row->isVisible())
        return;
    const QScopedValueRollback<bool> arranging(m_arranging, true);
    const int beside = clientsWidth(false);
    // The help card moves down only if the clients' names lack width beside it, the move really
    // gains width, and the host's column has the height for both cards.
    const bool below = beside < m_clientsNeed() && clientsWidth(true) > beside && helpFitsBelow();
    if (below != m_helpBelow)
        place(below);
    // The cards of the row as high as the highest; the host's card and the help card below it
    // as high as they need.
    const int tallest = tallestInRow(m_helpBelow);
    for (int column = 0; column < m_columns.size(); ++column) {
        QWidget *card = m_columns.at(column).card;
        // A minimum of 0 lifts an earlier one, so that a card stacked in the host's column does
        // not keep the row's height.
        const int height = m_helpBelow && (column == m_help || column == m_host) ? 0 : tallest;
        if (card->minimumHeight() != height)
            card->setMinimumHeight(height);
    }
    // The help card's empty column takes no share of the row.
    if (m_rowLayout->stretch(m_help) != (m_helpBelow ? 0 : 1))
        m_rowLayout->setStretch(m_help, m_helpBelow ? 0 : 1);
    // While its card is away the help column has no margins, so it takes no width; back beside the
    // others it copies the host's margins.
    const QMargins helpMargins = m_helpBelow ? QMargins() : m_columns.at(m_host).layout->contentsMargins();
    if (m_columns.at(m_help).layout->contentsMargins() != helpMargins)
        m_columns.at(m_help).layout->setContentsMargins(helpMargins);
}

void WelcomeColumns::place(bool helpBelow)
{
    QWidget *help = m_columns.at(m_help).card;
    QBoxLayout *home = m_columns.at(m_help).layout;
    QBoxLayout *host = m_columns.at(m_host).layout;
    if (helpBelow) {
        // This takes the card out of the layout only; the widget lives on and is inserted into the
        // other column.
        home->removeWidget(help);
        const int at = host->indexOf(m_columns.at(m_host).card) + 1;
        // The spacer belongs to the host's layout while it is in it; m_gap is kept to find it
        // again on the way back.
        m_gap = new QSpacerItem(0, host->contentsMargins().top(), QSizePolicy::Minimum, QSizePolicy::Fixed);
        host->insertSpacerItem(at, m_gap);
        host->insertWidget(at + 1, help);
    } else {
        host->removeWidget(help);
        if (m_gap) {
            // removeItem hands the spacer back without deleting it, so it is deleted here and the
            // pointer cleared.
            host->removeItem(m_gap);
            delete m_gap;
            m_gap = nullptr;
        }
        home->insertWidget(0, help);
    }
    m_helpBelow = helpBelow;
}
