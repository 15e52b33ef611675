<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ManualSend</name>
    <message>
        <source>Manual choose of database entries</source>
        <translation>Manuelle Auswahl von Datenbankeinträgen</translation>
    </message>
    <message>
        <source>Takeover</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Check to send.</source>
        <translation>Zum Senden ankreuzen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Text to be sent</source>
        <translation>Zu sendender Text</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Sendetext</translation>
    </message>
    <message>
        <source>Check for sending.</source>
        <translation>Zum Senden ankreuzen.</translation>
    </message>
</context>
<context>
    <name>NummernGenerator</name>
    <message>
        <source>Number generator</source>
        <translation>Nummerngenerator</translation>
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
        <source>Wrong range.</source>
        <translation>Ungültiger Bereich.</translation>
    </message>
    <message>
        <source>Please type database name.</source>
        <translation>Bitte geben Sie einen Datenbanknamen ein.</translation>
    </message>
</context>
<context>
    <name>StaffelSendung</name>
    <message>
        <source>Select broadcast type...</source>
        <translation>Art der Sendung wählen...</translation>
    </message>
    <message>
        <source>Immediate broadcast</source>
        <translation>Sofort-Sendung </translation>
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
        <source>Intensity 0 - 100% : </source>
        <translation>Intensität 0 - 100: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Staggered broadcast</source>
        <translation>Staffel-Sendung</translation>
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
        <source>2.  End</source>
        <translation>2.  Ende</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>3.  Selection of days</source>
        <translation>3.  Auswahl der Tage</translation>
    </message>
    <message>
        <source>Dayly broadcast</source>
        <translation>Tägliche Sendung</translation>
    </message>
    <message>
        <source>Selected days</source>
        <translation>Ausgewählte Tage</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>4.  Daily duration</source>
        <translation>4.  Tägliche Dauer</translation>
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
        <source>5.  Name of broadcast</source>
        <translation>5.  Name der Sendung</translation>
    </message>
    <message>
        <source>6. Intensity (0-100%)</source>
        <translation>6. Intensität (0-100%)</translation>
    </message>
    <message>
        <source>Continuous broadcast</source>
        <translation>Dauer-Sendung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Intensity (0-100)</source>
        <translation>Intensität (0-100)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Continuous broadcasts never stop until they are finished manually. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Die Dauer-Sendung läuft permanent bis sie manuell gestoppt wird. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Copy Remedies</source>
        <translation>Mittel kopieren</translation>
    </message>
    <message>
        <source>Second(s) (recommended)</source>
        <translation>Sekunden (mind. 30 Sekunden empfohlen)</translation>
    </message>
    <message>
        <source>Send to mobile</source>
        <translation>Senden an Mobilfunkgerät</translation>
    </message>
    <message>
        <source>Broadcast code:</source>
        <translation>Sendungs-Code:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Upload broadcast to QiVO server</source>
        <translation>Sendung auf den QiVO-Server hochladen</translation>
    </message>
    <message>
        <source>Duration of broadcast is zero.</source>
        <translation>Die Dauer der Sendung ist null.</translation>
    </message>
    <message>
        <source>Start is in the past.</source>
        <translation>Der Start liegt in der Vergangenheit.</translation>
    </message>
    <message>
        <source>Please give a name.</source>
        <translation>Bitte einen Namen eingeben.</translation>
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
        <source>Daily durations end is before start.</source>
        <translation>Das Ende der täglichen Dauer liegt vor ihrem Beginn.</translation>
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
        <source>The broadcast was not uploaded: it carries the client's data and is sent over an encrypted connection (HTTPS) only.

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
        <source>Upload failed</source>
        <translation>Hochladen fehlgeschlagen</translation>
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
        <source>Upload successful</source>
        <translation>Hochladen erfolgreich</translation>
    </message>
    <message>
        <source>Unknown upload error.</source>
        <translation>Unbekannter Fehler beim Hochladen.</translation>
    </message>
</context>
<context>
    <name>VideoSettingsUi</name>
    <message>
        <source>Video Settings</source>
        <translation>Video-Einstellungen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Audio-Codec:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Video-Codec:</translation>
    </message>
    <message>
        <source>Container Format:</source>
        <translation>Containerformat:</translation>
    </message>
</context>
<context>
    <name>VideoSettings_02</name>
    <message>
        <source>Default audio codec</source>
        <translation>Standard-Audio-Codec</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Default video codec</source>
        <translation>Standard-Video-Codec</translation>
    </message>
    <message>
        <source>Default container</source>
        <translation>Standard-Container</translation>
    </message>
</context>
</TS>
