<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>BildanalyseModul</name>
    <message>
        <source>Neue Vorlage</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>Neue leere Glimora-Vorlage mit eigenem Namen anlegen. Tastenkürzel: Strg+N.</source>
        <translation>Neue leere Glimora-Vorlage mit eigenem Namen anlegen. Tastenkürzel: Strg+N.</translation>
    </message>
    <message>
        <source>Glimora-Vorlage öffnen</source>
        <translation>Glimora-Vorlage öffnen</translation>
    </message>
    <message>
        <source>Gespeicherte Glimora-Vorlage öffnen (.glimora, ältere .radbild). Enthält keine Analyse-Messwerte.</source>
        <translation>Gespeicherte Glimora-Vorlage öffnen (.glimora, ältere .radbild). Enthält keine Analyse-Messwerte.</translation>
    </message>
    <message>
        <source>Bild, Punkte und Beschriftungen als .glimora speichern. Messwerte werden nicht mitgespeichert.</source>
        <translation>Bild, Punkte und Beschriftungen als .glimora speichern. Messwerte werden nicht mitgespeichert.</translation>
    </message>
    <message>
        <source>Vorlage speichern</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Hintergrundbild aus einer Datei, Kamera oder vom aktuellen Klienten hinzufügen. Vorhandene Regionen und Beschriftungen bleiben erhalten.</source>
        <translation>Hintergrundbild aus einer Datei, Kamera oder vom aktuellen Klienten hinzufügen. Vorhandene Regionen und Beschriftungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>Bild hinzufügen</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Glimora-Vorlage vorbereiten: Regionen, Beschriftungen, Freitext und Paletten bearbeiten.</source>
        <translation>Glimora-Vorlage vorbereiten: Regionen, Beschriftungen, Freitext und Paletten bearbeiten.</translation>
    </message>
    <message>
        <source>Vorlage bearbeiten</source>
        <translation>Vorlage bearbeiten</translation>
    </message>
    <message>
        <source>Auswertung anzeigen: Werte aufnehmen, Darstellung und Legende konfigurieren, Harmonisieren. Ergebnisse mit „Auswertung exportieren“ als Bild sichern.</source>
        <translation>Auswertung anzeigen: Werte aufnehmen, Darstellung und Legende konfigurieren, Harmonisieren. Ergebnisse mit „Auswertung exportieren“ als Bild sichern.</translation>
    </message>
    <message>
        <source>Auswerten</source>
        <translation>Auswerten</translation>
    </message>
    <message>
        <source>Auswahl: Regionen und Beschriftungen auswählen und verschieben. Navigieren: Leertaste gedrückt halten + Ziehen</source>
        <translation>Auswahl: Regionen und Beschriftungen auswählen und verschieben. Navigieren: Leertaste gedrückt halten + Ziehen</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Punkt</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Freitext: Einen Text frei auf dem Bild platzieren (z.B. Überschrift, Copyright)</source>
        <translation>Freitext: Einen Text frei auf dem Bild platzieren (z.B. Überschrift, Copyright)</translation>
    </message>
    <message>
        <source>Freier Text</source>
        <translation>Freier Text</translation>
    </message>
    <message>
        <source>Freibild: Ein Bild frei auf dem Bild platzieren (z.B. Logo, Signatur, Symbol)</source>
        <translation>Freibild: Ein Bild frei auf dem Bild platzieren (z.B. Logo, Signatur, Symbol)</translation>
    </message>
    <message>
        <source>Freies Bild</source>
        <translation>Freies Bild</translation>
    </message>
    <message>
        <source>Auto-Punkte</source>
        <translation>Auto-Punkte</translation>
    </message>
    <message>
        <source>Punkte automatisch platzieren: gleichmäßiges Raster oder Bild-Erkennung (Farbe, Helligkeit, Kanten)</source>
        <translation>Punkte automatisch platzieren: gleichmäßiges Raster oder Bild-Erkennung (Farbe, Helligkeit, Kanten)</translation>
    </message>
    <message>
        <source>Gesamtes Bild in den sichtbaren Ausschnitt einpassen</source>
        <translation>Gesamtes Bild in den sichtbaren Ausschnitt einpassen</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Inspektor</source>
        <translation>Inspektor</translation>
    </message>
    <message>
        <source>Klicken Sie auf eine Region im Bild oder wählen Sie eine in der Liste „Regionen“.</source>
        <translation>Klicken Sie auf eine Region im Bild oder wählen Sie eine in der Liste „Regionen“.</translation>
    </message>
    <message>
        <source>Typ:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Beschriftung X/Y:</source>
        <translation>Beschriftung X/Y:</translation>
    </message>
    <message>
        <source>Beschriftung</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Beschriftung:</source>
        <translation>Beschriftung:</translation>
    </message>
    <message>
        <source>Schrift:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>Schriftgröße (pt)</source>
        <translation>Schriftgröße (pt)</translation>
    </message>
    <message>
        <source>Schriftfarbe wählen</source>
        <translation>Schriftfarbe wählen</translation>
    </message>
    <message>
        <source>Annotation:</source>
        <translation>Annotation:</translation>
    </message>
    <message>
        <source>Seitlich (Wortanfang)</source>
        <translation>Seitlich (Wortanfang)</translation>
    </message>
    <message>
        <source>Seitlich (oben)</source>
        <translation>Seitlich (oben)</translation>
    </message>
    <message>
        <source>Direktlinie</source>
        <translation>Direktlinie</translation>
    </message>
    <message>
        <source>Legende</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Im Mittelpunkt</source>
        <translation>Im Mittelpunkt</translation>
    </message>
    <message>
        <source>Frei</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Radiusrechteck</source>
        <translation>Radiusrechteck</translation>
    </message>
    <message>
        <source>Wolke</source>
        <translation>Wolke</translation>
    </message>
    <message>
        <source>Klammer</source>
        <translation>Klammer</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Balken</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>Sechseck</source>
        <translation>Sechseck</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Geteilter Kreis</source>
        <translation>Geteilter Kreis</translation>
    </message>
    <message>
        <source>Hintergrundfarbe:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Hintergrundfarbe wählen</source>
        <translation>Hintergrundfarbe wählen</translation>
    </message>
    <message>
        <source>Linie:</source>
        <translation>Linie:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Liniendicke (px)</source>
        <translation>Liniendicke (px)</translation>
    </message>
    <message>
        <source>Linienfarbe wählen</source>
        <translation>Linienfarbe wählen</translation>
    </message>
    <message>
        <source>Nach außen:</source>
        <translation>Nach außen:</translation>
    </message>
    <message>
        <source>Faktor für die automatische Platzierung: höherer Wert schiebt Beschriftungen weiter Richtung Bildrand.</source>
        <translation>Faktor für die automatische Platzierung: höherer Wert schiebt Beschriftungen weiter Richtung Bildrand.</translation>
    </message>
    <message>
        <source>Automatisch platzieren</source>
        <translation>Automatisch platzieren</translation>
    </message>
    <message>
        <source>Alle Beschriftungen am Bildrand anordnen (Bogen-Platzierung); Überlappungen und Linienüberkreuzungen werden minimiert. Jeder Klick probiert eine andere Anordnung aus (8 Varianten).</source>
        <translation>Alle Beschriftungen am Bildrand anordnen (Bogen-Platzierung); Überlappungen und Linienüberkreuzungen werden minimiert. Jeder Klick probiert eine andere Anordnung aus (8 Varianten).</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Alle Beschriftungspositionen auf die Standardplatzierung zurücksetzen.</source>
        <translation>Alle Beschriftungspositionen auf die Standardplatzierung zurücksetzen.</translation>
    </message>
    <message>
        <source>Mehrere Regionen mit einem gemeinsamen Label verknüpfen</source>
        <translation>Mehrere Regionen mit einem gemeinsamen Label verknüpfen</translation>
    </message>
    <message>
        <source>Geteilte Beschriftung</source>
        <translation>Geteilte Beschriftung</translation>
    </message>
    <message>
        <source>Geteilte Beschriftung auswählen oder „Keine&quot; für eigenständige Beschriftung</source>
        <translation>Geteilte Beschriftung auswählen oder „Keine&quot; für eigenständige Beschriftung</translation>
    </message>
    <message>
        <source>Geteilt:</source>
        <translation>Geteilt:</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Neue geteilte Beschriftung aus aktueller Region erstellen</source>
        <translation>Neue geteilte Beschriftung aus aktueller Region erstellen</translation>
    </message>
    <message>
        <source>Lösen</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Verknüpfung mit geteilter Beschriftung lösen</source>
        <translation>Verknüpfung mit geteilter Beschriftung lösen</translation>
    </message>
    <message>
        <source>Regionen</source>
        <translation>Regionen</translation>
    </message>
    <message>
        <source>Region auswählen (auch wenn sie im Bild überlagert ist)</source>
        <translation>Region auswählen (auch wenn sie im Bild überlagert ist)</translation>
    </message>
    <message>
        <source>Berechnung</source>
        <translation>Berechnung</translation>
    </message>
    <message>
        <source>Verstärker %:</source>
        <translation>Verstärker %:</translation>
    </message>
    <message>
        <source>Skala Min:</source>
        <translation>Skala Min:</translation>
    </message>
    <message>
        <source>Skala Max:</source>
        <translation>Skala Max:</translation>
    </message>
    <message>
        <source>Segment-Transparenz %:</source>
        <translation>Segment-Transparenz %:</translation>
    </message>
    <message>
        <source>Symbolgröße:</source>
        <translation>Symbolgröße:</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Gruppe:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Region einer Gruppe zuweisen</source>
        <translation>Region einer Gruppe zuweisen</translation>
    </message>
    <message>
        <source>+ Neu</source>
        <translation>+ Neu</translation>
    </message>
    <message>
        <source>Neue Gruppe erstellen</source>
        <translation>Neue Gruppe erstellen</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Gruppe umbenennen</source>
        <translation>Gruppe umbenennen</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Gruppenfarbe wählen</source>
        <translation>Gruppenfarbe wählen</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Gewählte Gruppe löschen</source>
        <translation>Gewählte Gruppe löschen</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Region löschen</source>
        <translation>Region löschen</translation>
    </message>
    <message>
        <source>Ausgewählte Region(en) löschen (Entf)</source>
        <translation>Ausgewählte Region(en) löschen (Entf)</translation>
    </message>
    <message>
        <source>Freitext</source>
        <translation>Freitext</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Schriftgröße:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Schriftfarbe:</source>
        <translation>Schriftfarbe:</translation>
    </message>
    <message>
        <source>Farbwahl</source>
        <translation>Farbwahl</translation>
    </message>
    <message>
        <source>Deckkraft (%):</source>
        <translation>Deckkraft (%):</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Deckkraft des Elements: 0 = unsichtbar, 100 = vollständig sichtbar</source>
        <translation>Deckkraft des Elements: 0 = unsichtbar, 100 = vollständig sichtbar</translation>
    </message>
    <message>
        <source>Drehung:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>↺ 90°</source>
        <translation>↺ 90°</translation>
    </message>
    <message>
        <source>90° gegen den Uhrzeigersinn drehen</source>
        <translation>90° gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90° ↻</source>
        <translation>90° ↻</translation>
    </message>
    <message>
        <source>90° im Uhrzeigersinn drehen</source>
        <translation>90° im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Kein Bild</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Bild laden</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Bilddatei laden und dem Freitext zuordnen</source>
        <translation>Bilddatei laden und dem Freitext zuordnen</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Zugeordnetes Bild entfernen</source>
        <translation>Zugeordnetes Bild entfernen</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Vor dem Text (oben)</source>
        <translation>Vor dem Text (oben)</translation>
    </message>
    <message>
        <source>Nach dem Text (unten)</source>
        <translation>Nach dem Text (unten)</translation>
    </message>
    <message>
        <source>Breite:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Freitext löschen</source>
        <translation>Freitext löschen</translation>
    </message>
    <message>
        <source>Diesen Freitext löschen</source>
        <translation>Diesen Freitext löschen</translation>
    </message>
    <message>
        <source>Erweiterte Einstellungen ein- oder ausblenden (Berechnung)</source>
        <translation>Erweiterte Einstellungen ein- oder ausblenden (Berechnung)</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Harmonisierung</source>
        <translation>Harmonisierung</translation>
    </message>
    <message>
        <source>Aktuelle Analyse-Ansicht als PNG/JPG speichern oder in den Druckbereich übernehmen. Messwerte werden nicht in der Vorlage (.glimora) gespeichert.</source>
        <translation>Aktuelle Analyse-Ansicht als PNG/JPG speichern oder in den Druckbereich übernehmen. Messwerte werden nicht in der Vorlage (.glimora) gespeichert.</translation>
    </message>
    <message>
        <source>Auswertung exportieren</source>
        <translation>Auswertung exportieren</translation>
    </message>
    <message>
        <source>Gespeicherte Anzeige-Einstellungen (Darstellung, Legende, …) — nicht die Messwerte eines Auswertungslaufs.</source>
        <translation>Gespeicherte Anzeige-Einstellungen (Darstellung, Legende, …) — nicht die Messwerte eines Auswertungslaufs.</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>(Aktuelle Einstellungen)</source>
        <translation>(Aktuelle Einstellungen)</translation>
    </message>
    <message>
        <source>Weitere Optionen (Speichern, Verwalten)</source>
        <translation>Weitere Optionen (Speichern, Verwalten)</translation>
    </message>
    <message>
        <source>Darstellungsmodus</source>
        <translation>Darstellungsmodus</translation>
    </message>
    <message>
        <source>Symbolsystem</source>
        <translation>Symbolsystem</translation>
    </message>
    <message>
        <source>Farbsystem</source>
        <translation>Farbsystem</translation>
    </message>
    <message>
        <source>Datenbank-Analyse</source>
        <translation>Datenbank-Analyse</translation>
    </message>
    <message>
        <source>Farbsystem:</source>
        <translation>Farbsystem:</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Farb- und Symbolsysteme bearbeiten</source>
        <translation>Farb- und Symbolsysteme bearbeiten</translation>
    </message>
    <message>
        <source>Symbolsystem:</source>
        <translation>Symbolsystem:</translation>
    </message>
    <message>
        <source>Datenbanken hinzufügen / entfernen</source>
        <translation>Datenbanken hinzufügen / entfernen</translation>
    </message>
    <message>
        <source>Datenbanken für die Analyse hinzufügen oder entfernen</source>
        <translation>Datenbanken für die Analyse hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Ausgewählte Datenbanken</source>
        <translation>Ausgewählte Datenbanken</translation>
    </message>
    <message>
        <source>Resultate insgesamt:</source>
        <translation>Resultate insgesamt:</translation>
    </message>
    <message>
        <source>Maximale Anzahl unterschiedlicher Resultate aus allen ausgewählten Datenbanken zusammen</source>
        <translation>Maximale Anzahl unterschiedlicher Resultate aus allen ausgewählten Datenbanken zusammen</translation>
    </message>
    <message>
        <source>Regionen:</source>
        <translation>Regionen:</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Anzahl der Regionen (nur die N Regionen mit den höchsten Analysewerten)</source>
        <translation>Anzahl der Regionen (nur die N Regionen mit den höchsten Analysewerten)</translation>
    </message>
    <message>
        <source>Regions-Beschriftung und Datenbank-Treffer in einer verschiebbaren Box pro Region anzeigen (statt zwei getrennter Elemente).</source>
        <translation>Regions-Beschriftung und Datenbank-Treffer in einer verschiebbaren Box pro Region anzeigen (statt zwei getrennter Elemente).</translation>
    </message>
    <message>
        <source>Beschriftungen und Resultate zusammen</source>
        <translation>Beschriftungen und Resultate zusammen</translation>
    </message>
    <message>
        <source>Faktor für die automatische Platzierung: höherer Wert schiebt Beschriftungen und Bilder weiter Richtung Bildrand.</source>
        <translation>Faktor für die automatische Platzierung: höherer Wert schiebt Beschriftungen und Bilder weiter Richtung Bildrand.</translation>
    </message>
    <message>
        <source>Beschriftungen, Bilder und zusammengeführte Callouts am Bildrand anordnen (Bogen-Platzierung); Überlappungen und Linienüberkreuzungen werden minimiert. Jeder Klick probiert eine andere Anordnung aus (8 Varianten).</source>
        <translation>Beschriftungen, Bilder und zusammengeführte Callouts am Bildrand anordnen (Bogen-Platzierung); Überlappungen und Linienüberkreuzungen werden minimiert. Jeder Klick probiert eine andere Anordnung aus (8 Varianten).</translation>
    </message>
    <message>
        <source>Alle Overlay-Positionen auf die Standardplatzierung über dem jeweiligen Punkt zurücksetzen.</source>
        <translation>Alle Overlay-Positionen auf die Standardplatzierung über dem jeweiligen Punkt zurücksetzen.</translation>
    </message>
    <message>
        <source>Ergebnisse (Rechtsklick zum Bearbeiten)</source>
        <translation>Ergebnisse (Rechtsklick zum Bearbeiten)</translation>
    </message>
    <message>
        <source>Ergebnisse in Ablage übernehmen</source>
        <translation>Ergebnisse in Ablage übernehmen</translation>
    </message>
    <message>
        <source>Datenbank-Treffer pro Region. Doppelklick öffnet Bearbeiten (Beschriftung, Resultat, Beschreibung); Rechtsklick: Bild und Löschen.</source>
        <translation>Datenbank-Treffer pro Region. Doppelklick öffnet Bearbeiten (Beschriftung, Resultat, Beschreibung); Rechtsklick: Bild und Löschen.</translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation>Bezeichnung:</translation>
    </message>
    <message>
        <source>Name des Systems</source>
        <translation>Name des Systems</translation>
    </message>
    <message>
        <source>Vorschau (Symbol/Farbe
am Zeilenanfang)</source>
        <translation>Vorschau (Symbol/Farbe
am Zeilenanfang)</translation>
    </message>
    <message>
        <source>Schriftfarbe aus Farbsystem?</source>
        <translation>Schriftfarbe aus Farbsystem?</translation>
    </message>
    <message>
        <source>Transparenz:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Beschriftung anzeigen</source>
        <translation>Beschriftung anzeigen</translation>
    </message>
    <message>
        <source>Beschriftung Hintergrund:</source>
        <translation>Beschriftung Hintergrund:</translation>
    </message>
    <message>
        <source>Wie Vorlage</source>
        <translation>Wie Vorlage</translation>
    </message>
    <message>
        <source>Hintergrund einfärben</source>
        <translation>Hintergrund einfärben</translation>
    </message>
    <message>
        <source>Hintergrund transparent</source>
        <translation>Hintergrund transparent</translation>
    </message>
    <message>
        <source>Linien einfärben</source>
        <translation>Linien einfärben</translation>
    </message>
    <message>
        <source>Beschriftungstext einfärben</source>
        <translation>Beschriftungstext einfärben</translation>
    </message>
    <message>
        <source>Werte-Darstellung</source>
        <translation>Werte-Darstellung</translation>
    </message>
    <message>
        <source>Zahlenwerte darstellen?</source>
        <translation>Zahlenwerte darstellen?</translation>
    </message>
    <message>
        <source>Bereich (mit dem im Bild gearbeitet wird)</source>
        <translation>Bereich (mit dem im Bild gearbeitet wird)</translation>
    </message>
    <message>
        <source>Bis:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Werte anzeigen</source>
        <translation>Werte anzeigen</translation>
    </message>
    <message>
        <source>In Klammern hinter Beschriftung</source>
        <translation>In Klammern hinter Beschriftung</translation>
    </message>
    <message>
        <source>Zentriert über Punkt/Segment</source>
        <translation>Zentriert über Punkt/Segment</translation>
    </message>
    <message>
        <source>Unter Beschriftung</source>
        <translation>Unter Beschriftung</translation>
    </message>
    <message>
        <source>Werte ganzzahlig anzeigen</source>
        <translation>Werte ganzzahlig anzeigen</translation>
    </message>
    <message>
        <source>Werte visualisieren</source>
        <translation>Werte visualisieren</translation>
    </message>
    <message>
        <source>Zylinder auf Punkt</source>
        <translation>Zylinder auf Punkt</translation>
    </message>
    <message>
        <source>Balken neben Punkt</source>
        <translation>Balken neben Punkt</translation>
    </message>
    <message>
        <source>Werte-Korrektur:</source>
        <translation>Werte-Korrektur:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Regionen bearbeiten</source>
        <translation>Regionen bearbeiten</translation>
    </message>
    <message>
        <source>Klicken Sie auf eine Region im Bild oder wählen Sie aus der Liste.</source>
        <translation>Klicken Sie auf eine Region im Bild oder wählen Sie aus der Liste.</translation>
    </message>
    <message>
        <source>Einzelne Region</source>
        <translation>Einzelne Region</translation>
    </message>
    <message>
        <source>Markierte Regionen</source>
        <translation>Markierte Regionen</translation>
    </message>
    <message>
        <source>Alle Regionen</source>
        <translation>Alle Regionen</translation>
    </message>
    <message>
        <source>Größe Beschriftung:</source>
        <translation>Größe Beschriftung:</translation>
    </message>
    <message>
        <source>Größe der Beschriftung (pt)</source>
        <translation>Größe der Beschriftung (pt)</translation>
    </message>
    <message>
        <source>Größe Zahlenwert:</source>
        <translation>Größe Zahlenwert:</translation>
    </message>
    <message>
        <source>Größe des Zahlenwerts bzw. Resultats (pt)</source>
        <translation>Größe des Zahlenwerts bzw. Resultats (pt)</translation>
    </message>
    <message>
        <source>Punkt-Größe:</source>
        <translation>Punkt-Größe:</translation>
    </message>
    <message>
        <source>Ohne Auswahl: Standard für neue Regionen. Mit Auswahl: Größe der gewählten Region(en).</source>
        <translation>Ohne Auswahl: Standard für neue Regionen. Mit Auswahl: Größe der gewählten Region(en).</translation>
    </message>
    <message>
        <source>Auf Standard zurücksetzen</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Ausgewählte Region(en) auf Standardgröße zurücksetzen</source>
        <translation>Ausgewählte Region(en) auf Standardgröße zurücksetzen</translation>
    </message>
    <message>
        <source>Region(en) ausblenden</source>
        <translation>Region(en) ausblenden</translation>
    </message>
    <message>
        <source>Ausgewählte sichtbare Region(en) in dieser Auswertung ausblenden (Vorlage bleibt unverändert)</source>
        <translation>Ausgewählte sichtbare Region(en) in dieser Auswertung ausblenden (Vorlage bleibt unverändert)</translation>
    </message>
    <message>
        <source>Region(en) einblenden</source>
        <translation>Region(en) einblenden</translation>
    </message>
    <message>
        <source>Ausgewählte ausgeblendete Region(en) in dieser Auswertung wieder einblenden</source>
        <translation>Ausgewählte ausgeblendete Region(en) in dieser Auswertung wieder einblenden</translation>
    </message>
    <message>
        <source>Visuelle Gruppierung</source>
        <translation>Visuelle Gruppierung</translation>
    </message>
    <message>
        <source>Gruppierung aktiv</source>
        <translation>Gruppierung aktiv</translation>
    </message>
    <message>
        <source>Methode:</source>
        <translation>Methode:</translation>
    </message>
    <message>
        <source>Weich (fließend)</source>
        <translation>Weich (fließend)</translation>
    </message>
    <message>
        <source>Cluster (Gruppen)</source>
        <translation>Cluster (Gruppen)</translation>
    </message>
    <message>
        <source>Stärke:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>30%</source>
        <translation>30%</translation>
    </message>
    <message>
        <source>Empfindlichkeit:</source>
        <translation>Empfindlichkeit:</translation>
    </message>
    <message>
        <source>Fein (nur sehr ähnliche)</source>
        <translation>Fein (nur sehr ähnliche)</translation>
    </message>
    <message>
        <source>Mittel</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Grob (breit)</source>
        <translation>Grob (breit)</translation>
    </message>
    <message>
        <source>Anzahl Gruppen (K):</source>
        <translation>Anzahl Gruppen (K):</translation>
    </message>
    <message>
        <source>Gruppen werden automatisch nach optischer Ähnlichkeit gebildet.</source>
        <translation>Gruppen werden automatisch nach optischer Ähnlichkeit gebildet.</translation>
    </message>
    <message>
        <source>Manuelle Gruppen</source>
        <translation>Manuelle Gruppen</translation>
    </message>
    <message>
        <source>Homogenisierung aktiv</source>
        <translation>Homogenisierung aktiv</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Regionen einer Gruppe erhalten homogene Werte (Mittelwert der Gruppe).</source>
        <translation>Regionen einer Gruppe erhalten homogene Werte (Mittelwert der Gruppe).</translation>
    </message>
    <message>
        <source>Verteilungs-Transformation</source>
        <translation>Verteilungs-Transformation</translation>
    </message>
    <message>
        <source>Gamma-Kurve</source>
        <translation>Gamma-Kurve</translation>
    </message>
    <message>
        <source>Softmax</source>
        <translation>Softmax</translation>
    </message>
    <message>
        <source>Top-N-Filter</source>
        <translation>Top-N-Filter</translation>
    </message>
    <message>
        <source>Z-Score</source>
        <translation>Z-Score</translation>
    </message>
    <message>
        <source>Rang-Spreizung</source>
        <translation>Rang-Spreizung</translation>
    </message>
    <message>
        <source>Stärke (γ):</source>
        <translation>Stärke (γ):</translation>
    </message>
    <message>
        <source>2.0</source>
        <translation>2.0</translation>
    </message>
    <message>
        <source>Extremwerte:</source>
        <translation>Extremwerte:</translation>
    </message>
    <message>
        <source>Konzentriert die Werte so, dass nur wenige Extremwerte dominant bleiben.</source>
        <translation>Konzentriert die Werte so, dass nur wenige Extremwerte dominant bleiben.</translation>
    </message>
    <message>
        <source>Projektion</source>
        <translation>Projektion</translation>
    </message>
    <message>
        <source>Leistung:</source>
        <translation>Leistung:</translation>
    </message>
    <message>
        <source>Niedrig reduziert CPU-Last (z. B. für ältere Rechner). Gilt für die nächste Harmonisierung.</source>
        <translation>Niedrig reduziert CPU-Last (z. B. für ältere Rechner). Gilt für die nächste Harmonisierung.</translation>
    </message>
    <message>
        <source>Niedrig (weniger CPU)</source>
        <translation>Niedrig (weniger CPU)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Hoch (beste Qualität)</source>
        <translation>Hoch (beste Qualität)</translation>
    </message>
    <message>
        <source>Ohne Hochzählen der Messwerte zur Harmonisierung: Symbole und Farben der Analyse bleiben während der Harmonisierung stabil; Bildeffekte (Projektion) laufen weiter. Im Modus Datenbank-Analyse wird dies automatisch aktiviert. Zusätzlich für Farbsystem oder Symbolsystem speicherbar über Voreinstellungen.</source>
        <translation>Ohne Hochzählen der Messwerte zur Harmonisierung: Symbole und Farben der Analyse bleiben während der Harmonisierung stabil; Bildeffekte (Projektion) laufen weiter. Im Modus Datenbank-Analyse wird dies automatisch aktiviert. Zusätzlich für Farbsystem oder Symbolsystem speicherbar über Voreinstellungen.</translation>
    </message>
    <message>
        <source>Messwerte bei Harmonisierung nicht verändern</source>
        <translation>Messwerte bei Harmonisierung nicht verändern</translation>
    </message>
    <message>
        <source>Verteilungs-Transformation und Projektion ein- oder ausblenden</source>
        <translation>Verteilungs-Transformation und Projektion ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>HarmonizeStaffelDialog</name>
    <message>
        <source>Daily duration is zero.</source>
        <translation>Die tägliche Dauer ist null.</translation>
    </message>
</context>
<context>
    <name>HarmonizeGraphOverlay</name>
    <message>
        <source>▶ FIELD HARMONICS ANALYSIS</source>
        <translation>▶ FELD-HARMONIK-ANALYSE</translation>
    </message>
</context>
<context>
    <name>HarmonizeOverlayText</name>
    <message>
        <source>PROGRESS  %1 %</source>
        <translation>FORTSCHRITT  %1 %</translation>
    </message>
</context>
</TS>
