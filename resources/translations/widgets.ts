<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ButtonGroupDeleteAndRate</name>
    <message>
        <source>random</source>
        <translation>Generiere</translation>
    </message>
</context>
<context>
    <name>CellWidgetItem</name>
    <message>
        <source>ticked</source>
        <translation>ausgewählt</translation>
    </message>
    <message>
        <source>not ticked</source>
        <translation>nicht ausgewählt</translation>
    </message>
</context>
<context>
    <name>Erscheinungsbild</name>
    <message>
        <source>Dialog</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Results slider -
Maximum results</source>
        <translation>Resultate-Slider:
Anzahl maximale Resultate</translation>
    </message>
</context>
<context>
    <name>NewBlockDialog</name>
    <message>
        <source>New Block</source>
        <translation>Neuer Block</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Block name or text cannot be empty.</source>
        <translation>Der Blockname- oder Text darf nicht leer sein.</translation>
    </message>
</context>
<context>
    <name>ChooseCustomBackground</name>
    <message>
        <source>Choose custom background</source>
        <translation>Eigenen Hintergrund wählen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Load background picture</source>
        <translation>Hintergrundbild laden</translation>
    </message>
    <message>
        <source>Remove background picture</source>
        <translation>Hintergrundbild entfernen</translation>
    </message>
    <message>
        <source>Choose font color</source>
        <translation>Schriftfarbe wählen</translation>
    </message>
    <message>
        <source>This text shows the text color.</source>
        <translation>Dieser Text zeigt die Schriftfarbe.</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Choose background color here</source>
        <translation>Hier die Hintergrundfarbe wählen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;This text&lt;/p&gt;&lt;p&gt;shows the choosen text color.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dieser Text&lt;/p&gt;&lt;p&gt;zeigt die gewählte Schriftfarbe.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
</context>
<context>
    <name>CustomDialog</name>
    <message>
        <source>Takeover of components</source>
        <translation>Übernahme von Bestandteilen</translation>
    </message>
    <message>
        <source>Required components</source>
        <translation>Benötigte Bestandteile</translation>
    </message>
</context>
<context>
    <name>DateTimeChooser</name>
    <message>
        <source>

Choose date and time for the insertion point.
Push &apos;OK&apos; for current time.

</source>
        <translation>

Datum und Uhrzeit für den Einfügepunkt wählen.
&apos;OK&apos; übernimmt die aktuelle Zeit.

</translation>
    </message>
</context>
<context>
    <name>ImageSettingsUi</name>
    <message>
        <source>Image Settings</source>
        <translation>Bildeinstellungen</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>Bildformat:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
</context>
<context>
    <name>ImageSettings_02</name>
    <message>
        <source>Default image format</source>
        <translation>Standard-Bildformat</translation>
    </message>
    <message>
        <source>Default Resolution</source>
        <translation>Standard-Auflösung</translation>
    </message>
</context>
</TS>
