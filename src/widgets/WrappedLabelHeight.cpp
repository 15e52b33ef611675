#include "widgets/WrappedLabelHeight.h"

#include <QEvent>
#include <QLabel>
#include <QScopedValueRollback>

void WrappedLabelHeight::keep(QLabel *label)
{
    if (!label)
        return;
    if (auto *kept = label->findChild<WrappedLabelHeight *>(QString(), Qt::FindDirectChildrenOnly))
        kept->fit();
    else
        new WrappedLabelHeight(label);
}

WrappedLabelHeight::WrappedLabelHeight(QLabel *label) : QObject(label), m_label(label), m_ownMinimum(label->minimumHeight())
{
    label->installEventFilter(this);
    fit();
}

bool WrappedLabelHeight::eventFilter(QObject *watched, QEvent *event)
{
    // A new width or type lays the lines out anew.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Show:
        fit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WrappedLabelHeight::fit()
{
    if (m_fitting || !m_label->wordWrap())
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    // A label answers with no less than its least height: the height given for a narrower
    // width would hold it at that height once it is wider again.
    if (m_label->minimumHeight() != m_ownMinimum)
        m_label->setMinimumHeight(m_ownMinimum);
    const int need = m_label->text().isEmpty() ? 0 : m_label->heightForWidth(qMax(m_label->width(), 1));
    const int minimum = qMax(m_ownMinimum, need);
    if (m_label->minimumHeight() != minimum)
        m_label->setMinimumHeight(minimum);
}
