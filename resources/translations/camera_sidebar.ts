<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Camera</name>
    <message>
        <source>Analysis page</source>
        <translation>Seite Analyse</translation>
    </message>
    <message>
        <source>Sending page</source>
        <translation>Seite Senden</translation>
    </message>
    <message>
        <source>Welcome page</source>
        <translation>Seite Willkommen</translation>
    </message>
    <message>
        <source>Tools page</source>
        <translation>Seite Werkzeuge</translation>
    </message>
    <message>
        <source>Filing page</source>
        <translation>Seite Ablage</translation>
    </message>
    <message>
        <source>Client page</source>
        <translation>Seite Klienten</translation>
    </message>
</context>
</TS>
