/*
 * Takes one object off as event filter of the application, itself and its descendants; where it
 * was not installed, removal does nothing.
 */
#include "widgets/OwnEventFilters.h"

#include <QCoreApplication>
#include <QObject>

namespace OwnEventFilters {

void removeAll(QObject *filter)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(filter);
    filter->removeEventFilter(filter);
    const QList<QObject *> below = filter->findChildren<QObject *>();
    for (QObject *object : below)
        object->removeEventFilter(filter);
}

} // namespace OwnEventFilters
