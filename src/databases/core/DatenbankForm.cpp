/*
 * Supplies the code behind the record type: meta type registration, equality, the transfer of a
 * .pro row into a record, and the checks that tell whether a record can be traced back to its
 * file.
 */
#include "databases/core/DatenbankForm.h"

#include "databases/core/ProDatabaseRow.h"

namespace {
// Signals carry lists of records by value; registering both types up front keeps queued
// connections and variants working before the first signal was emitted.
const int datenbankFormTypeId = qRegisterMetaType<DatenbankForm>("DatenbankForm");
const int datenbankFormListTypeId = qRegisterMetaType<QList<DatenbankForm>>("QList<DatenbankForm>");
} // namespace

bool operator==(const DatenbankForm &a, const DatenbankForm &b)
{
    return a.datenbankNummer == b.datenbankNummer
        && a.datenbankName == b.datenbankName
        && a.text == b.text
        && a.beschreibung == b.beschreibung
        && a.sendeText == b.sendeText
        && a.quelle == b.quelle
        && a.externerLink == b.externerLink
        && a.fotoName == b.fotoName
        && a.wertigkeit == b.wertigkeit
        && a.intensity == b.intensity
        && a.potenz == b.potenz
        && a.ebenenProzente == b.ebenenProzente
        && a.rate == b.rate
        && a.fokus == b.fokus;
}

// datenbankPfad is not set here, so hasSourceRow stays false until the caller has filled in the
// path too.
void copyProRowToForm(DatenbankForm *form, const ProDatabaseRow &row)
{
    if (!form)
        return;
    form->text = row.column1;
    form->beschreibung = row.column2;
    form->sendeText = row.column3;
    form->quelle = row.column4;
    form->externerLink = row.column5;
    form->fotoName = row.filename;
    form->sourceRowId = row.id;
}

const SendeDaten &DatenbankForm::schedule() const
{
    // One shared empty record lets the function return a reference even when the row has no
    // schedule.
    static const SendeDaten none;
    return sendeDaten ? *sendeDaten : none;
}

bool hasSourceRow(const DatenbankForm &form)
{
    // The default ID -1 and an ID of 0 both fail here, as does a row ID without a path.
    return form.sourceRowId >= 1 && !form.datenbankPfad.isEmpty();
}

QString sourceDatabasePath(const DatenbankForm &form)
{
    return form.datenbankPfad.isEmpty() ? form.datenbankName : form.datenbankPfad;
}
