#!/usr/bin/env python3
"""Writes the built-in colour and symbol systems and their symbol drawings into resources/.

Run from anywhere: python3 tools/make_symbol_systems.py. The output is committed; the build
only embeds it (resources/symbols.cmake), so Python is not needed to build the program.

resources/symbols/                 -> ":/symbols/" (systems, palettes and SVG symbols)
resources/symbol_drawings/         -> drawings rendered to PNG at build time
"""

import base64
import json
import math
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYMBOLS = os.path.join(ROOT, "resources", "symbols")
DRAWINGS = os.path.join(ROOT, "resources", "symbol_drawings")


# --- Writing -------------------------------------------------------------------------------

def number(value):
    value = round(value, 2)
    return int(value) if value == int(value) else value


def bounds(count):
    return [number(100.0 * i / count) for i in range(count + 1)]


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)


def write_system(path, system):
    # The layout of the program's own writer: four spaces, keys in alphabetical order.
    write_text(path, json.dumps(system, indent=4, sort_keys=True, ensure_ascii=False) + "\n")


def svg(body, size=64):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 64 64">\n'
            '%s\n</svg>\n' % (size, size, body))


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(a, b))


def gradient(anchors, count):
    """`count` colours spread evenly over the anchor colours."""
    if count == 1:
        return [anchors[0]]
    colours = []
    for i in range(count):
        position = i * (len(anchors) - 1) / (count - 1)
        left = min(int(position), len(anchors) - 2)
        colours.append(mix(anchors[left], anchors[left + 1], position - left))
    return colours


def colour_system(name, colours, descriptions, norm=100):
    edges = bounds(len(colours))
    steps = []
    for i, colour in enumerate(colours):
        step = {"von": edges[i], "bis": edges[i + 1], "color": colour.lower()}
        if descriptions:
            step["description"] = descriptions[i]
        steps.append(step)
    system = {"version": 1, "name": name, "type": "color", "colorEntries": steps}
    if norm != 100:
        system["harmonizeTargetNorm"] = norm
    return system


def symbol_system(name, pictures, descriptions, embed, norm=100, edges=None):
    """`pictures`: resource paths; `embed`: also carry each picture's bytes in "imageData"."""
    edges = edges or bounds(len(pictures))
    steps = []
    for i, picture in enumerate(pictures):
        step = {"von": edges[i], "bis": edges[i + 1], "imagePath": picture,
                "description": descriptions[i]}
        if embed:
            with open(os.path.join(SYMBOLS, picture[len(":/symbols/"):]), "rb") as file:
                step["imageData"] = base64.b64encode(file.read()).decode("ascii")
        steps.append(step)
    system = {"version": 1, "name": name, "type": "symbol", "symbolEntries": steps}
    if norm != 100:
        system["harmonizeTargetNorm"] = norm
    return system


# --- Drawings ------------------------------------------------------------------------------

def badge(colour, inner):
    return svg('<circle cx="32" cy="32" r="29" fill="%s" stroke="#ffffff" stroke-width="3"/>\n%s'
               % (colour, inner))


WHITE_LINE = 'fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"'

STATE_PICTURES = [
    ("destruktiv", badge("#b91c1c", '<path d="M22 22 L42 42 M42 22 L22 42" %s/>' % WHITE_LINE)),
    ("dekompensation", badge("#ea580c", '<path d="M32 16 V46 M21 36 L32 47 L43 36" %s/>' % WHITE_LINE)),
    ("stresszustand", badge("#d97706", '<path d="M14 36 L22 26 L30 38 L38 24 L44 34 L50 28" %s/>'
                                        % WHITE_LINE)),
    ("leichte_instabilitaet", badge("#ca8a04", '<path d="M14 34 C20 24 26 24 32 32 S44 40 50 30" %s/>'
                                                % WHITE_LINE)),
    ("normzustand", badge("#65a30d", '<path d="M20 33 L28 41 L44 24" %s/>' % WHITE_LINE)),
    ("optimal", badge("#16a34a", '<path d="M32 13 L37.3 25.5 L51 26.6 L40.6 35.5 L43.8 48.9 L32 41.8 '
                                  'L20.2 48.9 L23.4 35.5 L13 26.6 L26.7 25.5 Z" fill="#ffffff"/>')),
]


def business_picture(level, colour):
    """Seven bars rising from left to right; the first `level` bars carry the step's colour."""
    bars = []
    for i in range(7):
        height = 6 + i * 6
        fill = colour if i < level else "#d1d5db"
        bars.append('<rect x="%d" y="%d" width="6" height="%d" rx="1.5" fill="%s"/>'
                    % (5 + i * 8, 56 - height, height, fill))
    return svg('<rect x="1" y="1" width="62" height="62" rx="10" fill="#ffffff" stroke="%s" '
               'stroke-width="2"/>\n%s' % (colour, "\n".join(bars)))


BUSINESS_COLOURS = gradient(["#b91c1c", "#f59e0b", "#15803d"], 7)
BUSINESS_NAMES = ["potenzial_1", "potenzial_2", "potenzial_3", "potenzial_4", "potenzial_5",
                  "potenzial_6", "potenzial_7"]


def wings(colour):
    return ('<path d="M24 34 C12 30 6 20 8 12 C14 20 20 22 26 26 Z" fill="%s"/>\n'
            '<path d="M40 34 C52 30 58 20 56 12 C50 20 44 22 38 26 Z" fill="%s"/>' % (colour, colour))


GOOD_EVIL_PICTURES = [
    ("daemon", svg('<path d="M20 24 L14 8 L27 19 Z M44 24 L50 8 L37 19 Z" fill="#7f1d1d"/>\n'
                   '<circle cx="32" cy="36" r="18" fill="#b91c1c"/>\n'
                   '<path d="M23 32 L29 35 M41 32 L35 35 M25 45 Q32 40 39 45" fill="none" '
                   'stroke="#1f2937" stroke-width="3" stroke-linecap="round"/>')),
    ("schatten", svg('<circle cx="32" cy="34" r="20" fill="#4b5563"/>\n'
                     '<path d="M32 14 A20 20 0 0 1 32 54 A12 20 0 0 0 32 14 Z" fill="#1f2937"/>')),
    ("neutral", svg('<circle cx="32" cy="32" r="20" fill="#9ca3af"/>\n'
                    '<path d="M22 38 H42" stroke="#374151" stroke-width="3" stroke-linecap="round"/>\n'
                    '<circle cx="25" cy="28" r="2.5" fill="#374151"/><circle cx="39" cy="28" r="2.5" '
                    'fill="#374151"/>')),
    ("licht", svg('<circle cx="32" cy="34" r="16" fill="#fde68a"/>\n'
                  '<path d="M32 8 V14 M14 16 L18 20 M50 16 L46 20 M8 34 H14 M50 34 H56" '
                  'stroke="#f59e0b" stroke-width="3" stroke-linecap="round"/>')),
    ("engel", svg(wings("#bfdbfe") + '\n<ellipse cx="32" cy="10" rx="11" ry="4" fill="none" '
                  'stroke="#f59e0b" stroke-width="3"/>\n<circle cx="32" cy="32" r="12" fill="#fef3c7"/>\n'
                  '<path d="M24 58 L32 42 L40 58 Z" fill="#ffffff" stroke="#93c5fd" stroke-width="2"/>')),
]


HALVORN_MARKS = [
    "",
    "M32 30 L44 18",
    "M32 30 L44 18 M32 30 L20 18",
    "M32 22 L40 32 L32 42 L24 32 Z",
    "M22 24 H42 M22 40 H42",
    "M24 20 L32 12 L40 20 M24 44 L32 52 L40 44",
    "M32 12 m-7 7 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0",
    "M20 32 H44 M32 12 m-6 6 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0 M26 48 L38 48",
]


def halvorn_picture(index):
    """Eight signs of our own: a ring with a stem and a mark of its own on each."""
    return svg('<circle cx="32" cy="32" r="28" fill="#f5f3ff" stroke="#5b21b6" stroke-width="3"/>\n'
               '<path d="M32 10 V54 %s" fill="none" stroke="#5b21b6" stroke-width="4" '
               'stroke-linecap="round" stroke-linejoin="round"/>' % HALVORN_MARKS[index])


def light_picture(level):
    """A disc that grows brighter and gathers more rays from step to step."""
    core = mix("#1e293b", "#fde047", level / 5)
    rays = []
    count = level * 2
    for k in range(count):
        angle = 2 * math.pi * k / max(count, 1)
        x1, y1 = 32 + 18 * math.cos(angle), 32 + 18 * math.sin(angle)
        x2, y2 = 32 + 28 * math.cos(angle), 32 + 28 * math.sin(angle)
        rays.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="3" '
                    'stroke-linecap="round"/>' % (x1, y1, x2, y2, mix("#94a3b8", "#f59e0b", level / 5)))
    return svg("\n".join(rays + ['<circle cx="32" cy="32" r="%d" fill="%s"/>' % (10 + level, core)]))


LIGHT_NAMES = ["dunkel", "daemmerung", "schimmer", "licht", "strahlend", "leuchtend"]


def weather_drawing(kind):
    sun = '<circle cx="%s" cy="%s" r="%s" fill="#facc15"/>'
    cloud = ('<path d="M16 44 A9 9 0 0 1 18 26 A12 12 0 0 1 40 22 A10 10 0 0 1 50 44 Z" '
             'fill="%s"/>')
    parts = {
        "gewitter": [cloud % "#4b5563",
                     '<path d="M34 40 L26 52 H33 L28 62 L42 48 H35 L40 40 Z" fill="#facc15"/>'],
        "sturm": [cloud % "#6b7280",
                  '<path d="M8 50 H40 M14 56 H48 M20 62 H36" stroke="#6b7280" stroke-width="3" '
                  'stroke-linecap="round"/>'],
        "regen": [cloud % "#9ca3af",
                  '<path d="M22 50 L19 58 M32 50 L29 58 M42 50 L39 58" stroke="#3b82f6" '
                  'stroke-width="3" stroke-linecap="round"/>'],
        "bewoelkt": [cloud % "#9ca3af"],
        "wolkig": [sun % (40, 22, 12), cloud % "#d1d5db"],
        "heiter": [sun % (40, 26, 14), '<path d="M6 48 A7 7 0 0 1 10 36 A9 9 0 0 1 28 36 A7 7 0 0 1 '
                                         '32 48 Z" fill="#e5e7eb"/>'],
        "sonnig": [sun % (32, 32, 14)] + [
            '<path d="M%.1f %.1f L%.1f %.1f" stroke="#f59e0b" stroke-width="3" stroke-linecap="round"/>'
            % (32 + 19 * math.cos(a), 32 + 19 * math.sin(a), 32 + 27 * math.cos(a),
               32 + 27 * math.sin(a))
            for a in [k * math.pi / 4 for k in range(8)]],
    }
    return svg("\n".join(parts[kind]))


WEATHER = ["gewitter", "sturm", "regen", "bewoelkt", "wolkig", "heiter", "sonnig"]


def warning_triangle(colour, marks):
    """The escalation signs: a triangle in the step's colour with 1 to 3 exclamation marks."""
    body = ['<path d="M32 5 L60 56 H4 Z" fill="%s" stroke="#111827" stroke-width="3" '
            'stroke-linejoin="round"/>' % colour]
    xs = {1: [32], 2: [26, 38], 3: [21, 32, 43]}[marks]
    for x in xs:
        body.append('<rect x="%d" y="22" width="5" height="18" rx="2" fill="#111827"/>' % (x - 2.5))
        body.append('<circle cx="%d" cy="47" r="3" fill="#111827"/>' % x)
    return svg("\n".join(body))


ESCALATION = [("esk_1_unbedenklich", "#22c55e", 1), ("esk_2_gering", "#84cc16", 1),
              ("esk_3_beobachten", "#eab308", 1), ("esk_4_erhoeht", "#f59e0b", 2),
              ("esk_5_hoch", "#f97316", 2), ("esk_6_sehr_hoch", "#ef4444", 3),
              ("esk_7_akut", "#7f1d1d", 3)]


def diamond(inner):
    return svg('<path d="M32 3 L61 32 L32 61 L3 32 Z" fill="#ffffff" stroke="#dc2626" stroke-width="5" '
               'stroke-linejoin="round"/>\n' + inner)


HAZARD = [
    ("ghs_giftig", diamond('<circle cx="32" cy="27" r="9" fill="#111827"/>\n'
                           '<path d="M20 36 L44 48 M44 36 L20 48" stroke="#111827" stroke-width="4" '
                           'stroke-linecap="round"/>')),
    ("ghs_aetzend", diamond('<path d="M22 18 C18 26 18 30 22 30 C26 30 26 26 22 18 Z M40 18 C36 26 36 30 '
                            '40 30 C44 30 44 26 40 18 Z" fill="#111827"/>\n'
                            '<path d="M16 44 H48" stroke="#111827" stroke-width="5" stroke-linecap="round"/>')),
    ("ghs_gesundheit", diamond('<circle cx="32" cy="20" r="5" fill="#111827"/>\n'
                               '<path d="M24 46 V32 Q32 26 40 32 V46 Z" fill="#111827"/>\n'
                               '<path d="M32 32 L28 38 L36 38 Z" fill="#ffffff"/>')),
    ("ghs_reizend", diamond('<rect x="29.5" y="16" width="5" height="22" rx="2" fill="#111827"/>\n'
                            '<circle cx="32" cy="45" r="3.5" fill="#111827"/>')),
    ("ghs_unbedenklich", diamond('<path d="M20 33 L28 41 L44 24" fill="none" stroke="#16a34a" '
                                 'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')),
]


def yin_yang_picture(share):
    """A disc whose dark part takes `share` of the width; 0.5 draws the balanced sign."""
    if abs(share - 0.5) < 1e-9:
        return svg('<circle cx="32" cy="32" r="28" fill="#ffffff" stroke="#111827" stroke-width="2"/>\n'
                   '<path d="M32 4 A28 28 0 0 1 32 60 A14 14 0 0 1 32 32 A14 14 0 0 0 32 4 Z" '
                   'fill="#111827"/>\n<circle cx="32" cy="18" r="4" fill="#111827"/>\n'
                   '<circle cx="32" cy="46" r="4" fill="#ffffff"/>')
    # The dark part: the piece of the disc left of a vertical chord.
    x = 4 + 56 * share
    h = math.sqrt(max(0.0, 28 * 28 - (x - 32) ** 2))
    return svg('<circle cx="32" cy="32" r="28" fill="#ffffff"/>\n'
               '<path d="M%.2f %.2f A28 28 0 %d 0 %.2f %.2f Z" fill="#111827"/>\n'
               '<circle cx="32" cy="32" r="28" fill="none" stroke="#111827" stroke-width="2"/>'
               % (x, 32 - h, 1 if x > 32 else 0, x, 32 + h))


YIN_YANG = [("yin_stark", 0.85), ("yin", 0.68), ("balance", 0.5), ("yang", 0.32), ("yang_stark", 0.15)]


def polygon(sides, radius=24, rotation=-math.pi / 2, star=False):
    points = []
    total = sides * 2 if star else sides
    for k in range(total):
        r = radius if not star or k % 2 == 0 else radius * 0.45
        a = rotation + 2 * math.pi * k / total
        points.append("%.1f,%.1f" % (32 + r * math.cos(a), 32 + r * math.sin(a)))
    return " ".join(points)


TESSALY = [
    ("kreis", '<circle cx="32" cy="32" r="24" fill="#0ea5e9"/>'),
    ("dreieck", '<polygon points="%s" fill="#f97316"/>' % polygon(3, 27)),
    ("quadrat", '<rect x="12" y="12" width="40" height="40" rx="4" fill="#22c55e"/>'),
    ("fuenfeck", '<polygon points="%s" fill="#a855f7"/>' % polygon(5)),
    ("sechseck", '<polygon points="%s" fill="#14b8a6"/>' % polygon(6, rotation=0)),
    ("stern", '<polygon points="%s" fill="#eab308"/>' % polygon(5, 27, star=True)),
    ("raute", '<polygon points="%s" fill="#ef4444"/>' % polygon(4, 26)),
]


# --- The colour palettes -------------------------------------------------------------------

RED_GREEN = ["#dc2626", "#f97316", "#eab308", "#84cc16", "#16a34a"]

COLOUR_PALETTES = [
    # file, name, anchors or colours, descriptions, reference value
    ("6-Farben.json", "6-Farben", ["#dc2626", "#f97316", "#facc15", "#84cc16", "#22c55e", "#0ea5e9"],
     ["Sehr niedrig", "Niedrig", "Unter der Mitte", "Ueber der Mitte", "Hoch", "Sehr hoch"], 100),
    ("Aura_Zustand.json", "Aura Zustand", ["#4b5563", "#7c3aed", "#2563eb", "#0d9488", "#facc15", "#fef9c3"],
     ["Verdunkelt – Energie abgezogen", "Getruebt – Fremdeinfluesse", "Duenn – wenig Schutz",
      "Ruhig – im Aufbau", "Klar – gut geschuetzt", "Strahlend – weit und hell"], 100),
    ("Bioenergetik_Heatmap.json", "Bioenergetik Heatmap",
     gradient(["#7f1d1d", "#ef4444", "#fde047", "#22c55e", "#38bdf8", "#1e3a8a"], 10),
     ["Extreme Ueberladung", "Starke Ueberladung", "Ueberladung", "Leichte Ueberladung",
      "Ausgeglichen (oberer Bereich)", "Ausgeglichen (unterer Bereich)", "Leichter Mangel",
      "Mangel", "Starker Mangel", "Extremer Mangel"], 50),
    ("Blockadegrad_Farben.json", "Blockadegrad", gradient(["#450a0a", "#dc2626", "#f59e0b", "#16a34a"], 7),
     ["Vollstaendig blockiert", "Stark blockiert", "Deutlich blockiert", "Teilweise blockiert",
      "Leicht blockiert", "Kaum blockiert", "Frei fliessend"], 100),
    ("Bodenqualitaet.json", "Bodenqualitaet", gradient(["#78350f", "#b45309", "#a3a322", "#15803d"], 6),
     ["Ausgelaugt – kaum Leben", "Verarmt", "Maessig belebt", "Ausreichend", "Fruchtbar",
      "Sehr fruchtbar – reich an Leben"], 100),
    ("Chakra_Zustand.json", "Chakra Zustand",
     ["#dc2626", "#f97316", "#facc15", "#22c55e", "#3b82f6", "#4f46e5", "#9333ea"],
     ["Geschlossen", "Stark gehemmt", "Gehemmt", "Teilweise offen", "Offen", "Gut ausgerichtet",
      "Vollstaendig geoeffnet"], 100),
    ("Datenvisualisierung.json", "Datenvisualisierung",
     gradient(["#440154", "#3b528b", "#21918c", "#5ec962", "#fde725"], 6),
     ["0 – 17 %", "17 – 33 %", "33 – 50 %", "50 – 67 %", "67 – 83 %", "83 – 100 %"], 100),
    ("Dringlichkeit_Farben.json", "Dringlichkeit", gradient(["#7f1d1d", "#ef4444", "#f59e0b", "#22c55e"], 7),
     ["Sofort handeln", "Sehr dringend", "Dringend", "Bald angehen", "Einplanen", "Beobachten",
      "Kein Handlungsbedarf"], 100),
    ("Elektrosmog.json", "Elektrosmog", gradient(["#991b1b", "#f97316", "#facc15", "#22c55e"], 5),
     ["Sehr starke Belastung", "Starke Belastung", "Maessige Belastung", "Geringe Belastung",
      "Unbelastet"], 100),
    ("Elementar_Balance.json", "Elementar Balance", ["#dc2626", "#f59e0b", "#10b981", "#0ea5e9", "#1e40af"],
     ["Feuer im Uebermass", "Feuer betont", "Elemente im Gleichgewicht", "Wasser betont",
      "Wasser im Uebermass"], 50),
    ("Emotionale_Balance.json", "Emotionale Balance", gradient(["#581c87", "#c026d3", "#f472b6", "#34d399"], 7),
     ["Tief erschuettert", "Stark belastet", "Belastet", "Schwankend", "Stabilisierend", "Ausgeglichen",
      "In innerer Ruhe"], 100),
    ("Feminine_Warning.json", "Feminine Warning",
     ["#881337", "#be185d", "#db2777", "#f472b6", "#f9a8d4", "#fce7f3"], None, 100),
    ("Geopathische_Belastung.json", "Geopathische Belastung",
     gradient(["#431407", "#c2410c", "#eab308", "#65a30d"], 6),
     ["Sehr starke Stoerzone", "Starke Stoerzone", "Deutliche Stoerung", "Leichte Stoerung",
      "Kaum Stoerung", "Neutraler Platz"], 100),
    ("Gewebe_Zustand.json", "Gewebe Zustand", gradient(["#7f1d1d", "#f97316", "#fcd34d", "#4ade80"], 7),
     ["Schwer geschaedigt", "Geschaedigt", "Deutlich geschwaecht", "Geschwaecht", "Regenerierend",
      "Gesund", "Voll vital"], 100),
    ("Handlungsempfehlung_Farben.json", "Handlungsempfehlung",
     gradient(["#b91c1c", "#f97316", "#0ea5e9", "#16a34a"], 7),
     ["Unbedingt behandeln", "Behandlung empfohlen", "Behandlung erwaegen", "Unterstuetzen",
      "Begleiten", "Kontrollieren", "Nichts zu tun"], 100),
    ("Lebensmittel_Vertraeglichkeit.json", "Lebensmittel Vertraeglichkeit",
     gradient(["#b91c1c", "#f59e0b", "#22c55e"], 5),
     ["Unvertraeglich – meiden", "Schlecht vertraeglich", "Bedingt vertraeglich", "Gut vertraeglich",
      "Sehr gut vertraeglich"], 100),
    ("Meridian_Energie.json", "Meridian Energie", gradient(["#1e3a8a", "#0891b2", "#a3e635", "#f59e0b"], 5),
     ["Energie erschoepft", "Energie schwach", "Energie wechselhaft", "Energie fliesst",
      "Energie kraftvoll"], 100),
    ("Nahrungs_Vitalenergie.json", "Nahrungs Vitalenergie", gradient(["#57534e", "#d97706", "#65a30d"], 5),
     ["Ohne Lebenskraft", "Geringe Lebenskraft", "Mittlere Lebenskraft", "Hohe Lebenskraft",
      "Sehr hohe Lebenskraft"], 100),
    ("Organ_Vitalitaet.json", "Organ Vitalitaet", gradient(RED_GREEN, 6),
     ["Stark geschwaecht", "Geschwaecht", "Eingeschraenkt", "Stabil", "Vital", "Sehr vital"], 100),
    ("Pflanzenvitalitaet.json", "Pflanzenvitalitaet", gradient(["#78350f", "#ca8a04", "#4d7c0f", "#166534"], 5),
     ["Welkend", "Geschwaecht", "Wachsend", "Kraeftig", "Bluehend"], 100),
    ("Potenzial_Farben.json", "Potenzial", gradient(["#6b7280", "#0ea5e9", "#8b5cf6", "#eab308"], 7),
     ["Kein Potenzial", "Sehr geringes Potenzial", "Geringes Potenzial", "Mittleres Potenzial",
      "Gutes Potenzial", "Hohes Potenzial", "Aussergewoehnliches Potenzial"], 100),
    ("qivo01.json", "qivo 01", ["#b42318", "#e8590c", "#f2b705", "#7cb342", "#2e9d5b", "#1f7a8c"],
     ["Kritisch", "Stark belastet", "Belastet", "Stabil", "Gut", "Sehr gut"], 100),
    ("Raumenergie.json", "Raumenergie", gradient(["#3f3f46", "#a16207", "#0d9488", "#a7f3d0"], 5),
     ["Stark belastet", "Belastet", "Neutral", "Harmonisch", "Sehr harmonisch"], 100),
    ("Resonanz_Passung_Farben.json", "Resonanz Passung",
     gradient(["#9f1239", "#f97316", "#facc15", "#14b8a6"], 7),
     ["Keine Resonanz", "Sehr schwache Resonanz", "Schwache Resonanz", "Teilweise Resonanz",
      "Gute Resonanz", "Starke Resonanz", "Volle Passung"], 100),
    ("Ressourcenfluss_Farben.json", "Ressourcenfluss",
     gradient(["#7c2d12", "#ea580c", "#38bdf8", "#1d4ed8"], 7),
     ["Versiegt", "Stockend", "Schwach", "Wechselhaft", "Stetig", "Reichlich", "Ueberfliessend"], 100),
    ("Risikobewertung.json", "Risikobewertung", gradient(["#991b1b", "#f97316", "#facc15", "#16a34a"], 5),
     ["Sehr hohes Risiko", "Hohes Risiko", "Mittleres Risiko", "Geringes Risiko", "Kein Risiko"], 100),
    ("Spirituelle_Entwicklung.json", "Spirituelle Entwicklung",
     gradient(["#475569", "#6366f1", "#a855f7", "#f0abfc"], 5),
     ["Verschlossen", "Suchend", "Erwachend", "Entfaltet", "Verbunden"], 100),
    ("Stabilitaet_Farben.json", "Stabilitaet", gradient(["#7f1d1d", "#ea580c", "#eab308", "#2563eb"], 7),
     ["Zusammengebrochen", "Sehr instabil", "Instabil", "Schwankend", "Gefestigt", "Stabil",
      "Sehr stabil"], 100),
    ("Tessaly_Farben.json", "Tessaly Farben",
     ["#4c0519", "#9f1239", "#e11d48", "#f97316", "#fbbf24", "#a3e635", "#34d399", "#22d3ee",
      "#3b82f6", "#6366f1"],
     ["Stufe 1", "Stufe 2", "Stufe 3", "Stufe 4", "Stufe 5", "Stufe 6", "Stufe 7", "Stufe 8",
      "Stufe 9", "Stufe 10"], 100),
    ("Timing_Farben.json", "Timing", gradient(["#6b7280", "#f59e0b", "#16a34a"], 7),
     ["Ungeeigneter Zeitpunkt", "Sehr unguenstig", "Unguenstig", "Abwarten", "Guenstig",
      "Sehr guenstig", "Idealer Zeitpunkt"], 100),
    ("Toxizitaet_5_Stufen.json", "Toxizitaet (5 Stufen)", gradient(["#450a0a", "#dc2626", "#facc15", "#22c55e"], 5),
     ["Hochgiftig", "Giftig", "Belastend", "Leicht belastend", "Unbedenklich"], 100),
    ("Toxizitaet_7_Stufen.json", "Toxizitaet (7 Stufen)",
     gradient(["#450a0a", "#dc2626", "#f97316", "#facc15", "#22c55e"], 7),
     ["Akut toxisch", "Hochgiftig", "Giftig", "Deutlich belastend", "Belastend", "Leicht belastend",
      "Unbedenklich"], 100),
    ("Toxizitaet_Biochemisch.json", "Toxizitaet Biochemisch",
     gradient(["#581c87", "#be123c", "#f59e0b", "#84cc16"], 6),
     ["Stoffwechsel blockiert", "Starke Entgiftungslast", "Entgiftung ueberfordert",
      "Entgiftung gefordert", "Leichte Last", "Stoffwechsel frei"], 100),
    ("Transformation_Farben.json", "Transformation", gradient(["#1f2937", "#7c3aed", "#ec4899", "#fcd34d"], 7),
     ["Erstarrt", "Widerstand", "Aufbrechen", "Im Wandel", "Neuordnung", "Integration",
      "Vollendet"], 100),
    ("Wasserqualitaet.json", "Wasserqualitaet", gradient(["#713f12", "#a8a29e", "#7dd3fc", "#0369a1"], 5),
     ["Stark belastet", "Belastet", "Trinkbar", "Gut", "Lebendig und klar"], 100),
]

# The three palettes whose data is fixed.
AMPEL = colour_system("Ampel", ["#ef4444", "#eab308", "#22c55e"], ["Kritisch", "Belastet", "Ideal"])
AMPEL["colorEntries"][0]["bis"] = 33
AMPEL["colorEntries"][1]["von"] = 33
AMPEL["colorEntries"][1]["bis"] = 66
AMPEL["colorEntries"][2]["von"] = 66

KOERPERTEMPERATUR = colour_system(
    "Koerpertemperatur Energetik", ["#9b2c2c", "#ed8936", "#48bb78", "#63b3ed", "#bee3f8"],
    ["Hitze-Fuelle – Ueberhitzung", "Waerme-Tendenz – Hitzezeichen", "Thermisch ausgeglichen",
     "Kaelte-Tendenz – Kuehle Energie", "Kaelte-Stagnation – Tiefe Kaelte"], 50)


def state_path(name):
    return ":/symbols/bildanalyse/%s.svg" % name


def main():
    for folder in (SYMBOLS, DRAWINGS):
        shutil.rmtree(folder, ignore_errors=True)
    sym = lambda *parts: os.path.join(SYMBOLS, *parts)

    # Drawings.
    for name, picture in STATE_PICTURES:
        write_text(sym("bildanalyse", name + ".svg"), picture)
    for name, colour, level in zip(BUSINESS_NAMES, BUSINESS_COLOURS, range(1, 8)):
        write_text(sym("bildanalyse", "business", name + ".svg"), business_picture(level, colour))
    for name, picture in GOOD_EVIL_PICTURES:
        write_text(sym("bildanalyse", "gut_boese", name + ".svg"), picture)
    for index in range(8):
        write_text(sym("bildanalyse", "halvorn", "halvorn_%d.svg" % (index + 1)), halvorn_picture(index))
    for level, name in enumerate(LIGHT_NAMES):
        write_text(sym("bildanalyse", "licht_resonanz", name + ".svg"), light_picture(level))
    for name, colour, marks in ESCALATION:
        write_text(sym("bildanalyse", "toxizitaet", name + ".svg"), warning_triangle(colour, marks))
    for name, picture in HAZARD:
        write_text(sym("bildanalyse", "toxizitaet", name + ".svg"), picture)
    for name, share in YIN_YANG:
        write_text(sym("bildanalyse", "yinyang", name + ".svg"), yin_yang_picture(share))
    for name, body in TESSALY:
        write_text(sym("tessaly", name + ".svg"), svg(body))
    for name in WEATHER:
        write_text(os.path.join(DRAWINGS, "stress", name + ".svg"), weather_drawing(name))

    # Symbol palettes.
    zustand = symbol_system(
        "Bio-Feedback Score", [state_path(n) for n, _ in STATE_PICTURES],
        ["Destruktiv", "Dekompensation", "Stresszustand", "Leichte Instabilitaet", "Normzustand", "Optimal"],
        embed=False, edges=[0, 16.67, 33.33, 50, 66.67, 83.33, 100])
    engel = symbol_system(
        "Engel & Daemonen", [":/symbols/bildanalyse/gut_boese/%s.svg" % n for n, _ in GOOD_EVIL_PICTURES],
        ["Daemonisch – zerstoerende Kraft", "Schatten – belastende Einfluesse", "Neutral",
         "Licht – aufbauende Einfluesse", "Engelhaft – schuetzende Kraft"], embed=True)
    geschaeft = symbol_system(
        "Geschaeftspotenzial", [":/symbols/bildanalyse/business/%s.svg" % n for n in BUSINESS_NAMES],
        ["Kein Potenzial", "Sehr geringes Potenzial", "Geringes Potenzial", "Mittleres Potenzial",
         "Gutes Potenzial", "Hohes Potenzial", "Herausragendes Potenzial"], embed=True)
    halvorn = symbol_system(
        "Halvorn-Zeichen", [":/symbols/bildanalyse/halvorn/halvorn_%d.svg" % (i + 1) for i in range(8)],
        ["Zeichen des Stillstands", "Zeichen der Schwere", "Zeichen der Pruefung", "Zeichen des Wandels",
         "Zeichen des Aufbruchs", "Zeichen der Kraft", "Zeichen der Fuelle", "Zeichen der Vollendung"],
        embed=False)
    licht = symbol_system(
        "Licht & Resonanz", [":/symbols/bildanalyse/licht_resonanz/%s.svg" % n for n in LIGHT_NAMES],
        ["Dunkel – keine Resonanz", "Daemmerung – schwache Resonanz", "Schimmer – beginnende Resonanz",
         "Licht – spuerbare Resonanz", "Strahlend – starke Resonanz", "Leuchtend – volle Resonanz"],
        embed=True)
    eskalation = symbol_system(
        "Toxizitaet Symbole (Eskalation)",
        [":/symbols/bildanalyse/toxizitaet/%s.svg" % n for n, _, _ in reversed(ESCALATION)],
        ["Akute Gefahr", "Sehr hohe Belastung", "Hohe Belastung", "Erhoehte Belastung", "Beobachten",
         "Geringe Belastung", "Unbedenklich"], embed=False)
    ghs = symbol_system(
        "Toxizitaet Symbole (GHS)", [":/symbols/bildanalyse/toxizitaet/%s.svg" % n for n, _ in HAZARD],
        ["Giftig", "Aetzend", "Gesundheitsschaedlich", "Reizend", "Unbedenklich"], embed=False)
    yinyang = symbol_system(
        "Yin-Yang-Spektrum", [":/symbols/bildanalyse/yinyang/%s.svg" % n for n, _ in YIN_YANG],
        ["Starker Yin-Ueberschuss", "Yin betont", "Yin und Yang im Gleichgewicht", "Yang betont",
         "Starker Yang-Ueberschuss"], embed=True, norm=50)

    palettes = {
        "Ampel.json": AMPEL,
        "Koerpertemperatur_Energetik.json": KOERPERTEMPERATUR,
        "Bildanalyse_Zustand.json": zustand,
        "Engel_Daemonen.json": engel,
        "Geschaeftspotenzial.json": geschaeft,
        "Halvorn_Zeichen.json": halvorn,
        "Licht_Resonanz.json": licht,
        "Toxizitaet_Symbole_Eskalation.json": eskalation,
        "Toxizitaet_Symbole_GHS.json": ghs,
        "Yin_Yang_Spektrum.json": yinyang,
    }
    for file_name, name, colours, descriptions, norm in COLOUR_PALETTES:
        palettes[file_name] = colour_system(name, colours, descriptions, norm)
    for file_name, system in palettes.items():
        write_system(sym("bildanalyse", "palettes", file_name), system)

    # The systems beside the palettes.
    plain_ampel = json.loads(json.dumps(AMPEL))
    for step in plain_ampel["colorEntries"]:
        del step["description"]
    write_system(sym("Ampel.json"), plain_ampel)
    write_system(sym("qivo01.json"), palettes["qivo01.json"])
    write_system(sym("tessaly", "Tessaly_Farben.json"), palettes["Tessaly_Farben.json"])
    write_system(sym("bildanalyse", "Bildanalyse_Zustand.json"), zustand)
    write_system(sym("bildanalyse", "Feminine_Warning.json"), palettes["Feminine_Warning.json"])
    write_system(sym("bildanalyse", "business", "Geschaeftspotenzial.json"), geschaeft)
    engel_umlaut = dict(engel, name="Engel & Dämonen")
    write_system(sym("bildanalyse", "gut_boese", "Engel_Daemonen.json"), engel_umlaut)
    write_system(sym("bildanalyse", "licht_resonanz", "Licht_Resonanz.json"), licht)
    write_system(sym("bildanalyse", "yinyang", "Yin_Yang_Spektrum.json"), yinyang)
    write_system(sym("bildanalyse", "stress", "Stress_Wetter.json"), symbol_system(
        "Stress-Wetter", [":/symbols/bildanalyse/stress/png/%s.png" % n for n in WEATHER],
        ["Gewitter – akuter Stress", "Sturm – starker Stress", "Regen – anhaltender Stress",
         "Bewoelkt – spuerbarer Stress", "Wolkig – leichter Stress", "Heiter – entspannt",
         "Sonnig – gelassen"], embed=False))

    print("%d palettes written" % len(palettes))


if __name__ == "__main__":
    main()
