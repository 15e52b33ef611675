<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ExternDevicesVorschau</name>
    <message>
        <source>Extern Devices</source>
        <translation>Externe Geräte</translation>
    </message>
    <message>
        <source># input</source>
        <translation># Eingang</translation>
    </message>
    <message>
        <source># output</source>
        <translation># Ausgang</translation>
    </message>
    <message>
        <source># amplifier</source>
        <translation># Verstärker</translation>
    </message>
</context>
</TS>
