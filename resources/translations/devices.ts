<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ExternDevices</name>
    <message>
        <source>Extern Devices</source>
        <translation>Externe Geräte</translation>
    </message>
    <message>
        <source>+ Add Device</source>
        <translation>+ Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
    <message>
        <source>Couldn't open save file.</source>
        <translation>Die Speicherdatei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>SingleDevice</name>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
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
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Name of device</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Verstärker</translation>
    </message>
</context>
<context>
    <name>TextBlock</name>
    <message>
        <source> Quit</source>
        <translation> Beenden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to load the block text.</source>
        <translation>Laden des Blocktextes fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Block name or text cannot be empty.</source>
        <translation>Der Blockname- oder Text darf nicht leer sein.</translation>
    </message>
    <message>
        <source>A block name must not contain "/", "\" or ":" and must not be "." or "..".</source>
        <translation>Ein Blockname darf weder "/", "\" noch ":" enthalten und nicht "." oder ".." lauten.</translation>
    </message>
    <message>
        <source>A block with this name already exists.</source>
        <translation>Ein Block mit diesem Namen existiert bereits.</translation>
    </message>
    <message>
        <source>Failed to save the new block.</source>
        <translation>Speicherung des neuen Blockes fehlgeschlagen.</translation>
    </message>
    <message>
        <source>No block selected.</source>
        <translation>Kein Block gewählt.</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Delete Block</source>
        <translation>Block löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected block?</source>
        <translation>Sicher diesen Block löschen?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Block deleted successfully.</source>
        <translation>Block erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>Failed to delete the block.</source>
        <translation>Löschen des Blockes fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;schräg</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>C&amp;enter</source>
        <translation>&amp;Mitte</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Justieren</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Farben</translation>
    </message>
</context>
<context>
    <name>Rechnung_settings</name>
    <message>
        <source>Form</source>
        <translation>Rechnungsvorlagen</translation>
    </message>
    <message>
        <source>Invoice Settings</source>
        <translation>Rechnungsvorlagen</translation>
    </message>
    <message>
        <source>Header:</source>
        <translation>Kopf:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Überschrift:</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Fuß:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Wrote "%1"</source>
        <translation>"%1" wurde geschrieben.</translation>
    </message>
    <message>
        <source>Could not write to file "%1"</source>
        <translation>Die Datei "%1" konnte nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
