/*
 * Sets a panel's least width by searching for the narrowest one whose wrapped height fits the
 * parent. Events of the panel and its parent's resize lead to fit(), which starts from the least
 * width noted at construction, so an earlier widening does not add to the next.
 */
#include "widgets/PanelWidthForHeight.h"

#include <QEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QWidget>

void PanelWidthForHeight::keep(QWidget *panel)
{
    if (panel && panel->parentWidget() && !panel->findChild<PanelWidthForHeight *>(QString(), Qt::FindDirectChildrenOnly))
        new PanelWidthForHeight(panel);
}

PanelWidthForHeight::PanelWidthForHeight(QWidget *panel)
    : QObject(panel), m_panel(panel), m_ownMinimum(panel->minimumWidth())
{
    panel->installEventFilter(this);
    panel->parentWidget()->installEventFilter(this);
    fit();
}

bool PanelWidthForHeight::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == m_panel->parentWidget())
            fit();
        break;
    // Its texts laid out anew (another type, another text).
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Show:
        if (watched == m_panel)
            fit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PanelWidthForHeight::fit()
{
    // Setting the width can send events back to the filter, so a nested call ends here.
    if (m_fitting || !m_panel->hasHeightForWidth())
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    const QWidget *parent = m_panel->parentWidget();
    QRect room = parent->contentsRect();
    if (const QLayout *layout = parent->layout())
        room = room.marginsRemoved(layout->contentsMargins());
    // The least width at which the texts fit the height; the whole width where none does.
    int low = qMax(m_ownMinimum, m_panel->minimumSizeHint().width());
    int high = qMax(low, room.width());
    int wanted = m_ownMinimum;
    if (m_panel->heightForWidth(low) > room.height()) {
        // Halving relies on the height not growing with the width. Between 200 and 400, with texts
        // that fit from 260, it tries 300, 250, 275 and so on and ends at 260; where nothing fits,
        // low climbs to high.
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (m_panel->heightForWidth(middle) > room.height())
                low = middle + 1;
            else
                high = middle;
        }
        wanted = low;
    }
    if (m_panel->minimumWidth() != wanted)
        m_panel->setMinimumWidth(wanted);
}
