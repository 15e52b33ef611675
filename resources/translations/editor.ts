<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
    <context>
        <name>Editor</name>
        <message>
            <source>Editor</source>
            <translation>Editor</translation>
        </message>
        <message>
            <source>EXCEL</source>
            <translation>EXCEL</translation>
        </message>
        <message>
            <source>Generator</source>
            <translation>Generator</translation>
        </message>
        <message>
            <source>Organizer</source>
            <translation>Organizer</translation>
        </message>
        <message>
            <source> New database</source>
            <translation> Neue Datenbank</translation>
        </message>
        <message>
            <source> Add row</source>
            <translation> Zeile hinzufügen</translation>
        </message>
        <message>
            <source> Delete row</source>
            <translation> Zeile löschen</translation>
        </message>
        <message>
            <source> Load Picture</source>
            <translation> Bild laden</translation>
        </message>
        <message>
            <source> Remove Picture</source>
            <translation> Bild entfernen</translation>
        </message>
        <message>
            <source>Global Information</source>
            <translation>Globale Informationen</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;automatically&lt;/p&gt;&lt;p align="center"&gt;saved&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;automatisch&lt;/p&gt;&lt;p align="center"&gt;gespeichert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Picture</source>
            <translation>Bild</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Database&lt;/p&gt;&lt;p align="center"&gt;global&lt;/p&gt;&lt;p align="center"&gt;information:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Globale&lt;/p&gt;&lt;p align="center"&gt;Datenbank-&lt;/p&gt;&lt;p align="center"&gt;informationen:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>-optional- Database name</source>
            <translation>-optional- Datenbankname</translation>
        </message>
        <message>
            <source>-optional- Database description</source>
            <translation>-optional- Beschreibung der Datenbank</translation>
        </message>
        <message>
            <source>-optional- Database global text to send</source>
            <translation>-optional- Globaler Sendetext der Datenbank</translation>
        </message>
        <message>
            <source>-optional- Database source information and info</source>
            <translation>-optional- Quelle und Informationen der Datenbank</translation>
        </message>
        <message>
            <source>-optional- Database external link (homepage, ...)</source>
            <translation>-optional- Externer Link (Homepage, ...)</translation>
        </message>
        <message>
            <source>-optional- DB global Picture</source>
            <translation>-optional- DB-Bild</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source> EXCEL import</source>
            <translation> EXCEL-Import</translation>
        </message>
        <message>
            <source> EXCEL export</source>
            <translation> EXCEL-Export</translation>
        </message>
        <message>
            <source>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p align="center"&gt;&lt;span style=" font-size:24pt; font-style:italic;"&gt;EXCEL import / export&lt;/span&gt;&lt;/p&gt;
&lt;p align="center"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;EXCEL import: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Choose a xlsx-File from disk and convert it to an Qivo.pro Database&lt;/p&gt;
&lt;p&gt;- the imported file is located in the database folder, you can immediately use in Analysis, Broadcast or the Editor&lt;/p&gt;
&lt;p&gt;- in EXCEL:&lt;/p&gt;
&lt;p&gt;1. Column: entry - necessary&lt;br /&gt;2. Column: description (optional)&lt;br /&gt;3. Column: send text (optional)&lt;br /&gt;4. Column: source (optional)&lt;br /&gt;5. Column: extern link (optional)&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;EXCEL export: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Choose a database for export in the editor&lt;/p&gt;
&lt;p&gt;- Click EXCEL export button&lt;br /&gt;&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p align="center"&gt;&lt;span style=" font-size:24pt; font-style:italic;"&gt;EXCEL-Import&amp;nbsp;/ -&amp;#8288;Export&lt;/span&gt;&lt;/p&gt;
&lt;p align="center"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;EXCEL-Import: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Wählen Sie eine XLSX-Datei aus und wandeln Sie sie in eine Qivo-Datenbank (.pro) um&lt;/p&gt;
&lt;p&gt;- die importierte Datei liegt im Datenbankordner und ist sofort in Analyse, Senden und Editor verwendbar&lt;/p&gt;
&lt;p&gt;- in EXCEL:&lt;/p&gt;
&lt;p&gt;1. Spalte: Eintrag - erforderlich&lt;br /&gt;2. Spalte: Beschreibung (optional)&lt;br /&gt;3. Spalte: Sendetext (optional)&lt;br /&gt;4. Spalte: Quelle (optional)&lt;br /&gt;5. Spalte: externer Link (optional)&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;EXCEL-Export: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Wählen Sie im Editor eine Datenbank für den Export&lt;/p&gt;
&lt;p&gt;- Klicken Sie auf die Schaltfläche EXCEL-Export&lt;br /&gt;&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Database name:&lt;/span&gt;&lt;br/&gt;(without file extension .pro)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Datenbankname:&lt;/span&gt;&lt;br/&gt;(ohne Dateiendung .pro)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Numbers begin:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Zahlen von:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Numbers end:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Zahlen bis:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Text pre - number:&lt;/span&gt;&lt;br/&gt;e.g. &amp;quot;Rate-nr: &amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Text vor der Zahl:&lt;/span&gt;&lt;br/&gt;z.B. &amp;quot;Rate-Nr: &amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Text post - number:&lt;/span&gt;&lt;br/&gt;e.g. &amp;quot; from book xy&amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Text nach der Zahl:&lt;/span&gt;&lt;br/&gt;z.B. &amp;quot; aus Buch xy&amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Generate</source>
            <translation>Generieren</translation>
        </message>
        <message>
            <source>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p align="center"&gt;&lt;span style=" font-size:24pt; font-style:italic;"&gt;Number Generator&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;The number generator generates a consecutive number of numbers into a database.&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;Starting with number x to number y.&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Field of application:&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;-numbered lists&lt;/p&gt;
&lt;p&gt;-page numbers in books e.g. 56 to 89&lt;/p&gt;
&lt;p&gt;-rate lists or books&lt;/p&gt;
&lt;p&gt;-distance information&lt;/p&gt;
&lt;p&gt;-weight&lt;/p&gt;
&lt;p&gt;-means of payment e.g. How much should I spend?&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;This way you don't need to enter these values manually into the database.&lt;/p&gt;
&lt;p&gt;In the analysis you get the resonant values from the system and then you have to look them up.&lt;br /&gt;&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p align="center"&gt;&lt;span style=" font-size:24pt; font-style:italic;"&gt;Zahlengenerator&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;Der Zahlengenerator schreibt eine fortlaufende Reihe von Zahlen in eine Datenbank.&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;Beginnend mit der Zahl x bis zur Zahl y.&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-Gewicht:700;"&gt;Anwendungsbereiche:&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;-nummerierte Listen&lt;/p&gt;
&lt;p&gt;-Seitenzahlen in Büchern, z.B. 56 bis 89&lt;/p&gt;
&lt;p&gt;-Ratenlisten oder -bücher&lt;/p&gt;
&lt;p&gt;-Entfernungsangaben&lt;/p&gt;
&lt;p&gt;-Gewicht&lt;/p&gt;
&lt;p&gt;-Zahlungsmittel, z.B. Wie viel soll ich ausgeben?&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;So müssen Sie diese Werte nicht von Hand in die Datenbank eingeben.&lt;/p&gt;
&lt;p&gt;In der Analyse erhalten Sie die resonanten Werte und schlagen sie dann nach.&lt;br /&gt;&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p align="center"&gt;&lt;span style=" font-size:24pt; font-style:italic;"&gt;Organize the database folder&lt;/span&gt;&lt;/p&gt;
&lt;p align="center"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;RightClick on folder: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Create new folder &lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;RightClick on file: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Delete a file&lt;/p&gt;
&lt;p&gt;- Move file to another folder&lt;/p&gt;
&lt;p&gt;- Rename file&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p align="center"&gt;&lt;span style=" font-size:24pt; font-style:italic;"&gt;Datenbankordner organisieren&lt;/span&gt;&lt;/p&gt;
&lt;p align="center"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Rechtsklick auf einen Ordner: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Neuen Ordner erstellen &lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=" font-weight:700;"&gt;Rechtsklick auf eine Datei: &lt;/span&gt;&lt;/p&gt;
&lt;p&gt;- Datei löschen&lt;/p&gt;
&lt;p&gt;- Datei in einen anderen Ordner verschieben&lt;/p&gt;
&lt;p&gt;- Datei umbenennen&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Check databases</source>
            <translation>Datenbanken prüfen</translation>
        </message>
        <message>
            <source>Show database folder of your Operating System</source>
            <translation>Datenbankordner im Betriebssystem anzeigen</translation>
        </message>
        <message>
            <source>Files and Folders</source>
            <translation>Dateien und Ordner</translation>
        </message>
        <message>
            <source>Instructions for using the editor

The first line of a database is reserved for optional administrative information about the database.

DB_Name: the name of the database.

DB_Beschreibung: shown whenever an item has no description of its own.

DB_Sendetext: sent whenever an item of this database is sent.

DB_Quelle: source and author of the database.

DB_Externer_Link: shown whenever an item has no link of its own.

DB_Bild_DateiName: the name of the picture; information only, not editable.

DB_Bild: shown whenever an item has no picture of its own; it is imported with the 'Load' button.

The EXCEL import inserts the rows after the first line, the export begins after it and leaves it out; the import creates a database with the name of the EXCEL file.

Moving, attaching or deleting a database is done in the operating system in the folder "Documents/Qivo/Databases".

Data is edited by double-clicking a cell or through the text fields; changes are taken over when you leave the cell.</source>
            <translation>Anleitung zum Editor

Die erste Zeile einer Datenbank ist für optionale Verwaltungsinformationen über die Datenbank reserviert.

DB_Name: der Name der Datenbank.

DB_Beschreibung: wird angezeigt, wenn ein Eintrag keine eigene Beschreibung hat.

DB_Sendetext: wird mitgesendet, wenn ein Eintrag dieser Datenbank gesendet wird.

DB_Quelle: Quelle und Autor der Datenbank.

DB_Externer_Link: wird angezeigt, wenn ein Eintrag keinen eigenen Link hat.

DB_Bild_DateiName: der Name des Bildes; nur zur Information, nicht bearbeitbar.

DB_Bild: wird angezeigt, wenn ein Eintrag kein eigenes Bild hat; es wird mit der Schaltfläche 'Laden' eingefügt.

Der EXCEL-Import fügt die Zeilen nach der ersten Zeile ein, der Export beginnt danach und lässt sie aus; der Import erstellt eine Datenbank mit dem Namen der EXCEL-Datei.

Verschieben, Anhängen oder Löschen einer Datenbank geschieht im Betriebssystem im Ordner "Dokumente/Qivo/Databases".

Daten werden per Doppelklick in eine Zelle oder über die Textfelder bearbeitet; Änderungen werden übernommen, sobald Sie die Zelle verlassen.</translation>
        </message>
        <message>
            <source>New database.</source>
            <translation>Neue Datenbank.</translation>
        </message>
        <message>
            <source>Categories name:</source>
            <translation>Name der Datenbank:</translation>
        </message>
        <message>
            <source>File exists!

Please choose another name.</source>
            <translation>Die Datei existiert bereits!

Bitte wählen Sie einen anderen Namen.</translation>
        </message>
        <message>
            <source>Cannot open database</source>
            <translation>Datenbank kann nicht geöffnet werden</translation>
        </message>
        <message>
            <source>Unable to establish the database connection.
Error: %1</source>
            <translation>Die Verbindung zur Datenbank konnte nicht hergestellt werden.
Fehler: %1</translation>
        </message>
        <message>
            <source>Cannot create database</source>
            <translation>Datenbank kann nicht erstellt werden</translation>
        </message>
        <message>
            <source>The database could not be created.
Error: %1</source>
            <translation>Die Datenbank konnte nicht erstellt werden.
Fehler: %1</translation>
        </message>
        <message>
            <source>Wrong range.</source>
            <translation>Ungültiger Bereich.</translation>
        </message>
        <message>
            <source>Please type database name.</source>
            <translation>Bitte geben Sie einen Datenbanknamen ein.</translation>
        </message>
        <message>
            <source>The database you want to create with this import already exists.</source>
            <translation>Die Datenbank, die Sie erstellen möchten, existiert bereits.</translation>
        </message>
        <message>
            <source>Do you want to overwrite?</source>
            <translation>Möchten Sie sie überschreiben?</translation>
        </message>
        <message>
            <source>Generating numbers...</source>
            <translation>Zahlen werden erzeugt...</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Generation cancelled. The database was not created.</source>
            <translation>Erzeugung abgebrochen. Die Datenbank wurde nicht erstellt.</translation>
        </message>
        <message>
            <source>Generation failed. The database was not created.</source>
            <translation>Erzeugung fehlgeschlagen. Die Datenbank wurde nicht erstellt.</translation>
        </message>
        <message>
            <source>Generation successful.</source>
            <translation>Erzeugung erfolgreich.</translation>
        </message>
        <message>
            <source>Please open a database first.</source>
            <translation>Bitte öffnen Sie zuerst eine Datenbank.</translation>
        </message>
        <message>
            <source>Please select a row first.</source>
            <translation>Bitte wählen Sie zuerst eine Zeile aus.</translation>
        </message>
        <message>
            <source>Load picture</source>
            <translation>Bild laden</translation>
        </message>
        <message>
            <source>Capture picture from camera</source>
            <translation>Bild mit der Kamera aufnehmen</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Datei öffnen</translation>
        </message>
        <message>
            <source>No data for export. 
The table in the editor is empty.
Please choose a database there.</source>
            <translation>Keine Daten für den Export. 
Die Tabelle im Editor ist leer.
Bitte wählen Sie dort eine Datenbank.</translation>
        </message>
        <message>
            <source>Switch to editor</source>
            <translation>Zum Editor wechseln</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Failed to create directory.</source>
            <translation>Der Ordner konnte nicht erstellt werden.</translation>
        </message>
        <message>
            <source>Save XLSX file</source>
            <translation>XLSX-Datei speichern</translation>
        </message>
        <message>
            <source>Excel files (*.xlsx)</source>
            <translation>Excel-Dateien (*.xlsx)</translation>
        </message>
        <message>
            <source>Export cancelled</source>
            <translation>Export abgebrochen</translation>
        </message>
        <message>
            <source>The export was cancelled. No file was written.</source>
            <translation>Der Export wurde abgebrochen. Es wurde keine Datei geschrieben.</translation>
        </message>
        <message>
            <source>Export failed</source>
            <translation>Export fehlgeschlagen</translation>
        </message>
        <message>
            <source>Error while saving Excel file.</source>
            <translation>Fehler beim Speichern der Excel-Datei.</translation>
        </message>
        <message>
            <source>Export successful. Open XLSX?</source>
            <translation>Export erfolgreich. XLSX öffnen?</translation>
        </message>
        <message>
            <source>Do you want to open the exported XLSX file?</source>
            <translation>Möchten Sie die exportierte XLSX-Datei öffnen?</translation>
        </message>
        <message>
            <source>Database corrupt.

Please choose another.</source>
            <translation>Die Datenbank ist beschädigt.

Bitte wählen Sie eine andere.</translation>
        </message>
        <message>
            <source>Database contains no usable table.

Please choose another.</source>
            <translation>Die Datenbank enthält keine verwendbare Tabelle.

Bitte wählen Sie eine andere.</translation>
        </message>
        <message>
            <source>Database schema could not be prepared.

Please choose another.</source>
            <translation>Das Datenbankschema konnte nicht vorbereitet werden.

Bitte wählen Sie eine andere.</translation>
        </message>
        <message>
            <source>Database table could not be loaded.

Error: %1</source>
            <translation>Die Datenbanktabelle konnte nicht geladen werden.

Fehler: %1</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Text to project on target</source>
            <translation>Sendetext</translation>
        </message>
        <message>
            <source>Source of data</source>
            <translation>Quelle</translation>
        </message>
        <message>
            <source>Extern link</source>
            <translation>Externer Link</translation>
        </message>
        <message>
            <source>Filename</source>
            <translation>Dateiname</translation>
        </message>
        <message>
            <source>Row 1 cannot be deleted because it contains database infos.</source>
            <translation>Zeile 1 kann nicht gelöscht werden, da sie die Datenbankinformationen enthält.</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align='center'&gt;automatically&lt;br/&gt;saved&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align='center'&gt;automatisch&lt;br/&gt;gespeichert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
        <source>Export XLSX...</source>
        <translation>XLSX-Export …</translation>
    </message>
    <message>
        <source>Abort Export</source>
        <translation>Export abbrechen</translation>
    </message>
</context>
</TS>