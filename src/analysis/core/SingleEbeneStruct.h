#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// A level system of the analyses: a name, a description and its levels in order, each level a
// pair of texts (the level's name, its colour as QColor::name gives it). Copied by value, also
// as a member of every result row.
struct SingleEbeneStruct
{
    QString name;
    QString beschreibung;
    QList<QPair<QString, QString>> ebenen;

    // The number of levels a level system holds at most.
    static constexpr int maxEbenen = 12;
};

Q_DECLARE_TYPEINFO(SingleEbeneStruct, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(SingleEbeneStruct)
