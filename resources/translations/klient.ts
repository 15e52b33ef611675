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
        <source>The client could not be created.

SQLite error:
%1</source>
        <translation>Der Klient konnte nicht angelegt werden.

SQLite-Fehler:
%1</translation>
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
        <source>Images (*.png *.xpm *.jpg *.jpeg *.bmp)</source>
        <translation>Bilder (*.png *.xpm *.jpg *.jpeg *.bmp)</translation>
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
</context>
</TS>
