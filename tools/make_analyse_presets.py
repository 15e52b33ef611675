#!/usr/bin/env python3
"""Writes the built-in analysis presets into resources/analysepresets/.

Each row below gives: file name, display name, display mode, colour system, symbol system,
zoom, label font size, symbol size, legend font size, legend position, whether the file holds
the value pipeline's settings, and the values that differ from the common ones.
"""
import json
import os

LEGEND = {
    'A': (32.34450679861612, 641.7251186740687),
    'B': (47.622284576393895, 732.0028964518465),
    'C': (40.69555412371142, 798.5154639175258),
    'D': (5103.053603403262, 1691.3264636569472),
    'E': (62.51723582474233, 820.9484536082474),
    'F': (74.16427021161138, 777.6109603906673),
    'G': (37.32216494845352, 849.979381443299),
    'H': (43.451393917451355, 812.6401158580738),
}

LIMIT_3 = {'displayRangeBis': 5, 'showValues': False, 'valueDisplayMode': 0, 'regionSelectionMode': 0,
           'dtTransform': 5, 'dtTopN': 3}
NO_VALUES = {'showValues': False, 'valueDisplayMode': 0, 'regionSelectionMode': 0}
DATABASE = {'showLegend': False, 'dbDatabases': {}, 'dbRegionTargetCount': 0, 'dbPreviewImages': {}}

# file, name, mode, colour system, symbol system, zoom, font, symbol, legend font, legend, pipeline, other
PRESETS = [
    ('Aura_Zustand.json', 'Aura Zustand', 'color', 'Aura_Zustand.json', None, 72, 24, 41, 24, 'B', True, {}),
    ('Bio-Feedback_Score.json', 'Bio-Feedback Score', 'symbol', None, 'Bildanalyse_Zustand.json', 72, 24, 41, 24, 'B', True, {}),
    ('Bioenergetik_Heatmap.json', 'Bioenergetik Heatmap', 'color', 'Bioenergetik_Heatmap.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Bodenqualitaet.json', 'Bodenqualitaet', 'color', 'Bodenqualitaet.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Chakra_Zusatnd.json', 'Chakra Zusatnd', 'color', 'Chakra_Zustand.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Daten-Visualisierung.json', 'Daten-Visualisierung', 'color', 'Datenvisualisierung.json', None, 76, 12, 21, 24, 'C', True,
     {'displayRangeBis': 6, 'regionSelectionMode': 0, 'legendBackgroundAlphaPercent': 86}),
    ('DB_Analyse.json', 'DB-Analyse', 'database', None, None, 100, 12, 21.0, 12, None, False, DATABASE),
    ('Default.json', 'Default', 'color', 'Ampel.json', None, 67, 35, 35, 30, None, False, {}),
    ('Engel_Daemonen.json', 'Engel & Daemonen', 'symbol', None, 'Engel_Daemonen.json', 100, 12, 21.0, 12, None, False, {}),
    ('Farbsystem_Ampel_Legende_Beschriftung_eingefaerbt_Zahlen_1_100.json',
     'Farbsystem Ampel, Legende, Beschriftung eingefaerbt, Zahlen 1 - 100', 'color', 'Ampel.json', None, 67, 12, 21, 30, 'D',
     False, {'regionSelectionMode': 0}),
    ('Feminine_Warning_Symbole.json', 'Feminine Warning (Symbole)', 'symbol', None, 'Feminine_Warning.json', 100, 12, 21.0, 12, None, False, {}),
    ('Geopathische_Belastung.json', 'Geopathische Belastung', 'color', 'Geopathische_Belastung.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Geschaeftspotential.json', 'Geschaeftspotential', 'symbol', 'Toxizitaet_Biochemisch.json', 'Geschaeftspotenzial.json',
     76, 12, 21, 19, 'E', True, NO_VALUES),
    ('Geschaeftspotenzial_Symbole.json', 'Geschaeftspotenzial (Symbole)', 'symbol', None, 'Geschaeftspotenzial.json', 100, 12, 21.0, 12, None, False, {}),
    ('Gewebe_Zustand.json', 'Gewebe Zustand', 'color', 'Gewebe_Zustand.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Halvorn_Zeichen_Limit_3.json', 'Halvorn Zeichen - Limit 3', 'symbol', 'Risikobewertung.json', 'Halvorn_Zeichen.json',
     76, 12, 21, 21, 'F', True, LIMIT_3),
    ('Lebensmittel_Vertraeglichkeit.json', 'Lebensmittel Vertraeglichkeit', 'color', 'Lebensmittel_Vertraeglichkeit.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Licht_Resonanz.json', 'Licht & Resonanz', 'symbol', None, 'Licht_Resonanz.json', 100, 12, 21.0, 12, None, False, {}),
    ('Licht_und_Resonanz_Limit_3.json', 'Licht & Resonanz, Limit 3', 'symbol', 'Risikobewertung.json', 'Licht_Resonanz.json',
     76, 12, 21, 21, 'F', True, LIMIT_3),
    ('Meridian_Energie.json', 'Meridian Energie', 'color', 'Meridian_Energie.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Organ_Vitalitaet.json', 'Organ Vitalitaet', 'color', 'Organ_Vitalitaet.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Raumenergie.json', 'Raumenergie', 'color', 'Raumenergie.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Risikobewertung.json', 'Risikobewertung', 'color', 'Risikobewertung.json', None, 76, 12, 21, 21, 'G', True,
     {'displayRangeBis': 5, 'regionSelectionMode': 0}),
    ('Spirituelle_Entwicklung.json', 'Spirituelle Entwicklung', 'color', 'Spirituelle_Entwicklung.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Toxizitaet_Symbole.json', 'Toxizitaet, Symbole', 'symbol', None, 'Toxizitaet_Symbole_Eskalation.json', 72, 12, 21, 20, 'H', True, NO_VALUES),
    ('Wasserqualitaet.json', 'Wasserqualitaet', 'color', 'Wasserqualitaet.json', None, 72, 24, 41, 24, 'A', True, {}),
    ('Yin-Yang_Spektrum.json', 'Yin-Yang Spektrum', 'symbol', None, 'Yin_Yang_Spektrum.json', 72, 24, 41, 24, 'B', True,
     {'showValues': False, 'valueDisplayMode': 0}),
    ('Yin_Yang_Spektrum.json', 'Yin-Yang-Spektrum', 'symbol', None, 'Yin_Yang_Spektrum.json', 100, 12, 21.0, 12, None, False, {}),
]

COMMON = {
    'version': 1, 'valueCorrection': 0, 'displayRangeVon': 0, 'legendTitle': '', 'legendPreview': True,
    'legendColorFromSystem': True, 'legendBackgroundColor': '', 'showLabels': True, 'backgroundMode': 'colorize',
    'colorizeLines': True, 'colorizeLabel': False, 'valueDisplayInteger': True, 'valueVisualizationMode': 0,
    'displayRangeBis': 100, 'showLegend': True, 'showValues': True, 'valueDisplayMode': 2, 'regionSelectionMode': 2,
    'legendBackgroundAlphaPercent': 92,
}
PIPELINE = {
    'vgEnabled': False, 'vgMethod': 0, 'vgStrength': 30, 'vgSigmaLevel': 1, 'vgK': 4, 'mgEnabled': True,
    'mgStrength': 100, 'dtTransform': 0, 'dtParam': 20, 'dtTopN': 1,
}


def palette(name):
    return 'builtin_palette:' + name if name else ''


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'analysepresets')
    os.makedirs(folder, exist_ok=True)
    for (file_name, name, mode, colour, symbol, zoom, font, size, legend_font, legend, pipeline, other) in PRESETS:
        preset = {'name': name, 'displayMode': mode, 'colorSystemFilePath': palette(colour),
                  'symbolSystemFilePath': palette(symbol), 'analyseZoom': zoom, 'inspectorFontSize': font,
                  'inspectorSymbolSize': size, 'legendFontSize': legend_font}
        preset.update(COMMON)
        if legend:
            preset['legendScenePosX'], preset['legendScenePosY'] = LEGEND[legend]
        if pipeline:
            preset.update(PIPELINE)
        preset.update(other)
        with open(os.path.join(folder, file_name), 'w', encoding='utf-8', newline='\n') as out:
            json.dump(preset, out, indent=2, ensure_ascii=False)
            out.write('\n')


if __name__ == '__main__':
    main()
