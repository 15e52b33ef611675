#pragma once

#include "analysis/core/SingleEbeneStruct.h"
#include "databases/core/SendeDaten.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>

struct ProDatabaseRow;

// The one record that carries a remedy-database entry through the program: an entry read from
// a .pro file, a result row of an analysis, a row of the filing area, of a sending or a print.
struct DatenbankForm
{
    int datenbankNummer = 0;   // position of the source database in the merged list
    QString datenbankName;     // file name (analysis) or full path (global search), or a title
    QString text;              // entry name (column1)
    QString beschreibung;      // description (column2)
    QString sendeText;         // send text (column3)
    QString quelle;            // source (column4)
    QString externerLink;      // external link (column5)
    QString fotoName;          // picture file name (filename)
    QPixmap picture;           // full size, a thumbnail, or null
    int wertigkeit = 0;
    int intensity = 0;
    bool intensityIsPlusMinus = true;
    int intensityRange = 10;
    QString potenz;
    QList<quint32> ebenenProzente;  // share per level, in level order
    SingleEbeneStruct ebenenSystem;
    QString rate;
    QString fokus;
    QString datenbankPfad;     // absolute path of the source .pro file
    int sourceRowId = -1;      // ID of the source row; -1 when not from a file

    // Which parts of the row a print shows.
    bool isBildForPrint = true;
    bool isDatenbankeintragForPrint = true;
    bool isIntensitaetForPrint = true;
    bool isDatenbankNameForPrint = true;
    bool isBeschreibungForPrint = true;
    bool isSendetextForPrint = true;
    bool isFokustextForPrint = true;
    bool isKreisDiagrammForPrint = true;
    bool isBalkenDiagrammForPrint = true;
    bool isEbenenForPrint = true;
    bool isLegendeForPrint = true;
    bool isRateForPrint = true;

    bool isBildanalyseResult = false;  // made by the image analysis

    // A sending's schedule record ("sendeDaten") as the print protocol reads it; set only by
    // the reader of that record, null in every other row. Shared and never changed after it is
    // set, so copies keep it and cost one reference.
    QSharedPointer<const SendeDaten> sendeDaten;

    // The schedule record, or an empty one when the row has none.
    const SendeDaten &schedule() const;
};

// Every member is relocatable, so lists move records in memory instead of copying them.
Q_DECLARE_TYPEINFO(DatenbankForm, Q_RELOCATABLE_TYPE);

// Equal when number, the texts, weighting, intensity, potency, level shares, rate and focus
// are equal; pictures, level system, source and flags take no part.
bool operator==(const DatenbankForm &a, const DatenbankForm &b);
inline bool operator!=(const DatenbankForm &a, const DatenbankForm &b) { return !(a == b); }

// Copies the row's texts and ID into the record (nothing for a null record).
void copyProRowToForm(DatenbankForm *form, const ProDatabaseRow &row);
// The record came from a file and its picture can be reloaded: sourceRowId >= 1 and a path.
bool hasSourceRow(const DatenbankForm &form);
// datenbankPfad, or datenbankName when the path is empty.
QString sourceDatabasePath(const DatenbankForm &form);

Q_DECLARE_METATYPE(DatenbankForm)
