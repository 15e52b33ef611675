<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ClientDatabaseMaintenanceDialog</name>
    <message>
        <source>Check and statistics</source>
        <translation>Prüfung und Statistik</translation>
    </message>
    <message>
        <source>Safety backup</source>
        <translation>Sicherheitskopie</translation>
    </message>
    <message>
        <source>This copy does not change the database. When you start a change, QiVO creates a verified safety backup on its own.</source>
        <translation>Diese Kopie ändert die Datenbank nicht. Wenn Sie eine Änderung starten, legt QiVO selbst eine geprüfte Sicherheitskopie an.</translation>
    </message>
    <message>
        <source>Folder for client database backups</source>
        <translation>Ordner für Sicherungen der Klientendatenbank</translation>
    </message>
    <message>
        <source>Change folder…</source>
        <translation>Ordner ändern …</translation>
    </message>
    <message>
        <source>Create safety backup only</source>
        <translation>Nur Sicherheitskopie anlegen</translation>
    </message>
    <message>
        <source>Database check</source>
        <translation>Datenbankprüfung</translation>
    </message>
    <message>
        <source>Run the check</source>
        <translation>Prüfung starten</translation>
    </message>
    <message>
        <source>Save and recreate the database…</source>
        <translation>Datenbank sichern und neu anlegen …</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Restore backups</source>
        <translation>Sicherungen wiederherstellen</translation>
    </message>
    <message>
        <source>Restore an older safety backup</source>
        <translation>Eine ältere Sicherheitskopie wiederherstellen</translation>
    </message>
    <message>
        <source>Only the client database is restored. Client folders, timeline files and other QiVO data are not rolled back.</source>
        <translation>Nur die Klientendatenbank wird wiederhergestellt. Klientenordner, Zeitleisten-Dateien und andere QiVO-Daten werden nicht zurückgesetzt.</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Klienten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Refresh backup list</source>
        <translation>Sicherungsliste aktualisieren</translation>
    </message>
    <message>
        <source>Choose another backup file…</source>
        <translation>Andere Sicherungsdatei wählen …</translation>
    </message>
    <message>
        <source>Restore selected backup…</source>
        <translation>Gewählte Sicherung wiederherstellen …</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Active client database:
%1</source>
        <translation>Aktive Klientendatenbank:
%1</translation>
    </message>
    <message>
        <source>Start the change now</source>
        <translation>Änderung jetzt starten</translation>
    </message>
    <message>
        <source>&lt;b&gt;The check has not been started.&lt;/b&gt;&lt;br&gt;Use &lt;b&gt;Run the check&lt;/b&gt;.</source>
        <translation>&lt;b&gt;Die Prüfung wurde nicht gestartet.&lt;/b&gt;&lt;br&gt;Verwenden Sie &lt;b&gt;Prüfung starten&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>No check has been run yet.</source>
        <translation>Es wurde noch keine Prüfung durchgeführt.</translation>
    </message>
    <message>
        <source>Client database check required</source>
        <translation>Prüfung der Klientendatenbank erforderlich</translation>
    </message>
    <message>
        <source>&lt;b&gt;The check does not start on its own.&lt;/b&gt; Use &lt;b&gt;Run the check&lt;/b&gt;. If a change is needed afterwards, use &lt;b&gt;Start the change now&lt;/b&gt; at the bottom. QiVO creates a verified safety backup first. No client record is deleted.</source>
        <translation>&lt;b&gt;Die Prüfung startet nicht von selbst.&lt;/b&gt; Verwenden Sie &lt;b&gt;Prüfung starten&lt;/b&gt;. Ist danach eine Änderung nötig, verwenden Sie unten &lt;b&gt;Änderung jetzt starten&lt;/b&gt;. QiVO legt zuerst eine geprüfte Sicherheitskopie an. Kein Klienteneintrag wird gelöscht.</translation>
    </message>
    <message>
        <source>Run the check again</source>
        <translation>Prüfung erneut starten</translation>
    </message>
    <message>
        <source>&lt;b&gt;The database check could not be completed.&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Die Datenbankprüfung konnte nicht abgeschlossen werden.&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>The check was run again, but it could not be completed.</source>
        <translation>Die Prüfung wurde erneut gestartet, konnte aber nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Serious database damage was found.&lt;/b&gt; QiVO will not change this database automatically. Restore a usable backup on the Restore backups tab.</source>
        <translation>&lt;b&gt;Die Datenbank ist schwer beschädigt.&lt;/b&gt; QiVO ändert diese Datenbank nicht selbsttätig. Stellen Sie auf der Registerkarte „Sicherungen wiederherstellen“ eine brauchbare Sicherung wieder her.</translation>
    </message>
    <message>
        <source>When there is no usable backup, &lt;b&gt;Save and recreate the database…&lt;/b&gt; keeps the damaged files in the backup folder and puts a new client database in their place.</source>
        <translation>Gibt es keine brauchbare Sicherung, legt &lt;b&gt;Datenbank sichern und neu anlegen …&lt;/b&gt; die beschädigten Dateien im Sicherungsordner ab und setzt eine neue Klientendatenbank an ihre Stelle.</translation>
    </message>
    <message>
        <source>&lt;b&gt;This database needs a change.&lt;/b&gt; Use &lt;b&gt;Start the change now&lt;/b&gt;. QiVO first creates a verified safety backup in the folder shown above, then applies the update. No client record is deleted.</source>
        <translation>&lt;b&gt;Diese Datenbank braucht eine Änderung.&lt;/b&gt; Verwenden Sie &lt;b&gt;Änderung jetzt starten&lt;/b&gt;. QiVO legt zuerst im oben gezeigten Ordner eine geprüfte Sicherheitskopie an und führt dann die Aktualisierung aus. Kein Klienteneintrag wird gelöscht.</translation>
    </message>
    <message numerus="yes">
        <source>%n client number(s) will be corrected.</source>
        <translation>
            <numerusform>%n Klientennummer wird korrigiert.</numerusform>
            <numerusform>%n Klientennummern werden korrigiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;Data inconsistencies were found.&lt;/b&gt; QiVO does not change these entries automatically. Review the notes, or restore a suitable backup.</source>
        <translation>&lt;b&gt;Es wurden Unstimmigkeiten in den Daten gefunden.&lt;/b&gt; QiVO ändert diese Einträge nicht selbsttätig. Prüfen Sie die Hinweise oder stellen Sie eine passende Sicherung wieder her.</translation>
    </message>
    <message>
        <source>&lt;b&gt;No change is needed.&lt;/b&gt; The client numbers are protected against duplicates.</source>
        <translation>&lt;b&gt;Keine Änderung nötig.&lt;/b&gt; Die Klientennummern sind gegen Doppelungen geschützt.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The check is complete.&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Die Prüfung ist abgeschlossen.&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Found problems:</source>
        <translation>Gefundene Probleme:</translation>
    </message>
    <message>
        <source>Additional notes:</source>
        <translation>Weitere Hinweise:</translation>
    </message>
    <message>
        <source>No disturbances were found.</source>
        <translation>Es wurden keine Störungen gefunden.</translation>
    </message>
    <message>
        <source>Client records in the database</source>
        <translation>Klienteneinträge in der Datenbank</translation>
    </message>
    <message>
        <source>Named clients</source>
        <translation>Klienten mit Namen</translation>
    </message>
    <message>
        <source>Anonymous scan records</source>
        <translation>Anonyme Scan-Einträge</translation>
    </message>
    <message>
        <source>Records with complete first and last name</source>
        <translation>Einträge mit vollständigem Vor- und Nachnamen</translation>
    </message>
    <message>
        <source>Records with birthday</source>
        <translation>Einträge mit Geburtstag</translation>
    </message>
    <message>
        <source>Records with address information</source>
        <translation>Einträge mit Adressangaben</translation>
    </message>
    <message>
        <source>Records with notes</source>
        <translation>Einträge mit Notizen</translation>
    </message>
    <message>
        <source>Records with profile picture</source>
        <translation>Einträge mit Profilbild</translation>
    </message>
    <message>
        <source>Records already used in QiVO</source>
        <translation>Bereits in QiVO verwendete Einträge</translation>
    </message>
    <message>
        <source>Automatic client clipboards</source>
        <translation>Automatische Klienten-Ablagen</translation>
    </message>
    <message>
        <source>Highest assigned client number</source>
        <translation>Höchste vergebene Klientennummer</translation>
    </message>
    <message>
        <source>Database file size</source>
        <translation>Größe der Datenbankdatei</translation>
    </message>
    <message>
        <source>Database last modified</source>
        <translation>Letzte Änderung der Datenbank</translation>
    </message>
    <message>
        <source>The check was run again. The result shown above is current.</source>
        <translation>Die Prüfung wurde erneut durchgeführt. Das oben gezeigte Ergebnis ist aktuell.</translation>
    </message>
    <message>
        <source>The safety backup was created and verified:
%1</source>
        <translation>Die Sicherheitskopie wurde angelegt und geprüft:
%1</translation>
    </message>
    <message>
        <source>The safety backup could not be created:
%1</source>
        <translation>Die Sicherheitskopie konnte nicht angelegt werden:
%1</translation>
    </message>
    <message>
        <source>The client database was not changed:
%1</source>
        <translation>Die Klientendatenbank wurde nicht geändert:
%1</translation>
    </message>
    <message>
        <source>The client database was backed up, updated and checked successfully.</source>
        <translation>Die Klientendatenbank wurde gesichert, aktualisiert und erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>

Safety backup:
%1</source>
        <translation>

Sicherheitskopie:
%1</translation>
    </message>
    <message numerus="yes">
        <source>

%n client number(s) were repaired.</source>
        <translation>
            <numerusform>

%n Klientennummer wurde repariert.</numerusform>
            <numerusform>

%n Klientennummern wurden repariert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The selected backup was restored successfully.

A safety backup of the previously active database was created at:
%1</source>
        <translation>Die gewählte Sicherung wurde erfolgreich wiederhergestellt.

Eine Sicherheitskopie der bisher aktiven Datenbank wurde angelegt unter:
%1</translation>
    </message>
    <message>
        <source>The selected backup could not be restored:
%1</source>
        <translation>Die gewählte Sicherung konnte nicht wiederhergestellt werden:
%1</translation>
    </message>
    <message>
        <source>

Safety backup of the previous database:
%1</source>
        <translation>

Sicherheitskopie der bisherigen Datenbank:
%1</translation>
    </message>
    <message>
        <source>The damaged client database was saved into the backup folder and a new client database was installed.</source>
        <translation>Die beschädigte Klientendatenbank wurde im Sicherungsordner abgelegt und eine neue Klientendatenbank eingerichtet.</translation>
    </message>
    <message>
        <source>The client database was not recreated; the message shown before says why.</source>
        <translation>Die Klientendatenbank wurde nicht neu angelegt; die vorige Meldung nennt den Grund.</translation>
    </message>
    <message>
        <source>Select folder for client database backups</source>
        <translation>Ordner für Sicherungen der Klientendatenbank wählen</translation>
    </message>
    <message>
        <source>Choose client database backup</source>
        <translation>Sicherung der Klientendatenbank wählen</translation>
    </message>
    <message>
        <source>SQLite databases (*.db);;All files (*)</source>
        <translation>SQLite-Datenbanken (*.db);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Start the database change</source>
        <translation>Datenbankänderung starten</translation>
    </message>
    <message>
        <source>QiVO will update the client database.</source>
        <translation>QiVO aktualisiert die Klientendatenbank.</translation>
    </message>
    <message>
        <source>First, a verified safety backup is created in:
%1

Then the change is applied. No client record is deleted.</source>
        <translation>Zuerst wird eine geprüfte Sicherheitskopie angelegt in:
%1

Dann wird die Änderung ausgeführt. Kein Klienteneintrag wird gelöscht.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Restore client database</source>
        <translation>Klientendatenbank wiederherstellen</translation>
    </message>
    <message>
        <source>The active client database will be replaced by the selected backup.</source>
        <translation>Die aktive Klientendatenbank wird durch die gewählte Sicherung ersetzt.</translation>
    </message>
    <message>
        <source>Only the database table is restored. Client folders and timeline files remain unchanged.

Selected backup:
%1</source>
        <translation>Nur die Datenbanktabelle wird wiederhergestellt. Klientenordner und Zeitleisten-Dateien bleiben unverändert.

Gewählte Sicherung:
%1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Final confirmation</source>
        <translation>Letzte Bestätigung</translation>
    </message>
    <message>
        <source>Do you really want to restore this client database backup?</source>
        <translation>Wollen Sie diese Sicherung der Klientendatenbank wirklich wiederherstellen?</translation>
    </message>
    <message>
        <source>Before switching databases, QiVO will first create and verify another safety backup of the currently active database in:
%1</source>
        <translation>Vor dem Wechsel der Datenbank legt QiVO zuerst eine weitere geprüfte Sicherheitskopie der derzeit aktiven Datenbank an in:
%1</translation>
    </message>
    <message>
        <source>The active database is damaged. Before switching databases, QiVO will first copy its files into:
%1</source>
        <translation>Die aktive Datenbank ist beschädigt. Vor dem Wechsel der Datenbank kopiert QiVO zuerst ihre Dateien nach:
%1</translation>
    </message>
    <message>
        <source>Create safety backup and restore</source>
        <translation>Sicherheitskopie anlegen und wiederherstellen</translation>
    </message>
    <message>
        <source>Recreate the client database</source>
        <translation>Klientendatenbank neu anlegen</translation>
    </message>
    <message>
        <source>The damaged client database will be replaced by a new one.</source>
        <translation>Die beschädigte Klientendatenbank wird durch eine neue ersetzt.</translation>
    </message>
    <message>
        <source>Its files are first copied into:
%1

The new database lists none of the previous clients; their folders and timeline files stay. A usable backup can still be restored later.</source>
        <translation>Ihre Dateien werden zuerst kopiert nach:
%1

Die neue Datenbank enthält keinen der bisherigen Klienten; deren Ordner und Zeitleisten-Dateien bleiben erhalten. Eine brauchbare Sicherung kann später noch wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Save and recreate</source>
        <translation>Sichern und neu anlegen</translation>
    </message>
    <message>
        <source>Client database maintenance</source>
        <translation>Pflege der Klientendatenbank</translation>
    </message>
</context>
<context>
    <name>ClientDatabaseMigration</name>
    <message>
        <source>The clipboard folder could not be created: %1</source>
        <translation>Der Ablage-Ordner konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>A different clipboard already exists for the new client number: %1</source>
        <translation>Für die neue Klientennummer gibt es bereits eine andere Ablage: %1</translation>
    </message>
    <message>
        <source>Existing clipboards could not be compared: %1</source>
        <translation>Die vorhandenen Ablagen konnten nicht verglichen werden: %1</translation>
    </message>
    <message>
        <source>The automatic clipboard could not be copied:
%1
to
%2</source>
        <translation>Die automatische Ablage konnte nicht kopiert werden:
%1
nach
%2</translation>
    </message>
    <message>
        <source>The copied automatic clipboard could not be verified: %1</source>
        <translation>Die kopierte automatische Ablage konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>At least one comparison file is missing.</source>
        <translation>Mindestens eine Vergleichsdatei fehlt.</translation>
    </message>
    <message>
        <source>Unnamed client</source>
        <translation>Unbenannter Klient</translation>
    </message>
    <message>
        <source>The client rows could not be read: %1</source>
        <translation>Die Klientenzeilen konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No free positive client number is available.</source>
        <translation>Es ist keine freie positive Klientennummer verfügbar.</translation>
    </message>
    <message>
        <source>The client database is not open.</source>
        <translation>Die Klientendatenbank ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Database integrity check failed: %1</source>
        <translation>Die Integritätsprüfung der Datenbank ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The client database schema is incompatible: %1</source>
        <translation>Das Schema der Klientendatenbank passt nicht: %1</translation>
    </message>
    <message>
        <source>The database uses an older structure and needs an update.</source>
        <translation>Die Datenbank hat einen älteren Aufbau und braucht eine Aktualisierung.</translation>
    </message>
    <message>
        <source>Protection against duplicate client numbers is missing.</source>
        <translation>Der Schutz gegen doppelte Klientennummern fehlt.</translation>
    </message>
    <message>
        <source>Client number %1 is assigned multiple times: %2</source>
        <translation>Die Klientennummer %1 ist mehrfach vergeben: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n client record(s) have no valid positive number.</source>
        <translation>
            <numerusform>%n Klienteneintrag hat keine gültige positive Nummer.</numerusform>
            <numerusform>%n Klienteneinträge haben keine gültige positive Nummer.</numerusform>
        </translation>
    </message>
    <message>
        <source>Several records use the same client name: %1</source>
        <translation>Mehrere Einträge verwenden denselben Klientennamen: %1</translation>
    </message>
    <message>
        <source>A verified backup cannot be created because the database integrity check failed: %1</source>
        <translation>Eine geprüfte Sicherung kann nicht angelegt werden, weil die Integritätsprüfung der Datenbank fehlgeschlagen ist: %1</translation>
    </message>
    <message>
        <source>The backup folder could not be created: %1</source>
        <translation>Der Sicherungsordner konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The WAL checkpoint before backup failed: %1</source>
        <translation>Der WAL-Checkpoint vor der Sicherung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The SQLite snapshot failed: %1</source>
        <translation>Der SQLite-Schnappschuss ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The backup could not be verified: %1</source>
        <translation>Die Sicherung konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>The backup contains table &quot;%1&quot; instead of &quot;%2&quot;.</source>
        <translation>Die Sicherung enthält die Tabelle &quot;%1&quot; statt &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The backup contains %1 instead of %2 client rows.</source>
        <translation>Die Sicherung enthält %1 statt %2 Klientenzeilen.</translation>
    </message>
    <message>
        <source>The backup schema does not match the original.</source>
        <translation>Das Schema der Sicherung stimmt nicht mit dem Original überein.</translation>
    </message>
    <message>
        <source>Usable; it will be updated safely after restoration</source>
        <translation>Brauchbar; sie wird nach der Wiederherstellung sicher aktualisiert</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Brauchbar</translation>
    </message>
    <message>
        <source>Could not be checked</source>
        <translation>Konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>The client database path is invalid.</source>
        <translation>Der Pfad der Klientendatenbank ist ungültig.</translation>
    </message>
    <message>
        <source>The repair transaction could not be started: %1</source>
        <translation>Die Reparatur-Transaktion konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The &quot;last_used&quot; column could not be added: %1</source>
        <translation>Die Spalte &quot;last_used&quot; konnte nicht hinzugefügt werden: %1</translation>
    </message>
    <message>
        <source>The client number in row %1 could not be repaired: %2</source>
        <translation>Die Klientennummer in Zeile %1 konnte nicht repariert werden: %2</translation>
    </message>
    <message>
        <source>The unique index could not be created: %1</source>
        <translation>Der eindeutige Index konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The database version could not be saved: %1</source>
        <translation>Die Datenbankversion konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The repair could not be completed: %1</source>
        <translation>Die Reparatur konnte nicht abgeschlossen werden: %1</translation>
    </message>
    <message>
        <source>Post-repair validation failed. The verified backup was restored: %1</source>
        <translation>Die Prüfung nach der Reparatur ist fehlgeschlagen. Die geprüfte Sicherung wurde wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>Post-repair validation failed (%1). Automatic restoration also failed (%2). The verified backup is located at %3.</source>
        <translation>Die Prüfung nach der Reparatur ist fehlgeschlagen (%1). Auch die automatische Wiederherstellung ist fehlgeschlagen (%2). Die geprüfte Sicherung liegt unter %3.</translation>
    </message>
    <message>
        <source>After repair, %1 client rows exist instead of %2.</source>
        <translation>Nach der Reparatur gibt es %1 statt %2 Klientenzeilen.</translation>
    </message>
    <message>
        <source>Invalid client numbers still exist after repair.</source>
        <translation>Nach der Reparatur gibt es noch ungültige Klientennummern.</translation>
    </message>
    <message>
        <source>Duplicate client numbers still exist after repair.</source>
        <translation>Nach der Reparatur gibt es noch doppelte Klientennummern.</translation>
    </message>
    <message>
        <source>The unique index for client numbers is missing.</source>
        <translation>Der eindeutige Index für Klientennummern fehlt.</translation>
    </message>
    <message>
        <source>The verified backup could not be copied for restoration.</source>
        <translation>Die geprüfte Sicherung konnte für die Wiederherstellung nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The failed database could not be moved for restoration.</source>
        <translation>Die fehlerhafte Datenbank konnte für die Wiederherstellung nicht verschoben werden.</translation>
    </message>
    <message>
        <source>The restored client database could not be opened: %1</source>
        <translation>Die wiederhergestellte Klientendatenbank konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The backup could not be restored as the active client database.</source>
        <translation>Die Sicherung konnte nicht als aktive Klientendatenbank wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>No valid next client number is available.</source>
        <translation>Es ist keine gültige nächste Klientennummer verfügbar.</translation>
    </message>
    <message>
        <source>The selected backup file does not exist.</source>
        <translation>Die gewählte Sicherungsdatei existiert nicht.</translation>
    </message>
    <message>
        <source>The active client database does not exist.</source>
        <translation>Die aktive Klientendatenbank existiert nicht.</translation>
    </message>
    <message>
        <source>The active database cannot be restored onto itself.</source>
        <translation>Die aktive Datenbank kann nicht auf sich selbst wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>The selected backup is not usable: %1</source>
        <translation>Die gewählte Sicherung ist nicht brauchbar: %1</translation>
    </message>
    <message>
        <source>Restoration was cancelled because the current database could not be backed up first: %1</source>
        <translation>Die Wiederherstellung wurde abgebrochen, weil die aktuelle Datenbank nicht zuerst gesichert werden konnte: %1</translation>
    </message>
    <message>
        <source>The files of the damaged database could not be copied into the backup folder %1.</source>
        <translation>Die Dateien der beschädigten Datenbank konnten nicht in den Sicherungsordner %1 kopiert werden.</translation>
    </message>
    <message>
        <source>The selected backup could not be prepared for restoration.</source>
        <translation>Die gewählte Sicherung konnte nicht für die Wiederherstellung vorbereitet werden.</translation>
    </message>
    <message>
        <source>The prepared restore copy could not be verified: %1</source>
        <translation>Die vorbereitete Kopie für die Wiederherstellung konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>The active database could not be moved before restoration.</source>
        <translation>Die aktive Datenbank konnte vor der Wiederherstellung nicht verschoben werden.</translation>
    </message>
    <message>
        <source>The selected backup could not become the active database.</source>
        <translation>Die gewählte Sicherung konnte nicht zur aktiven Datenbank werden.</translation>
    </message>
    <message>
        <source>The restored database could not be opened: %1</source>
        <translation>Die wiederhergestellte Datenbank konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The restored database failed validation. The previous database was restored: %1</source>
        <translation>Die wiederhergestellte Datenbank hat die Prüfung nicht bestanden. Die bisherige Datenbank wurde wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>The restored database failed validation and the previous database could not be restored automatically: %1</source>
        <translation>Die wiederhergestellte Datenbank hat die Prüfung nicht bestanden, und die bisherige Datenbank konnte nicht automatisch wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>The selected backup required an update that failed. The previous database was restored: %1</source>
        <translation>Die gewählte Sicherung brauchte eine Aktualisierung, die fehlgeschlagen ist. Die bisherige Datenbank wurde wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>The selected backup update failed and the previous database could not be restored automatically: %1</source>
        <translation>Die Aktualisierung der gewählten Sicherung ist fehlgeschlagen, und die bisherige Datenbank konnte nicht automatisch wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>Table %1 has only %2 columns instead of at least %3.</source>
        <translation>Die Tabelle %1 hat nur %2 statt mindestens %3 Spalten.</translation>
    </message>
    <message>
        <source>Table %1 has column &quot;%3&quot; at position %2 instead of &quot;%4&quot;.</source>
        <translation>Die Tabelle %1 hat an Position %2 die Spalte &quot;%3&quot; statt &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>No compatible client table with the expected columns was found.</source>
        <translation>Es wurde keine passende Kliententabelle mit den erwarteten Spalten gefunden.</translation>
    </message>
    <message>
        <source>PRAGMA integrity_check returned no result.</source>
        <translation>PRAGMA integrity_check lieferte kein Ergebnis.</translation>
    </message>
    <message>
        <source>The client database is in use by another program.</source>
        <translation>Die Klientendatenbank wird von einem anderen Programm verwendet.</translation>
    </message>
</context>
<context>
    <name>ClientFolders</name>
    <message>
        <source>The client folder &quot;%1&quot; cannot be used: a client name must not contain &quot;/&quot;, &quot;\&quot;, a NUL character or &quot;..&quot;.</source>
        <translation>Der Klientenordner &quot;%1&quot; kann nicht verwendet werden: Ein Klientenname darf weder &quot;/&quot;, &quot;\&quot;, ein NUL-Zeichen noch &quot;..&quot; enthalten.</translation>
    </message>
    <message>
        <source>The client folder &quot;%1&quot; would lie outside the clients folder &quot;%2&quot;.</source>
        <translation>Der Klientenordner &quot;%1&quot; läge außerhalb des Klientenordners &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; cannot be used inside a client folder.</source>
        <translation>Der Dateiname &quot;%1&quot; kann in einem Klientenordner nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The client folder could not be created:
%1</source>
        <translation>Der Klientenordner konnte nicht angelegt werden:
%1</translation>
    </message>
</context>
</TS>
