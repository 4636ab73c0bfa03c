<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>mte::CheckWindow</name>
    <message>
        <source>&amp;Fix</source>
        <translation>&amp;Beheben</translation>
    </message>
    <message>
        <source>Fix &amp;all of this kind</source>
        <translation>&amp;Alle dieser Art beheben</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warnings too</source>
        <translation>Auch Warnungen</translation>
    </message>
    <message>
        <source>Notes too</source>
        <translation>Auch Hinweise</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Check: %1 errors, %2 warnings</source>
        <translation>Prüfen: %1 Fehler, %2 Warnungen</translation>
    </message>
    <message>
        <source>(no screen)</source>
        <translation>(kein Bildschirm)</translation>
    </message>
    <message>
        <source>checking...</source>
        <translation>prüfe...</translation>
    </message>
    <message>
        <source>%1 errors, %2 warnings, %3 notes (%4 rows shown)</source>
        <translation>%1 Fehler, %2 Warnungen, %3 Hinweise (%4 Zeilen gezeigt)</translation>
    </message>
    <message>
        <source>Checks (%1 left out)</source>
        <translation>Prüfungen (%1 ausgelassen)</translation>
    </message>
    <message>
        <source>&amp;Go to</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Beheben</translation>
    </message>
    <message>
        <source>Fix all %1</source>
        <translation>Alle %1 beheben</translation>
    </message>
</context>
<context>
    <name>mte::FindCommands</name>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>%1=%2 is in the skin&apos;s section [%3], line %4, which no screen shows</source>
        <translation>%1=%2 steht im Abschnitt [%3] des Skins, Zeile %4, den kein Bildschirm zeigt</translation>
    </message>
</context>
<context>
    <name>mte::FindWindow</name>
    <message>
        <source>line %1 of the skin</source>
        <translation>Zeile %1 des Skins</translation>
    </message>
    <message>
        <source>line %1 of the theme</source>
        <translation>Zeile %1 des Themes</translation>
    </message>
    <message>
        <source>(skin)</source>
        <translation>(Skin)</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Tag, key or value, on every screen and in the skin</source>
        <translation>Tag, Schlüssel oder Wert, auf jedem Bildschirm und im Skin</translation>
    </message>
    <message>
        <source>Find: &quot;%1&quot; is not in the theme</source>
        <translation>Suchen: „%1“ kommt im Theme nicht vor</translation>
    </message>
    <message>
        <source>Find: past the last hit, on from the first</source>
        <translation>Suchen: nach dem letzten Treffer weiter ab dem ersten</translation>
    </message>
    <message>
        <source>Find: past the first hit, on from the last</source>
        <translation>Suchen: vor dem ersten Treffer weiter ab dem letzten</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche...</translation>
    </message>
    <message>
        <source>Type what to find; F3 and Shift+F3 step through the hits</source>
        <translation>Suchbegriff eingeben; F3 und Umschalt+F3 gehen durch die Treffer</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 found</source>
        <translation>%1 gefunden</translation>
    </message>
</context>
<context>
    <name>mte::LanguageTextsView</name>
    <message>
        <source>Text in Every Language</source>
        <translation>Text in jeder Sprache</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>No text key is chosen.</source>
        <translation>Kein Textschlüssel gewählt.</translation>
    </message>
    <message>
        <source>The text of %1:</source>
        <translation>Der Text von %1:</translation>
    </message>
    <message>
        <source>(no such key)</source>
        <translation>(kein solcher Schlüssel)</translation>
    </message>
    <message>
        <source>The open language</source>
        <translation>Die geöffnete Sprache</translation>
    </message>
</context>
<context>
    <name>mte::MainWindow</name>
    <message>
        <source>&amp;Game look</source>
        <translation>Spiel&amp;ansicht</translation>
    </message>
    <message>
        <source>&amp;New Theme...</source>
        <translation>&amp;Neues Theme...</translation>
    </message>
    <message>
        <source>Game look</source>
        <translation>Spielansicht</translation>
    </message>
    <message>
        <source>New Theme</source>
        <translation>Neues Theme</translation>
    </message>
    <message>
        <source>Game look: the preview draws what the game draws; elements the game hides are left out</source>
        <translation>Spielansicht: die Vorschau zeichnet, was das Spiel zeichnet; Elemente, die das Spiel verbirgt, fehlen</translation>
    </message>
    <message>
        <source>Editing look: the preview shows every element, also those the game hides</source>
        <translation>Bearbeitungsansicht: die Vorschau zeigt jedes Element, auch die, die das Spiel verbirgt</translation>
    </message>
    <message>
        <source>The working copy %1 holds changes from %2 that were never saved, left by an editor that ended without closing the theme.</source>
        <translation>Die Arbeitskopie %1 enthält nie gespeicherte Änderungen vom %2, hinterlassen von einem Editor, der endete, ohne das Theme zu schließen.</translation>
    </message>
    <message>
        <source>Since then another program changed %1; Save will ask before it overwrites that.</source>
        <translation>Seitdem hat ein anderes Programm %1 geändert; Speichern fragt, bevor es das überschreibt.</translation>
    </message>
    <message>
        <source>Recover opens the theme with these changes; Discard replaces them with the game&apos;s file; Cancel opens nothing and changes nothing.</source>
        <translation>Wiederherstellen öffnet das Theme mit diesen Änderungen; Verwerfen ersetzt sie durch die Datei des Spiels; Abbrechen öffnet nichts und ändert nichts.</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 was changed by another program since its working copy was made or last saved.

Overwrite replaces those changes with this editor&apos;s version; Cancel keeps the file as it is.</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit seine Arbeitskopie angelegt oder zuletzt gespeichert wurde.

Überschreiben ersetzt diese Änderungen durch die Fassung dieses Editors; Abbrechen lässt die Datei, wie sie ist.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>The working copy %1 was changed by another program.

Save saves this editor&apos;s version and puts it back into the working copy; Cancel saves nothing of that file.</source>
        <translation>Die Arbeitskopie %1 wurde von einem anderen Programm geändert.

Speichern speichert die Fassung dieses Editors und schreibt sie zurück in die Arbeitskopie; Abbrechen speichert nichts von dieser Datei.</translation>
    </message>
    <message>
        <source>Makes Themes/%1.ini and Skins/%1 with a copy of each skin of %2 and the pictures they name, then opens %1.</source>
        <translation>Legt Themes/%1.ini und Skins/%1 mit einer Kopie jedes Skins von %2 und der Bilder an, die sie nennen, und öffnet dann %1.</translation>
    </message>
    <message>
        <source>The edits not saved go into %1; %2 stays as it was last saved.</source>
        <translation>Die nicht gespeicherten Änderungen gehen in %1; %2 bleibt, wie es zuletzt gespeichert wurde.</translation>
    </message>
    <message>
        <source>Makes the skin %1 of %2 from %3, in %4, sharing its pictures; Open lists it.</source>
        <translation>Legt den Skin %1 von %2 aus %3 in %4 an, mit denselben Bildern; Öffnen listet ihn.</translation>
    </message>
    <message>
        <source>No theme is open.</source>
        <translation>Kein Theme ist geöffnet.</translation>
    </message>
    <message>
        <source>Made theme %1 from %2: %3 files (the theme, %4 skins, %5 pictures)</source>
        <translation>Theme %1 aus %2 angelegt: %3 Dateien (das Theme, %4 Skins, %5 Bilder)</translation>
    </message>
    <message>
        <source>; %1 pictures the skins name were not there to copy: %2</source>
        <translation>; %1 Bilder, die die Skins nennen, waren zum Kopieren nicht da: %2</translation>
    </message>
    <message>
        <source>%1 was made, but cannot be opened: %2</source>
        <translation>%1 wurde angelegt, lässt sich aber nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Made skin %1 of %2 in %3: %4; Open lists it</source>
        <translation>Skin %1 von %2 in %3 angelegt: %4; Öffnen listet ihn</translation>
    </message>
</context>
<context>
    <name>mte::NewThemeDialog</name>
    <message>
        <source>New &amp;theme from %1</source>
        <translation>Neues &amp;Theme aus %1</translation>
    </message>
    <message>
        <source>New &amp;skin of %1 from %2</source>
        <translation>Neuer &amp;Skin von %1 aus %2</translation>
    </message>
    <message>
        <source>&amp;Make</source>
        <translation>&amp;Anlegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>New from %1</source>
        <translation>Neu aus %1</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Skin &amp;colour:</source>
        <translation>Skin-&amp;Farbe:</translation>
    </message>
    <message>
        <source>Type the new theme&apos;s name.</source>
        <translation>Namen des neuen Themes eingeben.</translation>
    </message>
    <message>
        <source>Type the new skin&apos;s name.</source>
        <translation>Namen des neuen Skins eingeben.</translation>
    </message>
</context>
<context>
    <name>mte::OpenThemeDialog</name>
    <message>
        <source>Theme &quot;%1&quot; has no skin: %2.</source>
        <translation>Theme „%1“ hat keinen Skin: %2.</translation>
    </message>
</context>
<context>
    <name>mte::TextsPanel</name>
    <message>
        <source>Show the Text in Every Language (Ctrl+Shift+L)</source>
        <translation>Den Text in jeder Sprache zeigen (Strg+Umschalt+L)</translation>
    </message>
    <message>
        <source>Show the text in every language</source>
        <translation>Den Text in jeder Sprache zeigen</translation>
    </message>
    <message>
        <source>Every Language</source>
        <translation>Jede Sprache</translation>
    </message>
    <message>
        <source>Only %1</source>
        <translation>Nur %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add the text key %1 to every language of the game, or only to %2?

Without it: %3.</source>
        <translation>Den Textschlüssel %1 jeder Sprache des Spiels hinzufügen oder nur %2?

Ohne ihn: %3.</translation>
    </message>
    <message>
        <source>New TextKey</source>
        <translation>Neuer TextKey</translation>
    </message>
    <message>
        <source>Add %1 %2 to every language</source>
        <translation>%1 %2 jeder Sprache hinzufügen</translation>
    </message>
    <message>
        <source>The key cannot be added to every language, so it was added to none: %1</source>
        <translation>Der Schlüssel lässt sich nicht jeder Sprache hinzufügen, daher wurde er keiner hinzugefügt: %1</translation>
    </message>
</context>
<context>
    <name>mte::ToolWindow</name>
    <message>
        <source>%1 is written more than once in this tag: the first one counts, the game does not read this one</source>
        <translation>%1 steht mehr als einmal in diesem Tag: der erste zählt, diesen liest das Spiel nicht</translation>
    </message>
    <message>
        <source>The value typed for %1 was not applied</source>
        <translation>Der für %1 eingegebene Wert wurde nicht übernommen</translation>
    </message>
</context>
</TS>
