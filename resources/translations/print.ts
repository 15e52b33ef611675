<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>TextEdit</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholung</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>The document has been modified.
Do you want to save your changes?</source>
        <translation>Das Dokument wurde geändert. 
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>Öffne Datei...</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Drucke Dokument</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>&amp;PDF exportieren …</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>File Actions</source>
        <translation>Dateiaktionen</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>Print_Setup</name>
    <message>
        <source>Print Settings</source>
        <translation>Druckeinstellungen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Radionic Analysis</source>
        <translation>Radionische Analyse</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Die Datei &quot;%1&quot; konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>Creating table...</source>
        <translation>Tabelle wird erstellt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TextFormatControls</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Bullet List (Disc)</source>
        <translation>Aufzählung (Punkt)</translation>
    </message>
    <message>
        <source>Bullet List (Circle)</source>
        <translation>Aufzählung (Kreis)</translation>
    </message>
    <message>
        <source>Bullet List (Square)</source>
        <translation>Aufzählung (Quadrat)</translation>
    </message>
    <message>
        <source>Ordered List (Decimal)</source>
        <translation>Nummerierung (1, 2, 3)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha lower)</source>
        <translation>Nummerierung (a, b, c)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha upper)</source>
        <translation>Nummerierung (A, B, C)</translation>
    </message>
    <message>
        <source>Ordered List (Roman lower)</source>
        <translation>Nummerierung (i, ii, iii)</translation>
    </message>
    <message>
        <source>Ordered List (Roman upper)</source>
        <translation>Nummerierung (I, II, III)</translation>
    </message>
</context>
</TS>
