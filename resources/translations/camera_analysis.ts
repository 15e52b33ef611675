<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Camera</name>
    <message>
        <source>Range  -10 to  +10</source>
        <translation>Bereich -10 bis +10</translation>
    </message>
    <message>
        <source>Range   0 to  +10</source>
        <translation>Bereich 0 bis +10</translation>
    </message>
    <message>
        <source>Range -100 to +100</source>
        <translation>Bereich -100 bis +100</translation>
    </message>
    <message>
        <source>Range   0 to +100</source>
        <translation>Bereich 0 bis +100</translation>
    </message>
    <message>
        <source>No system</source>
        <translation>Kein System</translation>
    </message>
</context>
</TS>
