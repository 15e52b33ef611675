<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>BildanalyseModul</name>
    <message>
        <source>%1 Regionen markiert – Änderungen gelten für alle.</source>
        <translation>%1 Regionen markiert – Änderungen gelten für alle.</translation>
    </message>
    <message>
        <source>%1 Regionen löschen</source>
        <translation>%1 Regionen löschen</translation>
    </message>
    <message>
        <source>Verschiedene Werte in der Auswahl</source>
        <translation>Verschiedene Werte in der Auswahl</translation>
    </message>
    <message>
        <source>Schriftfarbe</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Hintergrundfarbe</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Linienfarbe</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Zeile löschen</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Nach oben</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Nach unten</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Keine Gruppe</source>
        <translation>Keine Gruppe</translation>
    </message>
    <message>
        <source>Neue Gruppe</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>Gruppenname:</source>
        <translation>Gruppenname:</translation>
    </message>
    <message>
        <source>Neuer Name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Gruppe löschen</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Gruppe löschen? Alle zugewiesenen Regionen werden aus der Gruppe entfernt.</source>
        <translation>Gruppe löschen? Alle zugewiesenen Regionen werden aus der Gruppe entfernt.</translation>
    </message>
</context>
</TS>
