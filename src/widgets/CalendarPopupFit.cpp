/*
 * Enlarges a date field's calendar popup when its table has more content than room. A filter on
 * the popup window notices each show and queues the fitting, which compares the table's headers
 * with its viewport and adds the difference to the popup's size.
 */
#include "widgets/CalendarPopupFit.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <algorithm>

// Repeated calls are harmless to the count of filters: the helper is a child of the field, so a
// second call finds it and stops. Being a child, it is also deleted along with the field.
void CalendarPopupFit::install(QDateTimeEdit *edit)
{
    if (!edit || !edit->calendarPopup() || !edit->calendarWidget() || edit->findChild<CalendarPopupFit *>())
        return;
    new CalendarPopupFit(edit);
}

CalendarPopupFit::CalendarPopupFit(QDateTimeEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    edit->calendarWidget()->window()->installEventFilter(this);
}

bool CalendarPopupFit::eventFilter(QObject *watched, QEvent *event)
{
    // The table lays out its rows once the popup is shown; the popup is fitted right after.
    if (event->type() == QEvent::Show && watched == m_edit->calendarWidget()->window())
        QTimer::singleShot(0, this, &CalendarPopupFit::fit);
    // The event is only observed; passing it to the base class lets the popup handle its show as
    // usual.
    return QObject::eventFilter(watched, event);
}

void CalendarPopupFit::fit()
{
    QCalendarWidget *calendar = m_edit->calendarWidget();
    QWidget *popup = calendar->window();
    auto *view = calendar->findChild<QTableView *>();
    // The fitting runs later than the show event, so the popup may already have been closed again.
    if (!view || !popup->isVisible())
        return;
    // A header's length is the sum of its sections. Seven rows of 24 pixels need 168; in a
    // viewport 150 high, 18 are missing.
    const int missingHeight = view->verticalHeader()->length() - view->viewport()->height();
    const int missingWidth = view->horizontalHeader()->length() - view->viewport()->width();
    if (missingHeight <= 0 && missingWidth <= 0)
        return;
    // Each direction grows on its own and never shrinks: 18 missing in height and -4 in width add
    // 18 and 0.
    popup->resize(popup->width() + std::max(0, missingWidth), popup->height() + std::max(0, missingHeight));
}
