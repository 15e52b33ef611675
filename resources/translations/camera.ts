<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Camera</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Start Camera</source>
        <translation>Kamera starten</translation>
    </message>
    <message>
        <source>Stop Camera</source>
        <translation>Kamera stoppen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Radionic Settings</source>
        <translation>Radionik Einstellungen</translation>
    </message>
    <message>
        <source>Glimora Settings</source>
        <translation>Glimora-Einstellungen</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Client database check and repair…</source>
        <translation>Klientendatenbank prüfen und reparieren…</translation>
    </message>
    <message>
        <source>Analyse the resonance between focus text and picture.</source>
        <translation>Analysiert die Resonanz zwischen Fokus Text und Kamerabild.
Ergebnis geht in Ergebnisliste ein.</translation>
    </message>
    <message>
        <source>Repeat a analysis</source>
        <translation>Folge - Analyse</translation>
    </message>
    <message>
        <source>QiVO analyses wich databases </source>
        <translation>QiVO analysiert, welche Datenbanken in Frage kommen könnten.
Anzahl bei Resultate einstellen.</translation>
    </message>
    <message>
        <source>Database proposal</source>
        <translation>Automatische Bestimmung</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Settings for templates.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Einstellungen für die Vorlagen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Selection templates</source>
        <translation>Auswahl Vorlagen</translation>
    </message>
    <message>
        <source>Database Editor</source>
        <translation>Datenbank Editor</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>CONTINUE...</source>
        <translation>WEITER...</translation>
    </message>
    <message>
        <source>Picture Modus</source>
        <translation>Bild Modus</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild von Festplatte laden</translation>
    </message>
    <message>
        <source>Use client picture</source>
        <translation>Benutze Klientenbild</translation>
    </message>
    <message>
        <source>Remove picture</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Start radionic analysis.</source>
        <translation>Startet die radionische Analyse.</translation>
    </message>
    <message>
        <source>Analyze...</source>
        <translation>Analysiere...</translation>
    </message>
    <message>
        <source>Radionic analysis</source>
        <translation>Radionische Analyse</translation>
    </message>
    <message>
        <source>Resonance analysis</source>
        <translation>Resonanz-Analyse</translation>
    </message>
    <message>
        <source>Results range</source>
        <translation>Resultate Bereich</translation>
    </message>
    <message>
        <source>Maximum number of results</source>
        <translation>Maximale Anzahl der Resultate</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Load / save templates for focus texts.</source>
        <translation>Lade / Speichere Vorlagen für die Fokus Texte</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Zusätzliche Einstellungen</translation>
    </message>
    <message>
        <source>Determine the number of results </source>
        <translation>Ermittlung der Anzahl der Resultate </translation>
    </message>
    <message>
        <source>Analysis Mode</source>
        <translation>Analyse-Methode</translation>
    </message>
    <message>
        <source>Determine intensities </source>
        <translation>Ermittlung der Intensitäten </translation>
    </message>
    <message>
        <source>Intensity Mode</source>
        <translation>Intensitäts-Modus</translation>
    </message>
    <message>
        <source>Level system</source>
        <translation>Ebenen-System</translation>
    </message>
    <message>
        <source>Levels Mode</source>
        <translation>Ebenen-Modus</translation>
    </message>
    <message>
        <source>of all selected db</source>
        <translation>von ALLEN gewählten DB [Einträge Fairness]</translation>
    </message>
    <message>
        <source>of every selected db</source>
        <translation>von JEDER gewählten Datenbank</translation>
    </message>
    <message>
        <source>of all selected db, Database fairness</source>
        <translation>von ALLEN gewählten DB [Datenbanken Fairness]</translation>
    </message>
    <message>
        <source>1 Overview</source>
        <translation>1 Überblick</translation>
    </message>
    <message>
        <source>2 Database Editor</source>
        <translation>2 Datenbanken-Editor</translation>
    </message>
    <message>
        <source>3 Global Search</source>
        <translation>3 Globale Suche</translation>
    </message>
    <message>
        <source>5 In &amp; Out</source>
        <translation>5 Externe Geräte</translation>
    </message>
    <message>
        <source>6 Print</source>
        <translation>6 Druck</translation>
    </message>
    <message>
        <source>    In + Out</source>
        <translation>    Externe Geräte</translation>
    </message>
    <message>
        <source>   Print</source>
        <translation>    Druck</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:18pt; font-style:italic;&quot;&gt;External devices and energy sources&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;External, energetic devices and energy sources can be integrated here.&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;These can be selected in the transmission range and used as transmitters of the transmission.&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Devices:&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Orgone generators&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Pyramids&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- radiators&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Natural energy sources:&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Local energies&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Trees&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Astrological energies&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;The connection is made through a photo and a radionic rate.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:18pt; font-style:italic;&quot;&gt;Externe Geräte und Energiequellen&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Externe, energetische Geräte und Energiequellen können hier integriert werden.&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Diese können dann im Sendebereich ausgewählt und der Sendung hinzugefügt werden.&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Geräte:&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Orgon Generatoren&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Pyramiden&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Strahler&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Natürliche Energiequellen:&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Orts-Energien&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Bäume&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;- Astrologische Energien&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Die Verlinkung erfolgt über ein Foto und eine radionische Rate.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Print settings</source>
        <translation>Druck Einstellungen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>1 Clipboard</source>
        <translation>1 Ablage</translation>
    </message>
    <message>
        <source>2 Data from Database</source>
        <translation>2 Daten aus Datenbank</translation>
    </message>
    <message>
        <source>3 Data from storage</source>
        <translation>3 Daten aus Sicherung</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Analyzes</source>
        <translation>Analysen</translation>
    </message>
    <message>
        <source>Broadcasts</source>
        <translation>Sendungen</translation>
    </message>
    <message>
        <source>Clipboards</source>
        <translation>Ablagen</translation>
    </message>
    <message>
        <source>&gt;&gt;&gt;  Transfer choosen values to clipboard...</source>
        <translation>&gt;&gt;&gt;  Übernahme in die Ablage</translation>
    </message>
    <message>
        <source>&gt;&gt;&gt; Transfer choosen values to clipboard...</source>
        <translation>&gt;&gt; Übernahme in die Ablage</translation>
    </message>
</context>
</TS>
