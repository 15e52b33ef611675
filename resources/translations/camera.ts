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
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Start Camera</source>
        <translation>Kamera &amp;starten</translation>
    </message>
    <message>
        <source>S&amp;top Camera</source>
        <translation>Kamera s&amp;toppen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Radionic Settings</source>
        <translation>&amp;Radionik Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Glimora Settings</source>
        <translation>&amp;Glimora-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Maintenance</source>
        <translation>&amp;Wartung</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>&amp;Kamera</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Client database check and repair…</source>
        <translation>&amp;Klientendatenbank prüfen und reparieren…</translation>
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
    <message>
        <source>Clear the complete list.</source>
        <translation>Die ganze Liste leeren.</translation>
    </message>
    <message>
        <source>Welcome to the </source>
        <translation>Willkommen bei </translation>
    </message>
    <message>
        <source>Tutorial Videos</source>
        <translation>Tutorial-Videos</translation>
    </message>
    <message>
        <source>Zero results.</source>
        <translation>Keine Ergebnisse.</translation>
    </message>
    <message>
        <source>No entries could be read from the selected databases.</source>
        <translation>Aus den gewählten Datenbanken konnten keine Einträge gelesen werden.</translation>
    </message>
    <message>
        <source>the file holds no readable templates and is kept</source>
        <translation>die Datei enthält keine lesbaren Vorlagen und bleibt erhalten</translation>
    </message>
    <message>
        <source>The level system &quot;%1&quot; cannot be used: its name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>Das Ebenen-System &quot;%1&quot; kann nicht verwendet werden: Sein Name darf weder &quot;/&quot;, &quot;\&quot; noch &quot;..&quot; enthalten.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Capture error</source>
        <translation>Aufnahmefehler</translation>
    </message>
    <message>
        <source>Available camera (from operating system).</source>
        <translation>Verfügbare Kamera (vom Betriebssystem).</translation>
    </message>
    <message>
        <source>No image capture object available.</source>
        <translation>Kein Objekt zur Bildaufnahme verfügbar.</translation>
    </message>
    <message>
        <source>The selected image could not be loaded.</source>
        <translation>Das gewählte Bild konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Change Client</source>
        <translation>Klient wechseln</translation>
    </message>
    <message>
        <source>Attention.

When switching to another client, all open analyses will be closed.

However, they will still be available under &apos;Clipboard / Data from backup&apos;.</source>
        <translation>Achtung.

Beim Wechsel zu einem anderen Klienten werden alle offenen Analysen geschlossen.

Sie bleiben aber unter &apos;Ablage / Daten aus Speicherung&apos; verfügbar.</translation>
    </message>
    <message>
        <source>Switch client</source>
        <translation>Klient wechseln</translation>
    </message>
    <message>
        <source>Abort operation</source>
        <translation>Vorgang abbrechen</translation>
    </message>
    <message>
        <source>The client database module is not available.</source>
        <translation>Die Klientendatenbank ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Wrote &quot;%1&quot;</source>
        <translation>&quot;%1&quot; geschrieben</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Die Datei &quot;%1&quot; konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>New database.</source>
        <translation>Neue Datenbank.</translation>
    </message>
    <message>
        <source>Database name:</source>
        <translation>Name der Datenbank:</translation>
    </message>
    <message>
        <source>Cannot open database</source>
        <translation>Datenbank kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to establish the database connection.
Click Cancel to exit.</source>
        <translation>Die Verbindung zur Datenbank konnte nicht hergestellt werden.
Zum Beenden auf Abbrechen klicken.</translation>
    </message>
    <message>
        <source>Global Search</source>
        <translation>Globale Suche</translation>
    </message>
    <message>
        <source>No marked results.</source>
        <translation>Keine markierten Ergebnisse.</translation>
    </message>
    <message>
        <source>Failed to create new database.</source>
        <translation>Die neue Datenbank konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Projects (*.pro)</source>
        <translation>Projekte (*.pro)</translation>
    </message>
    <message>
        <source>Fill the database...</source>
        <translation>Datenbank wird gefüllt …</translation>
    </message>
    <message>
        <source> of </source>
        <translation> von </translation>
    </message>
    <message>
        <source>Client picture</source>
        <translation>Klientenbild</translation>
    </message>
    <message>
        <source>Files and Folders</source>
        <translation>Dateien und Ordner</translation>
    </message>
    <message>
        <source>The database from search results is chosen.

You can also choose other databases. 
Configure your test and start with the Analysis-Button.</source>
        <translation>Die Datenbank aus den Suchergebnissen ist gewählt.

Sie können auch andere Datenbanken wählen. 
Stellen Sie den Test ein und starten Sie ihn mit der Analyse-Schaltfläche.</translation>
    </message>
    <message>
        <source>Loading database...</source>
        <translation>Datenbank wird geladen …</translation>
    </message>
    <message>
        <source>Creating preview...</source>
        <translation>Vorschau wird erstellt …</translation>
    </message>
    <message>
        <source>Loading saved data...</source>
        <translation>Gespeicherte Daten werden geladen …</translation>
    </message>
    <message>
        <source>

&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&apos;center&apos;&gt;&lt;span style=&apos; font-size:18pt;&apos;&gt;Resonance analysis&lt;/span&gt;&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;&lt;br&gt;The resonance analysis shows the value of the resonance in percent that exists between two objects.&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;&lt;span style=&apos; font-weight:700;&apos;&gt;0% = No resonance&lt;/span&gt;&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;&lt;span style=&apos; font-weight:700;&apos;&gt;100% = Full resonance&lt;/span&gt;&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;Objects can be captured as video, photo, focus image, focus text.&lt;/p&gt;&lt;p&gt;Examples:&lt;/p&gt;&lt;p&gt;* Object 1 in camera, object 2 as focus image.&lt;/p&gt;&lt;p&gt;* Object 1 loaded as photo (photo mode), object 2 is described in focus text.&lt;/p&gt;&lt;p&gt;* Object 1 AND object 2 are captured together with the camera ( client holds a remedy from a test set in his hand.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>

&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&apos;center&apos;&gt;&lt;span style=&apos; font-size:18pt;&apos;&gt;Resonanz-Analyse&lt;/span&gt;&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;&lt;br&gt;Die Resonanz-Analyse zeigt in Prozent, wie stark die Resonanz zwischen zwei Objekten ist.&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;&lt;span style=&apos; font-weight:700;&apos;&gt;0% = keine Resonanz&lt;/span&gt;&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;&lt;span style=&apos; font-weight:700;&apos;&gt;100% = volle Resonanz&lt;/span&gt;&lt;/p&gt;&lt;p align=&apos;center&apos;&gt;Objekte können als Video, Foto, Fokusbild oder Fokustext erfasst werden.&lt;/p&gt;&lt;p&gt;Beispiele:&lt;/p&gt;&lt;p&gt;* Objekt 1 in der Kamera, Objekt 2 als Fokusbild.&lt;/p&gt;&lt;p&gt;* Objekt 1 als Foto geladen (Fotomodus), Objekt 2 im Fokustext beschrieben.&lt;/p&gt;&lt;p&gt;* Objekt 1 UND Objekt 2 werden zusammen mit der Kamera erfasst (der Klient hält ein Mittel aus einem Testsatz in der Hand).&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Set the highest value the results range can reach. Higher values make the steps on the slider coarser, so some values may be skipped.</source>
        <translation>Den höchsten Wert festlegen, den der Ergebnisbereich erreichen kann. Höhere Werte machen die Schritte des Schiebereglers gröber, sodass manche Werte übersprungen werden können.</translation>
    </message>
    <message>
        <source>1. results from ALL selected databases [entries fairness].

The set number of results will be obtained from all selected databases.
All the information stored in the databases has the same meaning.
Information from a small database has the same meaning as information from a large database. This leads to a preference of the larger databases in case of very different sizes of databases.

2. results from EACH selected database

The set number of results is determined from each selected database.
e.g.: 10 results at the slider with 3 selected databases leads to 10 x 3 = 30 results.
This mode is suitable for analyses where you surely need x results per database.
Disadvantage: The number of results per database is forced. This way the user does not get information about weak, insignificant databases.

3. results from ALL selected databases - databases fairness

The Qivo system distributes all results to all selected databases. Regardless of their size. All databases have the same chance to get results. However, the distribution is not rigid as in 2.
Advantage: Databases with few entries do not get lost in the large data mass of the large databases.
</source>
        <translation>1. Ergebnisse aus ALLEN gewählten Datenbanken [Einträge-Fairness].

Die eingestellte Zahl an Ergebnissen wird aus allen gewählten Datenbanken gewonnen.
Alle in den Datenbanken gespeicherten Informationen haben dasselbe Gewicht.
Informationen aus einer kleinen Datenbank wiegen so viel wie Informationen aus einer großen. Bei sehr unterschiedlich großen Datenbanken werden dadurch die größeren bevorzugt.

2. Ergebnisse aus JEDER gewählten Datenbank

Die eingestellte Zahl an Ergebnissen wird aus jeder gewählten Datenbank ermittelt.
Z. B.: 10 Ergebnisse am Schieberegler bei 3 gewählten Datenbanken ergeben 10 x 3 = 30 Ergebnisse.
Dieser Modus eignet sich für Analysen, bei denen Sie sicher x Ergebnisse je Datenbank brauchen.
Nachteil: Die Zahl der Ergebnisse je Datenbank ist erzwungen. So erfährt der Anwender nichts über schwache, unbedeutende Datenbanken.

3. Ergebnisse aus ALLEN gewählten Datenbanken – Datenbanken-Fairness

Das Qivo-System verteilt alle Ergebnisse auf alle gewählten Datenbanken, unabhängig von ihrer Größe. Alle Datenbanken haben dieselbe Chance auf Ergebnisse. Die Verteilung ist aber nicht so starr wie in 2.
Vorteil: Datenbanken mit wenigen Einträgen gehen in der großen Datenmenge der großen Datenbanken nicht unter.
</translation>
    </message>
    <message>
        <source>Die aktive Ablage wird automatisch ueber den aktuellen Klienten gefuehrt.</source>
        <translation>Die aktive Ablage wird automatisch über den aktuellen Klienten geführt.</translation>
    </message>
    <message>
        <source>Pro aktuellem Klienten gibt es genau eine aktive Ablage.

Fruehere Ablagen koennen unter &apos;Daten aus Speicherung&apos; wieder geladen werden.</source>
        <translation>Pro aktuellem Klienten gibt es genau eine aktive Ablage.

Frühere Ablagen können unter &apos;Daten aus Speicherung&apos; wieder geladen werden.</translation>
    </message>
    <message>
        <source>Die aktive Ablage wird automatisch ueber den aktuellen Klienten benannt.</source>
        <translation>Die aktive Ablage wird automatisch über den aktuellen Klienten benannt.</translation>
    </message>
    <message>
        <source>Diese Sicherungen konnten nicht gelesen werden und wurden uebersprungen:
%1</source>
        <translation>Diese Sicherungen konnten nicht gelesen werden und wurden übersprungen:
%1</translation>
    </message>
    <message>
        <source>Die ausgewaehlten Wiederherstellungen wurden in die aktuelle Ablage uebernommen.</source>
        <translation>Die ausgewählten Wiederherstellungen wurden in die aktuelle Ablage übernommen.</translation>
    </message>
    <message>
        <source>Selection: %1</source>
        <translation>Auswahl: %1</translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <translation>Bild: %1</translation>
    </message>
    <message>
        <source>Entry: %1</source>
        <translation>Eintrag: %1</translation>
    </message>
    <message>
        <source>Intensity: %1</source>
        <translation>Intensität: %1</translation>
    </message>
    <message>
        <source>Potency: %1</source>
        <translation>Potenz: %1</translation>
    </message>
    <message>
        <source>Web search: %1</source>
        <translation>Websuche: %1</translation>
    </message>
    <message>
        <source>Tick all rows</source>
        <translation>Alle Zeilen auswählen</translation>
    </message>
    <message>
        <source>Tick all rows: %1</source>
        <translation>Alle Zeilen auswählen: %1</translation>
    </message>
    <message>
        <source>Tick all results</source>
        <translation>Alle Resultate auswählen</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Klienten</translation>
    </message>
    <message>
        <source>Please select a database first.</source>
        <translation>Bitte wählen Sie zuerst eine Datenbank.</translation>
    </message>
    <message>
        <source>Database empty.

Please choose another.</source>
        <translation>Die Datenbank ist leer.

Bitte wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>Zero results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>Camera not ready.

Camera plugged in?
Active camera chosen? (Buttons on top of preview)
</source>
        <translation>Kamera nicht bereit.

Ist die Kamera angeschlossen?
Ist eine aktive Kamera gewählt? (Schaltflächen über der Vorschau)
</translation>
    </message>
    <message>
        <source>No camera/image capture object available.</source>
        <translation>Keine Kamera bzw. Bildaufnahme verfügbar.</translation>
    </message>
    <message>
        <source>No Categories available.</source>
        <translation>Keine Kategorien verfügbar.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Camera not available</source>
        <translation>Kamera nicht verfügbar</translation>
    </message>
    <message>
        <source>New database created successfuly.</source>
        <translation>Neue Datenbank erfolgreich angelegt.</translation>
    </message>
    <message>
        <source>Image Capture Error</source>
        <translation>Fehler bei der Bildaufnahme</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Camera not ready. 

Camera plugged in?
Active camera chosen? (Buttons on top of preview)
</source>
        <translation>Kamera nicht bereit.

Ist die Kamera angeschlossen?
Ist eine aktive Kamera gewählt? (Schaltflächen über der Vorschau)
</translation>
    </message>
    <message>
        <source>None of the selected entries can be used for the analysis.</source>
        <translation>Keiner der gewählten Einträge kann für die Analyse verwendet werden.</translation>
    </message>
    <message>
        <source>Name the template</source>
        <translation>Vorlage benennen</translation>
    </message>
    <message>
        <source>Name of template</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Please name the DB selection:</source>
        <translation>Bitte benennen Sie die Datenbankauswahl:</translation>
    </message>
    <message>
        <source>Maximum number of results is zero.</source>
        <translation>Die maximale Anzahl der Ergebnisse ist null.</translation>
    </message>
    <message>
        <source>Camera not ready</source>
        <translation>Kamera nicht bereit</translation>
    </message>
    <message>
        <source>The image could not be evaluated.</source>
        <translation>Das Bild konnte nicht ausgewertet werden.</translation>
    </message>
    <message>
        <source>Filling the database was aborted.

%1 of %2 entries were written.</source>
        <translation>Das Füllen der Datenbank wurde abgebrochen.

%1 von %2 Einträgen wurden geschrieben.</translation>
    </message>
    <message>
        <source>The image that can be loaded here is the focus image.

It is used to direct the user to the target of the analysis.

To analyze an image of an object or a client, use the image mode at the top of the bar.</source>
        <translation>Das Bild, das hier geladen werden kann, ist das Fokusbild.

Es richtet den Anwender auf das Ziel der Analyse aus.

Um ein Bild eines Objekts oder eines Klienten zu analysieren, verwenden Sie den Bildmodus oben in der Leiste.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Die Datei existiert bereits!

Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>Client database</source>
        <translation>Klientendatenbank</translation>
    </message>
    <message>
        <source>Database is empty.</source>
        <translation>Die Datenbank ist leer.</translation>
    </message>
    <message>
        <source>No camera device available.</source>
        <translation>Keine Kamera verfügbar.</translation>
    </message>
    <message>
        <source>No camera device is active.</source>
        <translation>Keine Kamera ist aktiv.</translation>
    </message>
    <message>
        <source>Camera error</source>
        <translation>Kamerafehler</translation>
    </message>
    <message>
        <source>Successfully appended to database.</source>
        <translation>Erfolgreich an die Datenbank angehängt.</translation>
    </message>
    <message>
        <source>Database empty.

Please choose another. </source>
        <translation>Die Datenbank ist leer.

Bitte wählen Sie eine andere. </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please create or choose a client before
using the analysis or the clipboard.</source>
        <translation>Bitte einen Klienten anlegen oder wählen, bevor
die Analyse oder die Ablage verwendet wird.</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>Klient pointer is null!</source>
        <translation>Das Klientenfenster ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Name format is incorrect: </source>
        <translation>Das Namensformat ist ungültig: </translation>
    </message>
    <message>
        <source>The client&apos;s picture cannot be used:
%1</source>
        <translation>Das Klientenbild kann nicht verwendet werden:
%1</translation>
    </message>
    <message>
        <source>Copyright © 2026 the QiVO makers, https://%1</source>
        <translation>Copyright © 2026 die Hersteller von QiVO, https://%1</translation>
    </message>
    <message>
        <source>The program is provided AS IS with NO WARRANTY OF ANY KIND, INCLUDING THE WARRANTY OF FITNESS FOR A PARTICULAR PURPOSE. 
The way of getting information with this system is not accepted by orthodoxe medicine or science. 
This project is intented to be a tool for experimenting with alternative believe systems. Use at your own risk.</source>
        <translation>Das Programm wird so bereitgestellt, wie es ist, OHNE JEDE GEWÄHRLEISTUNG, AUCH OHNE DIE GEWÄHR DER EIGNUNG FÜR EINEN BESTIMMTEN ZWECK. 
Die Art, mit diesem System Informationen zu gewinnen, ist von der Schulmedizin und der Wissenschaft nicht anerkannt. 
Dieses Projekt ist als Werkzeug zum Experimentieren mit alternativen Glaubenssystemen gedacht. Die Nutzung erfolgt auf eigene Gefahr.</translation>
    </message>
</context>
</TS>
