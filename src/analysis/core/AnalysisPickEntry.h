#pragma once

#include <QString>

// One entry of a database offered in the entry choice: its row ID in the .pro table, the
// name shown in the list and its description (the tooltip).
struct AnalysisPickEntry
{
    int id = 0;
    QString name;
    QString text;
};
