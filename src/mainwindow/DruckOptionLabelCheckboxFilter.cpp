/*
 * Takes left-button releases away from the watched widget and toggles a check box with them,
 * letting other events through to the base class.
 */
#include "mainwindow/DruckOptionLabelCheckboxFilter.h"

#include <QAbstractButton>
#include <QMouseEvent>

DruckOptionLabelCheckboxFilter::DruckOptionLabelCheckboxFilter(QAbstractButton *checkBox, QObject *parent)
    : QObject(parent)
    , m_checkBox(checkBox)
{
}

DruckOptionLabelCheckboxFilter::~DruckOptionLabelCheckboxFilter() = default;

bool DruckOptionLabelCheckboxFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Null once the check box is destroyed; the release is still swallowed then.
        if (m_checkBox)
            m_checkBox->toggle();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
