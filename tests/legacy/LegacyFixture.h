#pragma once

// The remedy databases of the manual-send tests: a folder with two databases and a file that
// is none.

#include "../databases/ProFixture.h"

#include "app/core/AppPaths.h"

#include <QCheckBox>
#include <QTableWidget>

namespace LegacyFixture {

inline QString databasePath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + name;
}

// "Beta Mittel.pro": an information row and four entries in a table whose name must be quoted;
// the third entry's name was stored with its UTF-8 bytes read as Windows-1252.
// "alpha.pro": a name of one blank at index 3. "notes.txt" is no database.
inline void writeDatabases()
{
    ProFixture::writeDatabase(databasePath(QStringLiteral("Beta Mittel.pro")), QStringLiteral("\"Heil \"\"mittel\"\"\""),
                              {{QStringLiteral("Arnika"), QStringLiteral("a"), QStringLiteral("Arnika-Text")},
                               {QStringLiteral("Belladonna"), QStringLiteral("b"), QStringLiteral("Bella-Text")},
                               {QStringLiteral("K\u00c3\u00bcmmel"), QStringLiteral("k"), QStringLiteral("K\u00fcmmel-Text")},
                               {QStringLiteral("Dulcamara"), QStringLiteral("d"), QStringLiteral("Dulc-Text")}},
                              {QStringLiteral("Beta"), QString(), QStringLiteral("DB_Sendetext")});
    ProFixture::writeDatabase(databasePath(QStringLiteral("alpha.pro")), QStringLiteral("entries"),
                              {{QStringLiteral("A1"), {}, QStringLiteral("T1")},
                               {QStringLiteral("A2"), {}, QStringLiteral("T2")},
                               {QStringLiteral(" "), {}, QStringLiteral("T3")},
                               {QStringLiteral("A4"), {}, QStringLiteral("T4")}});
    ProFixture::writeBytes(databasePath(QStringLiteral("notes.txt")), "no database");
}

inline QCheckBox *sendBox(QTableWidget *table, int row)
{
    QWidget *cell = table->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

} // namespace LegacyFixture
