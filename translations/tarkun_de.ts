<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>tarkun::gui::AboutDialog</name>
    <message>
        <source>About Tarkun</source>
        <translation>Über Tarkun</translation>
    </message>
    <message>
        <source>Tarkun</source>
        <translation>Tarkun</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>HOG archive tool for level designers</source>
        <translation>HOG-Archivwerkzeug für Level-Designer</translation>
    </message>
    <message>
        <source>Not that one: drag the spare OK buttons onto the recycling bin.</source>
        <translation>Der nicht: Ziehen Sie die überzähligen OK-Knöpfe auf den Wertstoffeimer.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This box has too many OK buttons. Drag the spare ones onto the recycling bin.</source>
        <translation>Dieses Fenster hat zu viele OK-Knöpfe. Ziehen Sie die überzähligen auf den Wertstoffeimer.</translation>
    </message>
    <message>
        <source>One spare OK button to go.</source>
        <translation>Noch ein überzähliger OK-Knopf.</translation>
    </message>
    <message>
        <source>%1 spare OK buttons to go.</source>
        <translation>Noch %1 überzählige OK-Knöpfe.</translation>
    </message>
    <message>
        <source>All tidy: one OK button is plenty. Thank you for recycling!</source>
        <translation>Aufgeräumt: Ein OK-Knopf genügt. Danke fürs Wiederverwerten!</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::AddBackgroundDialog</name>
    <message>
        <source>Select file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Preview pic (*.bmp *.BMP)</source>
        <translation>Vorschaubild (*.bmp *.BMP)</translation>
    </message>
    <message>
        <source>Low-Res pic (*.pcx *.PCX)</source>
        <translation>Bild in niedriger Auflösung (*.pcx *.PCX)</translation>
    </message>
    <message>
        <source>High-Res pic (*b.pcx *B.PCX *b.PCX *B.pcx)</source>
        <translation>Bild in hoher Auflösung (*b.pcx *B.PCX *b.PCX *B.pcx)</translation>
    </message>
    <message>
        <source>Add a gallery file</source>
        <translation type="vanished">Zu einer Galerie-Datei hinzufügen</translation>
    </message>
    <message>
        <source>Add a background</source>
        <translation>Hintergrund hinzufügen</translation>
    </message>
    <message>
        <source>Background information</source>
        <translation>Angaben zum Hintergrund</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Creator name:</source>
        <translation>Name des Erstellers:</translation>
    </message>
    <message>
        <source>Background long name:</source>
        <translation>Langer Name des Hintergrunds:</translation>
    </message>
    <message>
        <source>Short name (7 chars):</source>
        <translation>Kurzname (7 Zeichen):</translation>
    </message>
    <message>
        <source>Preview pic filename:</source>
        <translation>Dateiname des Vorschaubilds:</translation>
    </message>
    <message>
        <source>Low-Res pic filename:</source>
        <translation>Dateiname des Bilds in niedriger Auflösung:</translation>
    </message>
    <message>
        <source>High-Res pic filename</source>
        <translation>Dateiname des Bilds in hoher Auflösung</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::ArchiveCommands</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Re-Write now</source>
        <translation>&amp;Jetzt neu schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Descent HOG File (*.hog *.HOG)</source>
        <translation>Descent-HOG-Datei (*.hog *.HOG)</translation>
    </message>
    <message>
        <source>Tarkun Gallery file (*.tkg *.TKG)</source>
        <translation>Tarkun-Galerie-Datei (*.tkg *.TKG)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source> already exists.
Do you want to replace it?</source>
        <translation> ist schon vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Re-write finished: the archive is %1.</source>
        <translation>Neuschreiben beendet: Das Archiv ist %1.</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Adding file...</source>
        <translation>Datei wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Adding file %1 of %2...</source>
        <translation>Datei %1 von %2 wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Select the entries to extract first (Extract all takes every one).</source>
        <translation>Wählen Sie zuerst die zu entpackenden Einträge aus („Alle entpacken“ nimmt alle).</translation>
    </message>
    <message>
        <source>Open an archive first.</source>
        <translation>Öffnen Sie zuerst ein Archiv.</translation>
    </message>
    <message>
        <source>Extract to directory...</source>
        <translation>In Ordner entpacken...</translation>
    </message>
    <message>
        <source>Extract all to directory...</source>
        <translation>Alle in Ordner entpacken...</translation>
    </message>
    <message>
        <source>%1 of %2 entries extracted to %3.</source>
        <translation>%1 von %2 Einträgen nach %3 entpackt.</translation>
    </message>
    <message>
        <source>Select the entry to rename first.</source>
        <translation>Wählen Sie zuerst den umzubenennenden Eintrag aus.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Rename </source>
        <translation>Umbenennen: </translation>
    </message>
    <message>
        <source> to:</source>
        <translation> in:</translation>
    </message>
    <message>
        <source>Select the entries to delete first.</source>
        <translation>Wählen Sie zuerst die zu löschenden Einträge aus.</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingChecker</name>
    <message>
        <source>TXBCheck</source>
        <translation>TXB-Prüfung</translation>
    </message>
    <message>
        <source>&amp;Preview...</source>
        <translation>&amp;Vorschau...</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingEditor</name>
    <message>
        <source>TXBEditor</source>
        <translation type="vanished">TXB-Editor</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wieder&amp;holen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>Erse&amp;tzen...</translation>
    </message>
    <message>
        <source>&amp;Go to line...</source>
        <translation>&amp;Gehe zu Zeile...</translation>
    </message>
    <message>
        <source>Palettes</source>
        <translation>Paletten</translation>
    </message>
    <message>
        <source>Stored %1.</source>
        <translation>%1 gespeichert.</translation>
    </message>
    <message>
        <source>Briefing</source>
        <translation>Briefing</translation>
    </message>
    <message>
        <source>Briefing editor</source>
        <translation>Briefing-Editor</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the text.</source>
        <translation>„%1“ kommt im Text nicht vor.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace:</source>
        <translation>Ersetzen:</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot; with:</source>
        <translation>„%1“ ersetzen durch:</translation>
    </message>
    <message numerus="yes">
        <source>%n replaced.</source>
        <translation>
            <numerusform>%n Stelle ersetzt.</numerusform>
            <numerusform>%n Stellen ersetzt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Go to line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>Zeile (1 bis %1):</translation>
    </message>
    <message>
        <source>The briefing has been changed.
Do you want to save the changes?</source>
        <translation>Das Briefing wurde geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Objects</source>
        <translation>&amp;Objekte</translation>
    </message>
    <message>
        <source>&amp;Navigator</source>
        <translation>&amp;Navigator</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingNavigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>Section:</source>
        <translation>Abschnitt:</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Seite:</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingObjectsPalette</name>
    <message>
        <source>Objects</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Click here for a list of options</source>
        <translation>Hier klicken für eine Liste der Möglichkeiten</translation>
    </message>
    <message>
        <source>Insert object:</source>
        <translation>Objekt einfügen:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingPreview</name>
    <message>
        <source>Briefing preview</source>
        <translation>Briefing-Vorschau</translation>
    </message>
    <message>
        <source>Descent II</source>
        <translation>Descent II</translation>
    </message>
    <message>
        <source>Descent I</source>
        <translation>Descent I</translation>
    </message>
    <message>
        <source>Whose layout: Descent II and Vertigo follow the briefing&apos;s codes, Descent I shows each section over a screen of its own</source>
        <translation type="vanished">Welche Darstellung: Descent II und Vertigo folgen den Codes des Briefings, Descent I zeigt jeden Abschnitt auf einem eigenen Bildschirm</translation>
    </message>
    <message>
        <source>Descent I in Descent II</source>
        <translation>Descent I in Descent II</translation>
    </message>
    <message>
        <source>Whose layout: Descent II and Vertigo follow the briefing&apos;s codes, Descent I shows each section over a screen of its own; Descent II plays a Descent I mission over those screens with its own codes</source>
        <translation>Welche Darstellung: Descent II und Vertigo folgen den Codes des Briefings, Descent I zeigt jeden Abschnitt auf einem eigenen Bildschirm; Descent II spielt eine Descent-I-Mission auf diesen Bildschirmen mit seinen eigenen Codes</translation>
    </message>
    <message>
        <source>320 x 200</source>
        <translation>320 x 200</translation>
    </message>
    <message>
        <source>640 x 480</source>
        <translation>640 x 480</translation>
    </message>
    <message>
        <source>The game&apos;s screen: at 640 x 480 it draws the high-resolution font and pictures and scales the boxes of $D</source>
        <translation>Der Bildschirm des Spiels: Bei 640 x 480 zeichnet es die hochauflösende Schrift und Bilder und skaliert die Felder von $D</translation>
    </message>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Show text &amp;box</source>
        <translation>Text&amp;feld zeigen</translation>
    </message>
    <message>
        <source>Section:</source>
        <translation>Abschnitt:</translation>
    </message>
    <message>
        <source>Briefing preview - </source>
        <translation>Briefing-Vorschau - </translation>
    </message>
    <message>
        <source>%1 cannot be read from the archive.</source>
        <translation>%1 kann nicht aus dem Archiv gelesen werden.</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <source>no pages</source>
        <translation>keine Seiten</translation>
    </message>
    <message>
        <source>The briefing holds no section: a section starts with $S and its number.</source>
        <translation>Das Briefing enthält keinen Abschnitt: Ein Abschnitt beginnt mit $S und seiner Nummer.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Descent I has no screen for section %1 and never shows it.</source>
        <translation>Descent I hat für Abschnitt %1 keinen Bildschirm und zeigt ihn nie.</translation>
    </message>
    <message>
        <source>Background: %1%2.</source>
        <translation>Hintergrund: %1%2.</translation>
    </message>
    <message>
        <source> (no $Z before the text: the game&apos;s default)</source>
        <translation> (kein $Z vor dem Text: die Vorgabe des Spiels)</translation>
    </message>
    <message>
        <source>Not the game&apos;s own font: where the game breaks the lines cannot be known exactly.</source>
        <translation>Nicht die Schrift des Spiels: Wo das Spiel die Zeilen umbricht, lässt sich nicht genau sagen.</translation>
    </message>
    <message>
        <source>The text runs past the bottom of its box on this page (drawn in red where the game writes it).</source>
        <translation>Der Text reicht auf dieser Seite über den unteren Rand seines Felds hinaus (rot gezeichnet, wo das Spiel ihn schreibt).</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingToolsPalette</name>
    <message>
        <source>Smart tools</source>
        <translation>Schlaue Werkzeuge</translation>
    </message>
    <message>
        <source>Save TXB</source>
        <translation>TXB speichern</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Insert a section</source>
        <translation>Abschnitt einfügen</translation>
    </message>
    <message>
        <source>Insert a page</source>
        <translation>Seite einfügen</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Hilfe...</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::BriefingWizard</name>
    <message>
        <source>Briefing Wizard!</source>
        <translation>Briefing-Assistent!</translation>
    </message>
    <message>
        <source>Notes on the use of the Briefing Wizard, and on  briefing files in general:</source>
        <translation>Hinweise zum Briefing-Assistenten und zu Briefing-Dateien im Allgemeinen:</translation>
    </message>
    <message>
        <source>Pick a background:</source>
        <translation>Wählen Sie einen Hintergrund:</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Descent</translation>
    </message>
    <message>
        <source>end01</source>
        <translation>end01</translation>
    </message>
    <message>
        <source>stars</source>
        <translation>Sterne</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>Show before level 1</source>
        <translation>Vor Level 1 zeigen</translation>
    </message>
    <message>
        <source>Show after the last level</source>
        <translation>Nach dem letzten Level zeigen</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Mission Name</source>
        <translation>Missionsname</translation>
    </message>
    <message>
        <source>Creator Name</source>
        <translation>Name des Erstellers</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Creation Date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Mission Compatibility</source>
        <translation>Kompatibilität der Mission</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Enter your comments here:</source>
        <translation>Geben Sie hier Ihre Kommentare ein:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Here you can add comments for each of your levels.</source>
        <translation>Hier können Sie zu jedem Ihrer Level Kommentare schreiben.</translation>
    </message>
    <message>
        <source>Comments need the levels of a mission: finish the Mission Wizard first (Tools, Mission Wizard...).</source>
        <translation>Kommentare brauchen die Level einer Mission: Schließen Sie zuerst den Missions-Assistenten ab (Extras, Missions-Assistent...).</translation>
    </message>
    <message>
        <source>Using default background.</source>
        <translation>Der Standard-Hintergrund wird verwendet.</translation>
    </message>
</context>
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear text</source>
        <translation>Text löschen</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::EntryPreview</name>
    <message>
        <source>&amp;Briefing preview...</source>
        <translation>&amp;Briefing-Vorschau...</translation>
    </message>
    <message>
        <source>Song list</source>
        <translation>Liederliste</translation>
    </message>
    <message>
        <source>HMP song</source>
        <translation>HMP-Musikstück</translation>
    </message>
    <message>
        <source>No preview for %1.
Hex view (Ctrl+H) shows its bytes.</source>
        <translation>Keine Vorschau für %1.
Die Hex-Ansicht (Strg+H) zeigt seine Bytes.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Briefing without sections</source>
        <translation>Briefing ohne Abschnitte</translation>
    </message>
    <message>
        <source>Briefing, %1 section(s), %2 page(s); section %3, page 1:</source>
        <translation>Briefing, %1 Abschnitt(e), %2 Seite(n); Abschnitt %3, Seite 1:</translation>
    </message>
    <message>
        <source>%1 is a damaged level: %2.</source>
        <translation>%1 ist ein beschädigter Level: %2.</translation>
    </message>
    <message>
        <source>%1 is not a level: %2.</source>
        <translation>%1 ist kein Level: %2.</translation>
    </message>
    <message>
        <source>%1 level, %2 segment(s), %3 robot(s), %4 exit(s)</source>
        <translation>%1-Level, Segmente: %2, Roboter: %3, Ausgänge: %4</translation>
    </message>
    <message>
        <source>Text, its first megabyte</source>
        <translation>Text, sein erstes Megabyte</translation>
    </message>
    <message>
        <source>Text, %1 line(s)</source>
        <translation>Text, %1 Zeile(n)</translation>
    </message>
    <message>
        <source>%1 is not a readable bitmap.</source>
        <translation>%1 ist keine lesbare Bitmap.</translation>
    </message>
    <message>
        <source>Bitmap, %1 x %2</source>
        <translation>Bitmap, %1 x %2</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::EyeCandyStrip</name>
    <message>
        <source>Oh no! It&apos;s snowing!</source>
        <translation>Oh nein! Es schneit!</translation>
    </message>
    <message>
        <source>Ack! Bouncing balls!</source>
        <translation>Hilfe! Hüpfende Bälle!</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Descent HOG files (*.hog *.HOG)</source>
        <translation>Descent-HOG-Dateien (*.hog *.HOG)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::FileListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::GalleryBrowser</name>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Choose a background:</source>
        <translation>Wählen Sie einen Hintergrund:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::HelpViewer</name>
    <message>
        <source>Tarkun Help</source>
        <translation>Tarkun-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>&amp;Type a word to find a topic:</source>
        <translation>&amp;Geben Sie ein Wort ein, um ein Thema zu finden:</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::HexViewDialog</name>
    <message>
        <source>Hex View</source>
        <translation>Hex-Ansicht</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::InstallDialog</name>
    <message>
        <source>Install into the game</source>
        <translation>Im Spiel installieren</translation>
    </message>
    <message>
        <source>%1 is re-written compactly (the archive itself is only read) and put with its mission file into this missions folder:</source>
        <translation>%1 wird kompakt neu geschrieben (das Archiv selbst wird nur gelesen) und mit seiner Missionsdatei in diesen Missionsordner gelegt:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>&amp;Uninstall</source>
        <translation>De&amp;installieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Missions folder</source>
        <translation>Missionsordner</translation>
    </message>
    <message>
        <source>. Replace it?</source>
        <translation>. Ersetzen?</translation>
    </message>
    <message>
        <source>%1 %2 and %3 in %4.</source>
        <translation>%2 und %3 in %4 %1.</translation>
    </message>
    <message>
        <source>Replaced</source>
        <translation>ersetzt</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>installiert</translation>
    </message>
    <message>
        <source>Removed %1 from %2.</source>
        <translation>%1 aus %2 entfernt.</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::LevelMapPanel</name>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Look down from above</source>
        <translation>Von oben herabsehen</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>Look from the front</source>
        <translation>Von vorne ansehen</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Look from the side</source>
        <translation>Von der Seite ansehen</translation>
    </message>
    <message>
        <source>3-D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Look at an angle; drag to turn</source>
        <translation>Schräg ansehen; zum Drehen ziehen</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>The whole level in view (F)</source>
        <translation>Den ganzen Level zeigen (F)</translation>
    </message>
    <message>
        <source>segment edge</source>
        <translation>Segmentkante</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::LevelMapView</name>
    <message>
        <source>Drag to turn the map, right-drag to move it, wheel to zoom, F to fit</source>
        <translation>Ziehen dreht die Karte, Ziehen mit der rechten Maustaste verschiebt sie, das Mausrad zoomt, F passt sie ein</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::LockWaitIndicator</name>
    <message>
        <source>Waiting</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Another program is changing %1.
Waiting until it has finished...</source>
        <translation>Ein anderes Programm ändert gerade %1.
Es wird gewartet, bis es fertig ist...</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::MainActions</name>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>New HOG</source>
        <translation>Neue HOG-Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a HOG</source>
        <translation>Eine HOG-Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Re-Write Hogfile...</source>
        <translation>HOG-Datei neu &amp;schreiben...</translation>
    </message>
    <message>
        <source>Re-Write the HOG</source>
        <translation>Die HOG-Datei neu schreiben</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close the archive</source>
        <translation>Das Archiv schließen</translation>
    </message>
    <message>
        <source>&amp;Play in game</source>
        <translation>Im Spiel s&amp;pielen</translation>
    </message>
    <message>
        <source>Play the mission in the game</source>
        <translation>Die Mission im Spiel spielen</translation>
    </message>
    <message>
        <source>&amp;Install into the game...</source>
        <translation>Im Spiel &amp;installieren...</translation>
    </message>
    <message>
        <source>Install the mission into the game&apos;s missions folder</source>
        <translation>Die Mission in den Missionsordner des Spiels installieren</translation>
    </message>
    <message>
        <source>Re&amp;lease mission...</source>
        <translation>Mission &amp;veröffentlichen...</translation>
    </message>
    <message>
        <source>Pack the mission into a zip for players</source>
        <translation>Die Mission für Spieler in eine ZIP-Datei packen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quits program</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <source>&amp;Extract to...</source>
        <translation>&amp;Entpacken nach...</translation>
    </message>
    <message>
        <source>Extract a file</source>
        <translation>Eine Datei entpacken</translation>
    </message>
    <message>
        <source>&amp;Add file...</source>
        <translation>Datei &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add a file</source>
        <translation>Eine Datei hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>Rename a file</source>
        <translation>Eine Datei umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete a file</source>
        <translation>Eine Datei löschen</translation>
    </message>
    <message>
        <source>&amp;Undelete...</source>
        <translation>&amp;Wiederherstellen...</translation>
    </message>
    <message>
        <source>Undelete deleted files</source>
        <translation>Gelöschte Dateien wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>Ei&amp;genschaften...</translation>
    </message>
    <message>
        <source>Show file properties</source>
        <translation>Die Eigenschaften der Datei zeigen</translation>
    </message>
    <message>
        <source>Extract a&amp;ll...</source>
        <translation>Alle e&amp;ntpacken...</translation>
    </message>
    <message>
        <source>Extract every entry</source>
        <translation>Alle Einträge entpacken</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <source>Select every entry shown</source>
        <translation>Alle angezeigten Einträge auswählen</translation>
    </message>
    <message>
        <source>&amp;Filter...</source>
        <translation>&amp;Filtern...</translation>
    </message>
    <message>
        <source>Show only the entries whose name or type matches</source>
        <translation>Nur die Einträge zeigen, deren Name oder Typ passt</translation>
    </message>
    <message>
        <source>Large Icons</source>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Eye candy</source>
        <translation>Augenschmaus</translation>
    </message>
    <message>
        <source>&amp;Mission Wizard...</source>
        <translation>&amp;Missions-Assistent...</translation>
    </message>
    <message>
        <source>Mission Wizard!</source>
        <translation>Missions-Assistent!</translation>
    </message>
    <message>
        <source>&amp;Briefing Wizard!...</source>
        <translation>&amp;Briefing-Assistent!...</translation>
    </message>
    <message>
        <source>Briefing Wizard!</source>
        <translation>Briefing-Assistent!</translation>
    </message>
    <message>
        <source>&amp;Check briefing file...</source>
        <translation>Briefing-Datei &amp;prüfen...</translation>
    </message>
    <message>
        <source>Check briefing file for valid backgrounds</source>
        <translation>Die Briefing-Datei auf gültige Hintergründe prüfen</translation>
    </message>
    <message>
        <source>Check m&amp;ission...</source>
        <translation>M&amp;ission prüfen...</translation>
    </message>
    <message>
        <source>Check the mission for what the games will trip over</source>
        <translation>Die Mission auf das prüfen, woran die Spiele scheitern</translation>
    </message>
    <message>
        <source>Add TXB or briefing file...</source>
        <translation>TXB- oder Briefing-Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Add a pre-formatted briefing file</source>
        <translation>Eine fertig formatierte Briefing-Datei hinzufügen</translation>
    </message>
    <message>
        <source>Edit &amp;TXB or briefing file...</source>
        <translation>&amp;TXB- oder Briefing-Datei bearbeiten...</translation>
    </message>
    <message>
        <source>Edit a briefing or TXB file</source>
        <translation>Ein Briefing oder eine TXB-Datei bearbeiten</translation>
    </message>
    <message>
        <source>Hex view...</source>
        <translation>Hex-Ansicht...</translation>
    </message>
    <message>
        <source>Views the file as HEX</source>
        <translation>Zeigt die Datei hexadezimal</translation>
    </message>
    <message>
        <source>Add a background to gallery file...</source>
        <translation>Hintergrund zu einer Galerie-Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Add file sets to an open gallery file</source>
        <translation>Dateisätze zu einer geöffneten Galerie-Datei hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Inhalt...</translation>
    </message>
    <message>
        <source>Locate help by browsing</source>
        <translation>Hilfe durch Blättern finden</translation>
    </message>
    <message>
        <source>&amp;Index...</source>
        <translation>In&amp;dex...</translation>
    </message>
    <message>
        <source>Locate help by index</source>
        <translation>Hilfe über den Index finden</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>About Tarkun</source>
        <translation>Über Tarkun</translation>
    </message>
    <message>
        <source>Preview pane</source>
        <translation>Vorschaubereich</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::MainWindow</name>
    <message>
        <source>Filter names and types (Ctrl+F; * and ? as wildcards)</source>
        <translation>Namen und Typen filtern (Strg+F; * und ? als Platzhalter)</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Wird gestartet...</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
    <message>
        <source>%1 is read-only (its permissions or its disk): it can be read, extracted from and checked, but not changed.</source>
        <translation>%1 ist schreibgeschützt (durch die Zugriffsrechte oder den Datenträger): Sie können es lesen, daraus entpacken und prüfen, aber nicht ändern.</translation>
    </message>
    <message>
        <source>Open </source>
        <translation>Öffnen: </translation>
    </message>
    <message>
        <source>%1 was renamed or removed meanwhile; the name typed for it was &quot;%2&quot;.</source>
        <translation>%1 wurde inzwischen umbenannt oder entfernt; der dafür eingegebene Name war „%2“.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source> (%1 shown)</source>
        <translation> (%1 angezeigt)</translation>
    </message>
    <message>
        <source>, %1 bytes</source>
        <translation>, %1 Bytes</translation>
    </message>
    <message numerus="yes">
        <source>, %n deleted</source>
        <translation>
            <numerusform>, %n gelöscht</numerusform>
            <numerusform>, %n gelöscht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n selected</source>
        <translation>
            <numerusform>, %n ausgewählt</numerusform>
            <numerusform>, %n ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Extract all to directory...</source>
        <translation type="vanished">Alle in Ordner entpacken...</translation>
    </message>
    <message>
        <source>%1 of %2 entries extracted to %3.</source>
        <translation type="vanished">%1 von %2 Einträgen nach %3 entpackt.</translation>
    </message>
    <message>
        <source>Descent HOG File (*.hog *.HOG)</source>
        <translation type="vanished">Descent-HOG-Datei (*.hog *.HOG)</translation>
    </message>
    <message>
        <source>Tarkun Gallery file (*.tkg *.TKG)</source>
        <translation type="vanished">Tarkun-Galerie-Datei (*.tkg *.TKG)</translation>
    </message>
    <message>
        <source>Select the entries to delete first.</source>
        <translation type="vanished">Wählen Sie zuerst die zu löschenden Einträge aus.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>&amp;Re-Write now</source>
        <translation type="vanished">&amp;Jetzt neu schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="vanished">Abbrechen</translation>
    </message>
    <message>
        <source>Tarkun Gallery gile (*.tkg *.TKG)</source>
        <translation type="vanished">Tarkun-Galerie-Datei (*.tkg *.TKG)</translation>
    </message>
    <message>
        <source>New</source>
        <translation type="vanished">Neu</translation>
    </message>
    <message>
        <source> already exists.
Do you want to replace it?</source>
        <translation type="vanished"> ist schon vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="vanished">Öffnen</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation type="vanished">Datei hinzufügen</translation>
    </message>
    <message>
        <source>Adding file...</source>
        <translation type="vanished">Datei wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Adding file %1 of %2...</source>
        <translation type="vanished">Datei %1 von %2 wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Select the entries to extract first (Extract all takes every one).</source>
        <translation type="vanished">Wählen Sie zuerst die zu entpackenden Einträge aus („Alle entpacken“ nimmt alle).</translation>
    </message>
    <message>
        <source>Open an archive first.</source>
        <translation type="vanished">Öffnen Sie zuerst ein Archiv.</translation>
    </message>
    <message>
        <source>Extract to directory...</source>
        <translation type="vanished">In Ordner entpacken...</translation>
    </message>
    <message>
        <source>Select the entry to rename first.</source>
        <translation type="vanished">Wählen Sie zuerst den umzubenennenden Eintrag aus.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="vanished">Umbenennen</translation>
    </message>
    <message>
        <source>Rename </source>
        <translation type="vanished">Umbenennen: </translation>
    </message>
    <message>
        <source> to:</source>
        <translation type="vanished"> in:</translation>
    </message>
    <message>
        <source>Re-write finished: the archive is %1.</source>
        <translation type="vanished">Neuschreiben beendet: Das Archiv ist %1.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::MidiPlayer</name>
    <message>
        <source>No General MIDI sound font is installed (the package fluid-soundfont-gm has one).</source>
        <translation>Es ist kein General-MIDI-Soundfont installiert (das Paket fluid-soundfont-gm enthält einen).</translation>
    </message>
    <message>
        <source>The sound font %1 is not there.</source>
        <translation>Der Soundfont %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The synthesiser cannot start.</source>
        <translation>Der Synthesizer kann nicht starten.</translation>
    </message>
    <message>
        <source>The sound font %1 cannot be read.</source>
        <translation>Der Soundfont %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The synthesiser does not take this song.</source>
        <translation>Der Synthesizer nimmt dieses Musikstück nicht an.</translation>
    </message>
    <message>
        <source>No sound device can be opened: nothing can be played here. Export as MIDI still works.</source>
        <translation>Es lässt sich kein Tongerät öffnen: Hier kann nichts abgespielt werden. Als MIDI exportieren funktioniert trotzdem.</translation>
    </message>
    <message>
        <source>The synthesiser does not play this song.</source>
        <translation>Der Synthesizer spielt dieses Musikstück nicht ab.</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::MissionDoctorWindow</name>
    <message>
        <source>Check mission</source>
        <translation>Mission prüfen</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Schwere</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Check &amp;again</source>
        <translation>&amp;Erneut prüfen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No archive is open.</source>
        <translation>Es ist kein Archiv geöffnet.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Nothing found in %1: the games should play the mission as it is.</source>
        <translation>In %1 nichts gefunden: Die Spiele sollten die Mission so spielen, wie sie ist.</translation>
    </message>
    <message>
        <source>%1 and %2 in %3. Choose one to see what to do.</source>
        <translation>%1 und %2 in %3. Wählen Sie einen Eintrag, um zu sehen, was zu tun ist.</translation>
    </message>
    <message>
        <source>%1, %2 and %3 in %4. Choose one to see what to do.</source>
        <translation>%1, %2 und %3 in %4. Wählen Sie einen Eintrag, um zu sehen, was zu tun ist.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>
What to do: </source>
        <translation>
Was zu tun ist: </translation>
    </message>
</context>
<context>
    <name>tarkun::gui::MissionWizard</name>
    <message>
        <source>Mission Wizard!</source>
        <translation>Missions-Assistent!</translation>
    </message>
    <message>
        <source>Pick a Descent version:</source>
        <translation>Wählen Sie eine Descent-Version:</translation>
    </message>
    <message>
        <source>Descent I</source>
        <translation>Descent I</translation>
    </message>
    <message>
        <source>Descent II</source>
        <translation>Descent II</translation>
    </message>
    <message>
        <source>Vertigo</source>
        <translation>Vertigo</translation>
    </message>
    <message>
        <source>Mission type:</source>
        <translation>Art der Mission:</translation>
    </message>
    <message>
        <source>Multi &amp;&amp; Single player</source>
        <translation>Mehr- &amp;&amp; Einzelspieler</translation>
    </message>
    <message>
        <source>Muliple player only</source>
        <translation type="vanished">Nur Mehrspieler</translation>
    </message>
    <message>
        <source>Multiple player only</source>
        <translation>Nur Mehrspieler</translation>
    </message>
    <message>
        <source>Descriptive mission name:</source>
        <translation>Beschreibender Missionsname:</translation>
    </message>
    <message>
        <source>Make selected level a secret level</source>
        <translation>Gewählten Level zum geheimen Level machen</translation>
    </message>
    <message>
        <source>Oops! Not a secret</source>
        <translation>Hoppla! Doch nicht geheim</translation>
    </message>
    <message>
        <source>Normal levels:</source>
        <translation>Normale Level:</translation>
    </message>
    <message>
        <source>Secret levels</source>
        <translation>Geheime Level</translation>
    </message>
    <message>
        <source>Secret levels:</source>
        <translation>Geheime Level:</translation>
    </message>
    <message>
        <source>Multi Author</source>
        <translation>Mehrere Autoren</translation>
    </message>
    <message>
        <source>RFC</source>
        <translation>RFC</translation>
    </message>
    <message>
        <source>Request For Comments</source>
        <translation>Bitte um Rückmeldung</translation>
    </message>
    <message>
        <source>Revision:</source>
        <translation>Revision:</translation>
    </message>
    <message>
        <source>General Mission Comments:</source>
        <translation>Allgemeine Kommentare zur Mission:</translation>
    </message>
    <message>
        <source>Will work with:</source>
        <translation>Läuft mit:</translation>
    </message>
    <message>
        <source>Co-Op</source>
        <translation>Koop</translation>
    </message>
    <message>
        <source>Flag/Hoard/Team Hoard</source>
        <translation>Flagge/Hoard/Team-Hoard</translation>
    </message>
    <message>
        <source>Intended for:</source>
        <translation>Gedacht für:</translation>
    </message>
    <message>
        <source>Auto-generate a briefing</source>
        <translation>Ein Briefing selbst erzeugen</translation>
    </message>
    <message>
        <source>Employ the Briefing Wizard</source>
        <translation>Den Briefing-Assistenten verwenden</translation>
    </message>
    <message>
        <source>Auto-save mission file</source>
        <translation>Missionsdatei selbst speichern</translation>
    </message>
    <message>
        <source>Descent mission file (*.msn *.MSN)</source>
        <translation>Descent-Missionsdatei (*.msn *.MSN)</translation>
    </message>
    <message>
        <source>Descent II mission file (*.mn2 *.MN2)</source>
        <translation>Descent-II-Missionsdatei (*.mn2 *.MN2)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source> already exists.
Do you want to replace it?</source>
        <translation> ist schon vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The mission file is %1; a copy of it is in %2 as %3.</source>
        <translation>Die Missionsdatei ist %1; eine Kopie davon liegt in %2 als %3.</translation>
    </message>
    <message>
        <source>
The briefing is in %1 as %2.</source>
        <translation>
Das Briefing liegt in %1 als %2.</translation>
    </message>
    <message>
        <source>
Next, Sort options: OK there re-writes %1 (deleted copies are dropped); Cancel leaves it as it is.</source>
        <translation>
Als Nächstes die Sortieroptionen: OK schreibt %1 dort neu (gelöschte Kopien fallen weg); Abbrechen lässt es, wie es ist.</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::PlayCommands</name>
    <message>
        <source>The mission doctor found errors; no zip is written:
%1</source>
        <translation>Der Missions-Doktor hat Fehler gefunden; es wird keine ZIP-Datei geschrieben:
%1</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::PlayWindow</name>
    <message>
        <source>Play in game</source>
        <translation>Im Spiel spielen</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Schwere</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>What to do</source>
        <translation>Was zu tun ist</translation>
    </message>
    <message>
        <source>In a &amp;window (-window)</source>
        <translation>In einem &amp;Fenster (-window)</translation>
    </message>
    <message>
        <source>&amp;No title screens (-notitles)</source>
        <translation>&amp;Keine Titelbilder (-notitles)</translation>
    </message>
    <message>
        <source>the game asks</source>
        <translation>das Spiel fragt</translation>
    </message>
    <message>
        <source>&amp;Engine...</source>
        <translation>&amp;Engine...</translation>
    </message>
    <message>
        <source>&amp;Pilot (-pilot):</source>
        <translation>Pi&amp;lot (-pilot):</translation>
    </message>
    <message>
        <source>Engine:</source>
        <translation>Engine:</translation>
    </message>
    <message>
        <source>&amp;Play again</source>
        <translation>&amp;Noch einmal spielen</translation>
    </message>
    <message>
        <source>&amp;Stop the game</source>
        <translation>Spiel &amp;beenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The game could not be started: %1</source>
        <translation>Das Spiel konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The game engine %1 (from TARKUN_ENGINE) is no program that can be run.</source>
        <translation>Die Spiel-Engine %1 (aus TARKUN_ENGINE) ist kein ausführbares Programm.</translation>
    </message>
    <message>
        <source>The game engine %1 was not found on PATH. Choose the program to run; it is remembered.</source>
        <translation>Die Spiel-Engine %1 wurde im PATH nicht gefunden. Wählen Sie das Programm, das gestartet werden soll; die Wahl wird gespeichert.</translation>
    </message>
    <message>
        <source>Game engine (%1)</source>
        <translation>Spiel-Engine (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 is no program that can be run.</source>
        <translation>%1 ist kein ausführbares Programm.</translation>
    </message>
    <message numerus="yes">
        <source>The mission doctor found %n error(s) in the mission (Tools &gt; Check mission lists them). Play it all the same?</source>
        <translation>
            <numerusform>Der Missions-Doktor hat %n Fehler in der Mission gefunden (Extras &gt; Mission prüfen listet ihn auf). Trotzdem spielen?</numerusform>
            <numerusform>Der Missions-Doktor hat %n Fehler in der Mission gefunden (Extras &gt; Mission prüfen listet sie auf). Trotzdem spielen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Pick &quot;%1&quot; in the game&apos;s mission list (New Game).</source>
        <translation>Wählen Sie „%1“ in der Missionsliste des Spiels (New Game).</translation>
    </message>
    <message>
        <source>The game is running. The archive stays free to edit; the game plays the copy made now.</source>
        <translation>Das Spiel läuft. Das Archiv kann weiter bearbeitet werden; das Spiel spielt die eben angelegte Kopie.</translation>
    </message>
    <message>
        <source>%1 holds an installed copy too: the game lists both under the same name. Uninstall it to be sure of playing the copy made now.</source>
        <translation>In %1 ist auch eine installierte Kopie: Das Spiel führt beide unter demselben Namen. Deinstallieren Sie sie, um sicher die eben angelegte Kopie zu spielen.</translation>
    </message>
    <message>
        <source>The game ended.</source>
        <translation>Das Spiel ist beendet.</translation>
    </message>
    <message>
        <source>The game ended with status %1.</source>
        <translation>Das Spiel endete mit Status %1.</translation>
    </message>
    <message>
        <source>The game was stopped or crashed.</source>
        <translation>Das Spiel wurde beendet oder ist abgestürzt.</translation>
    </message>
    <message>
        <source>It reported no errors in the mission.</source>
        <translation>Es hat keine Fehler in der Mission gemeldet.</translation>
    </message>
    <message numerus="yes">
        <source>It reported %n error(s) in the mission.</source>
        <translation>
            <numerusform>Es hat %n Fehler in der Mission gemeldet.</numerusform>
            <numerusform>Es hat %n Fehler in der Mission gemeldet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its temporary folder holds files the game left and was kept.</source>
        <translation>Sein temporärer Ordner enthält Dateien, die das Spiel hinterlassen hat, und wurde behalten.</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::PropertiesDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Dateieigenschaften</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>HOG Position:</source>
        <translation>Position in der HOG-Datei:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>File comments:</source>
        <translation>Anmerkungen zur Datei:</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::RecycleBin</name>
    <message>
        <source>Recycling bin</source>
        <translation>Wertstoffeimer</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::ReleaseDialog</name>
    <message>
        <source>Release mission</source>
        <translation>Mission veröffentlichen</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Bytes)</translation>
    </message>
    <message>
        <source>The zip holds, for players to unzip into the game&apos;s missions folder: %1. The archive is re-written compactly; the one you edit is left as it is.</source>
        <translation>Die ZIP-Datei enthält, zum Entpacken in den Missionsordner des Spiels durch die Spieler: %1. Das Archiv wird kompakt neu geschrieben; das Archiv, das Sie bearbeiten, bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>The mission doctor found nothing to warn about.</source>
        <translation>Der Missions-Doktor hat nichts gefunden, wovor er warnen müsste.</translation>
    </message>
    <message numerus="yes">
        <source>The mission doctor has %n warning(s) (Tools &gt; Check mission lists them).</source>
        <translation>
            <numerusform>Der Missions-Doktor hat %n Warnung (Extras &gt; Mission prüfen listet sie auf).</numerusform>
            <numerusform>Der Missions-Doktor hat %n Warnungen (Extras &gt; Mission prüfen listet sie auf).</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Write zip</source>
        <translation>ZIP-Datei &amp;schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Zip:</source>
        <translation>ZIP-Datei:</translation>
    </message>
    <message>
        <source>Readme (%1 in the zip; edit it as you like):</source>
        <translation>Liesmich (%1 in der ZIP-Datei; nach Belieben bearbeiten):</translation>
    </message>
    <message>
        <source>Zip files (*.zip *.ZIP)</source>
        <translation>ZIP-Dateien (*.zip *.ZIP)</translation>
    </message>
    <message>
        <source>%1 is the archive itself: the zip is not written over it.</source>
        <translation>%1 ist das Archiv selbst: Die ZIP-Datei wird nicht darüber geschrieben.</translation>
    </message>
    <message>
        <source>%1 exists. Replace it?</source>
        <translation>%1 ist schon vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Wrote %1.</source>
        <translation>%1 geschrieben.</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::SongPanel</name>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Export as &amp;MIDI...</source>
        <translation>Als &amp;MIDI exportieren...</translation>
    </message>
    <message>
        <source>Playing...</source>
        <translation>Wird abgespielt...</translation>
    </message>
    <message>
        <source>No General MIDI sound font is installed: the song cannot be played here.</source>
        <translation>Es ist kein General-MIDI-Soundfont installiert: Das Musikstück kann hier nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>%1 is the archive itself: the song is not written over it.</source>
        <translation>%1 ist das Archiv selbst: Das Musikstück wird nicht darüber geschrieben.</translation>
    </message>
    <message>
        <source>Written to %1.</source>
        <translation>In %1 geschrieben.</translation>
    </message>
    <message>
        <source>Export as MIDI</source>
        <translation>Als MIDI exportieren</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.MID)</source>
        <translation>MIDI-Dateien (*.mid *.MID)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>Ano&amp;halten</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::SortDialog</name>
    <message>
        <source>Sort options</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>How do you want it sorted?</source>
        <translation>Wie soll sortiert werden?</translation>
    </message>
    <message>
        <source>By Name</source>
        <translation>Nach Name</translation>
    </message>
    <message>
        <source>By Type</source>
        <translation>Nach Typ</translation>
    </message>
    <message>
        <source>By Size</source>
        <translation>Nach Größe</translation>
    </message>
    <message>
        <source>I don&apos;t</source>
        <translation>Gar nicht</translation>
    </message>
    <message>
        <source>In what order?</source>
        <translation>In welcher Reihenfolge?</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>OK re-writes %1 in this order, without its deleted entries. Cancel leaves it as it is.</source>
        <translation>OK schreibt %1 in dieser Reihenfolge neu, ohne die gelöschten Einträge. Abbrechen lässt alles, wie es ist.</translation>
    </message>
    <message>
        <source>the archive</source>
        <translation>das Archiv</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::SplashScreen</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A spare OK button: drag it onto the recycling bin</source>
        <translation>Ein überzähliger OK-Knopf: Ziehen Sie ihn auf den Wertstoffeimer</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>TMissionDoctor</name>
    <message>
        <source>, line %1</source>
        <translation>, Zeile %1</translation>
    </message>
    <message>
        <source>the archive</source>
        <translation>das Archiv</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>notes</source>
        <translation>Hinweise</translation>
    </message>
</context>
<context>
    <name>tarkun::gui::UndeleteDialog</name>
    <message>
        <source>Undelete</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>The following files are deleted:</source>
        <translation>Diese Dateien sind gelöscht:</translation>
    </message>
    <message>
        <source>&amp;Undelete</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1  (%2, entry %3)</source>
        <translation>%1  (%2, Eintrag %3)</translation>
    </message>
    <message>
        <source>%1: %2 bytes at offset %3, entry %4 of the directory</source>
        <translation>%1: %2 Bytes bei Offset %3, Eintrag %4 des Verzeichnisses</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
</context>
<context>
    <name>WizardFrame</name>
    <message>
        <source>Help...</source>
        <translation type="vanished">Hilfe...</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation type="vanished">&lt; Zurück</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation type="vanished">Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Finish...</source>
        <translation>&amp;Fertigstellen...</translation>
    </message>
    <message>
        <source>Leave the wizard? What you typed in it is lost.</source>
        <translation>Den Assistenten verlassen? Ihre Eingaben darin gehen verloren.</translation>
    </message>
    <message>
        <source>Finish...</source>
        <translation type="vanished">Fertigstellen...</translation>
    </message>
</context>
<context>
    <name>briefing.add.failed</name>
    <message>
        <source>The briefing could not be added to %1.</source>
        <translation>Das Briefing konnte nicht zu %1 hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>briefing.check.analyzing</name>
    <message>
        <source>Analyzing sections...</source>
        <translation>Abschnitte werden untersucht...</translation>
    </message>
</context>
<context>
    <name>briefing.check.errorPrefix</name>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
</context>
<context>
    <name>briefing.check.highFound</name>
    <message>
        <source>High-Res background found.</source>
        <translation>Hochauflösender Hintergrund gefunden.</translation>
    </message>
</context>
<context>
    <name>briefing.check.highMissing</name>
    <message>
        <source>Error: High-Res background %1 not found in hogfile.</source>
        <translation>Fehler: Der hochauflösende Hintergrund %1 ist nicht in der HOG-Datei.</translation>
    </message>
</context>
<context>
    <name>briefing.check.internalBackground</name>
    <message>
        <source>Internal Descent background used.</source>
        <translation>Ein eingebauter Hintergrund von Descent wird verwendet.</translation>
    </message>
</context>
<context>
    <name>briefing.check.lowFound</name>
    <message>
        <source>Low-Res background found.</source>
        <translation>Niedrig aufgelöster Hintergrund gefunden.</translation>
    </message>
</context>
<context>
    <name>briefing.check.lowMissing</name>
    <message>
        <source>Error: Low-Res background %1 not found in hogfile.</source>
        <translation>Fehler: Der niedrig aufgelöste Hintergrund %1 ist nicht in der HOG-Datei.</translation>
    </message>
</context>
<context>
    <name>briefing.check.opened</name>
    <message>
        <source>TXB file opened.</source>
        <translation>TXB-Datei geöffnet.</translation>
    </message>
</context>
<context>
    <name>briefing.check.opening</name>
    <message>
        <source>Opening TXB file...</source>
        <translation>TXB-Datei wird geöffnet...</translation>
    </message>
</context>
<context>
    <name>briefing.check.pages</name>
    <message>
        <source>Total number of pages: %1</source>
        <translation>Seiten insgesamt: %1</translation>
    </message>
</context>
<context>
    <name>briefing.check.section</name>
    <message>
        <source>Section %1 found.</source>
        <translation>Abschnitt %1 gefunden.</translation>
    </message>
</context>
<context>
    <name>briefing.check.sectionNumber</name>
    <message>
        <source>Error: Section found, but section number unattainable.</source>
        <translation>Fehler: Abschnitt gefunden, aber seine Nummer wird nie erreicht.</translation>
    </message>
</context>
<context>
    <name>briefing.check.sections</name>
    <message>
        <source>Number of sections: %1</source>
        <translation>Anzahl der Abschnitte: %1</translation>
    </message>
</context>
<context>
    <name>briefing.check.unreadable</name>
    <message>
        <source>Error: TXB file could not be read.</source>
        <translation>Fehler: Die TXB-Datei konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>briefing.comments.nowhere</name>
    <message>
        <source>Sorry, but you need a place to put comments for
comments to be put there (Nil pointer)</source>
        <translation>Leider braucht es einen Ort für Kommentare,
damit Kommentare dort abgelegt werden können (Nil pointer)</translation>
    </message>
</context>
<context>
    <name>briefing.font.fromArchive</name>
    <message>
        <source>Font: %1 from the archive</source>
        <translation>Schrift: %1 aus dem Archiv</translation>
    </message>
</context>
<context>
    <name>briefing.font.fromGame</name>
    <message>
        <source>Font: %1 from the game&apos;s data</source>
        <translation>Schrift: %1 aus den Daten des Spiels</translation>
    </message>
</context>
<context>
    <name>briefing.font.high.builtinStandsIn</name>
    <message>
        <source>Font: the high-resolution FONT3-1H.FNT is %1; the built-in font drawn twice as large stands in, so the lines may break elsewhere in the game</source>
        <translation>Schrift: Die hochauflösende FONT3-1H.FNT ist %1; stattdessen wird die eingebaute Schrift doppelt so groß gezeichnet, daher können die Zeilen im Spiel an anderer Stelle umbrechen</translation>
    </message>
</context>
<context>
    <name>briefing.font.high.lowStandsIn</name>
    <message>
        <source>Font: the high-resolution FONT3-1H.FNT is %1; FONT3-1.FNT drawn twice as large stands in, so the lines may break elsewhere in the game</source>
        <translation>Schrift: Die hochauflösende FONT3-1H.FNT ist %1; stattdessen wird FONT3-1.FNT doppelt so groß gezeichnet, daher können die Zeilen im Spiel an anderer Stelle umbrechen</translation>
    </message>
</context>
<context>
    <name>briefing.font.high.notInArchive</name>
    <message>
        <source>not in the archive (and the game&apos;s data was not found)</source>
        <translation>nicht im Archiv (und die Daten des Spiels wurden nicht gefunden)</translation>
    </message>
</context>
<context>
    <name>briefing.font.high.nowhere</name>
    <message>
        <source>in neither the archive nor the game&apos;s data</source>
        <translation>weder im Archiv noch in den Daten des Spiels</translation>
    </message>
</context>
<context>
    <name>briefing.font.high.unreadable</name>
    <message>
        <source>unreadable (%1)</source>
        <translation>unlesbar (%1)</translation>
    </message>
</context>
<context>
    <name>briefing.font.notInArchive</name>
    <message>
        <source>Font: built-in (the archive holds no %1, and the game&apos;s data was not found)</source>
        <translation>Schrift: eingebaut (das Archiv enthält keine %1, und die Daten des Spiels wurden nicht gefunden)</translation>
    </message>
</context>
<context>
    <name>briefing.font.nowhere</name>
    <message>
        <source>Font: built-in (neither the archive nor the game&apos;s data holds %1)</source>
        <translation>Schrift: eingebaut (weder das Archiv noch die Daten des Spiels enthalten %1)</translation>
    </message>
</context>
<context>
    <name>briefing.font.unreadable</name>
    <message>
        <source>Font: built-in (%1: %2)</source>
        <translation>Schrift: eingebaut (%1: %2)</translation>
    </message>
</context>
<context>
    <name>briefing.game.d1InD2</name>
    <message>
        <source>Descent II (playing a Descent I mission)</source>
        <translation>Descent II (mit einer Mission für Descent I)</translation>
    </message>
</context>
<context>
    <name>briefing.generate.aborted</name>
    <message>
        <source>Auto-creation of briefing file aborted.</source>
        <translation>Das selbsttätige Anlegen der Briefing-Datei wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>briefing.generate.noHighRes</name>
    <message>
        <source>The chosen background lacks its high-resolution picture.</source>
        <translation>Dem gewählten Hintergrund fehlt sein Bild in hoher Auflösung.</translation>
    </message>
</context>
<context>
    <name>briefing.generate.noLowRes</name>
    <message>
        <source>The chosen background lacks its low-resolution picture.</source>
        <translation>Dem gewählten Hintergrund fehlt sein Bild in niedriger Auflösung.</translation>
    </message>
</context>
<context>
    <name>briefing.generate.overwrite</name>
    <message>
        <source>You already have a briefing file.
Do you want to overwrite it?</source>
        <translation>Es gibt schon eine Briefing-Datei.
Möchten Sie sie überschreiben?</translation>
    </message>
</context>
<context>
    <name>briefing.generate.raced</name>
    <message>
        <source>Auto-creation of briefing file aborted: another program added %1 to %2 meanwhile.</source>
        <translation>Das selbsttätige Anlegen der Briefing-Datei wurde abgebrochen: Ein anderes Programm hat inzwischen %1 zu %2 hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>briefing.load.status</name>
    <message>
        <source>Loading TXB file...</source>
        <translation>TXB-Datei wird geladen...</translation>
    </message>
</context>
<context>
    <name>briefing.object</name>
    <message>
        <source>Animation of exit door opening</source>
        <translation>Animation: Ausgangstür öffnet sich</translation>
    </message>
    <message>
        <source>Change text colour to black</source>
        <translation>Textfarbe auf Schwarz setzen</translation>
    </message>
    <message>
        <source>Change text colour to green</source>
        <translation>Textfarbe auf Grün setzen</translation>
    </message>
    <message>
        <source>Change text colour to white</source>
        <translation>Textfarbe auf Weiß setzen</translation>
    </message>
    <message>
        <source>Change text colour to blue</source>
        <translation>Textfarbe auf Blau setzen</translation>
    </message>
    <message>
        <source>Change text colour to black with green shadow</source>
        <translation>Textfarbe auf Schwarz mit grünem Schatten setzen</translation>
    </message>
    <message>
        <source>Change text colour to purple with grey shadow</source>
        <translation>Textfarbe auf Lila mit grauem Schatten setzen</translation>
    </message>
    <message>
        <source>Change text colour to black with blue shadow</source>
        <translation>Textfarbe auf Schwarz mit blauem Schatten setzen</translation>
    </message>
    <message>
        <source>Change text colour to black with purple shadow</source>
        <translation>Textfarbe auf Schwarz mit lila Schatten setzen</translation>
    </message>
    <message>
        <source>Change text colour to (value)</source>
        <translation>Textfarbe auf (Wert) setzen</translation>
    </message>
    <message>
        <source>Insert a new section (value - level to view the following section with)</source>
        <translation>Neuen Abschnitt einfügen (Wert: Level, mit dem der folgende Abschnitt gezeigt wird)</translation>
    </message>
    <message>
        <source>Animation of energy sparks</source>
        <translation>Animation: Energiefunken</translation>
    </message>
    <message>
        <source>New page</source>
        <translation>Neue Seite</translation>
    </message>
    <message>
        <source>Indent to (value - Number of pixels)</source>
        <translation>Einrücken auf (Wert: Anzahl Pixel)</translation>
    </message>
    <message>
        <source>Turn cursor on</source>
        <translation>Schreibmarke einschalten</translation>
    </message>
    <message>
        <source>Descent II robots:</source>
        <translation>Roboter aus Descent II:</translation>
    </message>
    <message>
        <source>Guide Bot</source>
        <translation>Guide Bot</translation>
    </message>
    <message>
        <source>PEST</source>
        <translation>PEST</translation>
    </message>
    <message>
        <source>Internal Tactical Droid (Little blue guy)</source>
        <translation>Internal Tactical Droid (kleiner Blauer)</translation>
    </message>
    <message>
        <source>PIG (Red pig)</source>
        <translation>PIG (rotes Schwein)</translation>
    </message>
    <message>
        <source>Thiefbot</source>
        <translation>Thiefbot</translation>
    </message>
    <message>
        <source>Smelter</source>
        <translation>Smelter</translation>
    </message>
    <message>
        <source>Diamond-tipped claw bot</source>
        <translation>Diamond-tipped claw bot</translation>
    </message>
    <message>
        <source>Sidearm (Big guy with flash)</source>
        <translation>Sidearm (Großer mit Blitz)</translation>
    </message>
    <message>
        <source>Sidearm module (little guy with flash)</source>
        <translation>Sidearm module (Kleiner mit Blitz)</translation>
    </message>
    <message>
        <source>LOU Guard (Green guy with homers)</source>
        <translation>LOU Guard (Grüner mit Suchraketen)</translation>
    </message>
    <message>
        <source>ITSC Bot (Blue with lasers and concussion)</source>
        <translation>ITSC Bot (Blauer mit Lasern und Concussion-Raketen)</translation>
    </message>
    <message>
        <source>Fox Attack Bot</source>
        <translation>Fox Attack Bot</translation>
    </message>
    <message>
        <source>Roving Attack Bot (Mercury missiles)</source>
        <translation>Roving Attack Bot (Mercury-Raketen)</translation>
    </message>
    <message>
        <source>Red Hornet</source>
        <translation>Red Hornet</translation>
    </message>
    <message>
        <source>TRN Racer</source>
        <translation>TRN Racer</translation>
    </message>
    <message>
        <source>Omega Defense Spawn (Suicide bot)</source>
        <translation>Omega Defense Spawn (Selbstmord-Roboter)</translation>
    </message>
    <message>
        <source>E-Bandit (Energy sucker)</source>
        <translation>E-Bandit (saugt Energie ab)</translation>
    </message>
    <message>
        <source>Bulk Destroyer (Gauss bot)</source>
        <translation>Bulk Destroyer (Gauss-Roboter)</translation>
    </message>
    <message>
        <source>ICESPIDE (Helix)</source>
        <translation>ICESPIDE (Helix)</translation>
    </message>
    <message>
        <source>BPER Bot</source>
        <translation>BPER Bot</translation>
    </message>
    <message>
        <source>Boarshead</source>
        <translation>Boarshead</translation>
    </message>
    <message>
        <source>Spider</source>
        <translation>Spider</translation>
    </message>
    <message>
        <source>Spider Spawn</source>
        <translation>Spider Spawn</translation>
    </message>
</context>
<context>
    <name>briefing.read.entryShort</name>
    <message>
        <source>Stream read error in %1.
The entry %2 ended before all its bytes were read.</source>
        <translation>Lesefehler in %1.
Der Eintrag %2 endete, bevor alle seine Bytes gelesen waren.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.damaged</name>
    <message>
        <source>The archive is damaged: %1. The games cannot read it whole.</source>
        <translation>Das Archiv ist beschädigt: %1. Die Spiele können es nicht vollständig lesen.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.damaged.advice</name>
    <message>
        <source>Repair it (tarkun-cli repair, or the window offers it when it refuses a write); what it cuts is lost, so add that entry again afterwards.</source>
        <translation>Reparieren Sie es (tarkun-cli repair, oder das Fenster bietet es an, wenn es einen Schreibvorgang ablehnt); was dabei abgeschnitten wird, geht verloren, fügen Sie diesen Eintrag danach also erneut hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.damaged.header</name>
    <message>
        <source>The archive is damaged: %1. The games&apos; archive reader refuses an archive whose last entry header is cut off: nothing in it reaches the game.</source>
        <translation>Das Archiv ist beschädigt: %1. Der Archivleser der Spiele lehnt ein Archiv ab, dessen letzter Eintragskopf abgeschnitten ist: Nichts darin erreicht das Spiel.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.deleted</name>
    <message>
        <source>%1 deleted entries still take %2 bytes of the archive.</source>
        <translation>%1 gelöschte Einträge belegen noch %2 Bytes des Archivs.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.deleted.advice</name>
    <message>
        <source>Re-write the archive (File &gt; Re-Write Hogfile, or tarkun-cli doctor --fix).</source>
        <translation>Schreiben Sie das Archiv neu (Datei &gt; HOG-Datei neu schreiben, oder tarkun-cli doctor --fix).</translation>
    </message>
</context>
<context>
    <name>doctor.archive.deleted.one</name>
    <message>
        <source>%1 deleted entry still takes %2 bytes of the archive.</source>
        <translation>%1 gelöschter Eintrag belegt noch %2 Bytes des Archivs.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.duplicate</name>
    <message>
        <source>The entries %1 and %2 have the same name apart from letter case: the games may load either one.</source>
        <translation>Die Einträge %1 und %2 haben bis auf Groß- und Kleinschreibung denselben Namen: Die Spiele laden womöglich jeden der beiden.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.duplicate.advice</name>
    <message>
        <source>Delete or rename one of them.</source>
        <translation>Löschen Sie einen der beiden oder benennen Sie ihn um.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-13</name>
    <message>
        <source>The entry %1 fills all 13 bytes of its name field: the games cannot find it under that name.</source>
        <translation>Der Eintrag %1 füllt alle 13 Bytes seines Namensfelds: Die Spiele finden ihn unter diesem Namen nicht.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-13.advice</name>
    <message>
        <source>Rename it to at most 12 characters (eight, a dot and three).</source>
        <translation>Kürzen Sie den Namen auf höchstens 12 Zeichen (acht, ein Punkt und drei).</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-dots</name>
    <message>
        <source>The archive&apos;s name %1 holds more than one dot: the games list the mission, but take its name up to the first dot and look for %2.msn or %2.mn2 and %2.hog; the mission fails to load (&quot;Failed to open mission file&quot;).</source>
        <translation>Der Name des Archivs %1 enthält mehr als einen Punkt: Die Spiele führen die Mission auf, nehmen aber ihren Namen nur bis zum ersten Punkt und suchen nach %2.msn oder %2.mn2 und %2.hog; die Mission lässt sich nicht laden („Failed to open mission file“).</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-dots.advice</name>
    <message>
        <source>Rename the archive and its mission file so that the only dot is the one before the extension.</source>
        <translation>Benennen Sie das Archiv und seine Missionsdatei so um, dass der einzige Punkt der vor der Endung ist.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-extension</name>
    <message>
        <source>The entry %1 has more than three characters after its first dot: the games cannot find it under that name.</source>
        <translation>Der Eintrag %1 hat mehr als drei Zeichen nach seinem ersten Punkt: Die Spiele finden ihn unter diesem Namen nicht.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-extension.advice</name>
    <message>
        <source>Rename it to a name of eight characters, a dot and three.</source>
        <translation>Geben Sie ihm einen Namen aus acht Zeichen, einem Punkt und drei.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-non-ascii</name>
    <message>
        <source>The archive&apos;s name %1 has letters outside ASCII: the games look for the briefing, the ending and the HAM file by the archive&apos;s name as their system spells it (UTF-8 on Linux, the Windows code page on Windows), so no entry name serves every player.</source>
        <translation>Der Name des Archivs %1 enthält Buchstaben außerhalb von ASCII: Die Spiele suchen das Briefing, das Ende und die HAM-Datei unter dem Namen des Archivs, so wie ihr System ihn schreibt (UTF-8 unter Linux, die Windows-Codepage unter Windows), daher passt kein Eintragsname für alle Spieler.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.name-non-ascii.advice</name>
    <message>
        <source>Rename the archive and its mission file to ASCII letters, digits and _ or -.</source>
        <translation>Benennen Sie das Archiv und seine Missionsdatei in ASCII-Buchstaben, Ziffern und _ oder - um.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.over-500</name>
    <message>
        <source>%1 entries lie past the 500th: older archive tools do not see them.</source>
        <translation>%1 Einträge liegen hinter dem 500.: Ältere Archivwerkzeuge sehen sie nicht.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.over-500.advice</name>
    <message>
        <source>Keep the archive to 500 entries, for instance by moving pictures or music into a second mission.</source>
        <translation>Beschränken Sie das Archiv auf 500 Einträge, etwa indem Sie Bilder oder Musik in eine zweite Mission verlegen.</translation>
    </message>
</context>
<context>
    <name>doctor.archive.over-500.one</name>
    <message>
        <source>%1 entry lies past the 500th: older archive tools do not see it.</source>
        <translation>%1 Eintrag liegt hinter dem 500.: Ältere Archivwerkzeuge sehen ihn nicht.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-blanks</name>
    <message>
        <source>The background name %1 ends with blanks: the games look for the picture under that name and do not find it; %2.</source>
        <translation>Der Hintergrundname %1 endet mit Leerzeichen: Die Spiele suchen das Bild unter diesem Namen und finden es nicht; %2.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-blanks.advice</name>
    <message>
        <source>Write the picture&apos;s name right after $Z, with nothing after it on the line.</source>
        <translation>Schreiben Sie den Namen des Bildes direkt hinter $Z, ohne etwas danach in der Zeile.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-blanks.hires</name>
    <message>
        <source>The background name %1 ends in blanks: the games do not find %2 under that name and show its high-resolution %3 in every resolution.</source>
        <translation>Der Hintergrundname %1 endet mit Leerzeichen: Die Spiele finden %2 unter diesem Namen nicht und zeigen in jeder Auflösung das hochauflösende %3.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-blanks.starts</name>
    <message>
        <source>The background name %1 starts with blanks: the games look for the picture under that name and do not find it; %2.</source>
        <translation>Der Hintergrundname %1 beginnt mit Leerzeichen: Die Spiele suchen das Bild unter diesem Namen und finden es nicht; %2.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-first</name>
    <message>
        <source>Section %1 (line %2) shows text before its background ($Z or $D): the game uses its default picture.</source>
        <translation>Abschnitt %1 (Zeile %2) zeigt Text vor seinem Hintergrund ($Z oder $D): Das Spiel verwendet sein Standardbild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-first.advice</name>
    <message>
        <source>Put the $Z line naming the section&apos;s picture right after $S%1.</source>
        <translation>Setzen Sie die $Z-Zeile mit dem Bild des Abschnitts direkt hinter $S%1.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-hires</name>
    <message>
        <source>The high-resolution %1 of the background %2 is not in the archive: high-resolution players see the low-resolution picture.</source>
        <translation>Das hochauflösende %1 des Hintergrunds %2 ist nicht im Archiv: Spieler mit hoher Auflösung sehen das niedrig aufgelöste Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-lowres</name>
    <message>
        <source>The background %1 is not in the archive, only its high-resolution %2: low-resolution players get the large picture.</source>
        <translation>Der Hintergrund %1 ist nicht im Archiv, nur sein hochauflösendes %2: Spieler mit niedriger Auflösung bekommen das große Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-missing</name>
    <message>
        <source>The background %1 is not in the archive, nor its high-resolution %2: %3.</source>
        <translation>Der Hintergrund %1 ist nicht im Archiv, ebenso wenig sein hochauflösendes %2: %3.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-missing.advice</name>
    <message>
        <source>Add %1 and %2 to the archive (a gallery background has both), or name another picture.</source>
        <translation>Fügen Sie %1 und %2 dem Archiv hinzu (ein Galerie-Hintergrund hat beide), oder nennen Sie ein anderes Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-name</name>
    <message>
        <source>The background name %1 has no extension: the games cannot load it: current engines skip the line and show no picture.</source>
        <translation>Der Hintergrundname %1 hat keine Endung: Die Spiele können ihn nicht laden: Aktuelle Engines überspringen die Zeile und zeigen kein Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-name.advice</name>
    <message>
        <source>Name the picture with its extension, for instance brief01.pcx.</source>
        <translation>Nennen Sie das Bild mit seiner Endung, zum Beispiel brief01.pcx.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-name.dos</name>
    <message>
        <source>The background name %1 has no extension: the games cannot load it.</source>
        <translation>Der Hintergrundname %1 hat keine Endung: Die Spiele können ihn nicht laden.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-name.long</name>
    <message>
        <source>The background name %1 is too long for $Z (at most 13 characters, 8 before the dot): the game skips the line and shows no picture.</source>
        <translation>Der Hintergrundname %1 ist zu lang für $Z (höchstens 13 Zeichen, 8 vor dem Punkt): Das Spiel überspringt die Zeile und zeigt kein Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-name.long.advice</name>
    <message>
        <source>Rename the picture to eight characters, a dot and three.</source>
        <translation>Benennen Sie das Bild in acht Zeichen, einen Punkt und drei um.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-unreadable</name>
    <message>
        <source>The background %1 cannot be shown: %2; %3.</source>
        <translation>Der Hintergrund %1 kann nicht gezeigt werden: %2; %3.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-unreadable.advice</name>
    <message>
        <source>Save the picture again as a 256-colour PCX (version 5, compressed), for instance through the gallery, and add it anew.</source>
        <translation>Speichern Sie das Bild erneut als PCX mit 256 Farben (Version 5, komprimiert), etwa über die Galerie, und fügen Sie es neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-unreadable.hionly</name>
    <message>
        <source>The background %1 (the high-resolution picture) cannot be shown: %2; %3.</source>
        <translation>Der Hintergrund %1 (das hochauflösende Bild) kann nicht gezeigt werden: %2; %3.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background-unreadable.hires</name>
    <message>
        <source>The background %1 (the high-resolution picture) cannot be shown: %2; for high-resolution players %3.</source>
        <translation>Der Hintergrund %1 (das hochauflösende Bild) kann nicht gezeigt werden: %2; für Spieler mit hoher Auflösung gilt: %3.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.background.advice</name>
    <message>
        <source>Add %1 to the archive.</source>
        <translation>Fügen Sie %1 dem Archiv hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.bbm-missing</name>
    <message>
        <source>$B shows the picture %1, which is not in the archive: the game shows no picture there (unless its own data holds one of that name).</source>
        <translation>$B zeigt das Bild %1, das nicht im Archiv ist: Das Spiel zeigt dort kein Bild (es sei denn, seine eigenen Daten enthalten eines dieses Namens).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.bbm-missing.advice</name>
    <message>
        <source>Add %1 to the archive, or correct the line ($B takes the name without .bbm).</source>
        <translation>Fügen Sie %1 dem Archiv hinzu oder korrigieren Sie die Zeile ($B nimmt den Namen ohne .bbm).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.bbm-unreadable</name>
    <message>
        <source>$B shows the picture %1, which cannot be read (%2): the game shows no picture there.</source>
        <translation>$B zeigt das Bild %1, das nicht gelesen werden kann (%2): Das Spiel zeigt dort kein Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.bbm-unreadable.advice</name>
    <message>
        <source>Save the picture again as an IFF (.bbm) picture and add it anew.</source>
        <translation>Speichern Sie das Bild erneut als IFF-Bild (.bbm) und fügen Sie es neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.cr</name>
    <message>
        <source>The briefing %1 holds %2 carriage-return bytes (the first on line %3): the games show them as blank glyphs.</source>
        <translation>Das Briefing %1 enthält %2 Wagenrücklauf-Bytes (das erste in Zeile %3): Die Spiele zeigen sie als leere Glyphen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.cr.advice</name>
    <message>
        <source>Store the briefing again from the TXB editor, which ends lines as the games expect.</source>
        <translation>Speichern Sie das Briefing erneut aus dem TXB-Editor, der die Zeilen so beendet, wie die Spiele es erwarten.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.cr.descent1</name>
    <message>
        <source>The briefing %1 holds %2 carriage-return bytes (the first on line %3): Descent I shows them as blank glyphs.</source>
        <translation>Das Briefing %1 enthält %2 Wagenrücklauf-Bytes (das erste in Zeile %3): Descent I zeigt sie als leere Glyphen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.cr.one</name>
    <message>
        <source>The briefing %1 holds %2 carriage-return byte (the first on line %3): the games show them as blank glyphs.</source>
        <translation>Das Briefing %1 enthält %2 Wagenrücklauf-Byte (in Zeile %3): Die Spiele zeigen es als leere Glyphe.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.cr.one.descent1</name>
    <message>
        <source>The briefing %1 holds %2 carriage-return byte (the first on line %3): Descent I shows them as blank glyphs.</source>
        <translation>Das Briefing %1 enthält %2 Wagenrücklauf-Byte (in Zeile %3): Descent I zeigt es als leere Glyphe.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-background</name>
    <message>
        <source>%1 is a Descent II code: the Descent I engine prints the rest of the line as text over its own screen; only the Descent II engine shows the picture.</source>
        <translation>%1 ist ein Code von Descent II: Die Engine von Descent I schreibt den Rest der Zeile als Text über ihren eigenen Bildschirm; nur die Engine von Descent II zeigt das Bild.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-background.advice</name>
    <message>
        <source>Leave out $Z and $D in a Descent I briefing: its sections show the games&apos; own screens.</source>
        <translation>Lassen Sie $Z und $D in einem Briefing für Descent I weg: Seine Abschnitte zeigen die eigenen Bildschirme der Spiele.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-section.advice</name>
    <message>
        <source>Number a Descent I briefing&apos;s sections as the games&apos; table does: $S1 to $S4 before level 1, then $S5 for level 1, $S6 for level 2 ... (the help page lists the table).</source>
        <translation>Nummerieren Sie die Abschnitte eines Briefings für Descent I so, wie die Tabelle der Spiele es tut: $S1 bis $S4 vor Level 1, dann $S5 für Level 1, $S6 für Level 2 ... (die Hilfeseite führt die Tabelle auf).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-section.and</name>
    <message>
        <source> and $S</source>
        <translation> und $S</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-section.early</name>
    <message>
        <source>Descent I shows level %1 the sections %2 of its table of screens, not by the level&apos;s number: the text lacks $S%3, so level %1&apos;s briefing ends early and the section $S%4 on line %5 is never shown.</source>
        <translation>Descent I zeigt Level %1 die Abschnitte %2 aus seiner Bildschirmtabelle, nicht nach der Nummer des Levels: Dem Text fehlt $S%3, daher endet das Briefing von Level %1 zu früh, und der Abschnitt $S%4 in Zeile %5 wird nie gezeigt.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-section.early.later</name>
    <message>
        <source>Descent I shows level %1 the sections %2 of its table of screens, not by the level&apos;s number: the text lacks $S%3, so level %1&apos;s briefing ends early and the section $S%4 on line %5 is never shown (nor, most likely, the sections of the levels after it).</source>
        <translation>Descent I zeigt Level %1 die Abschnitte %2 aus seiner Bildschirmtabelle, nicht nach der Nummer des Levels: Dem Text fehlt $S%3, daher endet das Briefing von Level %1 zu früh, und der Abschnitt $S%4 in Zeile %5 wird nie gezeigt (und höchstwahrscheinlich auch nicht die Abschnitte der Level danach).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-section.none</name>
    <message>
        <source>Descent I shows level %1 the sections %2 of its table of screens, not by the level&apos;s number: the text lacks $S%3, so level %1 shows no briefing and the section $S%4 on line %5 is never shown.</source>
        <translation>Descent I zeigt Level %1 die Abschnitte %2 aus seiner Bildschirmtabelle, nicht nach der Nummer des Levels: Dem Text fehlt $S%3, daher zeigt Level %1 kein Briefing, und der Abschnitt $S%4 in Zeile %5 wird nie gezeigt.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.d1-section.none.later</name>
    <message>
        <source>Descent I shows level %1 the sections %2 of its table of screens, not by the level&apos;s number: the text lacks $S%3, so level %1 shows no briefing and the section $S%4 on line %5 is never shown (nor, most likely, the sections of the levels after it).</source>
        <translation>Descent I zeigt Level %1 die Abschnitte %2 aus seiner Bildschirmtabelle, nicht nach der Nummer des Levels: Dem Text fehlt $S%3, daher zeigt Level %1 kein Briefing, und der Abschnitt $S%4 in Zeile %5 wird nie gezeigt (und höchstwahrscheinlich auch nicht die Abschnitte der Level danach).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.ending-missing</name>
    <message>
        <source>The mission file&apos;s line ending = %1 names no text in the archive (current engines look for %2.tex and %2.txb): the game shows no ending.</source>
        <translation>Die Zeile ending = %1 der Missionsdatei nennt keinen Text im Archiv (aktuelle Engines suchen nach %2.tex und %2.txb): Das Spiel zeigt kein Ende.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.ending-missing.advice</name>
    <message>
        <source>Add the ending&apos;s text to the archive, or delete the line to show the briefing&apos;s section after the last level as the ending.</source>
        <translation>Fügen Sie den Text des Endes dem Archiv hinzu, oder löschen Sie die Zeile, damit der Abschnitt des Briefings nach dem letzten Level als Ende gezeigt wird.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.ending-missing.dos</name>
    <message>
        <source>The mission file&apos;s line ending = %1 names no text in the archive (the original games look for %1): the game shows no ending.</source>
        <translation>Die Zeile ending = %1 der Missionsdatei nennt keinen Text im Archiv (die Originalspiele suchen nach %1): Das Spiel zeigt kein Ende.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.ending-section</name>
    <message>
        <source>The ending %1 has no section $S%2: the game shows the ending from the section after the last level&apos;s number and shows nothing of it.</source>
        <translation>Das Ende %1 hat keinen Abschnitt $S%2: Das Spiel zeigt das Ende ab dem Abschnitt nach der Nummer des letzten Levels und zeigt nichts davon.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.ending-section.advice</name>
    <message>
        <source>Start the ending&apos;s text with $S%1.</source>
        <translation>Beginnen Sie den Text des Endes mit $S%1.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.ending-section.descent1</name>
    <message>
        <source>The ending %1 has no section $S%2: the game shows the ending from $S1 to $S3 and shows nothing of it.</source>
        <translation>Das Ende %1 hat keinen Abschnitt $S%2: Das Spiel zeigt das Ende aus $S1 bis $S3 und zeigt nichts davon.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.font</name>
    <message>
        <source>The briefing %1 holds %2 characters outside the games&apos; font (the first, %3, on line %4): the games draw a blank glyph or nothing for them.</source>
        <translation>Das Briefing %1 enthält %2 Zeichen außerhalb der Schrift der Spiele (das erste, %3, in Zeile %4): Die Spiele zeichnen dafür eine leere Glyphe oder nichts.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.font.advice</name>
    <message>
        <source>Use only plain ASCII letters, digits and punctuation.</source>
        <translation>Verwenden Sie nur einfache ASCII-Buchstaben, Ziffern und Satzzeichen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.font.one</name>
    <message>
        <source>The briefing %1 holds %2 character outside the games&apos; font (the first, %3, on line %4): the games draw a blank glyph or nothing for them.</source>
        <translation>Das Briefing %1 enthält %2 Zeichen außerhalb der Schrift der Spiele (%3, in Zeile %4): Die Spiele zeichnen dafür eine leere Glyphe oder nichts.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.key-missing</name>
    <message>
        <source>The mission file&apos;s line briefing = %1 names no briefing in the archive: current engines look for %2.tex and %2.txb, the original games look for %1; the game shows no briefing.</source>
        <translation>Die Zeile briefing = %1 der Missionsdatei nennt kein Briefing im Archiv: Aktuelle Engines suchen nach %2.tex und %2.txb, die Originalspiele nach %1; das Spiel zeigt kein Briefing.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.key-split.current</name>
    <message>
        <source>The mission file&apos;s line briefing = %1 names %2, but current engines look for %3.tex and %3.txb, which the archive lacks, and show no briefing.</source>
        <translation>Die Zeile briefing = %1 der Missionsdatei nennt %2, aber aktuelle Engines suchen nach %3.tex und %3.txb, die dem Archiv fehlen, und zeigen kein Briefing.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.key-split.original</name>
    <message>
        <source>The mission file&apos;s line briefing = %1 names %1, which the archive lacks: the original games look for %1 as written and show no briefing.</source>
        <translation>Die Zeile briefing = %1 der Missionsdatei nennt %1, das dem Archiv fehlt: Die Originalspiele suchen %1 wie geschrieben und zeigen kein Briefing.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.key.advice</name>
    <message>
        <source>Store the briefing as %1 and delete the line: every game finds it under that name.</source>
        <translation>Legen Sie das Briefing als %1 ab und löschen Sie die Zeile: Jedes Spiel findet es unter diesem Namen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section</name>
    <message>
        <source>Section %1 (line %2) is the briefing&apos;s last, and the game shows it %3: with no $S after it the game reads on past the end of the text into whatever memory follows, printing it as letters, until it meets a $S by chance or crashes.</source>
        <translation>Abschnitt %1 (Zeile %2) ist der letzte des Briefings, und das Spiel zeigt ihn %3: Ohne ein $S danach liest das Spiel über das Ende des Textes hinaus in den folgenden Speicher weiter und schreibt ihn als Buchstaben, bis es zufällig auf ein $S trifft oder abstürzt.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section.advice</name>
    <message>
        <source>End the briefing with one more section that no level shows, such as $S99.</source>
        <translation>Beenden Sie das Briefing mit einem weiteren Abschnitt, den kein Level zeigt, etwa $S99.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section.ending</name>
    <message>
        <source>Section %1 (line %2) is the last of the ending %3: with no $S after it the game reads on past the end of the text into whatever memory follows, printing it as letters, until it meets a $S by chance or crashes.</source>
        <translation>Abschnitt %1 (Zeile %2) ist der letzte des Endes %3: Ohne ein $S danach liest das Spiel über das Ende des Textes hinaus in den folgenden Speicher weiter und schreibt ihn als Buchstaben, bis es zufällig auf ein $S trifft oder abstürzt.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section.ending.advice</name>
    <message>
        <source>End the ending with one more section, such as $S99.</source>
        <translation>Beenden Sie das Ende mit einem weiteren Abschnitt, etwa $S99.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section.ending1</name>
    <message>
        <source>as the ending</source>
        <translation>als Ende</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section.ending2</name>
    <message>
        <source>as the ending, after the last level</source>
        <translation>als Ende, nach dem letzten Level</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.last-section.level</name>
    <message>
        <source>before level %1</source>
        <translation>vor Level %1</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.missing</name>
    <message>
        <source>The archive holds no briefing under the name the games load, %1 (or %2): the game shows no briefing.</source>
        <translation>Das Archiv enthält kein Briefing unter dem Namen, den die Spiele laden, %1 (oder %2): Das Spiel zeigt kein Briefing.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.missing.advice</name>
    <message>
        <source>Write one with the Briefing Wizard (Tools &gt; Briefing Wizard).</source>
        <translation>Schreiben Sie eines mit dem Briefing-Assistenten (Extras &gt; Briefing-Assistent).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.missing.advice.many</name>
    <message>
        <source>Rename the one you mean to %2 (tarkun-cli doctor --fix renames neither: it cannot know which).</source>
        <translation>Benennen Sie das gemeinte in %2 um (tarkun-cli doctor --fix benennt keines um: Es kann nicht wissen, welches).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.missing.advice.one</name>
    <message>
        <source>Rename %1 to %2 (tarkun-cli doctor --fix does).</source>
        <translation>Benennen Sie %1 in %2 um (tarkun-cli doctor --fix tut das).</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.missing.meant</name>
    <message>
        <source> %1 may be meant.</source>
        <translation> Gemeint ist vielleicht %1.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.missing.or</name>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
</context>
<context>
    <name>doctor.briefing.no-section</name>
    <message>
        <source>The briefing %1 has no section ($S1, $S2, ...): the game shows nothing of it.</source>
        <translation>Das Briefing %1 hat keinen Abschnitt ($S1, $S2, ...): Das Spiel zeigt nichts davon.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.no-section.advice</name>
    <message>
        <source>Start each level&apos;s part with $S and the level&apos;s number.</source>
        <translation>Beginnen Sie den Teil jedes Levels mit $S und der Nummer des Levels.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.overflow</name>
    <message>
        <source>Page %1 of section %2 runs past the bottom of its text box at %3: the game writes the rest over the top of the page.</source>
        <translation>Seite %1 von Abschnitt %2 reicht bei %3 über den unteren Rand ihres Textfelds hinaus: Das Spiel schreibt den Rest oben über die Seite.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.overflow.advice</name>
    <message>
        <source>Break the page earlier with $P, shorten its lines or give it a larger box with $D.</source>
        <translation>Brechen Sie die Seite mit $P früher um, kürzen Sie ihre Zeilen oder geben Sie ihr mit $D ein größeres Feld.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.overflow.game</name>
    <message>
        <source>Page %1 of section %2 runs past the bottom of its text box at %3 in %4: the game writes the rest over the top of the page.</source>
        <translation>Seite %1 von Abschnitt %2 reicht bei %3 in %4 über den unteren Rand ihres Textfelds hinaus: Das Spiel schreibt den Rest oben über die Seite.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.picture.blank</name>
    <message>
        <source>the game shows a blank frame (black, with a thin white border) behind the section&apos;s text</source>
        <translation>das Spiel zeigt hinter dem Text des Abschnitts einen leeren Rahmen (schwarz, mit dünnem weißem Rand)</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.picture.stop</name>
    <message>
        <source>the original games stop with an error when they show this section</source>
        <translation>die Originalspiele brechen mit einem Fehler ab, wenn sie diesen Abschnitt zeigen</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.stock-background</name>
    <message>
        <source>The background %1 is one of the games&apos; own pictures, not in this archive: players see it when their game&apos;s own archive holds it (Descent II&apos;s or, for its Descent I pictures, Descent I&apos;s), else a blank frame.</source>
        <translation>Der Hintergrund %1 ist eines der eigenen Bilder der Spiele und nicht in diesem Archiv: Spieler sehen ihn, wenn das eigene Archiv ihres Spiels ihn enthält (das von Descent II oder, für seine Bilder aus Descent I, das von Descent I), sonst einen leeren Rahmen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.stock-background.absent</name>
    <message>
        <source>The background %1 is one of the games&apos; own pictures, not in this archive and not in your game&apos;s data: players see a blank frame.</source>
        <translation>Der Hintergrund %1 ist eines der eigenen Bilder der Spiele, weder in diesem Archiv noch in den Daten Ihres Spiels: Spieler sehen einen leeren Rahmen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.stock-background.absent.advice</name>
    <message>
        <source>Add %1 and its high-resolution %2 to the archive, or name a picture the game has.</source>
        <translation>Fügen Sie %1 und sein hochauflösendes %2 dem Archiv hinzu, oder nennen Sie ein Bild, das das Spiel hat.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.stock-background.advice</name>
    <message>
        <source>Nothing to do if that is meant; add the picture and its high-resolution %1 to the archive to be sure.</source>
        <translation>Nichts zu tun, wenn das so gemeint ist; fügen Sie das Bild und sein hochauflösendes %1 dem Archiv hinzu, um sicherzugehen.</translation>
    </message>
</context>
<context>
    <name>doctor.briefing.stock-background.descent1</name>
    <message>
        <source>The background %1 is one of the games&apos; own pictures, not in this archive: players see it when their game&apos;s own archive holds it (Descent I&apos;s), else a blank frame.</source>
        <translation>Der Hintergrund %1 ist eines der eigenen Bilder der Spiele und nicht in diesem Archiv: Spieler sehen ihn, wenn das eigene Archiv ihres Spiels ihn enthält (das von Descent I), sonst einen leeren Rahmen.</translation>
    </message>
</context>
<context>
    <name>doctor.changed</name>
    <message>
        <source>The file %1 was changed by another program since it was read.
Nothing was checked: check it again.</source>
        <translation>Die Datei %1 wurde seit dem Lesen von einem anderen Programm geändert.
Es wurde nichts geprüft: Prüfen Sie sie noch einmal.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.ham</name>
    <message>
        <source>The HAM file %1 of this %2 mission: %3.</source>
        <translation>Die HAM-Datei %1 dieser %2-Mission: %3.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.ham-damaged</name>
    <message>
        <source>The HAM file %1 is damaged: %2; the game stops with an error reading it on loading the mission.</source>
        <translation>Die HAM-Datei %1 ist beschädigt: %2; das Spiel bricht beim Laden der Mission mit einem Fehler beim Lesen ab.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.ham-damaged.advice</name>
    <message>
        <source>Save the HAM file again with the robot editor and add it anew.</source>
        <translation>Speichern Sie die HAM-Datei erneut mit dem Roboter-Editor und fügen Sie sie neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.ham.advice</name>
    <message>
        <source>Save the HAM file again with the robot editor, with fewer new robots, models or bitmaps.</source>
        <translation>Speichern Sie die HAM-Datei erneut mit dem Roboter-Editor, mit weniger neuen Robotern, Modellen oder Bitmaps.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hx1-cut</name>
    <message>
        <source>The robot replacements %1: %2; the engine stops reading there, and what comes after it stays the game&apos;s own.</source>
        <translation>Die Roboterersetzungen %1: %2; die Engine hört dort auf zu lesen, und was danach kommt, bleibt wie im Spiel.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hx1-damaged</name>
    <message>
        <source>The robot replacements %1 are damaged: %2 on loading the level.</source>
        <translation>Die Roboterersetzungen %1 sind beschädigt: %2 beim Laden des Levels.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hx1-index</name>
    <message>
        <source>The robot replacements %1: %2, and that replacement never shows.</source>
        <translation>Die Roboterersetzungen %1: %2, und diese Ersetzung wirkt nie.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hx1-index.advice</name>
    <message>
        <source>Save the robot replacements again for Descent I&apos;s tables (30 robots, 600 joints, 85 models, 210 object bitmaps).</source>
        <translation>Speichern Sie die Roboterersetzungen erneut für die Tabellen von Descent I (30 Roboter, 600 Gelenke, 85 Modelle, 210 Objekt-Bitmaps).</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hx1-signature</name>
    <message>
        <source>The game ignores the robot replacements %1: %2, and the level&apos;s robots stay the game&apos;s own.</source>
        <translation>Das Spiel übergeht die Roboterersetzungen %1: %2, und die Roboter des Levels bleiben die des Spiels.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hx1-signature.advice</name>
    <message>
        <source>Save the robot replacements again with the robot editor (HMX!, version 1).</source>
        <translation>Speichern Sie die Roboterersetzungen erneut mit dem Roboter-Editor (HMX!, Version 1).</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hxm</name>
    <message>
        <source>The robot replacements %1: %2 on loading the level.</source>
        <translation>Die Roboterersetzungen %1: %2 beim Laden des Levels.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hxm-damaged</name>
    <message>
        <source>The robot replacements %1 are damaged: %2; the game stops with an error reading them on loading the level.</source>
        <translation>Die Roboterersetzungen %1 sind beschädigt: %2; das Spiel bricht beim Laden des Levels mit einem Fehler beim Lesen ab.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.hxm.advice</name>
    <message>
        <source>Save the robot replacements again with the robot editor, for the robots this mission has.</source>
        <translation>Speichern Sie die Roboterersetzungen erneut mit dem Roboter-Editor, für die Roboter dieser Mission.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.kind.descent1</name>
    <message>
        <source>%1 is Descent I custom data: a Descent II mission loads .pog and .hxm files, and never this one.</source>
        <translation>%1 sind eigene Daten für Descent I: Eine Mission für Descent II lädt .pog- und .hxm-Dateien, und diese nie.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.kind.descent1.advice</name>
    <message>
        <source>Convert it to a .pog or .hxm file.</source>
        <translation>Wandeln Sie sie in eine .pog- oder .hxm-Datei um.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.kind.descent2</name>
    <message>
        <source>%1 is Descent II custom data: a Descent I mission loads .pg1, .dtx and .hx1 files, and never this one.</source>
        <translation>%1 sind eigene Daten für Descent II: Eine Mission für Descent I lädt .pg1-, .dtx- und .hx1-Dateien, und diese nie.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.kind.descent2.advice</name>
    <message>
        <source>Convert it to a .pg1 or .hx1 file.</source>
        <translation>Wandeln Sie sie in eine .pg1- oder .hx1-Datei um.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pg1-damaged</name>
    <message>
        <source>%1 is damaged: %2 on loading the level.</source>
        <translation>%1 ist beschädigt: %2 beim Laden des Levels.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pg1-data</name>
    <message>
        <source>%1, %2: the game shows garbage in its place and loads none of the file&apos;s textures and sounds after it.</source>
        <translation>%1, %2: Das Spiel zeigt an dieser Stelle Datenmüll und lädt keine der Texturen und Klänge der Datei danach.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pg1-index.advice</name>
    <message>
        <source>Save the textures again for Descent I&apos;s bitmaps and add the file anew.</source>
        <translation>Speichern Sie die Texturen erneut für die Bitmaps von Descent I und fügen Sie die Datei neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pg1-signature</name>
    <message>
        <source>The game ignores %1: %2, and the level shows the game&apos;s own textures.</source>
        <translation>Das Spiel übergeht %1: %2, und der Level zeigt die eigenen Texturen des Spiels.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pg1-signature.advice</name>
    <message>
        <source>Save the textures again as a POG file (DPOG, version 1) or a Descent I PIG file.</source>
        <translation>Speichern Sie die Texturen erneut als POG-Datei (DPOG, Version 1) oder als PIG-Datei von Descent I.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pg1.advice</name>
    <message>
        <source>Save the textures again and add the file anew.</source>
        <translation>Speichern Sie die Texturen erneut und fügen Sie die Datei neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-damaged</name>
    <message>
        <source>%1 is damaged: %2; the game stops with an error reading it on loading the level.</source>
        <translation>%1 ist beschädigt: %2; das Spiel bricht beim Laden des Levels mit einem Fehler beim Lesen ab.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-damaged.advice</name>
    <message>
        <source>Save the textures again and add the POG file anew.</source>
        <translation>Speichern Sie die Texturen erneut und fügen Sie die POG-Datei neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-data</name>
    <message>
        <source>%1, %2.</source>
        <translation>%1, %2.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-data.advice</name>
    <message>
        <source>Save the textures again from the texture tool and add the POG file anew.</source>
        <translation>Speichern Sie die Texturen erneut aus dem Texturwerkzeug und fügen Sie die POG-Datei neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-index</name>
    <message>
        <source>%1, %2: the game may crash on loading the level.</source>
        <translation>%1, %2: Das Spiel stürzt beim Laden des Levels womöglich ab.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-signature</name>
    <message>
        <source>%1 starts with &quot;%2&quot; version %3, not DPOG version 1: the engine ignores it without a word, and the level shows the game&apos;s own textures.</source>
        <translation>%1 beginnt mit „%2“ Version %3, nicht DPOG Version 1: Die Engine übergeht die Datei wortlos, und der Level zeigt die eigenen Texturen des Spiels.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.pog-signature.advice</name>
    <message>
        <source>Save the textures again as a POG file (DPOG, version 1).</source>
        <translation>Speichern Sie die Texturen erneut als POG-Datei (DPOG, Version 1).</translation>
    </message>
</context>
<context>
    <name>doctor.custom.robots.advice</name>
    <message>
        <source>Save the robot replacements again with the robot editor and add them anew.</source>
        <translation>Speichern Sie die Roboterersetzungen erneut mit dem Roboter-Editor und fügen Sie sie neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.song-line</name>
    <message>
        <source>The song %1: %2; the engine drops the line, and every song after it moves up one place.</source>
        <translation>Das Musikstück %1: %2; die Engine verwirft die Zeile, und jedes Stück danach rückt um einen Platz auf.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.song-line.advice</name>
    <message>
        <source>Write one song file name (at most 15 characters, with its extension) on each line.</source>
        <translation>Schreiben Sie in jede Zeile einen Dateinamen eines Musikstücks (höchstens 15 Zeichen, mit Endung).</translation>
    </message>
</context>
<context>
    <name>doctor.custom.song-missing</name>
    <message>
        <source>The song %1 is not in the archive: where the list has it, the game plays no music (unless the player&apos;s own game data holds it).</source>
        <translation>Das Musikstück %1 ist nicht im Archiv: Wo die Liste es vorsieht, spielt das Spiel keine Musik (es sei denn, die eigenen Spieldaten des Spielers enthalten es).</translation>
    </message>
</context>
<context>
    <name>doctor.custom.songs-both</name>
    <message>
        <source>The archive holds both %1 and %2: current engines play the songs of %1 only, the original games those of %2.</source>
        <translation>Das Archiv enthält sowohl %1 als auch %2: Aktuelle Engines spielen nur die Stücke aus %1, die Originalspiele die aus %2.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.songs-both.advice</name>
    <message>
        <source>Nothing to do if that is meant: list in %1 only .hmp songs.</source>
        <translation>Nichts zu tun, wenn das so gemeint ist: Führen Sie in %1 nur .hmp-Stücke auf.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.unused</name>
    <message>
        <source>%1 is named after no level of the mission: the engine loads the .%2 file named like each level as it loads that level, and never this one.</source>
        <translation>%1 ist nach keinem Level der Mission benannt: Die Engine lädt beim Laden jedes Levels die wie der Level benannte .%2-Datei, und diese nie.</translation>
    </message>
</context>
<context>
    <name>doctor.custom.unused.advice</name>
    <message>
        <source>Name it like the level it belongs to (LEVEL01.%1 for LEVEL01), or delete it.</source>
        <translation>Benennen Sie die Datei wie den Level, zu dem sie gehört (LEVEL01.%1 für LEVEL01), oder löschen Sie sie.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.and</name>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
</context>
<context>
    <name>doctor.fix.briefing.many</name>
    <message>
        <source>Renamed no briefing: %1 could each be the one meant as %2; rename the one you mean.</source>
        <translation>Kein Briefing umbenannt: %1 könnten jeweils das als %2 gemeinte sein; benennen Sie das gemeinte um.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.briefing.nonAscii</name>
    <message>
        <source>Renamed no briefing: the archive&apos;s name has letters outside ASCII, and the name the games load the briefing by depends on the player&apos;s system; rename the archive first.</source>
        <translation>Kein Briefing umbenannt: Der Name des Archivs enthält Buchstaben außerhalb von ASCII, und der Name, unter dem die Spiele das Briefing laden, hängt vom System des Spielers ab; benennen Sie zuerst das Archiv um.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.briefing.renamed</name>
    <message>
        <source>Renamed %1 to %2, the name the games load the briefing by.</source>
        <translation>%1 in %2 umbenannt, den Namen, unter dem die Spiele das Briefing laden.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.mission.both</name>
    <message>
        <source>Copied no mission file out: the archive holds both %1 and %2, and either could be the one meant; extract the one you mean beside the archive.</source>
        <translation>Keine Missionsdatei herauskopiert: Das Archiv enthält sowohl %1 als auch %2, und jede könnte die gemeinte sein; entpacken Sie die gemeinte neben das Archiv.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.mission.copied</name>
    <message>
        <source>Copied the mission file %1 out beside the archive as %2.</source>
        <translation>Die Missionsdatei %1 als %2 neben das Archiv kopiert.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.rewritten</name>
    <message>
        <source>Re-wrote the archive without its %1 deleted entries.</source>
        <translation>Das Archiv ohne seine %1 gelöschten Einträge neu geschrieben.</translation>
    </message>
</context>
<context>
    <name>doctor.fix.rewritten.one</name>
    <message>
        <source>Re-wrote the archive without its %1 deleted entry.</source>
        <translation>Das Archiv ohne seinen %1 gelöschten Eintrag neu geschrieben.</translation>
    </message>
</context>
<context>
    <name>doctor.game.replaces</name>
    <message>
        <source>%1 replaces the game&apos;s %2 while the mission is played.</source>
        <translation>%1 ersetzt %2 des Spiels, während die Mission gespielt wird.</translation>
    </message>
</context>
<context>
    <name>doctor.game.replaces.advice</name>
    <message>
        <source>Keep it only if the mission means to replace the game&apos;s own file.</source>
        <translation>Behalten Sie die Datei nur, wenn die Mission die eigene Datei des Spiels ersetzen soll.</translation>
    </message>
</context>
<context>
    <name>doctor.level.damaged</name>
    <message>
        <source>The level %1 is damaged: %2; the games cannot load it.</source>
        <translation>Der Level %1 ist beschädigt: %2; die Spiele können ihn nicht laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.empty</name>
    <message>
        <source>The level line is empty: the games cannot load that level.</source>
        <translation>Die Zeile des Levels ist leer: Die Spiele können diesen Level nicht laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.empty.advice</name>
    <message>
        <source>Write the level&apos;s file name on the line, or correct the count.</source>
        <translation>Schreiben Sie den Dateinamen des Levels in die Zeile, oder korrigieren Sie die Anzahl.</translation>
    </message>
</context>
<context>
    <name>doctor.level.empty.secret</name>
    <message>
        <source>The secret level line is empty: the games cannot load that level.</source>
        <translation>Die Zeile des geheimen Levels ist leer: Die Spiele können diesen Level nicht laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.exit-both</name>
    <message>
        <source>%1 is both an exit and a secret exit; the engine takes it as an exit.</source>
        <translation>%1 ist zugleich ein Ausgang und ein geheimer Ausgang; die Engine nimmt ihn als Ausgang.</translation>
    </message>
</context>
<context>
    <name>doctor.level.exit-both.advice</name>
    <message>
        <source>Make it either an exit or a secret exit.</source>
        <translation>Machen Sie ihn entweder zu einem Ausgang oder zu einem geheimen Ausgang.</translation>
    </message>
</context>
<context>
    <name>doctor.level.exit-both.descent1</name>
    <message>
        <source>%1 is both an exit and a secret exit; the engine takes it as a secret exit and warns that this is not a recommended combination.</source>
        <translation>%1 ist zugleich ein Ausgang und ein geheimer Ausgang; die Engine nimmt ihn als geheimen Ausgang und warnt, dass diese Verbindung nicht empfohlen ist.</translation>
    </message>
</context>
<context>
    <name>doctor.level.kind</name>
    <message>
        <source>%1%2 is not a .rl2 file: a Descent II mission (.mn2) loads .rl2 levels.</source>
        <translation>%1%2 ist keine .rl2-Datei: Eine Mission für Descent II (.mn2) lädt .rl2-Level.</translation>
    </message>
</context>
<context>
    <name>doctor.level.kind.advice</name>
    <message>
        <source>Use .rl2 levels in a .mn2 mission, or give the mission file the other extension.</source>
        <translation>Verwenden Sie .rl2-Level in einer .mn2-Mission, oder geben Sie der Missionsdatei die andere Endung.</translation>
    </message>
</context>
<context>
    <name>doctor.level.kind.descent1</name>
    <message>
        <source>%1%2 is not a .rdl file: a Descent I mission (.msn) loads .rdl levels.</source>
        <translation>%1%2 ist keine .rdl-Datei: Eine Mission für Descent I (.msn) lädt .rdl-Level.</translation>
    </message>
</context>
<context>
    <name>doctor.level.kind.descent1.advice</name>
    <message>
        <source>Use .rdl levels in a .msn mission, or give the mission file the other extension.</source>
        <translation>Verwenden Sie .rdl-Level in einer .msn-Mission, oder geben Sie der Missionsdatei die andere Endung.</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits</name>
    <message>
        <source>The level %1 holds %2 %3, more than the %4 the engine takes: it cannot load the level.</source>
        <translation>Der Level %1 enthält %2 %3, mehr als die %4, die die Engine annimmt: Sie kann den Level nicht laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.advice</name>
    <message>
        <source>Remove %1 in the level editor until there are at most %2.</source>
        <translation>Entfernen Sie im Level-Editor %1, bis es höchstens %2 sind.</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.generators</name>
    <message>
        <source>robot generators</source>
        <translation>Robotergeneratoren</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.objects</name>
    <message>
        <source>objects</source>
        <translation>Objekte</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.segments</name>
    <message>
        <source>segments</source>
        <translation>Segmente</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.triggers</name>
    <message>
        <source>triggers</source>
        <translation>Auslöser</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.vertices</name>
    <message>
        <source>vertices</source>
        <translation>Eckpunkte</translation>
    </message>
</context>
<context>
    <name>doctor.level.limits.walls</name>
    <message>
        <source>walls</source>
        <translation>Wände</translation>
    </message>
</context>
<context>
    <name>doctor.level.link-missing</name>
    <message>
        <source>%1: %2 leads to segment %3, which does not exist (the level has %4).</source>
        <translation>%1: %2 führt zu Segment %3, das es nicht gibt (der Level hat %4).</translation>
    </message>
</context>
<context>
    <name>doctor.level.link-missing.advice</name>
    <message>
        <source>Join the side to an existing segment again in the level editor, or make it solid.</source>
        <translation>Verbinden Sie die Seite im Level-Editor wieder mit einem vorhandenen Segment, oder machen Sie sie massiv.</translation>
    </message>
</context>
<context>
    <name>doctor.level.missing</name>
    <message>
        <source>%1%2 is not in the archive.</source>
        <translation>%1%2 ist nicht im Archiv.</translation>
    </message>
</context>
<context>
    <name>doctor.level.missing.advice</name>
    <message>
        <source>Add %1 to the archive, or correct the line.</source>
        <translation>Fügen Sie %1 dem Archiv hinzu, oder korrigieren Sie die Zeile.</translation>
    </message>
</context>
<context>
    <name>doctor.level.no-exit</name>
    <message>
        <source>%1 has no exit trigger: the player can leave it only by defeating a boss.</source>
        <translation>%1 hat keinen Ausgangsauslöser: Der Spieler kann ihn nur verlassen, indem er einen Boss besiegt.</translation>
    </message>
</context>
<context>
    <name>doctor.level.no-exit.advice</name>
    <message>
        <source>Put an exit trigger on the wall of the exit tunnel&apos;s end.</source>
        <translation>Setzen Sie einen Ausgangsauslöser auf die Wand am Ende des Ausgangstunnels.</translation>
    </message>
</context>
<context>
    <name>doctor.level.no-player</name>
    <message>
        <source>%1 has no player start: the game has nowhere to put the player.</source>
        <translation>%1 hat keinen Spielerstart: Das Spiel weiß nicht, wo es den Spieler hinsetzen soll.</translation>
    </message>
</context>
<context>
    <name>doctor.level.no-player.advice</name>
    <message>
        <source>Place a player start in the level editor.</source>
        <translation>Setzen Sie im Level-Editor einen Spielerstart.</translation>
    </message>
</context>
<context>
    <name>doctor.level.object-segment</name>
    <message>
        <source>%1: object %2 lies in segment %3, which does not exist; the engine removes it.</source>
        <translation>%1: Objekt %2 liegt in Segment %3, das es nicht gibt; die Engine entfernt es.</translation>
    </message>
</context>
<context>
    <name>doctor.level.object-segment.advice</name>
    <message>
        <source>Move the object into the level in the level editor.</source>
        <translation>Verschieben Sie das Objekt im Level-Editor in den Level.</translation>
    </message>
</context>
<context>
    <name>doctor.level.one-way</name>
    <message>
        <source>%1: %2 leads to segment %3, which does not lead back; the engine cuts the link at load and the side becomes solid.</source>
        <translation>%1: %2 führt zu Segment %3, das nicht zurückführt; die Engine trennt die Verbindung beim Laden, und die Seite wird massiv.</translation>
    </message>
</context>
<context>
    <name>doctor.level.one-way.advice</name>
    <message>
        <source>Join the two segments again in the level editor.</source>
        <translation>Verbinden Sie die beiden Segmente im Level-Editor erneut.</translation>
    </message>
</context>
<context>
    <name>doctor.level.orphan-wall</name>
    <message>
        <source>The level %1: the door (wall %2) on segment %3 side %4 has no door on the other side, in segment %5; the engine removes the door at load.</source>
        <translation>Der Level %1: Die Tür (Wand %2) an Segment %3, Seite %4 hat auf der anderen Seite, in Segment %5, keine Tür; die Engine entfernt die Tür beim Laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.orphan-wall.advice</name>
    <message>
        <source>Give the door its other half in the level editor, or remove it.</source>
        <translation>Geben Sie der Tür im Level-Editor ihre andere Hälfte, oder entfernen Sie sie.</translation>
    </message>
</context>
<context>
    <name>doctor.level.orphan-wall.one-way</name>
    <message>
        <source>The level %1: the door (wall %2) on segment %3 side %4 leads to segment %5, which does not lead back; the engine removes the door at load.</source>
        <translation>Der Level %1: Die Tür (Wand %2) an Segment %3, Seite %4 führt zu Segment %5, das nicht zurückführt; die Engine entfernt die Tür beim Laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.orphan-wall.open</name>
    <message>
        <source>The level %1: the door (wall %2) on segment %3 side %4 has no segment behind it; the engine removes the door at load.</source>
        <translation>Der Level %1: Die Tür (Wand %2) an Segment %3, Seite %4 hat kein Segment hinter sich; die Engine entfernt die Tür beim Laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.palette</name>
    <message>
        <source>%1%2 names the palette %3, which is not one of the game&apos;s (groupa, alien1, alien2, fire, ice, water): the game loads %4.256 and its textures from %4.pig, and stops with &quot;Failed to open required files&quot; since the archive lacks %5.</source>
        <translation>%1%2 nennt die Palette %3, die keine des Spiels ist (groupa, alien1, alien2, fire, ice, water): Das Spiel lädt %4.256 und seine Texturen aus %4.pig und bricht mit „Failed to open required files“ ab, da dem Archiv %5 fehlt.</translation>
    </message>
</context>
<context>
    <name>doctor.level.palette.advice</name>
    <message>
        <source>Give the level one of the game&apos;s palettes in the level editor.</source>
        <translation>Geben Sie dem Level im Level-Editor eine der Paletten des Spiels.</translation>
    </message>
</context>
<context>
    <name>doctor.level.palette.both</name>
    <message>
        <source>%1%2 names the palette %3, which is not one of the game&apos;s (groupa, alien1, alien2, fire, ice, water): the game loads %4.256 and its textures from %4.pig, and stops with &quot;Failed to open required files&quot; since the archive lacks both.</source>
        <translation>%1%2 nennt die Palette %3, die keine des Spiels ist (groupa, alien1, alien2, fire, ice, water): Das Spiel lädt %4.256 und seine Texturen aus %4.pig und bricht mit „Failed to open required files“ ab, da dem Archiv beide fehlen.</translation>
    </message>
</context>
<context>
    <name>doctor.level.reactor-link</name>
    <message>
        <source>%1&apos;s reactor link %2 names segment %3 side %4, which does not exist; the engine ignores it.</source>
        <translation>%1: Die Reaktorverbindung %2 nennt Segment %3, Seite %4, das es nicht gibt; die Engine übergeht sie.</translation>
    </message>
</context>
<context>
    <name>doctor.level.reactor-link.advice</name>
    <message>
        <source>Link the reactor to the wall again in the level editor.</source>
        <translation>Verbinden Sie den Reaktor im Level-Editor erneut mit der Wand.</translation>
    </message>
</context>
<context>
    <name>doctor.level.reactor-links</name>
    <message>
        <source>%1&apos;s reactor opens %2 walls; the engine takes the first %3 and ignores the rest.</source>
        <translation>%1: Der Reaktor öffnet %2 Wände; die Engine nimmt die ersten %3 und übergeht den Rest.</translation>
    </message>
</context>
<context>
    <name>doctor.level.reactor-links.advice</name>
    <message>
        <source>Link at most 10 walls to the reactor.</source>
        <translation>Verbinden Sie höchstens 10 Wände mit dem Reaktor.</translation>
    </message>
</context>
<context>
    <name>doctor.level.secret-no-exit</name>
    <message>
        <source>The secret level %1 is reached from %2 (level %3), which has no secret exit: the player can never get there.</source>
        <translation>Der geheime Level %1 wird von %2 (Level %3) aus erreicht, der keinen geheimen Ausgang hat: Der Spieler kann nie dorthin gelangen.</translation>
    </message>
</context>
<context>
    <name>doctor.level.secret-no-exit.advice</name>
    <message>
        <source>Put a secret exit trigger in %1, or link the secret level to a level that has one.</source>
        <translation>Setzen Sie einen Auslöser für einen geheimen Ausgang in %1, oder verbinden Sie den geheimen Level mit einem Level, der einen hat.</translation>
    </message>
</context>
<context>
    <name>doctor.level.secret-unlinked</name>
    <message>
        <source>The level %1 (level %2) has a secret exit, but no secret level is reached from it: the game sends the player to the secret level of a later level, or the last one.</source>
        <translation>Der Level %1 (Level %2) hat einen geheimen Ausgang, aber kein geheimer Level wird von ihm aus erreicht: Das Spiel schickt den Spieler zum geheimen Level eines späteren Levels oder zum letzten.</translation>
    </message>
</context>
<context>
    <name>doctor.level.secret-unlinked.advice</name>
    <message>
        <source>Link a secret level to level %1 in the mission file, or remove the secret exit.</source>
        <translation>Verbinden Sie in der Missionsdatei einen geheimen Level mit Level %1, oder entfernen Sie den geheimen Ausgang.</translation>
    </message>
</context>
<context>
    <name>doctor.level.secret-unlinked.descent1</name>
    <message>
        <source>The level %1 (level %2) has a secret exit, but no secret level is reached from it: the game goes on to the next level.</source>
        <translation>Der Level %1 (Level %2) hat einen geheimen Ausgang, aber kein geheimer Level wird von ihm aus erreicht: Das Spiel geht zum nächsten Level weiter.</translation>
    </message>
</context>
<context>
    <name>doctor.level.secret-unlinked.none</name>
    <message>
        <source>The level %1 (level %2) has a secret exit, but no secret level is reached from it: the game sends the player to a level that does not exist.</source>
        <translation>Der Level %1 (Level %2) hat einen geheimen Ausgang, aber kein geheimer Level wird von ihm aus erreicht: Das Spiel schickt den Spieler zu einem Level, den es nicht gibt.</translation>
    </message>
</context>
<context>
    <name>doctor.level.side</name>
    <message>
        <source>segment %1 side %2</source>
        <translation>Segment %1, Seite %2</translation>
    </message>
</context>
<context>
    <name>doctor.level.signature</name>
    <message>
        <source>%1%2 does not start with the signature LVLP: it is not a level the games can load.</source>
        <translation>%1%2 beginnt nicht mit der Signatur LVLP: Es ist kein Level, den die Spiele laden können.</translation>
    </message>
</context>
<context>
    <name>doctor.level.signature.advice</name>
    <message>
        <source>Save the level again from the level editor and add it anew.</source>
        <translation>Speichern Sie den Level erneut aus dem Level-Editor und fügen Sie ihn neu hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.level.subject</name>
    <message>
        <source>The level %1</source>
        <translation>Der Level %1</translation>
    </message>
</context>
<context>
    <name>doctor.level.texture</name>
    <message>
        <source>%1 has %2 side(s) with a texture number outside the game&apos;s %3, the first at %4; Descent II drops the texture.</source>
        <translation>%1 hat %2 Seite(n) mit einer Texturnummer außerhalb der %3 des Spiels, die erste bei %4; Descent II lässt die Textur weg.</translation>
    </message>
</context>
<context>
    <name>doctor.level.texture.advice</name>
    <message>
        <source>Give those sides textures of the game in the level editor.</source>
        <translation>Geben Sie diesen Seiten im Level-Editor Texturen des Spiels.</translation>
    </message>
</context>
<context>
    <name>doctor.level.texture.at</name>
    <message>
        <source>%1 (texture %2)</source>
        <translation>%1 (Textur %2)</translation>
    </message>
</context>
<context>
    <name>doctor.level.texture.descent1</name>
    <message>
        <source>%1 has %2 side(s) with a texture number outside the game&apos;s %3, the first at %4; Descent I shows another texture there.</source>
        <translation>%1 hat %2 Seite(n) mit einer Texturnummer außerhalb der %3 des Spiels, die erste bei %4; Descent I zeigt dort eine andere Textur.</translation>
    </message>
</context>
<context>
    <name>doctor.level.texture.overlay</name>
    <message>
        <source>%1 (texture %2, overlay %3)</source>
        <translation>%1 (Textur %2, Überlagerung %3)</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger</name>
    <message>
        <source>The level %1: trigger %2</source>
        <translation>Der Level %1: Auslöser %2</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-kind</name>
    <message>
        <source>%1 does nothing the engine knows (flags %2): the engine refuses to load the level.</source>
        <translation>%1 tut nichts, was die Engine kennt (Flags %2): Die Engine weigert sich, den Level zu laden.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-kind.advice</name>
    <message>
        <source>Give the trigger a kind in the level editor, or remove it.</source>
        <translation>Geben Sie dem Auslöser im Level-Editor eine Art, oder entfernen Sie ihn.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-link</name>
    <message>
        <source>%1 (%2) link %3 names segment %4 side %5</source>
        <translation>%1 (%2), Verbindung %3 nennt Segment %4, Seite %5</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-links</name>
    <message>
        <source>%1 has %2 links; the level holds room for %3.</source>
        <translation>%1 hat %2 Verbindungen; der Level bietet Platz für %3.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-links.advice</name>
    <message>
        <source>Link at most 10 walls to one trigger.</source>
        <translation>Verbinden Sie höchstens 10 Wände mit einem Auslöser.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-missing</name>
    <message>
        <source>%1: wall %2 names trigger %3, but the level has %4 triggers; the engine drops it.</source>
        <translation>%1: Wand %2 nennt Auslöser %3, aber der Level hat %4 Auslöser; die Engine lässt ihn weg.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-missing.advice</name>
    <message>
        <source>Add the trigger to the wall again in the level editor.</source>
        <translation>Fügen Sie den Auslöser im Level-Editor erneut der Wand hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-target</name>
    <message>
        <source>%1, which does not exist; the engine ignores it.</source>
        <translation>%1, das es nicht gibt; die Engine übergeht die Verbindung.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-target.advice</name>
    <message>
        <source>Link the trigger to an existing wall again in the level editor.</source>
        <translation>Verbinden Sie den Auslöser im Level-Editor erneut mit einer vorhandenen Wand.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-target.generator</name>
    <message>
        <source>%1, which is not a robot generator; nothing is made there.</source>
        <translation>%1, das kein Robotergenerator ist; dort entsteht nichts.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-target.generator.advice</name>
    <message>
        <source>Link the trigger to a robot generator&apos;s segment.</source>
        <translation>Verbinden Sie den Auslöser mit dem Segment eines Robotergenerators.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-target.wall</name>
    <message>
        <source>%1, which holds no wall; the engine ignores it.</source>
        <translation>%1, die keine Wand hat; die Engine übergeht die Verbindung.</translation>
    </message>
</context>
<context>
    <name>doctor.level.trigger-target.wall.advice</name>
    <message>
        <source>Link the trigger to a wall, or put a wall on that side.</source>
        <translation>Verbinden Sie den Auslöser mit einer Wand, oder setzen Sie eine Wand auf diese Seite.</translation>
    </message>
</context>
<context>
    <name>doctor.level.version.descent1</name>
    <message>
        <source>%1%2 is a Descent I level (version %3) in a Descent II mission: the Descent II engine draws it with the Descent II textures of the same numbers, which are other ones.</source>
        <translation>%1%2 ist ein Level von Descent I (Version %3) in einer Mission für Descent II: Die Engine von Descent II zeichnet ihn mit den Texturen von Descent II gleicher Nummer, die andere sind.</translation>
    </message>
</context>
<context>
    <name>doctor.level.version.descent1.advice</name>
    <message>
        <source>Convert the level to a Descent II level in the level editor, or make the mission a Descent I one (.msn).</source>
        <translation>Wandeln Sie den Level im Level-Editor in einen Level von Descent II um, oder machen Sie die Mission zu einer für Descent I (.msn).</translation>
    </message>
</context>
<context>
    <name>doctor.level.version.descent2</name>
    <message>
        <source>%1%2 is a Descent II level (version %3) in a Descent I mission: Descent I reads only version 1 levels and fails on it.</source>
        <translation>%1%2 ist ein Level von Descent II (Version %3) in einer Mission für Descent I: Descent I liest nur Level der Version 1 und scheitert daran.</translation>
    </message>
</context>
<context>
    <name>doctor.level.version.descent2.advice</name>
    <message>
        <source>Use Descent I levels in a .msn mission, or make the mission a Descent II one (.mn2).</source>
        <translation>Verwenden Sie Level von Descent I in einer .msn-Mission, oder machen Sie die Mission zu einer für Descent II (.mn2).</translation>
    </message>
</context>
<context>
    <name>doctor.level.wall-missing</name>
    <message>
        <source>%1: %2 names wall %3, but the level has %4 walls.</source>
        <translation>%1: %2 nennt Wand %3, aber der Level hat %4 Wände.</translation>
    </message>
</context>
<context>
    <name>doctor.level.wall-missing.advice</name>
    <message>
        <source>Remove the wall from the side and add it again in the level editor.</source>
        <translation>Entfernen Sie die Wand von der Seite und fügen Sie sie im Level-Editor erneut hinzu.</translation>
    </message>
</context>
<context>
    <name>doctor.level.what</name>
    <message>
        <source>The level </source>
        <translation>Der Level </translation>
    </message>
</context>
<context>
    <name>doctor.level.what.secret</name>
    <message>
        <source>The secret level </source>
        <translation>Der geheime Level </translation>
    </message>
</context>
<context>
    <name>doctor.mission.bang-name</name>
    <message>
        <source>The first line starts with !name: current engines list the mission, but on loading it take that line for a &quot;!&quot; directive they do not know (only !ham is one) and stop with &quot;Failed to parse mission file&quot;: the mission cannot be played.</source>
        <translation>Die erste Zeile beginnt mit !name: Aktuelle Engines führen die Mission auf, halten diese Zeile beim Laden aber für eine ihnen unbekannte „!“-Anweisung (nur !ham ist eine) und brechen mit „Failed to parse mission file“ ab: Die Mission lässt sich nicht spielen.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.bang-name.advice</name>
    <message>
        <source>Start the first line with name, or with xname or zname for a mission with robots of its own.</source>
        <translation>Beginnen Sie die erste Zeile mit name, oder mit xname oder zname für eine Mission mit eigenen Robotern.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.differs</name>
    <message>
        <source>The mission file %1 beside the archive differs from the copy %2 inside it; the games read the one beside it.</source>
        <translation>Die Missionsdatei %1 neben dem Archiv unterscheidet sich von der Kopie %2 darin; die Spiele lesen die daneben.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.differs.advice</name>
    <message>
        <source>Store the current mission file in the archive again (the Mission Wizard does), or delete the old copy.</source>
        <translation>Legen Sie die aktuelle Missionsdatei erneut im Archiv ab (der Missions-Assistent tut das), oder löschen Sie die alte Kopie.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.first-line</name>
    <message>
        <source>The first line of %1 does not start with name; the games do not list the mission.</source>
        <translation>Die erste Zeile von %1 beginnt nicht mit name; die Spiele führen die Mission nicht auf.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.first-line-long</name>
    <message>
        <source>The first line is %1 characters long: the mission list reads its first 79 and takes the rest for the second line, so it does not see the type line and takes the mission for a normal one.</source>
        <translation>Die erste Zeile ist %1 Zeichen lang: Die Missionsliste liest ihre ersten 79 und hält den Rest für die zweite Zeile, sieht also die type-Zeile nicht und hält die Mission für eine normale.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.first-line-long.advice</name>
    <message>
        <source>Shorten the first line to 79 characters (the list shows 75 of the name anyway).</source>
        <translation>Kürzen Sie die erste Zeile auf 79 Zeichen (die Liste zeigt vom Namen ohnehin nur 75).</translation>
    </message>
</context>
<context>
    <name>doctor.mission.first-line.advice</name>
    <message>
        <source>Make the first line &quot;name = &quot; followed by the mission&apos;s name.</source>
        <translation>Beginnen Sie die erste Zeile mit „name = “ und dem Namen der Mission.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.first-line.descent1</name>
    <message>
        <source>The first line of %1 does not start with name: a Descent I mission file (.msn) takes only name, not xname, zname or !name; the games do not list the mission.</source>
        <translation>Die erste Zeile von %1 beginnt nicht mit name: Eine Missionsdatei für Descent I (.msn) nimmt nur name, nicht xname, zname oder !name; die Spiele führen die Mission nicht auf.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.first-line.original</name>
    <message>
        <source>The first line of %1 does not start with name: the original games take only name and xname, not %2; the games do not list the mission.</source>
        <translation>Die erste Zeile von %1 beginnt nicht mit name: Die Originalspiele nehmen nur name und xname, nicht %2; die Spiele führen die Mission nicht auf.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.ham-missing</name>
    <message>
        <source>The first line starts with %1, which marks a mission with robots of its own: the games load them from %2 and stop with an error (&quot;Failed to open HAM file&quot;), since the archive holds none.</source>
        <translation>Die erste Zeile beginnt mit %1, was eine Mission mit eigenen Robotern kennzeichnet: Die Spiele laden sie aus %2 und brechen mit einem Fehler ab („Failed to open HAM file“), da das Archiv keine enthält.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.ham-missing.advice</name>
    <message>
        <source>Add %1 to the archive, or start the first line with name when the mission has no robots of its own.</source>
        <translation>Fügen Sie %1 dem Archiv hinzu, oder beginnen Sie die erste Zeile mit name, wenn die Mission keine eigenen Roboter hat.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.ham-signature.xname</name>
    <message>
        <source>The first line starts with xname, but %1 starts with the signature XHAM, which only a zname mission expects: the games read the signature and version as counts of weapons and robots and load its robots wrong, or stop.</source>
        <translation>Die erste Zeile beginnt mit xname, aber %1 beginnt mit der Signatur XHAM, die nur eine zname-Mission erwartet: Die Spiele lesen Signatur und Version als Anzahlen von Waffen und Robotern und laden ihre Roboter falsch oder brechen ab.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.ham-signature.xname.advice</name>
    <message>
        <source>Start the first line with zname.</source>
        <translation>Beginnen Sie die erste Zeile mit zname.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.ham-signature.zname</name>
    <message>
        <source>The first line starts with zname, but %1 does not start with the signature XHAM: the games load none of its robots.</source>
        <translation>Die erste Zeile beginnt mit zname, aber %1 beginnt nicht mit der Signatur XHAM: Die Spiele laden keinen ihrer Roboter.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.ham-signature.zname.advice</name>
    <message>
        <source>Store the mission&apos;s HAM file as the robot editor writes it, or start the first line with xname.</source>
        <translation>Legen Sie die HAM-Datei der Mission so ab, wie der Roboter-Editor sie schreibt, oder beginnen Sie die erste Zeile mit xname.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.inside-only</name>
    <message>
        <source>The mission file %1 is only inside the archive: the games read the mission file beside it.</source>
        <translation>Die Missionsdatei %1 liegt nur im Archiv: Die Spiele lesen die Missionsdatei daneben.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.inside-only.advice</name>
    <message>
        <source>Copy it out beside the archive (extract it, or tarkun-cli doctor --fix).</source>
        <translation>Kopieren Sie sie neben das Archiv (entpacken Sie sie, oder tarkun-cli doctor --fix).</translation>
    </message>
</context>
<context>
    <name>doctor.mission.level-name-long</name>
    <message>
        <source>The level name %1 is longer than 12 characters: the games end the level list there and drop %2 levels.</source>
        <translation>Der Levelname %1 ist länger als 12 Zeichen: Die Spiele beenden die Levelliste dort und lassen %2 Level weg.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.level-name-long.advice</name>
    <message>
        <source>Rename the level file to at most 12 characters and correct the line.</source>
        <translation>Kürzen Sie den Namen der Leveldatei auf höchstens 12 Zeichen und korrigieren Sie die Zeile.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.level-name-long.one</name>
    <message>
        <source>The level name %1 is longer than 12 characters: the games end the level list there and drop %2 level.</source>
        <translation>Der Levelname %1 ist länger als 12 Zeichen: Die Spiele beenden die Levelliste dort und lassen %2 Level weg.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.levels-short</name>
    <message>
        <source>num_levels = %1 but the file ends after %2 level lines: the mission has only those.</source>
        <translation>num_levels = %1, aber die Datei endet nach %2 Levelzeilen: Die Mission hat nur diese.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.levels-short.advice</name>
    <message>
        <source>Correct the count or add the missing level lines.</source>
        <translation>Korrigieren Sie die Anzahl oder ergänzen Sie die fehlenden Levelzeilen.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.missing</name>
    <message>
        <source>There is no mission file beside the archive (%1.mn2 or %1.msn) nor inside it: the games do not list the mission.</source>
        <translation>Es gibt keine Missionsdatei neben dem Archiv (%1.mn2 oder %1.msn) und keine darin: Die Spiele führen die Mission nicht auf.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.missing.advice</name>
    <message>
        <source>Write one with the Mission Wizard (Tools &gt; Mission Wizard).</source>
        <translation>Schreiben Sie eine mit dem Missions-Assistenten (Extras &gt; Missions-Assistent).</translation>
    </message>
</context>
<context>
    <name>doctor.mission.name-empty</name>
    <message>
        <source>The first line of %1 gives no name after &quot;=&quot;: the games do not list the mission.</source>
        <translation>Die erste Zeile von %1 nennt nach „=“ keinen Namen: Die Spiele führen die Mission nicht auf.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.name-empty.advice</name>
    <message>
        <source>Write the mission&apos;s name after &quot;=&quot;.</source>
        <translation>Schreiben Sie den Namen der Mission hinter „=“.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.name-long</name>
    <message>
        <source>The mission&apos;s name %1 is %2 characters long: the original games show a name longer than 25 characters blank.</source>
        <translation>Der Name der Mission %1 ist %2 Zeichen lang: Die Originalspiele zeigen einen Namen mit mehr als 25 Zeichen leer.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.name-long.advice</name>
    <message>
        <source>Shorten the name to 25 characters or fewer.</source>
        <translation>Kürzen Sie den Namen auf 25 Zeichen oder weniger.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.name-long.list</name>
    <message>
        <source>The mission&apos;s name %1 is %2 characters long: the mission list shows its first 75.</source>
        <translation>Der Name der Mission %1 ist %2 Zeichen lang: Die Missionsliste zeigt seine ersten 75.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.name-long.list.advice</name>
    <message>
        <source>Shorten the name to 75 characters or fewer (25 for the original games).</source>
        <translation>Kürzen Sie den Namen auf 75 Zeichen oder weniger (25 für die Originalspiele).</translation>
    </message>
</context>
<context>
    <name>doctor.mission.no-levels</name>
    <message>
        <source>The mission file %1 lists no level: the games fail to load the mission.</source>
        <translation>Die Missionsdatei %1 führt keinen Level auf: Die Spiele können die Mission nicht laden.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.no-levels.advice</name>
    <message>
        <source>List the levels after &quot;num_levels = &quot; and their count (the Mission Wizard writes them).</source>
        <translation>Führen Sie die Level nach „num_levels = “ und ihrer Anzahl auf (der Missions-Assistent schreibt sie).</translation>
    </message>
</context>
<context>
    <name>doctor.mission.num-levels</name>
    <message>
        <source>%1 = %2 is not a number from 0 to 127: the games ignore the line and the levels after it.</source>
        <translation>%1 = %2 ist keine Zahl von 0 bis 127: Die Spiele übergehen die Zeile und die Level danach.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.num-levels.advice</name>
    <message>
        <source>Write the number of levels after %1 = .</source>
        <translation>Schreiben Sie die Anzahl der Level hinter %1 = .</translation>
    </message>
</context>
<context>
    <name>doctor.mission.num-secrets</name>
    <message>
        <source>%1 = %2 is not a number from 0 to 127: the games ignore the line and the secret levels after it.</source>
        <translation>%1 = %2 ist keine Zahl von 0 bis 127: Die Spiele übergehen die Zeile und die geheimen Level danach.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.num-secrets.advice</name>
    <message>
        <source>Write the number of secret levels after %1 = .</source>
        <translation>Schreiben Sie die Anzahl der geheimen Level hinter %1 = .</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-format</name>
    <message>
        <source>A secret level line is NAME,LEVEL; without the comma the games drop this secret level and the ones after it.</source>
        <translation>Eine Zeile eines geheimen Levels lautet NAME,LEVEL; ohne das Komma lassen die Spiele diesen geheimen Level und die danach weg.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-format.advice</name>
    <message>
        <source>Write the secret level&apos;s file name, a comma and the number of the level that leads to it.</source>
        <translation>Schreiben Sie den Dateinamen des geheimen Levels, ein Komma und die Nummer des Levels, der zu ihm führt.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-link</name>
    <message>
        <source>The secret level %1 is reached from level %2, which is not one of levels 1 to %3: a broken secret exit; the games drop it and the secret levels after it.</source>
        <translation>Der geheime Level %1 wird von Level %2 aus erreicht, der keiner der Level 1 bis %3 ist: ein kaputter geheimer Ausgang; die Spiele lassen ihn und die geheimen Level danach weg.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-link.advice</name>
    <message>
        <source>Give the number of the level whose secret exit leads there (1 to %1).</source>
        <translation>Geben Sie die Nummer des Levels an, dessen geheimer Ausgang dorthin führt (1 bis %1).</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-link.advice.nolevels</name>
    <message>
        <source>Put num_secrets and its lines after the level list.</source>
        <translation>Setzen Sie num_secrets und seine Zeilen hinter die Levelliste.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-name-long</name>
    <message>
        <source>The secret level name %1 is longer than 12 characters: the games drop it and the secret levels after it.</source>
        <translation>Der Name des geheimen Levels %1 ist länger als 12 Zeichen: Die Spiele lassen ihn und die geheimen Level danach weg.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-order</name>
    <message>
        <source>The secret level %1 (reached from level %2) is listed after %3, reached from the later level %4: the Descent II engine reads the list in order and sends the secret exit of level %2 to %5 instead.</source>
        <translation>Der geheime Level %1 (erreicht von Level %2) steht nach %3, der vom späteren Level %4 aus erreicht wird: Die Engine von Descent II liest die Liste der Reihe nach und schickt den geheimen Ausgang von Level %2 stattdessen zu %5.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-order.advice</name>
    <message>
        <source>List the secret levels in the order of the levels they are reached from.</source>
        <translation>Führen Sie die geheimen Level in der Reihenfolge der Level auf, von denen aus sie erreicht werden.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-order.nowhere</name>
    <message>
        <source>The secret level %1 (reached from level %2) is listed after %3, reached from the later level %4: the Descent II engine reads the list in order and sends the secret exit of level %2 to level 0, which does not exist.</source>
        <translation>Der geheime Level %1 (erreicht von Level %2) steht nach %3, der vom späteren Level %4 aus erreicht wird: Die Engine von Descent II liest die Liste der Reihe nach und schickt den geheimen Ausgang von Level %2 zu Level 0, den es nicht gibt.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-order.same</name>
    <message>
        <source>The secret level %1 is reached from level %2, as is %3 listed before it: the secret exit of level %2 always leads to %3, and %1 is never reached.</source>
        <translation>Der geheime Level %1 wird von Level %2 aus erreicht, ebenso wie %3, der vor ihm steht: Der geheime Ausgang von Level %2 führt immer zu %3, und %1 wird nie erreicht.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secret-order.same.advice</name>
    <message>
        <source>Give each secret level its own level, or delete the line.</source>
        <translation>Geben Sie jedem geheimen Level einen eigenen Level, oder löschen Sie die Zeile.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secrets-uncounted</name>
    <message>
        <source>num_secrets = %1 but the secret level line %2 follows the ones counted: the games read only %1 and ignore it, so that secret exit leads nowhere.</source>
        <translation>num_secrets = %1, aber die Zeile %2 eines geheimen Levels folgt auf die gezählten: Die Spiele lesen nur %1 und übergehen sie, daher führt dieser geheime Ausgang ins Leere.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.secrets-uncounted.advice</name>
    <message>
        <source>Make num_secrets the number of secret level lines after it.</source>
        <translation>Setzen Sie num_secrets auf die Anzahl der Zeilen geheimer Level danach.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.type-line</name>
    <message>
        <source>The type line is line %1: the games read the mission&apos;s type only from the second line, so they take it for a normal mission.</source>
        <translation>Die type-Zeile ist Zeile %1: Die Spiele lesen den Typ der Mission nur aus der zweiten Zeile und halten sie daher für eine normale Mission.</translation>
    </message>
</context>
<context>
    <name>doctor.mission.type-line.advice</name>
    <message>
        <source>Move the type line right after the name line.</source>
        <translation>Setzen Sie die type-Zeile direkt hinter die name-Zeile.</translation>
    </message>
</context>
<context>
    <name>doctor.music.hmp-faulty</name>
    <message>
        <source>The song %1 is faulty: %2. The games&apos; reader refuses it and the level plays without music.</source>
        <translation>Das Musikstück %1 ist fehlerhaft: %2. Der Leser der Spiele lehnt es ab, und der Level läuft ohne Musik.</translation>
    </message>
</context>
<context>
    <name>doctor.music.hmp-faulty.advice</name>
    <message>
        <source>Convert the song again with a tool that writes HMP files, or leave it out.</source>
        <translation>Wandeln Sie das Stück erneut mit einem Werkzeug um, das HMP-Dateien schreibt, oder lassen Sie es weg.</translation>
    </message>
</context>
<context>
    <name>doctor.music.song-missing</name>
    <message>
        <source>The song list %1 names %2, which is neither in the archive nor in your game&apos;s data: the game plays nothing there.</source>
        <translation>Die Liederliste %1 nennt %2, das weder im Archiv noch in den Daten Ihres Spiels ist: Das Spiel spielt dort nichts.</translation>
    </message>
</context>
<context>
    <name>doctor.music.song-missing.advice</name>
    <message>
        <source>Add %1 to the archive or take it out of the list.</source>
        <translation>Fügen Sie %1 dem Archiv hinzu oder nehmen Sie es aus der Liste.</translation>
    </message>
</context>
<context>
    <name>doctor.picture.unread</name>
    <message>
        <source>it does not read</source>
        <translation>es lässt sich nicht lesen</translation>
    </message>
</context>
<context>
    <name>doctor.song.blank</name>
    <message>
        <source>the line starts with a blank, so it names no song</source>
        <translation>die Zeile beginnt mit einem Leerzeichen und nennt daher kein Musikstück</translation>
    </message>
</context>
<context>
    <name>doctor.song.hmpOnly</name>
    <message>
        <source>the original games play only .hmp songs</source>
        <translation>die Originalspiele spielen nur .hmp-Stücke</translation>
    </message>
</context>
<context>
    <name>doctor.song.kind</name>
    <message>
        <source>the engine plays only .hmp, .mid, .ogg, .flac and .mp3 songs</source>
        <translation>die Engine spielt nur .hmp-, .mid-, .ogg-, .flac- und .mp3-Stücke</translation>
    </message>
</context>
<context>
    <name>doctor.song.long</name>
    <message>
        <source>the name is longer than 15 characters</source>
        <translation>der Name ist länger als 15 Zeichen</translation>
    </message>
</context>
<context>
    <name>doctor.song.noDot</name>
    <message>
        <source>the name has no dot</source>
        <translation>der Name hat keinen Punkt</translation>
    </message>
</context>
<context>
    <name>drag.failed</name>
    <message>
        <source>Something bad happened</source>
        <translation>Etwas ist schiefgegangen</translation>
    </message>
</context>
<context>
    <name>drag.outOfMemory</name>
    <message>
        <source>Out of memory</source>
        <translation>Kein Speicher mehr frei</translation>
    </message>
</context>
<context>
    <name>drop.adding</name>
    <message>
        <source>Adding files...</source>
        <translation>Dateien werden hinzugefügt...</translation>
    </message>
</context>
<context>
    <name>drop.addingCount</name>
    <message>
        <source>Adding %1 files...</source>
        <translation>%1 Dateien werden hinzugefügt...</translation>
    </message>
</context>
<context>
    <name>drop.addingFile</name>
    <message>
        <source>Adding file %1 out of %2 files...</source>
        <translation>Datei %1 von %2 wird hinzugefügt...</translation>
    </message>
</context>
<context>
    <name>drop.exists</name>
    <message>
        <source>File %1 already exists.</source>
        <translation type="vanished">Die Datei %1 ist schon vorhanden.</translation>
    </message>
</context>
<context>
    <name>drop.folderFailed</name>
    <message>
        <source>Cannot create a folder in %1: %2</source>
        <translation>In %1 kann kein Ordner angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>drop.noArchive</name>
    <message>
        <source>You don&apos;t have an open HOG to put that in.</source>
        <translation>Es ist keine HOG-Datei geöffnet, in die das gelegt werden könnte.</translation>
    </message>
</context>
<context>
    <name>engine.fatal.hint</name>
    <message>
        <source>The game could not go on; the message names what it needed.</source>
        <translation>Das Spiel konnte nicht weiterlaufen; die Meldung nennt, was ihm fehlte.</translation>
    </message>
</context>
<context>
    <name>engine.level.hint</name>
    <message>
        <source>The game mended the level only for this run: correct it in the level editor.</source>
        <translation>Das Spiel hat den Level nur für diesen Lauf repariert: Korrigieren Sie ihn im Level-Editor.</translation>
    </message>
</context>
<context>
    <name>engine.mission.lineHint</name>
    <message>
        <source>Correct the mission file&apos;s line the message names.</source>
        <translation>Korrigieren Sie die Zeile der Missionsdatei, die die Meldung nennt.</translation>
    </message>
</context>
<context>
    <name>engine.mission.openHint</name>
    <message>
        <source>Check the mission file&apos;s name and that it sits beside the archive.</source>
        <translation>Prüfen Sie den Namen der Missionsdatei und ob sie neben dem Archiv liegt.</translation>
    </message>
</context>
<context>
    <name>engine.reports</name>
    <message>
        <source>The game reports: %1</source>
        <translation>Das Spiel meldet: %1</translation>
    </message>
</context>
<context>
    <name>engine.stopped</name>
    <message>
        <source>The game stopped: %1</source>
        <translation>Das Spiel wurde beendet: %1</translation>
    </message>
</context>
<context>
    <name>entry.adding</name>
    <message>
        <source>The archive already holds an entry named %1.

Replace it with %2? The old copy is kept as a deleted entry until the archive is re-written.

Keep both adds a second entry of that name; the games read only the first.</source>
        <translation>Das Archiv enthält bereits einen Eintrag namens %1.

Durch %2 ersetzen? Die alte Kopie bleibt als gelöschter Eintrag erhalten, bis das Archiv neu geschrieben wird.

„Beide behalten“ fügt einen zweiten Eintrag dieses Namens hinzu; die Spiele lesen nur den ersten.</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>file.busy</name>
    <message>
        <source>The file %1 is being changed by another program.
Nothing was done: try again when it has finished.</source>
        <translation>Die Datei %1 wird gerade von einem anderen Programm geändert.
Es wurde nichts getan: Versuchen Sie es noch einmal, wenn es fertig ist.</translation>
    </message>
</context>
<context>
    <name>file.create.failed</name>
    <message>
        <source>Cannot create file %1.
%2</source>
        <translation>Die Datei %1 kann nicht angelegt werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.create.named</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>file.folder.failed</name>
    <message>
        <source>Cannot create the folder %1.
%2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.lock.failed</name>
    <message>
        <source>Cannot lock file %1.
%2</source>
        <translation>Die Datei %1 kann nicht gesperrt werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.open.failed</name>
    <message>
        <source>Cannot open file %1.
%2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.open.named</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>file.read.endedEarly</name>
    <message>
        <source>Stream read error in %1.
It ended before all its bytes were read (it was cut short, or changed while it was read).</source>
        <translation>Lesefehler in %1.
Die Datei endete, bevor alle ihre Bytes gelesen waren (sie wurde gekürzt oder während des Lesens geändert).</translation>
    </message>
</context>
<context>
    <name>file.read.error</name>
    <message>
        <source>Stream read error in %1</source>
        <translation>Lesefehler in %1</translation>
    </message>
</context>
<context>
    <name>file.read.failed</name>
    <message>
        <source>Cannot read file %1</source>
        <translation>Die Datei %1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>file.read.failedWhy</name>
    <message>
        <source>Cannot read file %1.
%2</source>
        <translation>Die Datei %1 kann nicht gelesen werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.read.short</name>
    <message>
        <source>Stream read error</source>
        <translation>Lesefehler</translation>
    </message>
</context>
<context>
    <name>file.remove.failed</name>
    <message>
        <source>Cannot remove %1.
%2</source>
        <translation>%1 kann nicht entfernt werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.rename.failed</name>
    <message>
        <source>Cannot rename file %1 to %2.
%3</source>
        <translation>Die Datei %1 kann nicht in %2 umbenannt werden.
%3</translation>
    </message>
</context>
<context>
    <name>file.replace.notRegular</name>
    <message>
        <source>The file %1 is not a regular file (it is a folder, a FIFO or a device).
It was not replaced.</source>
        <translation>Die Datei %1 ist keine gewöhnliche Datei (sondern ein Ordner, ein FIFO oder ein Gerät).
Sie wurde nicht ersetzt.</translation>
    </message>
</context>
<context>
    <name>file.seek.error</name>
    <message>
        <source>Stream seek error in %1</source>
        <translation>Positionierfehler in %1</translation>
    </message>
</context>
<context>
    <name>file.sync.folder</name>
    <message>
        <source>Stream write error in %1 (its folder could not be written to the disk).
%2</source>
        <translation>Schreibfehler in %1 (sein Ordner konnte nicht auf die Platte geschrieben werden).
%2</translation>
    </message>
</context>
<context>
    <name>file.tempFolder.failed</name>
    <message>
        <source>Cannot create a temporary folder in %1.
%2</source>
        <translation>In %1 kann kein temporärer Ordner angelegt werden.
%2</translation>
    </message>
</context>
<context>
    <name>file.type</name>
    <message>
        <source>Midi file</source>
        <translation>MIDI-Datei</translation>
    </message>
    <message>
        <source>Text file</source>
        <translation>Textdatei</translation>
    </message>
    <message>
        <source>Briefing file</source>
        <translation>Briefing-Datei</translation>
    </message>
    <message>
        <source>Gallery data file</source>
        <translation>Galerie-Datendatei</translation>
    </message>
    <message>
        <source>Font file</source>
        <translation>Schriftdatei</translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>BMP picture file</source>
        <translation>BMP-Bilddatei</translation>
    </message>
    <message>
        <source>Descent I mission file</source>
        <translation>Descent-I-Missionsdatei</translation>
    </message>
    <message>
        <source>Descent II mission file</source>
        <translation>Descent-II-Missionsdatei</translation>
    </message>
    <message>
        <source>Item file</source>
        <translation>Objektdatei</translation>
    </message>
    <message>
        <source>Texture file</source>
        <translation>Texturdatei</translation>
    </message>
    <message>
        <source>Descent I level</source>
        <translation>Descent-I-Level</translation>
    </message>
    <message>
        <source>Descent II level</source>
        <translation>Descent-II-Level</translation>
    </message>
    <message>
        <source>Colour palette</source>
        <translation>Farbpalette</translation>
    </message>
    <message>
        <source>HMP song</source>
        <translation>HMP-Musikstück</translation>
    </message>
    <message>
        <source>Song list</source>
        <translation>Liederliste</translation>
    </message>
    <message>
        <source>Not a level</source>
        <translation>Kein Level</translation>
    </message>
    <message>
        <source>Descent I level (damaged)</source>
        <translation>Descent-I-Level (beschädigt)</translation>
    </message>
    <message>
        <source>Descent II level (damaged)</source>
        <translation>Descent-II-Level (beschädigt)</translation>
    </message>
    <message>
        <source>Descent I texture replacements</source>
        <translation>Descent-I-Texturersetzungen</translation>
    </message>
    <message>
        <source>Descent I robot replacements</source>
        <translation>Descent-I-Roboterersetzungen</translation>
    </message>
</context>
<context>
    <name>file.write.error</name>
    <message>
        <source>Stream write error in %1</source>
        <translation>Schreibfehler in %1</translation>
    </message>
</context>
<context>
    <name>gallery.add.partlyUndone</name>
    <message>
        <source>The background %1 was not added to %2: some parts already added could not be marked deleted again.</source>
        <translation>Der Hintergrund %1 wurde nicht zu %2 hinzugefügt: Einige bereits hinzugefügte Teile konnten nicht wieder als gelöscht markiert werden.</translation>
    </message>
</context>
<context>
    <name>gallery.add.undone</name>
    <message>
        <source>The background %1 was not added to %2: the parts already added are marked deleted again.</source>
        <translation>Der Hintergrund %1 wurde nicht zu %2 hinzugefügt: Die bereits hinzugefügten Teile sind wieder als gelöscht markiert.</translation>
    </message>
</context>
<context>
    <name>gallery.changed</name>
    <message>
        <source>The gallery file %1 was changed by another program and no longer holds %2.
Nothing was copied from it.</source>
        <translation>Die Galeriedatei %1 wurde von einem anderen Programm geändert und enthält %2 nicht mehr.
Es wurde nichts daraus kopiert.</translation>
    </message>
</context>
<context>
    <name>gallery.notRegular</name>
    <message>
        <source>The file %1 is not a regular file.
It is not read as a gallery.</source>
        <translation>Die Datei %1 ist keine gewöhnliche Datei.
Sie wird nicht als Galerie gelesen.</translation>
    </message>
</context>
<context>
    <name>gallery.read.cut</name>
    <message>
        <source>Stream read error: %1 ends inside %2.</source>
        <translation>Lesefehler: %1 endet mitten in %2.</translation>
    </message>
</context>
<context>
    <name>gamedata.found</name>
    <message>
        <source>%1 data: %2 (%3 files)</source>
        <translation>Daten von %1: %2 (%3 Dateien)</translation>
    </message>
</context>
<context>
    <name>gamedata.notFound</name>
    <message>
        <source>%1 data: not found (looked in %2)</source>
        <translation>Daten von %1: nicht gefunden (gesucht in %2)</translation>
    </message>
</context>
<context>
    <name>gamedata.notFoundNowhere</name>
    <message>
        <source>%1 data: not found (looked in no folder)</source>
        <translation>Daten von %1: nicht gefunden (in keinem Ordner gesucht)</translation>
    </message>
</context>
<context>
    <name>gamedata.notHog</name>
    <message>
        <source>not a HOG archive</source>
        <translation>kein HOG-Archiv</translation>
    </message>
</context>
<context>
    <name>gamedata.presence.absent</name>
    <message>
        <source>not in your game&apos;s data</source>
        <translation>nicht in den Daten Ihres Spiels</translation>
    </message>
</context>
<context>
    <name>gamedata.presence.present</name>
    <message>
        <source>present in the game&apos;s own data</source>
        <translation>in den eigenen Daten des Spiels vorhanden</translation>
    </message>
</context>
<context>
    <name>gamedata.presence.unknown</name>
    <message>
        <source>the game&apos;s data was not found, so whether the game has it is not known</source>
        <translation>die Daten des Spiels wurden nicht gefunden, daher ist unbekannt, ob das Spiel sie hat</translation>
    </message>
</context>
<context>
    <name>hog.add.full</name>
    <message>
        <source>Cannot add %1: the HOG file already holds %2 files, as many as its directory can list.
Nothing was added.</source>
        <translation>%1 kann nicht hinzugefügt werden: Die HOG-Datei enthält schon %2 Dateien, so viele, wie ihr Verzeichnis aufführen kann.
Es wurde nichts hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>hog.add.heldFailed</name>
    <message>
        <source>%1
The %2 entries %3 to %4, written together, were not added; the HOG file is as it was before them.</source>
        <translation>%1
Die %2 zusammen geschriebenen Einträge %3 bis %4 wurden nicht hinzugefügt; die HOG-Datei ist so wie vor ihnen.</translation>
    </message>
</context>
<context>
    <name>hog.add.heldOneFailed</name>
    <message>
        <source>%1
The entry %2 was not added; the HOG file is as it was before it.</source>
        <translation>%1
Der Eintrag %2 wurde nicht hinzugefügt; die HOG-Datei ist so wie vor ihm.</translation>
    </message>
</context>
<context>
    <name>hog.add.notAtEnd</name>
    <message>
        <source>Cannot add %1: the HOG file %2 does not end where its last entry ends (it is damaged, or it was changed since it was read).
Nothing was added. Re-write the HOG or open it again first.</source>
        <translation>%1 kann nicht hinzugefügt werden: Die HOG-Datei %2 endet nicht dort, wo ihr letzter Eintrag endet (sie ist beschädigt oder wurde seit dem Lesen geändert).
Es wurde nichts hinzugefügt. Schreiben Sie die HOG-Datei zuerst neu oder öffnen Sie sie noch einmal.</translation>
    </message>
</context>
<context>
    <name>hog.add.notRegular</name>
    <message>
        <source>The file %1 is not a regular file.
It cannot be added.</source>
        <translation>Die Datei %1 ist keine gewöhnliche Datei.
Sie kann nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>hog.add.notTried</name>
    <message>
        <source>The file %1 was not added: the write before it failed.</source>
        <translation>Die Datei %1 wurde nicht hinzugefügt: Das Schreiben davor ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>hog.add.refused</name>
    <message>
        <source>Cannot add %1.</source>
        <translation>%1 kann nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>hog.add.shortWrite</name>
    <message>
        <source>Stream write error in %1.
The entry&apos;s data did not come out at its stated size.</source>
        <translation>Schreibfehler in %1.
Die Daten des Eintrags haben nicht die angegebene Größe ergeben.</translation>
    </message>
</context>
<context>
    <name>hog.add.tooLarge</name>
    <message>
        <source>Cannot add %1: the HOG file would grow to 2 GB or more, more than a HOG file can describe.
Nothing was added.</source>
        <translation>%1 kann nicht hinzugefügt werden: Die HOG-Datei würde auf 2 GB oder mehr anwachsen, mehr, als eine HOG-Datei beschreiben kann.
Es wurde nichts hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>hog.damage.lastByte</name>
    <message>
        <source>its last byte (at offset %1) is not a whole entry</source>
        <translation>ihr letztes Byte (bei Offset %1) ist kein vollständiger Eintrag</translation>
    </message>
</context>
<context>
    <name>hog.damage.lastBytes</name>
    <message>
        <source>its last %1 bytes (from offset %2) are not a whole entry</source>
        <translation>ihre letzten %1 Bytes (ab Offset %2) sind kein vollständiger Eintrag</translation>
    </message>
</context>
<context>
    <name>hog.damage.lastEntryCut</name>
    <message>
        <source>its last entry, %1, is cut off: the file ends after %2 of its %3 bytes</source>
        <translation>ihr letzter Eintrag, %1, ist abgeschnitten: Die Datei endet nach %2 seiner %3 Bytes</translation>
    </message>
</context>
<context>
    <name>hog.damage.negativeSize</name>
    <message>
        <source>the entry header at offset %1 (%2) gives a negative size, so the %3 from there on cannot be read</source>
        <translation>der Eintragskopf bei Offset %1 (%2) gibt eine negative Größe an, daher können die %3 ab dort nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>hog.damage.onlyEntryCut</name>
    <message>
        <source>its only entry, %1, is cut off: the file ends after %2 of its %3 bytes</source>
        <translation>ihr einziger Eintrag, %1, ist abgeschnitten: Die Datei endet nach %2 seiner %3 Bytes</translation>
    </message>
</context>
<context>
    <name>hog.damaged</name>
    <message>
        <source>The HOG file %1 is damaged: %2.</source>
        <translation>Die HOG-Datei %1 ist beschädigt: %2.</translation>
    </message>
</context>
<context>
    <name>hog.entry.cutOff</name>
    <message>
        <source>The entry %1 is cut off: the HOG file %2 ends after %3 of its %4 bytes.
It cannot be read.</source>
        <translation>Der Eintrag %1 ist abgeschnitten: Die HOG-Datei %2 endet nach %3 seiner %4 Bytes.
Er kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>hog.extract.notRegular</name>
    <message>
        <source>The file %1 is not a regular file (it is a folder, a FIFO or a device).
The entry %2 was not extracted to it.</source>
        <translation>Die Datei %1 ist keine gewöhnliche Datei (sondern ein Ordner, ein FIFO oder ein Gerät).
Der Eintrag %2 wurde nicht dorthin entpackt.</translation>
    </message>
</context>
<context>
    <name>hog.extract.ontoArchive</name>
    <message>
        <source>The file %1 is the HOG file itself.
An entry cannot be extracted over it.</source>
        <translation>Die Datei %1 ist die HOG-Datei selbst.
Ein Eintrag kann nicht über sie entpackt werden.</translation>
    </message>
</context>
<context>
    <name>hog.extract.overwrite</name>
    <message>
        <source>The file %1 already exists.  Do you want to overwrite it?</source>
        <translation>Die Datei %1 ist schon vorhanden. Möchten Sie sie überschreiben?</translation>
    </message>
</context>
<context>
    <name>hog.open.changed</name>
    <message>
        <source>The file %1 changed while it was read.
It was not read; open it again.</source>
        <translation>Die Datei %1 hat sich beim Lesen geändert.
Sie wurde nicht gelesen; öffnen Sie sie noch einmal.</translation>
    </message>
</context>
<context>
    <name>hog.open.damaged</name>
    <message>
        <source>The HOG file %1 is damaged: %2.
The entries before it are whole. %3</source>
        <translation>Die HOG-Datei %1 ist beschädigt: %2.
Die Einträge davor sind vollständig. %3</translation>
    </message>
</context>
<context>
    <name>hog.open.damagedNoEntry</name>
    <message>
        <source>The HOG file %1 is damaged: %2.
There is no whole entry before it. %3</source>
        <translation>Die HOG-Datei %1 ist beschädigt: %2.
Davor liegt kein vollständiger Eintrag. %3</translation>
    </message>
</context>
<context>
    <name>hog.open.failed</name>
    <message>
        <source>Error during THogFile.Analyse calling THogFile.Open</source>
        <translation>Fehler in THogFile.Analyse beim Aufruf von THogFile.Open</translation>
    </message>
</context>
<context>
    <name>hog.open.missing</name>
    <message>
        <source>File %1 does not exist.
THogFile.Open</source>
        <translation>Die Datei %1 ist nicht vorhanden.
THogFile.Open</translation>
    </message>
</context>
<context>
    <name>hog.open.notFound</name>
    <message>
        <source>Hog file %1 does not exist.</source>
        <translation>Die HOG-Datei %1 ist nicht vorhanden.</translation>
    </message>
</context>
<context>
    <name>hog.open.notHog</name>
    <message>
        <source>Not a HOG file. (%1 != DHF)</source>
        <translation>Keine HOG-Datei. (%1 != DHF)</translation>
    </message>
</context>
<context>
    <name>hog.open.notRegular</name>
    <message>
        <source>The file %1 is not a regular file (it is a folder, a FIFO or a device).
It is not used as a HOG file.</source>
        <translation>Die Datei %1 ist keine gewöhnliche Datei (sondern ein Ordner, ein FIFO oder ein Gerät).
Sie wird nicht als HOG-Datei verwendet.</translation>
    </message>
</context>
<context>
    <name>hog.open.readOnly</name>
    <message>
        <source>%1
HOG files are opened for reading and writing, so a read-only file cannot be opened. Make it writable, or work on a copy.</source>
        <translation>%1
HOG-Dateien werden zum Lesen und Schreiben geöffnet, daher kann eine schreibgeschützte Datei nicht geöffnet werden. Machen Sie sie beschreibbar oder arbeiten Sie mit einer Kopie.</translation>
    </message>
</context>
<context>
    <name>hog.open.status</name>
    <message>
        <source>Opening %1...</source>
        <translation>%1 wird geöffnet...</translation>
    </message>
</context>
<context>
    <name>hog.open.tooLarge</name>
    <message>
        <source>The file %1 is 2 GB or larger, more than a HOG file can describe.
It is not opened.</source>
        <translation>Die Datei %1 ist 2 GB groß oder größer, mehr, als eine HOG-Datei beschreiben kann.
Sie wird nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>hog.rename.duplicate</name>
    <message>
        <source>%1 already holds an entry named %2; two entries of one name would hide one of them. Nothing was renamed.</source>
        <translation>%1 enthält schon einen Eintrag namens %2; von zwei Einträgen gleichen Namens würde einer den anderen verdecken. Es wurde nichts umbenannt.</translation>
    </message>
</context>
<context>
    <name>hog.repair.lostAfterHeader</name>
    <message>
        <source>those %1, with any entries they hold, are lost</source>
        <translation>diese %1 gehen mit allen Einträgen darin verloren</translation>
    </message>
</context>
<context>
    <name>hog.repair.lostByte</name>
    <message>
        <source>that byte is lost</source>
        <translation>dieses Byte geht verloren</translation>
    </message>
</context>
<context>
    <name>hog.repair.lostBytes</name>
    <message>
        <source>those %1 are lost</source>
        <translation>diese %1 gehen verloren</translation>
    </message>
</context>
<context>
    <name>hog.repair.lostCutEntry</name>
    <message>
        <source>the cut entry %1 (%2 with its header) is lost</source>
        <translation>der abgeschnittene Eintrag %1 (%2 mit seinem Kopf) geht verloren</translation>
    </message>
</context>
<context>
    <name>hog.repair.question</name>
    <message>
        <source>%1
%2
%3
Repair it now?</source>
        <translation>%1
%2
%3
Jetzt reparieren?</translation>
    </message>
</context>
<context>
    <name>hog.repair.refused</name>
    <message>
        <source>%1
%2
Nothing was written. Repair the HOG file first: %3</source>
        <translation>%1
%2
Es wurde nichts geschrieben. Reparieren Sie zuerst die HOG-Datei: %3</translation>
    </message>
</context>
<context>
    <name>hog.repair.toLastEntry</name>
    <message>
        <source>Repairing cuts the file back to the end of its last whole entry (offset %1): %2; every whole entry stays.</source>
        <translation>Beim Reparieren wird die Datei bis zum Ende ihres letzten vollständigen Eintrags gekürzt (Offset %1): %2; alle vollständigen Einträge bleiben erhalten.</translation>
    </message>
</context>
<context>
    <name>hog.repair.toSignature</name>
    <message>
        <source>Repairing cuts the file back to its signature (offset %1): %2; the archive is left with no entries.</source>
        <translation>Beim Reparieren wird die Datei bis auf ihre Signatur gekürzt (Offset %1): %2; das Archiv hat danach keine Einträge mehr.</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.cutEntry</name>
    <message>
        <source>Cannot re-write %1: the entry %2 cannot be read, the file ends inside it.</source>
        <translation>%1 kann nicht neu geschrieben werden: Der Eintrag %2 kann nicht gelesen werden, die Datei endet mitten in ihm.</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.entry</name>
    <message>
        <source>Re-Writing %1, %2/%3</source>
        <translation>%1 wird neu geschrieben, %2/%3</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.negativeSize</name>
    <message>
        <source>Cannot re-write %1: the entries after offset %2 cannot be read.</source>
        <translation>%1 kann nicht neu geschrieben werden: Die Einträge nach Offset %2 können nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.reading</name>
    <message>
        <source>Re-Assessing HOG file...</source>
        <translation>HOG-Datei wird neu eingelesen...</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.shortRead</name>
    <message>
        <source>Stream read error in %1</source>
        <translation>Lesefehler in %1</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.sorting</name>
    <message>
        <source>Sorting...</source>
        <translation>Wird sortiert...</translation>
    </message>
</context>
<context>
    <name>hog.rewrite.status</name>
    <message>
        <source>Re-Writing...</source>
        <translation>Wird neu geschrieben...</translation>
    </message>
</context>
<context>
    <name>hog.stale.question</name>
    <message>
        <source>Warning!  There are stale files in this HOG.
This may be because you deleted files, or because Tarkun has created temporary files
as a result of some action or feature you used.  The HOG must be re-written before you use it in Descent.
Re-Writing a HOG will also save space.  Click OK to ignore.</source>
        <translation>Achtung! In dieser HOG-Datei sind verwaiste Dateien.
Das kann daher kommen, dass Sie Dateien gelöscht haben, oder daher, dass Tarkun bei einer Aktion
oder Funktion, die Sie benutzt haben, temporäre Dateien angelegt hat. Die HOG-Datei muss neu geschrieben werden, bevor Sie sie in Descent verwenden.
Das Neuschreiben spart außerdem Platz. Klicken Sie auf OK, um dies zu übergehen.</translation>
    </message>
</context>
<context>
    <name>hog.unit.byte</name>
    <message>
        <source>byte</source>
        <translation>Byte</translation>
    </message>
</context>
<context>
    <name>hog.unit.bytes</name>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>install.conflict.refused</name>
    <message>
        <source>%1; nothing was installed. Use --force to replace it.</source>
        <translation>%1; es wurde nichts installiert. Mit --force wird sie ersetzt.</translation>
    </message>
</context>
<context>
    <name>install.notInstalled</name>
    <message>
        <source>No mission named %1 is installed in %2.</source>
        <translation>In %2 ist keine Mission namens %1 installiert.</translation>
    </message>
</context>
<context>
    <name>level.figure.coop</name>
    <message>
        <source>Co-op starts: %1</source>
        <translation>Koop-Starts: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.exits</name>
    <message>
        <source>Exits: %1</source>
        <translation>Ausgänge: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.game</name>
    <message>
        <source>Game: %1</source>
        <translation>Spiel: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.game.vertigo</name>
    <message>
        <source>Descent II (version 8: Descent II 1.2 or later, as Vertigo)</source>
        <translation>Descent II (Version 8: Descent II 1.2 oder neuer, wie Vertigo)</translation>
    </message>
</context>
<context>
    <name>level.figure.generators</name>
    <message>
        <source>Robot generators: %1</source>
        <translation>Robotergeneratoren: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.hostages</name>
    <message>
        <source>Hostages: %1</source>
        <translation>Geiseln: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.keys</name>
    <message>
        <source>Keys: %1</source>
        <translation>Schlüssel: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.lights</name>
    <message>
        <source>Flickering lights: %1</source>
        <translation>Flackernde Lichter: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.name</name>
    <message>
        <source>Level name: %1</source>
        <translation>Name des Levels: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.objects</name>
    <message>
        <source>Objects: %1</source>
        <translation>Objekte: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.others</name>
    <message>
        <source>Other objects: %1</source>
        <translation>Andere Objekte: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.palette</name>
    <message>
        <source>Palette: %1</source>
        <translation>Palette: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.palette.none</name>
    <message>
        <source>(none: the game&apos;s default)</source>
        <translation>(keine: die Standardpalette des Spiels)</translation>
    </message>
</context>
<context>
    <name>level.figure.players</name>
    <message>
        <source>Player starts: %1</source>
        <translation>Spielerstarts: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.powerups</name>
    <message>
        <source>Powerups: %1</source>
        <translation>Power-ups: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.reactors</name>
    <message>
        <source>Reactors: %1</source>
        <translation>Reaktoren: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.robotType</name>
    <message>
        <source>type %1: %2</source>
        <translation>Typ %1: %2</translation>
    </message>
</context>
<context>
    <name>level.figure.robots</name>
    <message>
        <source>Robots: %1</source>
        <translation>Roboter: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.secretExits</name>
    <message>
        <source>Secret exits: %1</source>
        <translation>Geheime Ausgänge: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.secretReturn</name>
    <message>
        <source>Secret return segment: %1</source>
        <translation>Rückkehrsegment aus dem geheimen Level: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.segments</name>
    <message>
        <source>Segments: %1</source>
        <translation>Segmente: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.size</name>
    <message>
        <source>Size: %1 x %2 x %3 units (width x height x depth)</source>
        <translation>Größe: %1 x %2 x %3 Einheiten (Breite x Höhe x Tiefe)</translation>
    </message>
</context>
<context>
    <name>level.figure.triggers</name>
    <message>
        <source>Triggers: %1</source>
        <translation>Auslöser: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.vertices</name>
    <message>
        <source>Vertices: %1</source>
        <translation>Eckpunkte: %1</translation>
    </message>
</context>
<context>
    <name>level.figure.walls</name>
    <message>
        <source>Walls: %1</source>
        <translation>Wände: %1</translation>
    </message>
</context>
<context>
    <name>mission.type.unknown</name>
    <message>
        <source>%1 not recognized as a valid level type.</source>
        <translation>%1 ist kein gültiger Level-Typ.</translation>
    </message>
</context>
<context>
    <name>music.song.length</name>
    <message>
        <source>Length: %1 min %2 s</source>
        <translation>Länge: %1 min %2 s</translation>
    </message>
</context>
<context>
    <name>music.song.notes</name>
    <message>
        <source>Notes: %1 on %2 channel(s)</source>
        <translation>Noten: %1 auf %2 Kanal/Kanälen</translation>
    </message>
</context>
<context>
    <name>music.song.playable</name>
    <message>
        <source>The games play it; render writes it as a standard MIDI file.</source>
        <translation>Die Spiele spielen es ab; render schreibt es als Standard-MIDI-Datei.</translation>
    </message>
</context>
<context>
    <name>music.song.tempo</name>
    <message>
        <source>Tempo: %1 ticks a second</source>
        <translation>Tempo: %1 Ticks pro Sekunde</translation>
    </message>
</context>
<context>
    <name>music.song.tracks</name>
    <message>
        <source>Tracks: %1 (the first holds no notes)</source>
        <translation>Spuren: %1 (die erste enthält keine Noten)</translation>
    </message>
</context>
<context>
    <name>music.song.unplayable</name>
    <message>
        <source>The games cannot play it: %1.</source>
        <translation>Die Spiele können es nicht abspielen: %1.</translation>
    </message>
</context>
<context>
    <name>music.songlist.kind</name>
    <message>
        <source>the games play only .hmp, .mid, .ogg, .flac and .mp3 songs</source>
        <translation>die Spiele spielen nur .hmp-, .mid-, .ogg-, .flac- und .mp3-Stücke</translation>
    </message>
</context>
<context>
    <name>music.songlist.long</name>
    <message>
        <source>the name is longer than the games&apos; 15 characters</source>
        <translation>der Name ist länger als die 15 Zeichen der Spiele</translation>
    </message>
</context>
<context>
    <name>music.songlist.noExtension</name>
    <message>
        <source>the name has no extension</source>
        <translation>der Name hat keine Endung</translation>
    </message>
</context>
<context>
    <name>picture.data.early</name>
    <message>
        <source>The picture data ends early: %1 of %2 bytes are there.</source>
        <translation>Die Bilddaten enden zu früh: %1 von %2 Bytes sind vorhanden.</translation>
    </message>
</context>
<context>
    <name>picture.data.inLiterals</name>
    <message>
        <source>The picture data ends inside a run of literal bytes.</source>
        <translation>Die Bilddaten enden mitten in einer Folge unkomprimierter Bytes.</translation>
    </message>
</context>
<context>
    <name>picture.data.inRun</name>
    <message>
        <source>The picture data ends inside a run.</source>
        <translation>Die Bilddaten enden mitten in einer Wiederholung.</translation>
    </message>
</context>
<context>
    <name>picture.data.tooMuch</name>
    <message>
        <source>The picture data is damaged: its header claims %1 bytes of picture, more than its %2 bytes of data can hold.</source>
        <translation>Die Bilddaten sind beschädigt: Der Kopf gibt %1 Bytes Bild an, mehr als die %2 Bytes Daten fassen können.</translation>
    </message>
</context>
<context>
    <name>picture.entry.cut</name>
    <message>
        <source>%1 is cut short: the archive ends after %2 of its %3 bytes.</source>
        <translation>%1 ist abgeschnitten: Das Archiv endet nach %2 seiner %3 Bytes.</translation>
    </message>
</context>
<context>
    <name>picture.entry.none</name>
    <message>
        <source>There is no such entry.</source>
        <translation>Diesen Eintrag gibt es nicht.</translation>
    </message>
</context>
<context>
    <name>picture.entry.tooLarge</name>
    <message>
        <source>%1 is too large to preview.</source>
        <translation>%1 ist zu groß für die Vorschau.</translation>
    </message>
</context>
<context>
    <name>picture.entry.unreadable</name>
    <message>
        <source>%1 cannot be read from the archive %2.</source>
        <translation>%1 kann nicht aus dem Archiv %2 gelesen werden.</translation>
    </message>
</context>
<context>
    <name>picture.font.colourDescription</name>
    <message>
        <source>Font, characters %1 to %2, %3 pixels high, in colour</source>
        <translation>Schrift, Zeichen %1 bis %2, %3 Pixel hoch, farbig</translation>
    </message>
</context>
<context>
    <name>picture.font.dataSize</name>
    <message>
        <source>The font file is damaged: it claims %1 bytes of font data, the file holds %2.</source>
        <translation>Die Schriftdatei ist beschädigt: Sie gibt %1 Bytes Schriftdaten an, die Datei enthält %2.</translation>
    </message>
</context>
<context>
    <name>picture.font.description</name>
    <message>
        <source>Font, characters %1 to %2, %3 pixels high</source>
        <translation>Schrift, Zeichen %1 bis %2, %3 Pixel hoch</translation>
    </message>
</context>
<context>
    <name>picture.font.glyph</name>
    <message>
        <source>The font file is damaged: the glyph of character %1 lies outside the font data.</source>
        <translation>Die Schriftdatei ist beschädigt: Die Glyphe des Zeichens %1 liegt außerhalb der Schriftdaten.</translation>
    </message>
</context>
<context>
    <name>picture.font.header</name>
    <message>
        <source>The font header is damaged: characters %1 to %2 of %3 x %4 pixels.</source>
        <translation>Der Kopf der Schrift ist beschädigt: Zeichen %1 bis %2 mit %3 x %4 Pixeln.</translation>
    </message>
</context>
<context>
    <name>picture.font.kerningCut</name>
    <message>
        <source>The font file is damaged: its kerning table is cut short.</source>
        <translation>Die Schriftdatei ist beschädigt: Ihre Unterschneidungstabelle ist abgeschnitten.</translation>
    </message>
</context>
<context>
    <name>picture.font.kerningEnd</name>
    <message>
        <source>The font file is damaged: its kerning table does not end inside the font data.</source>
        <translation>Die Schriftdatei ist beschädigt: Ihre Unterschneidungstabelle endet nicht innerhalb der Schriftdaten.</translation>
    </message>
</context>
<context>
    <name>picture.font.noPalette</name>
    <message>
        <source>The colour font&apos;s palette is missing from the end of the file.</source>
        <translation>Die Palette der farbigen Schrift fehlt am Ende der Datei.</translation>
    </message>
</context>
<context>
    <name>picture.font.notFont</name>
    <message>
        <source>Not a font of the games: it does not start with PSFN and a font header.</source>
        <translation>Keine Schrift der Spiele: Die Datei beginnt nicht mit PSFN und einem Schriftkopf.</translation>
    </message>
</context>
<context>
    <name>picture.font.width</name>
    <message>
        <source>The font file is damaged: character %1 is %2 pixels wide.</source>
        <translation>Die Schriftdatei ist beschädigt: Das Zeichen %1 ist %2 Pixel breit.</translation>
    </message>
</context>
<context>
    <name>picture.font.widths</name>
    <message>
        <source>The font file is damaged: its width table lies outside the font data.</source>
        <translation>Die Schriftdatei ist beschädigt: Ihre Breitentabelle liegt außerhalb der Schriftdaten.</translation>
    </message>
</context>
<context>
    <name>picture.iff.bmhdSize</name>
    <message>
        <source>The IFF file is damaged: its BMHD header is %1 bytes, not 20.</source>
        <translation>Die IFF-Datei ist beschädigt: Ihr BMHD-Kopf ist %1 Bytes lang, nicht 20.</translation>
    </message>
</context>
<context>
    <name>picture.iff.chunkPastEnd</name>
    <message>
        <source>The IFF file is damaged: its %1 chunk runs past the end of the file.</source>
        <translation>Die IFF-Datei ist beschädigt: Ihr %1-Block reicht über das Dateiende hinaus.</translation>
    </message>
</context>
<context>
    <name>picture.iff.compression</name>
    <message>
        <source>Unknown IFF compression %1.</source>
        <translation>Unbekannte IFF-Kompression %1.</translation>
    </message>
</context>
<context>
    <name>picture.iff.formType</name>
    <message>
        <source>Not an IFF picture: the FORM holds %1, not ILBM or PBM.</source>
        <translation>Kein IFF-Bild: Die FORM enthält %1, nicht ILBM oder PBM.</translation>
    </message>
</context>
<context>
    <name>picture.iff.ham</name>
    <message>
        <source>HAM pictures are not supported.</source>
        <translation>HAM-Bilder werden nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>picture.iff.mask</name>
    <message>
        <source>, with a mask</source>
        <translation>, mit Maske</translation>
    </message>
</context>
<context>
    <name>picture.iff.noBmhd</name>
    <message>
        <source>The IFF file is damaged: it has no BMHD header.</source>
        <translation>Die IFF-Datei ist beschädigt: Sie hat keinen BMHD-Kopf.</translation>
    </message>
</context>
<context>
    <name>picture.iff.noBody</name>
    <message>
        <source>The IFF file is damaged: it has no BODY with the picture.</source>
        <translation>Die IFF-Datei ist beschädigt: Sie hat keinen BODY mit dem Bild.</translation>
    </message>
</context>
<context>
    <name>picture.iff.noForm</name>
    <message>
        <source>Not an IFF picture: it does not start with FORM.</source>
        <translation>Kein IFF-Bild: Die Datei beginnt nicht mit FORM.</translation>
    </message>
</context>
<context>
    <name>picture.iff.palette</name>
    <message>
        <source>IFF palette, %1 colours (no picture)</source>
        <translation>IFF-Palette, %1 Farben (kein Bild)</translation>
    </message>
</context>
<context>
    <name>picture.iff.paletteOne</name>
    <message>
        <source>IFF palette, %1 colour (no picture)</source>
        <translation>IFF-Palette, %1 Farbe (kein Bild)</translation>
    </message>
</context>
<context>
    <name>picture.iff.paletted</name>
    <message>
        <source>IFF %1, %2 x %3, %4 colours</source>
        <translation>IFF %1, %2 x %3, %4 Farben</translation>
    </message>
</context>
<context>
    <name>picture.iff.planes</name>
    <message>
        <source>Unsupported IFF picture: %1 planes.</source>
        <translation>Nicht unterstütztes IFF-Bild: %1 Ebenen.</translation>
    </message>
</context>
<context>
    <name>picture.iff.size</name>
    <message>
        <source>The IFF header is damaged: the picture would be %1 x %2 pixels.</source>
        <translation>Der IFF-Kopf ist beschädigt: Das Bild wäre %1 x %2 Pixel groß.</translation>
    </message>
</context>
<context>
    <name>picture.iff.tooMuch</name>
    <message>
        <source>The IFF picture data is damaged: its header claims %1 bytes of picture, more than its %2 bytes of data can hold.</source>
        <translation>Die IFF-Bilddaten sind beschädigt: Der Kopf gibt %1 Bytes Bild an, mehr als die %2 Bytes Daten fassen können.</translation>
    </message>
</context>
<context>
    <name>picture.iff.transparent</name>
    <message>
        <source>, colour %1 transparent</source>
        <translation>, Farbe %1 durchsichtig</translation>
    </message>
</context>
<context>
    <name>picture.iff.trueColour</name>
    <message>
        <source>IFF %1, %2 x %3, true colour</source>
        <translation>IFF %1, %2 x %3, Echtfarben</translation>
    </message>
</context>
<context>
    <name>picture.notPicture</name>
    <message>
        <source>%1 is not a picture, a palette or a font.</source>
        <translation>%1 ist weder ein Bild noch eine Palette oder eine Schrift.</translation>
    </message>
</context>
<context>
    <name>picture.palette.description</name>
    <message>
        <source>VGA palette, 256 colours</source>
        <translation>VGA-Palette, 256 Farben</translation>
    </message>
</context>
<context>
    <name>picture.palette.fades</name>
    <message>
        <source>, with 34 fade tables</source>
        <translation>, mit 34 Überblendtabellen</translation>
    </message>
</context>
<context>
    <name>picture.palette.more</name>
    <message>
        <source>, followed by %1 more bytes</source>
        <translation>, gefolgt von %1 weiteren Bytes</translation>
    </message>
</context>
<context>
    <name>picture.palette.size</name>
    <message>
        <source>Not a palette: the file is %1 bytes long, a palette needs 768.</source>
        <translation>Keine Palette: Die Datei ist %1 Bytes lang, eine Palette braucht 768.</translation>
    </message>
</context>
<context>
    <name>picture.palette.value</name>
    <message>
        <source>Not a VGA palette: colour %1 holds the value %2, above 63.</source>
        <translation>Keine VGA-Palette: Die Farbe %1 hat den Wert %2, über 63.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.compression</name>
    <message>
        <source>Unknown PCX compression %1.</source>
        <translation>Unbekannte PCX-Kompression %1.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.kind</name>
    <message>
        <source>Unsupported PCX kind: %1 bits per pixel in %2 planes.</source>
        <translation>Nicht unterstützte PCX-Art: %1 Bit je Pixel in %2 Ebenen.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.lines</name>
    <message>
        <source>The PCX header is damaged: lines of %1 bytes cannot hold %2 pixels.</source>
        <translation>Der PCX-Kopf ist beschädigt: Zeilen von %1 Bytes können keine %2 Pixel fassen.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.noMark</name>
    <message>
        <source>Not a PCX picture: it does not start with the PCX mark (byte 10).</source>
        <translation>Kein PCX-Bild: Die Datei beginnt nicht mit der PCX-Kennung (Byte 10).</translation>
    </message>
</context>
<context>
    <name>picture.pcx.noPalette</name>
    <message>
        <source>The 256-colour palette is missing from the end of the PCX file.</source>
        <translation>Die Palette mit 256 Farben fehlt am Ende der PCX-Datei.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.paletted</name>
    <message>
        <source>PCX, %1 x %2, %3 colours</source>
        <translation>PCX, %1 x %2, %3 Farben</translation>
    </message>
</context>
<context>
    <name>picture.pcx.short</name>
    <message>
        <source>Not a PCX picture: the file is %1 bytes long, shorter than the 128-byte header.</source>
        <translation>Kein PCX-Bild: Die Datei ist %1 Bytes lang, kürzer als der 128 Bytes lange Kopf.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.size</name>
    <message>
        <source>The PCX header is damaged: the picture would be %1 x %2 pixels.</source>
        <translation>Der PCX-Kopf ist beschädigt: Das Bild wäre %1 x %2 Pixel groß.</translation>
    </message>
</context>
<context>
    <name>picture.pcx.trueColour</name>
    <message>
        <source>PCX, %1 x %2, true colour</source>
        <translation>PCX, %1 x %2, Echtfarben</translation>
    </message>
</context>
<context>
    <name>picture.pog.damaged</name>
    <message>
        <source>The texture pack is damaged: %1.</source>
        <translation>Das Texturpaket ist beschädigt: %1.</translation>
    </message>
</context>
<context>
    <name>picture.pog.empty</name>
    <message>
        <source>The texture pack replaces no texture.</source>
        <translation>Das Texturpaket ersetzt keine Textur.</translation>
    </message>
</context>
<context>
    <name>picture.pog.greys</name>
    <message>
        <source>in greys: the archive holds no %1 (the palette its level is drawn in)</source>
        <translation>in Grautönen: Das Archiv enthält keine %1 (die Palette, in der sein Level gezeichnet wird)</translation>
    </message>
</context>
<context>
    <name>picture.pog.greysNowhere</name>
    <message>
        <source>in greys: neither the archive nor the game&apos;s data holds %1 (the palette its level is drawn in)</source>
        <translation>in Grautönen: Weder das Archiv noch die Daten des Spiels enthalten %1 (die Palette, in der sein Level gezeichnet wird)</translation>
    </message>
</context>
<context>
    <name>picture.pog.many</name>
    <message>
        <source>Texture pack, %1 textures replaced</source>
        <translation>Texturpaket, %1 Texturen ersetzt</translation>
    </message>
</context>
<context>
    <name>picture.pog.one</name>
    <message>
        <source>Texture pack, %1 texture replaced</source>
        <translation>Texturpaket, %1 Textur ersetzt</translation>
    </message>
</context>
<context>
    <name>picture.pog.palette</name>
    <message>
        <source>in the palette %1</source>
        <translation>in der Palette %1</translation>
    </message>
    <message>
        <source>A texture pack is drawn in its level&apos;s palette: decodeEntryPicture draws it.</source>
        <translation>Ein Texturpaket wird in der Palette seines Levels gezeichnet: decodeEntryPicture zeichnet es.</translation>
    </message>
</context>
<context>
    <name>picture.pog.paletteFromGame</name>
    <message>
        <source>in the palette %1 from the game&apos;s data</source>
        <translation>in der Palette %1 aus den Daten des Spiels</translation>
    </message>
</context>
<context>
    <name>picture.pog.refused</name>
    <message>
        <source>Not a texture pack the game takes: it starts with &quot;%1&quot; version %2, not DPOG version 1.</source>
        <translation>Kein Texturpaket, das das Spiel annimmt: Es beginnt mit „%1“ Version %2, nicht DPOG Version 1.</translation>
    </message>
</context>
<context>
    <name>picture.pog.shown</name>
    <message>
        <source> (the first %1 shown)</source>
        <translation> (die ersten %1 gezeigt)</translation>
    </message>
</context>
<context>
    <name>picture.pog.unreadable</name>
    <message>
        <source>, %1 of them unreadable (red)</source>
        <translation>, %1 davon unlesbar (rot)</translation>
    </message>
</context>
<context>
    <name>play.start.failed</name>
    <message>
        <source>Cannot start %1.
%2</source>
        <translation>%1 kann nicht gestartet werden.
%2</translation>
    </message>
</context>
<context>
    <name>properties.bytes</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
</context>
<context>
    <name>properties.custom.added</name>
    <message>
        <source>Numbers added</source>
        <translation>Hinzugefügte Nummern</translation>
    </message>
</context>
<context>
    <name>properties.custom.count</name>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
</context>
<context>
    <name>properties.custom.format</name>
    <message>
        <source>&quot;%1&quot; version %2</source>
        <translation>„%1“ Version %2</translation>
    </message>
</context>
<context>
    <name>properties.custom.heading</name>
    <message>
        <source>%1 (%2):</source>
        <translation>%1 (%2):</translation>
    </message>
</context>
<context>
    <name>properties.custom.missionrobots</name>
    <message>
        <source>Mission robots</source>
        <translation>Missionsroboter</translation>
    </message>
</context>
<context>
    <name>properties.custom.more</name>
    <message>
        <source>, ... (%1 more)</source>
        <translation>, ... (%1 weitere)</translation>
    </message>
</context>
<context>
    <name>properties.custom.name</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>properties.custom.nosignature</name>
    <message>
        <source>no signature, as an xname mission&apos;s</source>
        <translation>keine Signatur, wie bei einer xname-Mission</translation>
    </message>
</context>
<context>
    <name>properties.custom.notdpog</name>
    <message>
        <source>not DPOG version 1: the game ignores this file</source>
        <translation>nicht DPOG Version 1: Das Spiel übergeht diese Datei</translation>
    </message>
</context>
<context>
    <name>properties.custom.problem</name>
    <message>
        <source>Problem: %1.</source>
        <translation>Problem: %1.</translation>
    </message>
</context>
<context>
    <name>properties.custom.replaced</name>
    <message>
        <source>Numbers replaced</source>
        <translation>Ersetzte Nummern</translation>
    </message>
</context>
<context>
    <name>properties.custom.robots</name>
    <message>
        <source>Robot replacements</source>
        <translation>Roboterersetzungen</translation>
    </message>
</context>
<context>
    <name>properties.custom.row.bitmaps</name>
    <message>
        <source>Object bitmaps</source>
        <translation>Objekt-Bitmaps</translation>
    </message>
</context>
<context>
    <name>properties.custom.row.joints</name>
    <message>
        <source>Joints</source>
        <translation>Gelenke</translation>
    </message>
</context>
<context>
    <name>properties.custom.row.models</name>
    <message>
        <source>Models</source>
        <translation>Modelle</translation>
    </message>
</context>
<context>
    <name>properties.custom.row.pointers</name>
    <message>
        <source>Object bitmap pointers</source>
        <translation>Objekt-Bitmap-Zeiger</translation>
    </message>
</context>
<context>
    <name>properties.custom.row.robots</name>
    <message>
        <source>Robots</source>
        <translation>Roboter</translation>
    </message>
</context>
<context>
    <name>properties.custom.row.textures</name>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
</context>
<context>
    <name>properties.custom.size</name>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>properties.custom.texture</name>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
</context>
<context>
    <name>properties.custom.textures</name>
    <message>
        <source>Texture replacements</source>
        <translation>Texturersetzungen</translation>
    </message>
</context>
<context>
    <name>properties.custom.what</name>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
</context>
<context>
    <name>properties.entry.unreadable</name>
    <message>
        <source>It cannot be read from the archive.</source>
        <translation>Sie kann nicht aus dem Archiv gelesen werden.</translation>
    </message>
</context>
<context>
    <name>properties.figure.pixels</name>
    <message>
        <source>%1 pixels</source>
        <translation>%1 Pixel</translation>
    </message>
</context>
<context>
    <name>properties.figure.unknown</name>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>properties.font.characters</name>
    <message>
        <source>Number of characters: %1</source>
        <translation>Anzahl der Zeichen: %1</translation>
    </message>
</context>
<context>
    <name>properties.font.height</name>
    <message>
        <source>Character height: %1</source>
        <translation>Zeichenhöhe: %1</translation>
    </message>
</context>
<context>
    <name>properties.font.line1</name>
    <message>
        <source>This is a font file.</source>
        <translation>Dies ist eine Schriftdatei.</translation>
    </message>
</context>
<context>
    <name>properties.font.line2</name>
    <message>
        <source>Symbols, letters, numbers, and icons are all stored</source>
        <translation>Symbole, Buchstaben, Ziffern und Icons sind alle</translation>
    </message>
</context>
<context>
    <name>properties.font.line3</name>
    <message>
        <source>in a font file.</source>
        <translation>in einer Schriftdatei gespeichert.</translation>
    </message>
</context>
<context>
    <name>properties.font.widest</name>
    <message>
        <source>Widest character: %1</source>
        <translation>Breitestes Zeichen: %1</translation>
    </message>
</context>
<context>
    <name>properties.level.cubes</name>
    <message>
        <source>Number of cubes: %1</source>
        <translation>Anzahl der Würfel: %1</translation>
    </message>
</context>
<context>
    <name>properties.level.damaged</name>
    <message>
        <source>This level is damaged: %1.</source>
        <translation>Dieser Level ist beschädigt: %1.</translation>
    </message>
</context>
<context>
    <name>properties.level.heading1</name>
    <message>
        <source>Descent I Level:</source>
        <translation>Descent-I-Level:</translation>
    </message>
</context>
<context>
    <name>properties.level.heading2</name>
    <message>
        <source>Descent II Level:</source>
        <translation>Descent-II-Level:</translation>
    </message>
</context>
<context>
    <name>properties.level.notlevel</name>
    <message>
        <source>This is not a level: %1.</source>
        <translation>Dies ist kein Level: %1.</translation>
    </message>
</context>
<context>
    <name>properties.level.unreadable</name>
    <message>
        <source>The level cannot be read: %1</source>
        <translation>Der Level kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>properties.level.version</name>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
</context>
<context>
    <name>properties.level.vertices</name>
    <message>
        <source>Number of vertices: %1</source>
        <translation>Anzahl der Eckpunkte: %1</translation>
    </message>
</context>
<context>
    <name>properties.midi.line1</name>
    <message>
        <source>MIDI File:</source>
        <translation>MIDI-Datei:</translation>
    </message>
</context>
<context>
    <name>properties.midi.line2</name>
    <message>
        <source>Midi files are not normally required for Descent</source>
        <translation>MIDI-Dateien werden für Descent-Level normalerweise</translation>
    </message>
</context>
<context>
    <name>properties.midi.line3</name>
    <message>
        <source>levels, but they may be required for D2 for Win 95.</source>
        <translation>nicht gebraucht, für D2 unter Win 95 aber vielleicht.</translation>
    </message>
</context>
<context>
    <name>properties.midi.line4</name>
    <message>
        <source>They appear to have been placed in the original D2</source>
        <translation>Sie scheinen der originalen D2-HOG-Datei als</translation>
    </message>
</context>
<context>
    <name>properties.midi.line5</name>
    <message>
        <source>HOG file as an extra.</source>
        <translation>Zugabe beigelegt worden zu sein.</translation>
    </message>
</context>
<context>
    <name>properties.picture.undecodable</name>
    <message>
        <source>It cannot be decoded: %1</source>
        <translation>Sie kann nicht entschlüsselt werden: %1</translation>
    </message>
</context>
<context>
    <name>properties.picture.unreadable</name>
    <message>
        <source>It cannot be read from the archive: %1</source>
        <translation>Sie kann nicht aus dem Archiv gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>properties.replaces</name>
    <message>
        <source>This file replaces the game&apos;s %1.</source>
        <translation>Diese Datei ersetzt %1 des Spiels.</translation>
    </message>
</context>
<context>
    <name>properties.report.comments</name>
    <message>
        <source>File comments:</source>
        <translation>Anmerkungen zur Datei:</translation>
    </message>
</context>
<context>
    <name>properties.report.name</name>
    <message>
        <source>Filename: %1</source>
        <translation>Dateiname: %1</translation>
    </message>
</context>
<context>
    <name>properties.report.position</name>
    <message>
        <source>HOG Position: %1</source>
        <translation>Position in der HOG-Datei: %1</translation>
    </message>
</context>
<context>
    <name>properties.report.size</name>
    <message>
        <source>Size: %1</source>
        <translation>Größe: %1</translation>
    </message>
</context>
<context>
    <name>properties.report.type</name>
    <message>
        <source>Type: %1</source>
        <translation>Typ: %1</translation>
    </message>
</context>
<context>
    <name>properties.song.heading</name>
    <message>
        <source>HMP song:</source>
        <translation>HMP-Musikstück:</translation>
    </message>
</context>
<context>
    <name>properties.songlist.elsewhere</name>
    <message>
        <source>Line %1: %2 (%3) - not in this archive, %4</source>
        <translation>Zeile %1: %2 (%3) - nicht in diesem Archiv, %4</translation>
    </message>
</context>
<context>
    <name>properties.songlist.heading</name>
    <message>
        <source>Song list:</source>
        <translation>Liederliste:</translation>
    </message>
</context>
<context>
    <name>properties.songlist.here</name>
    <message>
        <source>Line %1: %2 (%3) - in this archive</source>
        <translation>Zeile %1: %2 (%3) - in diesem Archiv</translation>
    </message>
</context>
<context>
    <name>properties.songlist.skipped</name>
    <message>
        <source>Line %1: %2 - skipped by the games: %3</source>
        <translation>Zeile %1: %2 - von den Spielen übersprungen: %3</translation>
    </message>
</context>
<context>
    <name>properties.typeonly</name>
    <message>
        <source>Its contents are not described here.</source>
        <translation>Ihr Inhalt wird hier nicht beschrieben.</translation>
    </message>
</context>
<context>
    <name>properties.unknown.line1</name>
    <message>
        <source>File %1 is not recognized.</source>
        <translation>Die Datei %1 wird nicht erkannt.</translation>
    </message>
</context>
<context>
    <name>properties.unknown.line2</name>
    <message>
        <source>If you know what kind of file this is, please e-mail tarkun@example.org the</source>
        <translation>Wenn Sie wissen, was für eine Datei das ist, schicken Sie bitte die</translation>
    </message>
</context>
<context>
    <name>properties.unknown.line3</name>
    <message>
        <source>file specs so that I can add a properties definition.</source>
        <translation>Dateibeschreibung an tarkun@example.org, damit ich eine Eigenschaftsdefinition ergänzen kann.</translation>
    </message>
</context>
<context>
    <name>release.noMissionFile</name>
    <message>
        <source>No mission file was found for %1: neither beside the archive nor inside it. The Mission Wizard writes one.</source>
        <translation>Für %1 wurde keine Missionsdatei gefunden, weder neben dem Archiv noch darin. Der Missions-Assistent schreibt eine.</translation>
    </message>
</context>
<context>
    <name>release.zip.folderMember</name>
    <message>
        <source>The zip %1 holds a member in a folder: %2</source>
        <translation>Die ZIP-Datei %1 enthält eine Datei in einem Ordner: %2</translation>
    </message>
</context>
<context>
    <name>release.zip.noLibrary</name>
    <message>
        <source>The zip library %1 cannot be loaded.</source>
        <translation>Die ZIP-Bibliothek %1 kann nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>release.zip.readFailed</name>
    <message>
        <source>Cannot read the zip %1.
%2</source>
        <translation>Die ZIP-Datei %1 kann nicht gelesen werden.
%2</translation>
    </message>
</context>
<context>
    <name>release.zip.writeFailed</name>
    <message>
        <source>Cannot write the zip %1.
%2</source>
        <translation>Die ZIP-Datei %1 kann nicht geschrieben werden.
%2</translation>
    </message>
</context>
<context>
    <name>settings.write.failed</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
</TS>
