<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>SyncCenter</name>
    <message>
        <source>Sync Center</source>
        <translation>Sync Center</translation>
    </message>
    <message>
        <source>Factory DB</source>
        <translation>Werks-DB</translation>
    </message>
    <message>
        <source>Community DB</source>
        <translation>Community-DB</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Herkunft</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Relation</source>
        <translation>Bezug</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>New Factory Databases </source>
        <translation>Neue Werksdatenbanken</translation>
    </message>
    <message>
        <source>New Community Databases</source>
        <translation>Neue Community-Datenbanken</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Restore file</source>
        <translation>Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Remove files</source>
        <translation>Dateien entfernen</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Cloud / Local</source>
        <translation>Cloud / Lokal</translation>
    </message>
    <message>
        <source>Cloud only</source>
        <translation>Nur in der Cloud</translation>
    </message>
    <message>
        <source>Local only</source>
        <translation>Nur auf diesem Gerät</translation>
    </message>
    <message>
        <source>Newer version in cloud</source>
        <translation>Neuer in der Cloud</translation>
    </message>
    <message>
        <source>Newer version on this device</source>
        <translation>Neuer auf diesem Gerät</translation>
    </message>
    <message>
        <source>Synchron</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>QiVO</source>
        <translation>QiVO</translation>
    </message>
    <message>
        <source>You are about to delete files.
Are you sure?
This cannot be undone.</source>
        <translation>Sie sind dabei, Dateien zu löschen.
Sind Sie sicher?
Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Removed successfully: </source>
        <translation>Erfolgreich entfernt: </translation>
    </message>
    <message>
        <source> files in cloud.</source>
        <translation> Dateien in der Cloud.</translation>
    </message>
    <message>
        <source> files from local disk.</source>
        <translation> Dateien auf diesem Gerät.</translation>
    </message>
    <message>
        <source>Error while removing: 

</source>
        <translation>Fehler beim Entfernen: 

</translation>
    </message>
    <message>
        <source>Restore archived files should only be done if the current files are unusable.
Are you sure?
</source>
        <translation>Archivierte Dateien sollten nur wiederhergestellt werden, wenn die aktuellen Dateien unbrauchbar sind.
Sind Sie sicher?
</translation>
    </message>
    <message>
        <source>Remove Failed</source>
        <translation>Entfernen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Removing files...</source>
        <translation>Dateien werden entfernt …</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Wiederherstellung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Restore Success</source>
        <translation>Wiederherstellung erfolgreich</translation>
    </message>
    <message>
        <source>Network-Error: </source>
        <translation>Netzwerkfehler: </translation>
    </message>
    <message>
        <source>File exist!

</source>
        <translation>Die Datei existiert bereits!

</translation>
    </message>
</context>
<context>
    <name>NetworkManagerDownloadUniversal</name>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
</context>
<context>
    <name>NetworkManagerDownloadDatabases</name>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
</context>
<context>
    <name>NetworkManagerUploadUniversal</name>
    <message>
        <source>Cancel Upload</source>
        <translation>Upload abbrechen</translation>
    </message>
</context>
<context>
    <name>NetworkManagerUploadDatabases</name>
    <message>
        <source>QiVO</source>
        <translation>QiVO</translation>
    </message>
</context>
<context>
    <name>SendungAnServer</name>
    <message>
        <source>Network-Error: </source>
        <translation>Netzwerkfehler: </translation>
    </message>
    <message>
        <source>Download canceled.</source>
        <translation>Download abgebrochen.</translation>
    </message>
</context>
</TS>
