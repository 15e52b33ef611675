/*
 * Sets the application-wide names from which a default-constructed QSettings finds its store.
 */
#include "app/core/AppIdentity.h"

#include <QCoreApplication>

void registerApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Dorenta"));
    QCoreApplication::setApplicationName(QStringLiteral("Qivo"));
}
