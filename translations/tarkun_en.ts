<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>tarkun::gui::BriefingEditor</name>
    <message numerus="yes">
        <source>%n replaced.</source>
        <translation>
            <numerusform>%n replaced.</numerusform>
            <numerusform>%n replaced.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarkun::gui::MainWindow</name>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n deleted</source>
        <translation>
            <numerusform>, %n deleted</numerusform>
            <numerusform>, %n deleted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n selected</source>
        <translation>
            <numerusform>, %n selected</numerusform>
            <numerusform>, %n selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarkun::gui::PlayWindow</name>
    <message numerus="yes">
        <source>The mission doctor found %n error(s) in the mission (Tools &gt; Check mission lists them). Play it all the same?</source>
        <translation>
            <numerusform>The mission doctor found %n error in the mission (Tools &gt; Check mission lists it). Play it all the same?</numerusform>
            <numerusform>The mission doctor found %n errors in the mission (Tools &gt; Check mission lists them). Play it all the same?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It reported %n error(s) in the mission.</source>
        <translation>
            <numerusform>It reported %n error in the mission.</numerusform>
            <numerusform>It reported %n errors in the mission.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarkun::gui::ReleaseDialog</name>
    <message numerus="yes">
        <source>The mission doctor has %n warning(s) (Tools &gt; Check mission lists them).</source>
        <translation>
            <numerusform>The mission doctor has %n warning (Tools &gt; Check mission lists it).</numerusform>
            <numerusform>The mission doctor has %n warnings (Tools &gt; Check mission lists them).</numerusform>
        </translation>
    </message>
</context>
</TS>
