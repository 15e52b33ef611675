<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Startup</name>
    <message>
        <source>The application is already running.
Allowed to run only one instance of the application.</source>
        <translation>Qivo läuft bereits.
Es darf nur eine Instanz des Programms laufen.</translation>
    </message>
</context>
</TS>
