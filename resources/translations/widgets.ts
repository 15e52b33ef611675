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
</TS>
