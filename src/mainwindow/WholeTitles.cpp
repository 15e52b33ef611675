/*
 * Attaches a helper to a table that sizes its header sections so that the titles fit. The
 * constructor notes which columns stretch, widens the others to their titles and calls fit(),
 * which shares the remaining width. Later runs of fit() come from the header's resize, font and
 * style events, caught by the event filter, and from a change in the width of a column that does
 * not stretch. Both sizing methods set m_fitting, so their own resizing does not start fit()
 * again.
 */
#include "mainwindow/WholeTitles.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace {

const QString kName = QStringLiteral("wholeTitles");

} // namespace

WholeTitles *WholeTitles::of(QTableWidget *table)
{
    if (auto *kept = table->findChild<WholeTitles *>(kName, Qt::FindDirectChildrenOnly))
        return kept;
    return new WholeTitles(table);
}

WholeTitles::WholeTitles(QTableWidget *table) : QObject(table), m_table(table)
{
    // of() finds the helper by this name among the table's direct children, so a second call
    // returns the same object.
    setObjectName(kName);
    QHeaderView *header = table->horizontalHeader();
    // Must be read before fit() runs, which turns some of these columns to fixed mode.
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionResizeMode(c) == QHeaderView::Stretch)
            m_stretching << c;
    widenSetColumns();
    header->installEventFilter(this);
    // A column the practitioner widens takes its room from the stretching ones.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_fitting && !m_stretching.contains(column))
            fit();
    });
    fit();
}

void WholeTitles::widenSetColumns()
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QHeaderView *header = m_table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (m_stretching.contains(c) || !hasTitle(c))
            continue;
        const int need = header->sectionSizeHint(c);
        if (header->sectionSize(c) < need)
            header->resizeSection(c, need);
    }
}

bool WholeTitles::eventFilter(QObject *watched, QEvent *event)
{
    // The widening comes first because fit() subtracts the widths of these columns from the room.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        widenSetColumns();
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange)
        fit();
    return QObject::eventFilter(watched, event);
}

bool WholeTitles::hasTitle(int column) const
{
    const QTableWidgetItem *title = m_table->horizontalHeaderItem(column);
    return title && !title->text().isEmpty();
}

void WholeTitles::fit()
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QHeaderView *header = m_table->horizontalHeader();
    int room = header->width();
    QList<int> open;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        if (m_stretching.contains(c)) {
            open << c;
            continue;
        }
        // The program sets the width of a fixed column; its title keeps its room all the same.
        if (header->sectionResizeMode(c) == QHeaderView::Fixed && hasTitle(c)
            && header->sectionSize(c) < header->sectionSizeHint(c))
            header->resizeSection(c, header->sectionSizeHint(c));
        room -= header->sectionSize(c);
    }
    QHash<int, int> titled;
    // Each pass removes one column whose title needs more than the equal share, then starts over,
    // since the share has changed. With a room of 300 and needs of 150, 80 and 60, the share is
    // 100 and the first column takes 150. The share of the other two is then 75, so the second
    // takes 80, and the third keeps 70.
    for (bool settled = false; !settled && !open.isEmpty();) {
        settled = true;
        const int share = room / int(open.size());
        for (int i = 0; i < open.size(); ++i) {
            const int column = open.at(i);
            const int need = hasTitle(column) ? header->sectionSizeHint(column) : 0;
            if (need > share) {
                titled.insert(column, need);
                room -= need;
                open.removeAt(i);
                settled = false;
                break;
            }
        }
    }
    for (int column : std::as_const(m_stretching)) {
        const auto found = titled.constFind(column);
        const QHeaderView::ResizeMode mode = found == titled.cend() ? QHeaderView::Stretch : QHeaderView::Fixed;
        if (header->sectionResizeMode(column) != mode)
            header->setSectionResizeMode(column, mode);
        if (found != titled.cend() && header->sectionSize(column) != found.value())
            header->resizeSection(column, found.value());
    }
}
