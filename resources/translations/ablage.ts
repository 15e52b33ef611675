<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Camera</name>
    <message>
        <source>Delete this clipboard?</source>
        <translation>Diese Ablage löschen?</translation>
    </message>
    <message>
        <source>Really delete?</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete the result list</source>
        <translation>Ergebnisliste löschen</translation>
    </message>
    <message>
        <source>Nothing to save!

Please fill the clipboard with content.</source>
        <translation>Nichts zu speichern!

Bitte füllen Sie die Ablage mit Inhalt.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used as a file name.

A name must not contain &quot;/&quot;, &quot;\&quot; or &quot;:&quot; and must not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Der Name &quot;%1&quot; kann nicht als Dateiname verwendet werden.

Ein Name darf weder &quot;/&quot;, &quot;\&quot; noch &quot;:&quot; enthalten und nicht &quot;.&quot; oder &quot;..&quot; sein.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file: </source>
        <translation>Die Datei konnte nicht zum Speichern geöffnet werden: </translation>
    </message>
    <message>
        <source>Failed to write to file: </source>
        <translation>Die Datei konnte nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>Abort loading</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>No checkboxes checked.

Please choose the results you want to project.</source>
        <translation>Keine Einträge markiert.

Bitte wählen Sie die Resultate aus, die gesendet werden sollen.</translation>
    </message>
    <message>
        <source>No checkboxes checked.

Please choose the results for further use.</source>
        <translation>Keine Einträge markiert.

Bitte wählen Sie die Resultate für die weitere Verwendung aus.</translation>
    </message>
    <message>
        <source>No checkboxes checked.

Please choose the results you want to print.</source>
        <translation>Keine Einträge markiert.

Bitte wählen Sie die Resultate aus, die gedruckt werden sollen.</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>Source table is not available.</source>
        <translation>Die Quelltabelle ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Nothing to transfer</source>
        <translation>Nichts zu übernehmen</translation>
    </message>
    <message>
        <source>The table is empty.

Please choose a database and check the checkboxes.</source>
        <translation>Die Tabelle ist leer.

Bitte wählen Sie eine Datenbank und markieren Sie die Einträge.</translation>
    </message>
    <message>
        <source>No storage selected</source>
        <translation>Keine Ablage gewählt</translation>
    </message>
    <message>
        <source>No storage name selected.

Please select a storage in the combo box.</source>
        <translation>Es ist keine Ablage gewählt.

Bitte wählen Sie zuerst einen Klienten.</translation>
    </message>
    <message>
        <source>Transferring data...</source>
        <translation>Daten werden übernommen...</translation>
    </message>
    <message>
        <source>Abort transfer</source>
        <translation>Übernahme abbrechen</translation>
    </message>
    <message>
        <source>Nothing to transfer.

Please choose a database and check the checkboxes.</source>
        <translation>Nichts zu übernehmen.

Bitte wählen Sie eine Datenbank und markieren Sie die Einträge.</translation>
    </message>
    <message>
        <source>Clear clipboard</source>
        <translation>Ablage leeren</translation>
    </message>
    <message>
        <source>Convert clipboard to NEW database</source>
        <translation>Ablage in NEUE Datenbank umwandeln</translation>
    </message>
    <message>
        <source>Convert clipboard to EXISTING database</source>
        <translation>Ablage an BESTEHENDE Datenbank anhängen</translation>
    </message>
    <message>
        <source>Select result for projection or print.</source>
        <translation>Resultat zum Senden oder Drucken auswählen.</translation>
    </message>
    <message>
        <source>Determine potency...
Potency will be appended to the list. </source>
        <translation>Potenz wird bestimmt...
Die Potenz wird an die Liste angehängt. </translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Entry %1 of %2 could not be written into the database:
%3

%4 of %2 entries were written.</source>
        <translation>Eintrag %1 von %2 konnte nicht in die Datenbank geschrieben werden:
%3

%4 von %2 Einträgen wurden geschrieben.</translation>
    </message>
    <message>
        <source>hiddenIndexInList</source>
        <translation>Index in der Liste</translation>
    </message>
</context>
<context>
    <name>RadionikSettings</name>
    <message>
        <source>Directive Editor</source>
        <translation>Direktiven-Editor</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Radionic&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Directive&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Radionik&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Direktive&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Vorgabe wiederherstellen</translation>
    </message>
</context>
</TS>
