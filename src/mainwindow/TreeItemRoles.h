#pragma once

#include <Qt>

// Item data roles of the program's database trees: the file or folder path an item stands
// for, and the number of entries shown beside a database.
inline constexpr int kPathRole = Qt::UserRole;
inline constexpr int kCountRole = Qt::UserRole + 1;
