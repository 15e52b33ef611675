#pragma once

#include <QCoreApplication>

// The translation context of the client-database functions' user-visible texts.
struct ClientDatabaseText
{
    Q_DECLARE_TR_FUNCTIONS(ClientDatabaseMigration)
};
