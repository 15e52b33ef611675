<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>PaletteEditor</name>
    <message>
        <source>Symbol- und Farbpaletten</source>
        <translation>Symbol- und Farbpaletten</translation>
    </message>
    <message>
        <source>Gespeichertes System laden (Name und Vorschau):</source>
        <translation>Gespeichertes System laden (Name und Vorschau):</translation>
    </message>
    <message>
        <source>System speichern</source>
        <translation>System speichern</translation>
    </message>
    <message>
        <source>System speichern unter…</source>
        <translation>System speichern unter…</translation>
    </message>
    <message>
        <source>Anzeigesystem (pro Bild nur eines):</source>
        <translation>Anzeigesystem (pro Bild nur eines):</translation>
    </message>
    <message>
        <source>Farbsystem</source>
        <translation>Farbsystem</translation>
    </message>
    <message>
        <source>Symbolsystem</source>
        <translation>Symbolsystem</translation>
    </message>
    <message>
        <source>Harmonisierungsziel:</source>
        <translation>Harmonisierungsziel:</translation>
    </message>
    <message>
        <source>Zielwert der Harmonisierung auf der Skala 0–100. Vitalität: hoch = ideal (100). Bipolare Balance-Systeme: Mitte = ideal (50).</source>
        <translation>Zielwert der Harmonisierung auf der Skala 0–100. Vitalität: hoch = ideal (100). Bipolare Balance-Systeme: Mitte = ideal (50).</translation>
    </message>
    <message>
        <source>100 – Vitalität (hoch = ideal)</source>
        <translation>100 – Vitalität (hoch = ideal)</translation>
    </message>
    <message>
        <source>50 – Balance / bipolar (Mitte = ideal)</source>
        <translation>50 – Balance / bipolar (Mitte = ideal)</translation>
    </message>
    <message>
        <source>Wertbereich 0–100: Ordnen Sie Farben den Von-bis-Bereichen zu (für Punkte und Segmente).</source>
        <translation>Wertbereich 0–100: Ordnen Sie Farben den Von-bis-Bereichen zu (für Punkte und Segmente).</translation>
    </message>
    <message>
        <source>Von</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Bis</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Beschreibung (für Legende)</source>
        <translation>Beschreibung (für Legende)</translation>
    </message>
    <message>
        <source>Zeile hinzufügen</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Zeile entfernen</source>
        <translation>Zeile entfernen</translation>
    </message>
    <message>
        <source>Wertbereich 0–100: Ordnen Sie Symbole (Bilder) den Von-bis-Bereichen zu. Beliebige Bildformate (PNG, JPG, SVG, etc.).</source>
        <translation>Wertbereich 0–100: Ordnen Sie Symbole (Bilder) den Von-bis-Bereichen zu. Beliebige Bildformate (PNG, JPG, SVG, etc.).</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>(keins)</source>
        <translation>(keins)</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Farbe wählen</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Symbolbild wählen</source>
        <translation>Symbolbild wählen</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Datei konnte nicht gelesen werden.</source>
        <translation>Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source> · BIPOLAR</source>
        <translation> · BIPOLAR</translation>
    </message>
    <message>
        <source>Bipolares System. Es gibt 2 Extreme bei Werten von 0 und bei 100. Das Optimum befindet sich in der Mitte bei 50. Gut verwendbar für z. B. heiß/kalt, Über-/Unterenergie, …</source>
        <translation>Bipolares System. Es gibt 2 Extreme bei Werten von 0 und bei 100. Das Optimum befindet sich in der Mitte bei 50. Gut verwendbar für z. B. heiß/kalt, Über-/Unterenergie, …</translation>
    </message>
    <message>
        <source>(Keine gespeicherten Systeme)</source>
        <translation>(Keine gespeicherten Systeme)</translation>
    </message>
    <message>
        <source>Laden fehlgeschlagen: %1</source>
        <translation>Laden fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Bitte wählen Sie oben zuerst ein gespeichertes System aus, das überschrieben werden soll.</source>
        <translation>Bitte wählen Sie oben zuerst ein gespeichertes System aus, das überschrieben werden soll.</translation>
    </message>
    <message>
        <source>Speichern fehlgeschlagen: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>System wurde gespeichert unter:
%1</source>
        <translation>System wurde gespeichert unter:
%1</translation>
    </message>
    <message>
        <source>Mein Symbolsystem</source>
        <translation>Mein Symbolsystem</translation>
    </message>
    <message>
        <source>Mein Farbsystem</source>
        <translation>Mein Farbsystem</translation>
    </message>
    <message>
        <source>System speichern unter</source>
        <translation>System speichern unter</translation>
    </message>
    <message>
        <source>Name des Systems:</source>
        <translation>Name des Systems:</translation>
    </message>
</context>
<context>
    <name>AnalysePaletteAssignDialog</name>
    <message>
        <source>Symbol zuweisen</source>
        <translation>Symbol zuweisen</translation>
    </message>
    <message>
        <source>Farbe / Wert zuweisen</source>
        <translation>Farbe / Wert zuweisen</translation>
    </message>
    <message>
        <source>Wählen Sie ein Symbol. Der zugehörige Zahlenwert wird aus dem Stufenbereich abgeleitet.</source>
        <translation>Wählen Sie ein Symbol. Der zugehörige Zahlenwert wird aus dem Stufenbereich abgeleitet.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Farbstufe oder stellen Sie den Wert 0–100 fein ein.</source>
        <translation>Wählen Sie eine Farbstufe oder stellen Sie den Wert 0–100 fein ein.</translation>
    </message>
    <message>
        <source>Wert:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Symbol %1</source>
        <translation>Symbol %1</translation>
    </message>
    <message>
        <source>Stufe %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
</context>
<context>
    <name>BildanalyseModul</name>
    <message>
        <source>Das gewählte System enthält keine Einträge.</source>
        <translation>Das gewählte System enthält keine Einträge.</translation>
    </message>
</context>
</TS>
