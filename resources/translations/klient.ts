<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Klient</name>
    <message>
        <source>Delete client</source>
        <translation>Klient löschen</translation>
    </message>
    <message>
        <source>Set choosen client as active</source>
        <translation>Gewählten Klienten aktiv setzen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Installing database for clients.

QiVO installed Default-version.</source>
        <translation>Die Klientendatenbank wurde eingerichtet.

Qivo hat die mitgelieferte Vorgabe-Version installiert.</translation>
    </message>
    <message>
        <source>Client database</source>
        <translation>Klientendatenbank</translation>
    </message>
    <message>
        <source>The client list was not loaded.

The database file was not changed or replaced:
%1

%2

Open Settings → Client database check and repair… when you want to review it or restore a backup.</source>
        <translation>Die Klientenliste wurde nicht geladen.

Die Datenbankdatei wurde nicht verändert oder ersetzt:
%1

%2

Öffnen Sie Einstellungen → Klientendatenbank prüfen und reparieren…, wenn Sie sie prüfen oder eine Sicherung wiederherstellen möchten.</translation>
    </message>
    <message>
        <source>The client list was not loaded.

The database file was not changed or replaced:
%1

%2</source>
        <translation>Die Klientenliste wurde nicht geladen.

Die Datenbankdatei wurde nicht verändert oder ersetzt:
%1

%2</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Salutation</source>
        <translation>Anrede</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Street + Nr</source>
        <translation>Straße + Hausnummer</translation>
    </message>
    <message>
        <source>Postcode</source>
        <translation>Postleitzahl</translation>
    </message>
    <message>
        <source>Town</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>Note 1</source>
        <translation>Notiz 1</translation>
    </message>
    <message>
        <source>Note 2</source>
        <translation>Notiz 2</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild von Festplatte laden</translation>
    </message>
    <message>
        <source>Picture from camera</source>
        <translation>Bild mit Kamera machen</translation>
    </message>
    <message>
        <source>Please fill the right name for the client first.</source>
        <translation>Bitte zuerst den Namen des Klienten eintragen.</translation>
    </message>
    <message>
        <source>Client &apos;Anonym scan&apos; cannot be changed.</source>
        <translation>&apos;Anonym, Scan&apos; kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Öffne Datei</translation>
    </message>
    <message>
        <source>Add text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Add picture from camera</source>
        <translation>Bild von Kamera hinzufügen</translation>
    </message>
    <message>
        <source>Add external file</source>
        <translation>Externe Datei hinzuzfügen</translation>
    </message>
    <message>
        <source>Copy failed</source>
        <translation>Kopieren gescheitert</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>open data in send area</source>
        <translation>Daten im Sendebereich öffnen</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>The client list stays hidden because the database cannot be read safely. The file was not changed or replaced.

%1</source>
        <translation>Die Klientenliste bleibt ausgeblendet, weil die Datenbank nicht sicher gelesen werden kann. Die Datei wurde nicht verändert oder ersetzt.

%1</translation>
    </message>
    <message>
        <source>Client database unavailable</source>
        <translation>Klientendatenbank nicht verfügbar</translation>
    </message>
    <message>
        <source>The client database could not be reloaded after maintenance.</source>
        <translation>Die Klientendatenbank konnte nach der Wartung nicht neu geladen werden.</translation>
    </message>
    <message>
        <source>Client database backup</source>
        <translation>Sicherung der Klientendatenbank</translation>
    </message>
    <message>
        <source>Please select a folder for the client database backups.</source>
        <translation>Bitte wählen Sie einen Ordner für die Sicherungen der Klientendatenbank.</translation>
    </message>
    <message>
        <source>The backup folder must be separate from the folder tree of the active client database.

Please select another folder.</source>
        <translation>Der Sicherungsordner muss vom Ordnerbaum der aktiven Klientendatenbank getrennt sein.

Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Print results.</source>
        <translation>Ergebnisse drucken.</translation>
    </message>
    <message>
        <source>Could not install client database template.

File could not be copied.</source>
        <translation>Die Vorlage der Klientendatenbank konnte nicht eingerichtet werden.

Die Datei konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Database error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Error opening client database:
%1</source>
        <translation>Fehler beim Öffnen der Klientendatenbank:
%1</translation>
    </message>
    <message>
        <source>Error loading client table:
%1</source>
        <translation>Fehler beim Laden der Kliententabelle:
%1</translation>
    </message>
    <message>
        <source>The client database could not be secured.

The current database was not replaced.</source>
        <translation>Die Klientendatenbank konnte nicht gesichert werden.

Die aktuelle Datenbank wurde nicht ersetzt.</translation>
    </message>
    <message>
        <source>The client database backup was created, but the original database file could not be removed:
%1

Backup folder:
%2

The current database was not replaced.</source>
        <translation>Die Sicherung der Klientendatenbank wurde angelegt, aber die ursprüngliche Datenbankdatei konnte nicht entfernt werden:
%1

Sicherungsordner:
%2

Die aktuelle Datenbank wurde nicht ersetzt.</translation>
    </message>
    <message>
        <source>Client database backup succeeded, but the new default database could not be installed.

Backup folder:
%1</source>
        <translation>Die Sicherung der Klientendatenbank ist gelungen, aber die neue Vorgabe-Datenbank konnte nicht eingerichtet werden.

Sicherungsordner:
%1</translation>
    </message>
    <message>
        <source>Client database repaired</source>
        <translation>Klientendatenbank repariert</translation>
    </message>
    <message>
        <source>The client database was corrupt and has been repaired.

</source>
        <translation>Die Klientendatenbank war beschädigt und wurde repariert.

</translation>
    </message>
    <message>
        <source>A backup of the original database files was saved in:
%1</source>
        <translation>Eine Sicherung der ursprünglichen Datenbankdateien wurde abgelegt in:
%1</translation>
    </message>
    <message>
        <source>The client database model is not available.</source>
        <translation>Das Modell der Klientendatenbank ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The client database is not open.</source>
        <translation>Die Klientendatenbank ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The anonymous scan client could not be created.

%1</source>
        <translation>Der anonyme Scan-Klient konnte nicht angelegt werden.

%1</translation>
    </message>
    <message>
        <source>Change Client</source>
        <translation>Klient wechseln</translation>
    </message>
    <message>
        <source>Attention.

When changing to another client, all open analyses will be closed.

However, they will still be available under &apos;Clipboard / Data from backup&apos;.

</source>
        <translation>Achtung.

Beim Wechsel zu einem anderen Klienten werden alle offenen Analysen geschlossen.

Sie bleiben aber unter &apos;Ablage / Daten aus Speicherung&apos; verfügbar.

</translation>
    </message>
    <message>
        <source>CHANGE CLIENT</source>
        <translation>KLIENT WECHSELN</translation>
    </message>
    <message>
        <source>The picture is empty.</source>
        <translation>Das Bild ist leer.</translation>
    </message>
    <message>
        <source>No client was given.</source>
        <translation>Es wurde kein Klient angegeben.</translation>
    </message>
    <message>
        <source>Profile picture</source>
        <translation>Profilbild</translation>
    </message>
    <message>
        <source>The profile picture could not be saved.

%1</source>
        <translation>Das Profilbild konnte nicht gespeichert werden.

%1</translation>
    </message>
    <message>
        <source>The profile picture could not be removed.

%1</source>
        <translation>Das Profilbild konnte nicht entfernt werden.

%1</translation>
    </message>
    <message>
        <source>The profile picture could not be removed.

%1
%2</source>
        <translation>Das Profilbild konnte nicht entfernt werden.

%1
%2</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Please wait...
Loading files...</source>
        <translation>Bitte warten …
Dateien werden geladen …</translation>
    </message>
    <message>
        <source>Abort Loading</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>The picture could not be added to the timeline.

%1</source>
        <translation>Das Bild konnte der Zeitleiste nicht hinzugefügt werden.

%1</translation>
    </message>
    <message>
        <source>The file does not contain a readable picture:
%1</source>
        <translation>Die Datei enthält kein lesbares Bild:
%1</translation>
    </message>
    <message>
        <source>No client or no time was given.</source>
        <translation>Es wurde kein Klient oder keine Zeit angegeben.</translation>
    </message>
    <message>
        <source>The timeline already holds a file of this time:
%1

Please choose another time.</source>
        <translation>Die Zeitleiste enthält bereits eine Datei mit dieser Zeit:
%1

Bitte eine andere Zeit wählen.</translation>
    </message>
    <message>
        <source>Qivo could not copy the file.</source>
        <translation>Qivo konnte die Datei nicht kopieren.</translation>
    </message>
    <message>
        <source>Delete this picture?

</source>
        <translation>Dieses Bild löschen?

</translation>
    </message>
    <message>
        <source>Delete this file?</source>
        <translation>Diese Datei löschen?</translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation>Löschen der Datei fehlgeschlagen</translation>
    </message>
    <message>
        <source>Qivo was not able to delete this file: %1.</source>
        <translation>Qivo konnte diese Datei nicht löschen: %1.</translation>
    </message>
    <message>
        <source>This is not reversable. </source>
        <translation>Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Really delete this client?</source>
        <translation>Diesen Klienten wirklich löschen?</translation>
    </message>
</context>
</TS>
