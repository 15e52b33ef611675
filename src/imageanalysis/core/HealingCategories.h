#pragma once

#include <QList>
#include <QString>

// One kind of disorder with its usual healing duration, offered when a healing course is set up.
struct HealingCategory
{
    QString key;          // stored in a course's healingCategory
    QString label;
    double days = 0;      // default healing duration
    QString description;  // examples
};

// The seven categories, from "akut_schnell" (2 days) to "individuell" (10 days, entered by hand).
const QList<HealingCategory> &healingCategories();

