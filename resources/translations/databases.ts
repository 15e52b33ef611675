<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>DBChecker</name>
    <message>
        <source>same file name as %1</source>
        <translation>gleicher Dateiname wie %1</translation>
    </message>
    <message>
        <source>no integrity result</source>
        <translation>kein Ergebnis der Integritätsprüfung</translation>
    </message>
    <message>
        <source>could not read the table</source>
        <translation>die Tabelle konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the disk could not be read</source>
        <translation>der Datenträger konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the database file is damaged</source>
        <translation>die Datenbankdatei ist beschädigt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>die Datei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>no permission to read the file</source>
        <translation>keine Berechtigung, die Datei zu lesen</translation>
    </message>
    <message>
        <source>the file is not a database</source>
        <translation>die Datei ist keine Datenbank</translation>
    </message>
    <message>
        <source>damaged: %1</source>
        <translation>beschädigt: %1</translation>
    </message>
    <message>
        <source>file is locked</source>
        <translation>Datei ist gesperrt</translation>
    </message>
    <message>
        <source>no table</source>
        <translation>keine Tabelle</translation>
    </message>
    <message>
        <source>incomplete schema, missing columns: %1</source>
        <translation>unvollständiges Schema, fehlende Spalten: %1</translation>
    </message>
    <message>
        <source>no entries</source>
        <translation>keine Einträge</translation>
    </message>
    <message>
        <source>not a SQLite database</source>
        <translation>keine SQLite-Datenbank</translation>
    </message>
    <message>
        <source>could not be opened: %1</source>
        <translation>konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>schreibgeschützt</translation>
    </message>
    <message>
        <source>Check databases</source>
        <translation>Datenbanken prüfen</translation>
    </message>
    <message>
        <source>Databases are grouped by what you can do.
The finding is shown below the file name.</source>
        <translation>Die Datenbanken sind danach geordnet, was Sie tun können.
Der Befund steht unter dem Dateinamen.</translation>
    </message>
    <message>
        <source>Checking databases...</source>
        <translation>Datenbanken werden geprüft …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Checking: %1</source>
        <translation>Prüfe: %1</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>No faulty databases found.</source>
        <translation>Keine fehlerhaften Datenbanken gefunden.</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>These files can be repaired without losing data.</source>
        <translation>Diese Dateien können ohne Datenverlust repariert werden.</translation>
    </message>
    <message>
        <source>Repair selected</source>
        <translation>Gewählte reparieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>These files are damaged and cannot be restored.</source>
        <translation>Diese Dateien sind beschädigt und können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Gewählte löschen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>These files can be read. Nothing is lost if they stay.</source>
        <translation>Diese Dateien sind lesbar. Es geht nichts verloren, wenn sie bleiben.</translation>
    </message>
    <message>
        <source>outside the databases folder</source>
        <translation>außerhalb des Datenbankordners</translation>
    </message>
    <message>
        <source>Could not repair:
%1</source>
        <translation>Reparatur nicht möglich:
%1</translation>
    </message>
    <message>
        <source>Repair finished.</source>
        <translation>Reparatur abgeschlossen.</translation>
    </message>
    <message>
        <source>All faulty databases were deleted.</source>
        <translation>Alle fehlerhaften Datenbanken wurden gelöscht.</translation>
    </message>
</context>
<context>
    <name>GlobaleSuche</name>
    <message>
        <source>Global Search</source>
        <translation>Globale Suche</translation>
    </message>
    <message>
        <source>Which keyword should be searched?</source>
        <translation>Nach welchem Stichwort soll gesucht werden?</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Database Entry</source>
        <translation>Datenbankeintrag</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source> Marked Results &gt;&gt;&gt; </source>
        <translation> Markierte Ergebnisse &gt;&gt;&gt; </translation>
    </message>
    <message>
        <source>Select result.</source>
        <translation>Ergebnis wählen.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please, type a word for search.</source>
        <translation>Bitte ein Suchwort eingeben.</translation>
    </message>
    <message>
        <source>The search should contain at least 3 characters.</source>
        <translation>Die Suche sollte mindestens 3 Zeichen enthalten.</translation>
    </message>
    <message>
        <source>results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Takeover to clipboard</source>
        <translation>In die Ablage übernehmen</translation>
    </message>
    <message>
        <source>Create a new database</source>
        <translation>Neue Datenbank anlegen</translation>
    </message>
    <message>
        <source>Append to an existing database</source>
        <translation>An eine vorhandene Datenbank anhängen</translation>
    </message>
    <message>
        <source>Takeover the marked results to clipboard? (without analysis)</source>
        <translation>Die markierten Ergebnisse in die Ablage übernehmen? (ohne Analyse)</translation>
    </message>
    <message>
        <source>No marked results.</source>
        <translation>Keine markierten Ergebnisse.</translation>
    </message>
    <message>
        <source>Takeover to send area</source>
        <translation>In den Sendebereich übernehmen</translation>
    </message>
    <message>
        <source>Takeover the marked results to the send area?</source>
        <translation>Die markierten Ergebnisse in den Sendebereich übernehmen?</translation>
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
        <source>Fill the database...</source>
        <translation>Datenbank wird gefüllt …</translation>
    </message>
    <message>
        <source> of </source>
        <translation> von </translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Datei existiert bereits</translation>
    </message>
    <message>
        <source>Please choose another name.</source>
        <translation>Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Driver Error</source>
        <translation>Treiberfehler</translation>
    </message>
    <message>
        <source>The QSQLITE driver is not available.</source>
        <translation>Der QSQLITE-Treiber ist nicht verfügbar.</translation>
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
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to create new database.</source>
        <translation>Die neue Datenbank konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>New database created successfully.</source>
        <translation>Die neue Datenbank wurde erstellt.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Failed to update the database.</source>
        <translation>Die Datenbank konnte nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Successfully appended to database.</source>
        <translation>Erfolgreich an die Datenbank angehängt.</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Do an analysis with the marked results?</source>
        <translation>Eine Analyse mit den markierten Ergebnissen durchführen?</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Die Datei existiert bereits!

Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Sendetext</translation>
    </message>
</context>
</TS>
