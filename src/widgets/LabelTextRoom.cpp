#include "widgets/LabelTextRoom.h"

#include <QEvent>
#include <QLabel>

LabelTextRoom::LabelTextRoom(QLabel *label) : QObject(label), m_label(label), m_ownMinimum(label->minimumWidth()) {}

void LabelTextRoom::keepWhole(QLabel *label)
{
    if (!label || label->findChild<LabelTextRoom *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *room = new LabelTextRoom(label);
    label->installEventFilter(room);
    room->fit();
}

void LabelTextRoom::fit()
{
    // The label's own answer is no less than its least width: asked with the form's.
    if (m_label->minimumWidth() != m_ownMinimum)
        m_label->setMinimumWidth(m_ownMinimum);
    const int need = qMax(m_ownMinimum, m_label->sizeHint().width());
    if (m_label->minimumWidth() != need)
        m_label->setMinimumWidth(need);
}

bool LabelTextRoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
        // Once the label has taken on the new type.
        if (watched == m_label)
            QMetaObject::invokeMethod(this, &LabelTextRoom::fit, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
