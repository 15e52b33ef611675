<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>EbenenEditor</name>
    <message>
        <source>+ add preset</source>
        <translation>+ Ebene hinzufügen</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file. 
</source>
        <translation>Konnte gespeicherte Datei nicht öffnen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file.</source>
        <translation>Konnte gespeicherte Datei nicht öffnen.</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>A level system without a name cannot be saved.</source>
        <translation>Ein Ebenen-System ohne Namen kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The level system &quot;%1&quot; cannot be saved: its name must not contain &quot;/&quot; or &quot;\&quot;.</source>
        <translation>Das Ebenen-System &quot;%1&quot; kann nicht gespeichert werden: Sein Name darf weder &quot;/&quot; noch &quot;\&quot; enthalten.</translation>
    </message>
</context>
<context>
    <name>SingleEbene</name>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>name of level</source>
        <translation>Name der Ebene</translation>
    </message>
</context>
</TS>
