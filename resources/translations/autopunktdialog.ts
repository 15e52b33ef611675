<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>AutoPunktDialog</name>
    <message>
        <source>Punkte automatisch platzieren</source>
        <translation>Punkte automatisch platzieren</translation>
    </message>
    <message>
        <source>  Raster  </source>
        <translation>  Raster  </translation>
    </message>
    <message>
        <source>  Farben und Formen  </source>
        <translation>  Farben und Formen  </translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <source>Vorschau aktualisieren</source>
        <translation>Vorschau aktualisieren</translation>
    </message>
    <message>
        <source>Als Punkte übernehmen</source>
        <translation>Als Punkte übernehmen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Wie viele Punkte maximal aus der Radionik-Matrix auf das Bild gesetzt werden (begrenzt durch die Raster-Kandidaten im gewählten Bereich).</source>
        <translation>Wie viele Punkte maximal aus der Radionik-Matrix auf das Bild gesetzt werden (begrenzt durch die Raster-Kandidaten im gewählten Bereich).</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Abstand:</source>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Abstand zwischen Gitterpunkten in Bildpixeln</source>
        <translation>Abstand zwischen Gitterpunkten in Bildpixeln</translation>
    </message>
    <message>
        <source>Versatz X:</source>
        <translation>Versatz X:</translation>
    </message>
    <message>
        <source>Horizontaler Versatz des gesamten Rasters</source>
        <translation>Horizontaler Versatz des gesamten Rasters</translation>
    </message>
    <message>
        <source>Versatz Y:</source>
        <translation>Versatz Y:</translation>
    </message>
    <message>
        <source>Vertikaler Versatz des gesamten Rasters</source>
        <translation>Vertikaler Versatz des gesamten Rasters</translation>
    </message>
    <message>
        <source>Methode:</source>
        <translation>Methode:</translation>
    </message>
    <message>
        <source>Farbkontrast</source>
        <translation>Farbkontrast</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Kanten (Sobel)</source>
        <translation>Kanten (Sobel)</translation>
    </message>
    <message>
        <source>Farbkontrast: findet Bereiche mit hohem Farbunterschied zu Nachbarn
Helligkeit: findet ungewöhnlich helle oder dunkle Bereiche
Sättigung: findet Bereiche mit intensiven Farben
Kanten (Sobel): findet Strukturen und Übergänge</source>
        <translation>Farbkontrast: findet Bereiche mit hohem Farbunterschied zu Nachbarn
Helligkeit: findet ungewöhnlich helle oder dunkle Bereiche
Sättigung: findet Bereiche mit intensiven Farben
Kanten (Sobel): findet Strukturen und Übergänge</translation>
    </message>
    <message>
        <source>Empfindlichkeit:</source>
        <translation>Empfindlichkeit:</translation>
    </message>
    <message>
        <source>Blockgröße:</source>
        <translation>Blockgröße:</translation>
    </message>
    <message>
        <source>Bildbereich, der als eine Einheit analysiert wird.
Kleiner = feinere Auflösung, mehr Punkte</source>
        <translation>Bildbereich, der als eine Einheit analysiert wird.
Kleiner = feinere Auflösung, mehr Punkte</translation>
    </message>
    <message>
        <source>Mindestabstand:</source>
        <translation>Mindestabstand:</translation>
    </message>
    <message>
        <source>Zwei erkannte Punkte werden zu einem zusammengefasst,
wenn ihr Abstand kleiner als dieser Wert ist</source>
        <translation>Zwei erkannte Punkte werden zu einem zusammengefasst,
wenn ihr Abstand kleiner als dieser Wert ist</translation>
    </message>
    <message>
        <source>Kein Bild vorhanden</source>
        <translation>Kein Bild vorhanden</translation>
    </message>
    <message>
        <source>Es werden bis zu %1 Punkt(e) gesetzt – nach „Daten erheben“ im Bildquellen-Dialog.</source>
        <translation>Es werden bis zu %1 Punkt(e) gesetzt – nach „Daten erheben“ im Bildquellen-Dialog.</translation>
    </message>
    <message>
        <source>Keine Punkte gefunden – Empfindlichkeit erhöhen oder Blockgröße verringern</source>
        <translation>Keine Punkte gefunden – Empfindlichkeit erhöhen oder Blockgröße verringern</translation>
    </message>
    <message>
        <source>%1 Punkt(e) gefunden</source>
        <translation>%1 Punkt(e) gefunden</translation>
    </message>
    <message>
        <source>%1 Punkte gefunden – viele Punkte, ggf. Empfindlichkeit verringern</source>
        <translation>%1 Punkte gefunden – viele Punkte, ggf. Empfindlichkeit verringern</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Auto-Punkte</source>
        <translation>Auto-Punkte</translation>
    </message>
    <message>
        <source>&lt;p&gt;Die automatische Ermittlung der Punkte sollte nur verwendet werden, wenn Sie sich über die Lage der Punkte unsicher sind. Wenn Sie die zu analysierenden Stellen im Bild erkennen und lokalisieren können, benutzen Sie das manuelle Punkte-Setzen mit der Maus.&lt;/p&gt;&lt;p&gt;In den allermeisten Fällen wissen Sie als Nutzer, welche Stellen im Bild von Interesse sind.&lt;/p&gt;&lt;p&gt;Die &lt;b&gt;Radionische Ermittlung&lt;/b&gt; der Punkte im Bild nutzt als einzige Methode die Auswertung von energetischen Zuständen. Nutzen Sie hier die Möglichkeit, den interessanten Bereich mit der Maus als Polygon zu umranden. Das System hat dann weniger Ablenkung durch unrelevante Bereiche wie Hintergrund usw.&lt;/p&gt;&lt;p&gt;Die Ermittlung der Punkte über das &lt;b&gt;Raster&lt;/b&gt; sowie über &lt;b&gt;Farben und Formen&lt;/b&gt; sind rein mathematischer Natur und reagieren lediglich auf bereits vorhandene Strukturen im Bild. Die gefundenen Punkte spiegeln hier keine energetischen Auffälligkeiten wider.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die automatische Ermittlung der Punkte sollte nur verwendet werden, wenn Sie sich über die Lage der Punkte unsicher sind. Wenn Sie die zu analysierenden Stellen im Bild erkennen und lokalisieren können, benutzen Sie das manuelle Punkte-Setzen mit der Maus.&lt;/p&gt;&lt;p&gt;In den allermeisten Fällen wissen Sie als Nutzer, welche Stellen im Bild von Interesse sind.&lt;/p&gt;&lt;p&gt;Die &lt;b&gt;Radionische Ermittlung&lt;/b&gt; der Punkte im Bild nutzt als einzige Methode die Auswertung von energetischen Zuständen. Nutzen Sie hier die Möglichkeit, den interessanten Bereich mit der Maus als Polygon zu umranden. Das System hat dann weniger Ablenkung durch unrelevante Bereiche wie Hintergrund usw.&lt;/p&gt;&lt;p&gt;Die Ermittlung der Punkte über das &lt;b&gt;Raster&lt;/b&gt; sowie über &lt;b&gt;Farben und Formen&lt;/b&gt; sind rein mathematischer Natur und reagieren lediglich auf bereits vorhandene Strukturen im Bild. Die gefundenen Punkte spiegeln hier keine energetischen Auffälligkeiten wider.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Diesen Hinweis nicht mehr anzeigen</source>
        <translation>Diesen Hinweis nicht mehr anzeigen</translation>
    </message>
</context>
</TS>
