/*
 * Watches the combo box and its popup but does the widening from a zero-length timer, because an
 * event filter runs before the watched object handles the event: when the press arrives here, the
 * combo box has not opened its popup for it yet. The constructor covers the combo box alone, so
 * attach has to be called for the popup's own show events to count. widenPresetComboPopup checks
 * its conditions again, since they may have changed by the time it runs.
 */
#include "imageanalysis/PresetComboPopupWidthFilter.h"

#include "imageanalysis/core/PresetPopupGeometry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QTimer>

PresetComboPopupWidthFilter::PresetComboPopupWidthFilter(QComboBox *combo, QObject *parent)
    : QObject(parent)
    , combo(combo)
{
    if (combo)
        combo->installEventFilter(this);
}

void PresetComboPopupWidthFilter::attach()
{
    if (!combo)
        return;
    QAbstractItemView *view = combo->view();
    if (!view)
        return;
    view->installEventFilter(this);
    if (QWidget *window = view->window(); window && window != view)
        window->installEventFilter(this);
}

bool PresetComboPopupWidthFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Only these events look at the combo box: while it is being destroyed it still sends
    // others here, and it is no combo box any more by then.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (popupWidth > 0 && combo) {
        bool widen = false;
        if (watched == combo) {
            widen = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
        } else if (type == QEvent::Show) {
            QAbstractItemView *view = combo->view();
            QWidget *window = view ? view->window() : nullptr;
            // A view without a window of its own reports the combo box's window, and showing that
            // one must not count as opening the popup.
            widen = watched == view || (watched == window && window != combo->window());
        }
        // The filter is the timer's context, so the call is dropped if the filter is destroyed
        // first.
        if (widen)
            QTimer::singleShot(0, this, [this] { widenPresetComboPopup(this); });
    }
    return QObject::eventFilter(watched, event);
}

void widenPresetComboPopup(PresetComboPopupWidthFilter *filter)
{
    if (!filter || !filter->combo || filter->popupWidth <= 0)
        return;
    QComboBox *combo = filter->combo;
    QAbstractItemView *view = combo->view();
    QWidget *window = view ? view->window() : nullptr;
    if (!window || window == combo->window() || !window->isVisible())
        return;

    const QRect comboRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    const QRect screen = combo->screen() ? combo->screen()->availableGeometry() : QRect();
    const std::optional<PresetPopupGeometry> geometry =
        presetPopupGeometry(comboRect, filter->popupWidth, window->geometry(), screen);
    if (!geometry)
        return;
    view->setMinimumWidth(geometry->viewMinimumWidth);
    // A fixed size sets minimum and maximum together, so later layout passes keep the popup window
    // at it.
    window->setFixedWidth(geometry->window.width());
    window->setFixedHeight(geometry->window.height());
    view->setMinimumHeight(geometry->viewMinimumHeight);
    // Only x is taken from the geometry; the popup keeps the y it has.
    window->move(geometry->window.x(), window->y());
}
