<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Klient</name>
    <message>
        <source>The picture could not be loaded.

%1</source>
        <translation>Das Bild konnte nicht geladen werden.

%1</translation>
    </message>
    <message>
        <source>Name missing</source>
        <translation>Name fehlt</translation>
    </message>
    <message>
        <source>A client needs a first or a last name.</source>
        <translation>Ein Klient braucht einen Vor- oder Nachnamen.</translation>
    </message>
    <message>
        <source>Client not renamed</source>
        <translation>Klient nicht umbenannt</translation>
    </message>
    <message>
        <source>The client register could not be read:
%1

Nothing was changed.</source>
        <translation>Das Klientenregister konnte nicht gelesen werden:
%1

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The new name could not be stored:
%1

Nothing was changed.</source>
        <translation>Der neue Name konnte nicht gespeichert werden:
%1

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The client cannot be renamed: the folder
%1
already exists.

Nothing was changed.</source>
        <translation>Der Klient kann nicht umbenannt werden: Der Ordner
%1
existiert bereits.

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The client cannot be renamed: a filing-area file of the new name already exists:
%1

Nothing was changed.</source>
        <translation>Der Klient kann nicht umbenannt werden: Eine Ablage-Datei mit dem neuen Namen existiert bereits:
%1

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The client cannot be renamed: this could not be moved (%3):
%1
to
%2

Nothing was changed.</source>
        <translation>Der Klient kann nicht umbenannt werden: Folgendes konnte nicht verschoben werden (%3):
%1
nach
%2

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Client folder kept</source>
        <translation>Klientenordner behalten</translation>
    </message>
    <message>
        <source>The client was renamed. Its previous folder stays where it is, because another client still uses it:
%1</source>
        <translation>Der Klient wurde umbenannt. Sein bisheriger Ordner bleibt, wo er ist, weil ein anderer Klient ihn noch nutzt:
%1</translation>
    </message>
    <message>
        <source>The client was deleted. Its folder was kept, because another client still uses it:
%1</source>
        <translation>Der Klient wurde gelöscht. Sein Ordner wurde behalten, weil ein anderer Klient ihn noch nutzt:
%1</translation>
    </message>
    <message>
        <source>Some client numbers of this register are not stored as whole numbers. Open Settings → Client database check and repair… to correct them.</source>
        <translation>Einige Klientennummern dieses Registers sind nicht als ganze Zahlen gespeichert. Öffnen Sie Einstellungen → Klientendatenbank prüfen und reparieren…, um sie zu korrigieren.</translation>
    </message>
</context>
<context>
    <name>ClientFolders</name>
    <message>
        <source>No client is chosen: a client folder needs a first or a last name.</source>
        <translation>Kein Klient gewählt: Ein Klientenordner braucht einen Vor- oder Nachnamen.</translation>
    </message>
</context>
</TS>
