#pragma once

#include <QPixmap>
#include <QString>

// A harmonization target defined by hand: a photo, a text (name with address or date of
// birth), or both.
struct ManualTargetInput
{
    bool accepted = false;
    QPixmap photo;
    QString text;  // trimmed
};
