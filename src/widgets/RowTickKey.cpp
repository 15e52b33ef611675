/*
 * An event filter, owned by the view it watches, that turns a key press on the current row into a
 * change of the check state in the model. Each test that fails returns false, which hands the key
 * on to the view untouched.
 */
#include "widgets/RowTickKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>

RowTickKey::RowTickKey(QAbstractItemView *view, int tickColumn)
    : QObject(view)
    , m_view(view)
    , m_tickColumn(tickColumn)
{
}

void RowTickKey::install(QAbstractItemView *view, int tickColumn)
{
    view->installEventFilter(new RowTickKey(view, tickColumn));
}

bool RowTickKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad modifier is ignored, while Space with Ctrl, Shift or Alt stays with the view.
    if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || current.column() == m_tickColumn)
        return false;
    const QModelIndex tick = current.siblingAtColumn(m_tickColumn);
    const Qt::ItemFlags flags = tick.flags();
    if (!tick.isValid() || !flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled))
        return false;
    // A partially checked tick counts as not checked, so the key makes it fully checked.
    const bool checked = Qt::CheckState(tick.data(Qt::CheckStateRole).toInt()) == Qt::Checked;
    m_view->model()->setData(tick, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    return true;
}
