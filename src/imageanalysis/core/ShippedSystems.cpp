/*
 * Names the system files that come with the program and pairs them with their resources, in lists
 * built anew at every call. The palettes are found by listing a resource folder, while the other
 * lists are written out here. No file is copied or removed by this code; the name check is derived
 * from three of the lists, so it follows a change to them.
 */
#include "imageanalysis/core/ShippedSystems.h"

#include <QDir>

namespace ShippedSystems {

QString paletteResourceFolder()
{
    return QStringLiteral(":/symbols/bildanalyse/palettes");
}

QList<SystemResource> palettes()
{
    QList<SystemResource> result;
    const QString folder = paletteResourceFolder();
    // The folder is listed at run time, so a palette added to the resources needs no entry here
    // and becomes a reserved name in isProgramsFileName() as well.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files))
        result.append({name, folder + QLatin1Char('/') + name});
    return result;
}

QList<SystemResource> restoredAtEveryRefill()
{
    QList<SystemResource> result = {
        {QStringLiteral("Engel_Daemonen.json"), QStringLiteral(":/symbols/bildanalyse/gut_boese/Engel_Daemonen.json")},
        {QStringLiteral("Yin_Yang_Spektrum.json"), QStringLiteral(":/symbols/bildanalyse/yinyang/Yin_Yang_Spektrum.json")},
        {QStringLiteral("Licht_Resonanz.json"), QStringLiteral(":/symbols/bildanalyse/licht_resonanz/Licht_Resonanz.json")},
        {QStringLiteral("Stress_Wetter.json"), QStringLiteral(":/symbols/bildanalyse/stress/Stress_Wetter.json")},
    };
    // These lie in the palette folder, so the file name alone gives the resource path; the systems
    // above have folders of their own and need both written out.
    for (const char *fileName :
         {"6-Farben.json", "Bioenergetik_Heatmap.json", "Datenvisualisierung.json", "Elektrosmog.json",
          "Elementar_Balance.json", "qivo01.json", "Tessaly_Farben.json", "Koerpertemperatur_Energetik.json",
          "Pflanzenvitalitaet.json", "Toxizitaet_5_Stufen.json", "Toxizitaet_7_Stufen.json",
          "Toxizitaet_Biochemisch.json"}) {
        const QString name = QString::fromLatin1(fileName);
        result.append({name, paletteResourceFolder() + QLatin1Char('/') + name});
    }
    return result;
}

QList<SystemResource> installedWhenMissing()
{
    // `qivo01.json` and `Tessaly_Farben.json` also stand in restoredAtEveryRefill(), with other
    // resources, so isProgramsFileName() reserves them in spite of this list.
    return {
        {QStringLiteral("Ampel.json"), QStringLiteral(":/symbols/Ampel.json")},
        {QStringLiteral("qivo01.json"), QStringLiteral(":/symbols/qivo01.json")},
        {QStringLiteral("Tessaly_Farben.json"), QStringLiteral(":/symbols/tessaly/Tessaly_Farben.json")},
        {QStringLiteral("Bildanalyse_Zustand.json"), QStringLiteral(":/symbols/bildanalyse/Bildanalyse_Zustand.json")},
        {QStringLiteral("Feminine_Warning.json"), QStringLiteral(":/symbols/bildanalyse/Feminine_Warning.json")},
        {QStringLiteral("Geschaeftspotenzial.json"), QStringLiteral(":/symbols/bildanalyse/business/Geschaeftspotenzial.json")},
    };
}

QStringList retiredFileNames()
{
    return {QStringLiteral("Handlungsempfehlung_Symbole.json"), QStringLiteral("Potenzial_Symbole.json"),
            QStringLiteral("Timing_Symbole.json"),              QStringLiteral("Blockadegrad_Symbole.json"),
            QStringLiteral("Resonanz_Passung_Symbole.json"),    QStringLiteral("Ressourcenfluss_Symbole.json"),
            QStringLiteral("Stabilitaet_Symbole.json"),         QStringLiteral("Transformation_Symbole.json"),
            QStringLiteral("Dringlichkeit_Symbole.json")};
}

bool isProgramsFileName(const QString &fileName)
{
    if (retiredFileNames().contains(fileName, Qt::CaseInsensitive))
        return true;
    // installedWhenMissing() does not count here, since a file that exists is kept: `Ampel.json`
    // is reserved only if a palette bears that name.
    for (const QList<SystemResource> &list : {palettes(), restoredAtEveryRefill()}) {
        for (const SystemResource &entry : list) {
            if (entry.first.compare(fileName, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace ShippedSystems
