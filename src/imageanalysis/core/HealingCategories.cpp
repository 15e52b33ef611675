/*
 * Holds the fixed choices of healing duration with their German labels and examples, and hands
 * them out as one shared list.
 */
#include "imageanalysis/core/HealingCategories.h"

const QList<HealingCategory> &healingCategories()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are stored in saved courses, so renaming one breaks the link to them. Each
    // duration is one default in days, such as 7 for "5–10 Tage".
    static const QList<HealingCategory> table = {
        {QStringLiteral("akut_schnell"), QStringLiteral("Akut-Schnell"), 2,
         QStringLiteral("Erkältung, Husten, leichte Übelkeit (1–3 Tage)")},
        {QStringLiteral("akut"), QStringLiteral("Akut"), 7, QStringLiteral("Grippe, einfache Entzündung (5–10 Tage)")},
        {QStringLiteral("akut_mittel"), QStringLiteral("Akut-Mittel"), 21,
         QStringLiteral("Verletzung, COVID, Bronchitis (2–4 Wochen)")},
        {QStringLiteral("subakut"), QStringLiteral("Subakut"), 42,
         QStringLiteral("Bänderriss, mittelschwere Verletzung (4–8 Wochen)")},
        {QStringLiteral("chronisch"), QStringLiteral("Chronisch"), 180,
         QStringLiteral("Rückenschmerz, Burnout, Allergien (3–12 Monate)")},
        {QStringLiteral("langchronisch"), QStringLiteral("Langchronisch"), 730,
         QStringLiteral("Autoimmunerkrankungen, schwere chron. Erkrankungen (1–5 Jahre)")},
        {QStringLiteral("individuell"), QStringLiteral("Individuell"), 10, QStringLiteral("Manuelle Eingabe in Tagen")},
    };
    return table;
}
