<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>TestWiederholung</name>
    <message>
        <source>repeat analyses</source>
        <translation>Analysen wiederholen</translation>
    </message>
    <message>
        <source>Repeat this analysis?</source>
        <translation>Diese Analyse wiederholen?</translation>
    </message>
    <message>
        <source>File not valid.</source>
        <translation>Datei nicht gültig.</translation>
    </message>
    <message>
        <source>Choose multiple results.</source>
        <translation>Mehrere Resultate auswählen.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Cumulated intensities</source>
        <translation>Kumulierte Intensitäten</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Verlauf</translation>
    </message>
</context>
</TS>
