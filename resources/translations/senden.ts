<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Senden</name>
    <message>
        <source>Project results to target.</source>
        <translation>Projizieren der Resultate zum Empfänger</translation>
    </message>
    <message>
        <source>Add Package</source>
        <translation>Sende-Daten hinzufügen</translation>
    </message>
    <message>
        <source>Add Target</source>
        <translation>Ziel-Daten hinzufügen</translation>
    </message>
    <message>
        <source>Delete Broadcast</source>
        <translation>Sendung löschen</translation>
    </message>
    <message>
        <source>Save </source>
        <translation>Speichern </translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message>
        <source>Projection / Editor</source>
        <translation>Senden / Editor</translation>
    </message>
    <message>
        <source>1 Editor</source>
        <translation>1 Editor</translation>
    </message>
    <message>
        <source>2 Configuration</source>
        <translation>2 Konfiguration</translation>
    </message>
    <message>
        <source>3 Broadcast Table</source>
        <translation>3 Sende-Tabelle</translation>
    </message>
    <message>
        <source>Projection / Configuration</source>
        <translation>Senden / Konfiguration</translation>
    </message>
    <message>
        <source>Immediate broadcast</source>
        <translation>Sofort-Sendung </translation>
    </message>
    <message>
        <source>Staggered broadcast</source>
        <translation>Staffel-Sendung</translation>
    </message>
    <message>
        <source>Continuous broadcast</source>
        <translation>Dauer-Sendung</translation>
    </message>
    <message>
        <source>Send to mobile</source>
        <translation>Senden an Mobilfunkgerät</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Start date / time: </source>
        <translation>Start Datum - Zeit:</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt sofort</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Name of broadcast:</source>
        <translation>Name der Sendung:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Intensity 0 - 100% : </source>
        <translation>Intensität 0 - 100: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Continuous broadcasts never stop &lt;/p&gt;&lt;p align="center"&gt;until they are finished manually. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Die Dauer-Sendung läuft permanent &lt;/p&gt;&lt;p align="center"&gt;bis sie manuell gestoppt wird. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Second(s) (recommended)</source>
        <translation>Sekunden (mind. 30 Sekunden empfohlen)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Start
Broadcast</source>
        <translation>Starte
Sendung</translation>
    </message>
    <message>
        <source>1. Start</source>
        <translation>1. Start</translation>
    </message>
    <message>
        <source>Later:</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>24hours</source>
        <translation>24 Stunden</translation>
    </message>
    <message>
        <source>Time Period (hh:mm)</source>
        <translation>Zeitraum (hh:mm)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Take 
Over</source>
        <translation>Über-
nahme</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Nothing to save!

Please fill the tables with content.</source>
        <translation>Nichts zu senden!

Bitte Tabellen mit Daten füllen.</translation>
    </message>
    <message>
        <source>Save successful!

</source>
        <translation>Speichern erfolgreich!

</translation>
    </message>
    <message>
        <source>Problems with save!

Something went wrong while saving.</source>
        <translation>Probleme beim Speichern!

Irgendetwas ging schief während des Speicherns.</translation>
    </message>
    <message>
        <source>Nothing to broadcast!

Please fill the tables with content.</source>
        <translation>Nichts zum senden!

Bitte die Tabellen mit Inhalt füllen.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Datei existiert bereits!

Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Couldn't save file!</source>
        <translation>Datei konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>The copy in the client's folder could not be written.

The sending was not stored.</source>
        <translation>Die Kopie im Klientenordner konnte nicht geschrieben werden.

Die Sendung wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The sending was stored and runs, but without a copy in the client's folder.</source>
        <translation>Die Sendung wurde gespeichert und läuft, aber ohne Kopie im Klientenordner.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Quit without saving?</source>
        <translation>Ohne Speichern beenden?</translation>
    </message>
    <message>
        <source>There is unsaved content.</source>
        <translation>Es gibt ungespeicherte Inhalte.</translation>
    </message>
    <message>
        <source>Active broadcasts.</source>
        <translation>Aktive Sendungen.</translation>
    </message>
    <message>
        <source>
There are active live broadcasts.

Its recommended to not switch off the computer.

Cancel anyway?

</source>
        <translation>
Es laufen aktive Live-Sendungen.

Es wird empfohlen, den Computer nicht auszuschalten.

Trotzdem beenden?

</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Öffne Datei</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild von Festplatte laden</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit Kamera machen</translation>
    </message>
    <message>
        <source>[ X ] Remove picture</source>
        <translation>[X] Bild entfernen</translation>
    </message>
    <message>
        <source>The picture could not be loaded.</source>
        <translation>Das Bild konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No extern devices created.

Goto main screen for the devices editor.</source>
        <translation>Keine externen Geräte angelegt.

Dies ist im Haupfenster unter &quot;Eingang / Ausgang&quot; möglich.</translation>
    </message>
    <message>
        <source>Insert new line</source>
        <translation>Neue Zeile einfügen</translation>
    </message>
    <message>
        <source>Add current client</source>
        <translation>Aktuellen Klienten hinzufügen</translation>
    </message>
    <message>
        <source>Add last photo taken</source>
        <translation>Zuletzt aufgenommenes Foto hinzufügen</translation>
    </message>
    <message>
        <source>No analysis photo available.</source>
        <translation>Kein Analysefoto vorhanden.</translation>
    </message>
    <message>
        <source>Add client</source>
        <translation>Klient hinzufügen</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Add directive</source>
        <translation>Direktive hinzufügen</translation>
    </message>
    <message>
        <source>Name of template</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Name the template</source>
        <translation>Bitte die Vorlage benennen</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>The template file cannot be read:
%1

It was left unchanged. Please repair or remove it.</source>
        <translation>Die Vorlagendatei kann nicht gelesen werden:
%1

Sie bleibt unverändert. Bitte reparieren oder entfernen Sie sie.</translation>
    </message>
    <message>
        <source>The template could not be saved.</source>
        <translation>Die Vorlage konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The template could not be deleted.</source>
        <translation>Die Vorlage konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>
Copying process running.

Please wait...

Please do not turn off computer.

</source>
        <translation>
Kopiervorgang läuft.

Bitte warten...

Bitte den Computer nicht ausschalten.

</translation>
    </message>
    <message>
        <source>
The broadcast is being installed as a radionic field.

Please wait...

Please do not turn off computer.

</source>
        <translation>
Die Sendung wird als Radionikfeld installiert.

Bitte warten...

Bitte den Computer nicht ausschalten.

</translation>
    </message>
    <message>
        <source>Copying process running.
Please wait...
Please do not turn off computer.</source>
        <translation>Kopiervorgang läuft.
Bitte warten...
Bitte den Computer nicht ausschalten.</translation>
    </message>
    <message>
        <source>The broadcast is being installed as a radionic field.
Please wait...
Please do not turn off computer.</source>
        <translation>Die Sendung wird als Radionikfeld installiert.
Bitte warten...
Bitte den Computer nicht ausschalten.</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation>Kopieren...</translation>
    </message>
    <message>
        <source>Loading field...</source>
        <translation>Feld wird geladen...</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Hochladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Broadcast preview</source>
        <translation>Sendungsvorschau</translation>
    </message>
    <message>
        <source>Please give a name.</source>
        <translation>Bitte einen Namen eingeben.</translation>
    </message>
    <message>
        <source>Show broadcast preview</source>
        <translation>Sendungsvorschau anzeigen</translation>
    </message>
    <message>
        <source>Send this data to clipboard</source>
        <translation>Diese Daten in die Ablage übernehmen</translation>
    </message>
    <message>
        <source>print data</source>
        <translation>Daten drucken</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Sendeinhalt</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Broadcast preview: %1</source>
        <translation>Sendungsvorschau: %1</translation>
    </message>
    <message>
        <source>Stop broadcasting?</source>
        <translation>Sendung stoppen?</translation>
    </message>
    <message>
        <source>Stop this broadcast? You can&apos;t undo this.</source>
        <translation>Diese Sendung stoppen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Broadcast aborted.</source>
        <translation>Sendung abgebrochen.</translation>
    </message>
    <message>
        <source>Deleting file failed
</source>
        <translation>Löschen der Datei fehlgeschlagen
</translation>
    </message>
    <message>
        <source>Qivo was not able to delete this file.</source>
        <translation>Qivo konnte diese Datei nicht löschen.</translation>
    </message>
    <message>
        <source>Preview: %1</source>
        <translation>Vorschau: %1</translation>
    </message>
    <message>
        <source>Take over: %1</source>
        <translation>Übernahme: %1</translation>
    </message>
    <message>
        <source>Print: %1</source>
        <translation>Drucken: %1</translation>
    </message>
    <message>
        <source>Stop: %1</source>
        <translation>Stopp: %1</translation>
    </message>
    <message>
        <source>Delete: %1</source>
        <translation>Löschen: %1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Delete in broadcast area.</source>
        <translation>Im Sendebereich löschen.</translation>
    </message>
    <message>
        <source>Delete in all areas:
broadcast &amp; client area.</source>
        <translation>In allen Bereichen löschen:
Sende- und Klientenbereich.</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>Nothing to broadcast.

Please fill the tables with content.</source>
        <translation>Nichts zum Senden.

Bitte die Tabellen mit Inhalt füllen.</translation>
    </message>
    <message>
        <source>Duration of broadcast is zero.</source>
        <translation>Die Dauer der Sendung ist null.</translation>
    </message>
    <message>
        <source>Time is zero. </source>
        <translation>Die Zeit ist null. </translation>
    </message>
    <message>
        <source>Time is too short. Should be &gt;60s. </source>
        <translation>Die Zeit ist zu kurz. Sie sollte über 60 s liegen. </translation>
    </message>
    <message>
        <source>Daily duration is zero.</source>
        <translation>Die tägliche Dauer ist null.</translation>
    </message>
    <message>
        <source>Here you can provide a broadcast for the free QiVO mobil app.

1. In the app, the user enter the code of the broadcast,
2. Download it to the mobile device,
3. Apply broadcast manually.

The broadcast is end-to-end-crypted for keeping privacy.</source>
        <translation>Hier können Sie eine Sendung für die kostenlose QiVO-mobil-App bereitstellen.

1. In der App gibt der Anwender den Code der Sendung ein,
2. lädt sie auf das Mobilgerät herunter,
3. und wendet die Sendung manuell an.

Die Sendung ist zum Schutz der Privatsphäre Ende-zu-Ende-verschlüsselt.</translation>
    </message>
    <message>
        <source>The broadcast was not uploaded: it carries the client&apos;s data and is sent over an encrypted connection (HTTPS) only.

Please switch the transfer mode back to HTTPS.</source>
        <translation>Die Sendung wurde nicht hochgeladen: Sie enthält die Daten des Klienten und wird nur über eine verschlüsselte Verbindung (HTTPS) gesendet.

Bitte stellen Sie den Übertragungsmodus wieder auf HTTPS.</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Wird hochgeladen...</translation>
    </message>
    <message>
        <source>Sorry, the code of this broadcast was used in past.
 Please create another one.</source>
        <translation>Dieser Sendungscode wurde bereits verwendet.
 Bitte erzeugen Sie einen neuen.</translation>
    </message>
    <message>
        <source>File too large!</source>
        <translation>Datei zu groß!</translation>
    </message>
    <message>
        <source>Wrong file type!</source>
        <translation>Falscher Dateityp!</translation>
    </message>
    <message>
        <source>File limit reached for today!</source>
        <translation>Das Tageslimit für Dateien ist erreicht!</translation>
    </message>
    <message>
        <source>Name is used in past!</source>
        <translation>Der Name wurde bereits verwendet!</translation>
    </message>
    <message>
        <source>Upload successful

You will find the broadcast listed in the broadcast table.</source>
        <translation>Hochladen erfolgreich

Sie finden die Sendung in der Sende-Tabelle.</translation>
    </message>
    <message>
        <source>Unknown upload error.</source>
        <translation>Unbekannter Fehler beim Hochladen.</translation>
    </message>
    <message>
        <source>Delete sending</source>
        <translation>Sendung löschen</translation>
    </message>
    <message>
        <source>Delete the sending &quot;%1&quot;?</source>
        <translation>Sendung „%1“ löschen?</translation>
    </message>
    <message>
        <source>Broadcast Code</source>
        <translation>Sendungscode</translation>
    </message>
    <message>
        <source>Copy broadcast code to clipboard</source>
        <translation>Sendungscode in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Duration in days</source>
        <translation>Dauer in Tagen</translation>
    </message>
    <message>
        <source>Duration in hours</source>
        <translation>Dauer in Stunden</translation>
    </message>
    <message>
        <source>Duration in minutes</source>
        <translation>Dauer in Minuten</translation>
    </message>
    <message>
        <source>Total duration in years</source>
        <translation>Gesamtdauer in Jahren</translation>
    </message>
    <message>
        <source>Total duration in months</source>
        <translation>Gesamtdauer in Monaten</translation>
    </message>
    <message>
        <source>Total duration in weeks</source>
        <translation>Gesamtdauer in Wochen</translation>
    </message>
    <message>
        <source>Total duration in days</source>
        <translation>Gesamtdauer in Tagen</translation>
    </message>
    <message>
        <source>empty row</source>
        <translation>leere Zeile</translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <translation>Bild: %1</translation>
    </message>
    <message>
        <source>Text: %1</source>
        <translation>Text: %1</translation>
    </message>
    <message>
        <source>Rate: %1</source>
        <translation>Rate: %1</translation>
    </message>
    <message>
        <source>Random rate: %1</source>
        <translation>Zufallsrate: %1</translation>
    </message>
    <message>
        <source>Remove row: %1</source>
        <translation>Zeile entfernen: %1</translation>
    </message>
    <message>
        <source>Was wird übertragen?</source>
        <translation>Was wird übertragen?</translation>
    </message>
    <message>
        <source>Wer oder was ist der Empfänger?</source>
        <translation>Wer oder was ist der Empfänger?</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Heute</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Hilfe zum Senden an ein Mobilgerät</source>
        <translation>Hilfe zum Senden an ein Mobilgerät</translation>
    </message>
    <message>
        <source>2.  Gesamt-Dauer</source>
        <translation>2.  Gesamt-Dauer</translation>
    </message>
    <message>
        <source>3.  Tägliche Dauer</source>
        <translation>3.  Tägliche Dauer</translation>
    </message>
    <message>
        <source>Bereich hinzufügen</source>
        <translation>Bereich hinzufügen</translation>
    </message>
    <message>
        <source>Bereich entfernen</source>
        <translation>Bereich entfernen</translation>
    </message>
    <message>
        <source>4.  Name der Sendung</source>
        <translation>4.  Name der Sendung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>ErstelltYYMMDD</source>
        <translation>ErstelltYYMMDD</translation>
    </message>
    <message>
        <source>Anzeigen</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Kein Klient gewählt: Diese Sendung geht an keinen Klienten. Sie wird nur in der Sende-Tabelle gespeichert, ohne Kopie in einem Klientenordner.</source>
        <translation>Kein Klient gewählt: Diese Sendung geht an keinen Klienten. Sie wird nur in der Sende-Tabelle gespeichert, ohne Kopie in einem Klientenordner.</translation>
    </message>
    <message>
        <source>Die Sendung wurde hochgeladen, aber auf diesem Computer nicht gespeichert und nicht in der Sende-Tabelle aufgeführt.

Der Code %1 bleibt angezeigt: Unter ihm holt die App die Sendung.</source>
        <translation>Die Sendung wurde hochgeladen, aber auf diesem Computer nicht gespeichert und nicht in der Sende-Tabelle aufgeführt.

Der Code %1 bleibt angezeigt: Unter ihm holt die App die Sendung.</translation>
    </message>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>Das heutige Zeitfenster ist vorbei. Start morgen zur Beginnzeit.</source>
        <translation>Das heutige Zeitfenster ist vorbei. Start morgen zur Beginnzeit.</translation>
    </message>
    <message>
        <source>von</source>
        <translation>von</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Überschneidung mit anderem Bereich.</source>
        <translation>Überschneidung mit anderem Bereich.</translation>
    </message>
    <message>
        <source>Bitte mindestens einen Zeitbereich angeben.</source>
        <translation>Bitte mindestens einen Zeitbereich angeben.</translation>
    </message>
    <message>
        <source>Jeder Zeitbereich braucht eine gültige von–bis-Angabe.</source>
        <translation>Jeder Zeitbereich braucht eine gültige von–bis-Angabe.</translation>
    </message>
    <message>
        <source>Beginn heute</source>
        <translation>Beginn heute</translation>
    </message>
    <message>
        <source>Inhalt der Sendung</source>
        <translation>Inhalt der Sendung</translation>
    </message>
    <message>
        <source>Name der Sendung</source>
        <translation>Name der Sendung</translation>
    </message>
    <message>
        <source>Neuen Sendungscode erzeugen</source>
        <translation>Neuen Sendungscode erzeugen</translation>
    </message>
    <message>
        <source>Notizen</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Sendeliste</source>
        <translation>Sendeliste</translation>
    </message>
    <message>
        <source>Sendezeit bis</source>
        <translation>Sendezeit bis</translation>
    </message>
    <message>
        <source>Sendezeit von</source>
        <translation>Sendezeit von</translation>
    </message>
    <message>
        <source>Sendungen filtern</source>
        <translation>Sendungen filtern</translation>
    </message>
    <message>
        <source>Sendungscode in die Zwischenablage kopieren</source>
        <translation>Sendungscode in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Späterer Beginn</source>
        <translation>Späterer Beginn</translation>
    </message>
    <message>
        <source>Späterer Beginn: Datum</source>
        <translation>Späterer Beginn: Datum</translation>
    </message>
    <message>
        <source>Späterer Beginn: Uhrzeit</source>
        <translation>Späterer Beginn: Uhrzeit</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Ziele der Sendung</source>
        <translation>Ziele der Sendung</translation>
    </message>
    <message>
        <source>Zu sendende Einträge</source>
        <translation>Zu sendende Einträge</translation>
    </message>
    <message>
        <source>Qivo was not able to delete this file: %1.</source>
        <translation>Qivo konnte diese Datei nicht löschen: %1.</translation>
    </message>
    <message>
        <source>The sending stays as it is</source>
        <translation>Die Sendung bleibt unverändert</translation>
    </message>
    <message>
        <source>Nicht gelöscht</source>
        <translation>Nicht gelöscht</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>Diese Dateien wurden nicht gelöscht:
%1</source>
        <translation>Diese Dateien wurden nicht gelöscht:
%1</translation>
    </message>
    <message>
        <source>an der Stelle des Ordners „%1“ steht eine Datei</source>
        <translation>an der Stelle des Ordners „%1“ steht eine Datei</translation>
    </message>
</context>
<context>
    <name>ClientChooserDialog</name>
    <message>
        <source>Select client</source>
        <translation>Klient auswählen</translation>
    </message>
    <message>
        <source>Filter by first or last name:</source>
        <translation>Nach Vor- oder Nachname filtern:</translation>
    </message>
    <message>
        <source>Search…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>No clients available.</source>
        <translation>Keine Klienten vorhanden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TimeChooserSend</name>
    <message>
        <source>

Choose time period for sending.

</source>
        <translation>

Bitte einen Zeitraum für die Besendung wählen.

</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunden</translation>
    </message>
</context>
<context>
    <name>SendungsTabellenObjekt</name>
    <message>
        <source>Waiting for start </source>
        <translation>Warten auf Start </translation>
    </message>
    <message>
        <source>Transfer active... </source>
        <translation>Übertragung aktiv... </translation>
    </message>
    <message>
        <source>Waiting for staffel start</source>
        <translation>Warten auf Staffelstart</translation>
    </message>
    <message>
        <source>Relay broadcast </source>
        <translation>Staffelsendung </translation>
    </message>
    <message>
        <source>Transfer in progress... </source>
        <translation>Übertragung läuft... </translation>
    </message>
    <message>
        <source>Copying process running </source>
        <translation>Kopiervorgang läuft </translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Time unreadable</source>
        <translation>Zeit unlesbar</translation>
    </message>
</context>
<context>
    <name>RadionikSettings</name>
    <message>
        <source>Direktive automatisch in die Sendung einfügen?</source>
        <translation>Direktive automatisch in die Sendung einfügen?</translation>
    </message>
    <message>
        <source>Direktive</source>
        <translation>Direktive</translation>
    </message>
</context>
</TS>
