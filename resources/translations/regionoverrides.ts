<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>BildanalyseModul</name>
    <message>
        <source>Beschriftung bearbeiten</source>
        <translation>Beschriftung bearbeiten</translation>
    </message>
    <message>
        <source>Beschriftung für diese Auswertung</source>
        <translation>Beschriftung für diese Auswertung</translation>
    </message>
    <message>
        <source>Die Vorlage bleibt unverändert. Im Modus „Bearbeiten“ erscheint die ursprüngliche Beschriftung wieder.</source>
        <translation>Die Vorlage bleibt unverändert. Im Modus „Bearbeiten“ erscheint die ursprüngliche Beschriftung wieder.</translation>
    </message>
    <message>
        <source>Ergebnis bearbeiten</source>
        <translation>Ergebnis bearbeiten</translation>
    </message>
    <message>
        <source>Resultat</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Ergebnis löschen</source>
        <translation>Ergebnis löschen</translation>
    </message>
    <message>
        <source>Soll die Beschriftung für diese Sitzung auch gelöscht werden?

Ja: Ergebnis und Beschriftung in dieser Auswertung entfernen.
Nein: Nur das Ergebnis löschen, Beschriftung behalten.

Die Vorlage bleibt unverändert.</source>
        <translation>Soll die Beschriftung für diese Sitzung auch gelöscht werden?

Ja: Ergebnis und Beschriftung in dieser Auswertung entfernen.
Nein: Nur das Ergebnis löschen, Beschriftung behalten.

Die Vorlage bleibt unverändert.</translation>
    </message>
    <message>
        <source>Soll die Beschriftung für diese Sitzung auch gelöscht werden?

Ja: Ergebnis und Beschriftung in dieser Auswertung ausblenden.
Nein: Nur das Ergebnis löschen, Beschriftung behalten.

Die Vorlage bleibt unverändert. Im Modus „Bearbeiten“ erscheint die Beschriftung wieder.</source>
        <translation>Soll die Beschriftung für diese Sitzung auch gelöscht werden?

Ja: Ergebnis und Beschriftung in dieser Auswertung ausblenden.
Nein: Nur das Ergebnis löschen, Beschriftung behalten.

Die Vorlage bleibt unverändert. Im Modus „Bearbeiten“ erscheint die Beschriftung wieder.</translation>
    </message>
    <message>
        <source>Bild ersetzen</source>
        <translation>Bild ersetzen</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Bilddatei konnte nicht geladen werden:
%1</source>
        <translation>Bilddatei konnte nicht geladen werden:
%1</translation>
    </message>
    <message>
        <source>Farbsystem…</source>
        <translation>Farbsystem…</translation>
    </message>
    <message>
        <source>Symbolsystem…</source>
        <translation>Symbolsystem…</translation>
    </message>
    <message>
        <source>Datenbank-Analyse…</source>
        <translation>Datenbank-Analyse…</translation>
    </message>
    <message>
        <source>Beschriftung bearbeiten…</source>
        <translation>Beschriftung bearbeiten…</translation>
    </message>
    <message>
        <source>Beschriftung löschen</source>
        <translation>Beschriftung löschen</translation>
    </message>
    <message>
        <source>Region ausblenden</source>
        <translation>Region ausblenden</translation>
    </message>
    <message>
        <source>Wähle aus Datenbank…</source>
        <translation>Wähle aus Datenbank…</translation>
    </message>
    <message>
        <source>Bearbeiten…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Bild ersetzen…</source>
        <translation>Bild ersetzen…</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
</context>
</TS>
