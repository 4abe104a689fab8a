<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ComputerPlay</name>
    <message>
        <source>score %1 for %2</source>
        <translation>%1 mit %2 eintragen</translation>
    </message>
    <message>
        <source>throw the dice</source>
        <translation>würfeln</translation>
    </message>
    <message>
        <source>stand and %1</source>
        <translation>aufhören und %1</translation>
    </message>
    <message>
        <source>hold nothing and throw</source>
        <translation>nichts halten und würfeln</translation>
    </message>
    <message>
        <source>hold %1 and throw</source>
        <translation>%1 halten und würfeln</translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation>Tipp: %1</translation>
    </message>
    <message>
        <source>Hint: %1  -  expected final score %2</source>
        <translation>Tipp: %1  –  erwartetes Endergebnis %2</translation>
    </message>
    <message>
        <source>hold only die %1 (%2) and throw</source>
        <translation>nur Würfel %1 (%2) halten und würfeln</translation>
    </message>
    <message>
        <source>hold die %1 (%2) and throw</source>
        <translation>Würfel %1 (%2) halten und würfeln</translation>
    </message>
    <message>
        <source>hold only dice %1 (%2) and throw</source>
        <translation>nur Würfel %1 (%2) halten und würfeln</translation>
    </message>
    <message>
        <source>hold dice %1 (%2) and throw</source>
        <translation>Würfel %1 (%2) halten und würfeln</translation>
    </message>
</context>
<context>
    <name>FigureTable</name>
    <message>
        <source>%1, scroll</source>
        <translation>%1, Bildlauf</translation>
    </message>
    <message>
        <source>%1, across</source>
        <translation>%1, Bildlauf quer</translation>
    </message>
    <message>
        <source>%1, headings</source>
        <translation>%1, Spaltenköpfe</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Are You Sure You Want To Quit The Current Game?</source>
        <translation>Willst du das laufende Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>Press &apos;Player Options&apos; To Setup Players, Then Throw The Dice</source>
        <translation>Richte in den „Spieleroptionen“ die Spieler ein, dann wirf die Würfel</translation>
    </message>
    <message>
        <source>%1,  You Got Pindrax !  -  Select A Box.</source>
        <translation>%1,  du hast Pindrax!  –  Wähle ein Feld.</translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)</source>
        <translation>%1,  halte die gewünschten Würfel und wirf erneut   (1. Wurf, noch 2)</translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)</source>
        <translation>%1,  halte die gewünschten Würfel und wirf erneut   (2. Wurf, noch 1)</translation>
    </message>
    <message>
        <source>%1,  Choose A Score Box</source>
        <translation>%1,  wähle ein Feld</translation>
    </message>
    <message>
        <source>%1,  You Have Decided To Stand.  Choose A Score Box</source>
        <translation>%1,  du hörst auf zu würfeln.  Wähle ein Feld</translation>
    </message>
    <message>
        <source>%1,  Un-Done Selection,  Choose A New Score Box</source>
        <translation>%1,  Eintrag zurückgenommen,  wähle ein neues Feld</translation>
    </message>
    <message>
        <source>%1,  Throw The Dice</source>
        <translation>%1,  wirf die Würfel</translation>
    </message>
    <message>
        <source>%1,  Click To Continue</source>
        <translation>%1,  zum Weiterspielen klicken</translation>
    </message>
    <message>
        <source>%1,  It&apos;s Your Go!</source>
        <translation>%1,  du bist dran!</translation>
    </message>
    <message>
        <source>Press F2 For Another Game</source>
        <translation>Drücke F2 für ein neues Spiel</translation>
    </message>
    <message>
        <source>Click For A New Game</source>
        <translation>Klicke für ein neues Spiel</translation>
    </message>
    <message>
        <source>%1 Is A Computer Player, So No High Score  -  Press F2 For Another Game</source>
        <translation>%1 ist ein Computer und kommt nicht in die Bestenliste  –  F2 für ein neues Spiel</translation>
    </message>
    <message>
        <source>Congratulations On The High Score %1 !  -  Press F2 For Another Game</source>
        <translation>Glückwunsch zum Eintrag in der Bestenliste, %1!  –  F2 für ein neues Spiel</translation>
    </message>
    <message>
        <source>%1, You Just Got A 100 Point Bonus !!!</source>
        <translation>%1, du bekommst 100 Bonuspunkte!!!</translation>
    </message>
    <message>
        <source>A Tie At 1 Point: %1</source>
        <translation>Gleichstand mit je 1 Punkt: %1</translation>
    </message>
    <message>
        <source>A Tie At %1 Points: %2</source>
        <translation>Gleichstand mit je %1 Punkten: %2</translation>
    </message>
    <message>
        <source>%1 Wins With 1 Point</source>
        <translation>%1 gewinnt mit 1 Punkt</translation>
    </message>
    <message>
        <source>%1 Wins With %2 Points</source>
        <translation>%1 gewinnt mit %2 Punkten</translation>
    </message>
    <message>
        <source>A Tie At 1 Point</source>
        <translation>Gleichstand mit je 1 Punkt</translation>
    </message>
    <message>
        <source>A Tie At %1 Points</source>
        <translation>Gleichstand mit je %1 Punkten</translation>
    </message>
</context>
<context>
    <name>Players</name>
    <message>
        <source>Player %1</source>
        <translation>Spieler %1</translation>
    </message>
    <message>
        <source>Beginner %1</source>
        <translation>Neuling %1</translation>
    </message>
    <message>
        <source>Casual %1</source>
        <translation>Amateur %1</translation>
    </message>
    <message>
        <source>Good %1</source>
        <translation>Könner %1</translation>
    </message>
    <message>
        <source>Expert %1</source>
        <translation>Experte %1</translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>Cannot open the help file %1.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation>Die Hilfedatei %1 lässt sich nicht öffnen.<byte value="xd"/>Wenn das so bleibt, installiere Pindrax neu.</translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation>Pindrax-Hilfe</translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Ones</source>
        <translation>Einser</translation>
    </message>
    <message>
        <source>Twos</source>
        <translation>Zweier</translation>
    </message>
    <message>
        <source>Threes</source>
        <translation>Dreier</translation>
    </message>
    <message>
        <source>Fours</source>
        <translation>Vierer</translation>
    </message>
    <message>
        <source>Fives</source>
        <translation>Fünfer</translation>
    </message>
    <message>
        <source>Sixes</source>
        <translation>Sechser</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Section Total</source>
        <translation>Teilsumme</translation>
    </message>
    <message>
        <source>Upper Section Total</source>
        <translation>Teilsumme oben</translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <translation>Dreierpasch</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation>Viererpasch</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Low Straight</source>
        <translation>Kleine Straße</translation>
    </message>
    <message>
        <source>High Straight</source>
        <translation>Große Straße</translation>
    </message>
    <message>
        <source>Pindrax</source>
        <translation>Pindrax</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>Lower Section Total</source>
        <translation>Teilsumme unten</translation>
    </message>
    <message>
        <source>Game Total</source>
        <translation>Endsumme</translation>
    </message>
    <message>
        <source>Upper section</source>
        <translation>Oberer Teil</translation>
    </message>
    <message>
        <source>Lower section</source>
        <translation>Unterer Teil</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Cannot find all the sound files.<byte value="xd"/>Some or all sound effects may not play.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation>Nicht alle Sounddateien sind zu finden.<byte value="xd"/>Einige oder alle Sounds bleiben vielleicht stumm.<byte value="xd"/>Wenn das so bleibt, installiere Pindrax neu.</translation>
    </message>
    <message>
        <source>Sound Error!</source>
        <translation>Soundfehler!</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Too Large</source>
        <translation>zu groß</translation>
    </message>
    <message>
        <source>Not A Message Of The Table</source>
        <translation>keine Nachricht des Tisches</translation>
    </message>
    <message>
        <source>Of A Later Version Of The Table</source>
        <translation>von einer neueren Version des Tisches</translation>
    </message>
    <message>
        <source>Incomplete Or Damaged</source>
        <translation>unvollständig oder beschädigt</translation>
    </message>
    <message>
        <source>Sender Not Named By The Room</source>
        <translation>der Raum nennt den Absender nicht</translation>
    </message>
    <message>
        <source>Sent Before Or Out Of Order</source>
        <translation>schon einmal gesendet oder außer der Reihe</translation>
    </message>
    <message>
        <source>Sender Is Out Of This Game</source>
        <translation>der Absender ist aus diesem Spiel ausgeschieden</translation>
    </message>
    <message>
        <source>Only The Host May Do That</source>
        <translation>das darf nur der Gastgeber</translation>
    </message>
    <message>
        <source>Sender Does Not Sit At The Table</source>
        <translation>der Absender sitzt nicht am Tisch</translation>
    </message>
    <message>
        <source>Not The Sender&apos;s Seat</source>
        <translation>nicht der Platz des Absenders</translation>
    </message>
    <message>
        <source>Out Of Turn</source>
        <translation>nicht an der Reihe</translation>
    </message>
    <message>
        <source>Against The Rules</source>
        <translation>gegen die Regeln</translation>
    </message>
    <message>
        <source>Link Does Not Match The Commitment</source>
        <translation>das Kettenglied passt nicht zur Festlegung</translation>
    </message>
    <message>
        <source>From Another Game</source>
        <translation>aus einem anderen Spiel</translation>
    </message>
    <message>
        <source>Sender May Not Do That</source>
        <translation>das darf der Absender nicht</translation>
    </message>
    <message>
        <source>Message From %1 Refused:  %2</source>
        <translation>Nachricht von %1 abgelehnt:  %2</translation>
    </message>
</context>
<context>
    <name>WaveLoader</name>
    <message>
        <source>Pindrax cannot play its sound files: %1</source>
        <translation>Pindrax kann seine Sounddateien nicht abspielen: %1</translation>
    </message>
    <message>
        <source>Pindrax: %1; no wave sound in this run.</source>
        <translation>Pindrax: %1; in diesem Lauf keine WAV-Sounds.</translation>
    </message>
    <message>
        <source>the sound server does not answer</source>
        <translation>der Soundserver antwortet nicht</translation>
    </message>
    <message>
        <source>the sound server did not answer within %1 seconds</source>
        <translation>der Soundserver hat nicht innerhalb von %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>the sound server does not answer as it should</source>
        <translation>der Soundserver antwortet nicht, wie er sollte</translation>
    </message>
    <message>
        <source>Pindrax: %1 is not a sound file; it is not played.</source>
        <translation>Pindrax: %1 ist keine Sounddatei; sie wird nicht abgespielt.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Usage: pindrax [--help] [--version]
Pindrax, a dice game for one to six players at one window.

  --help     show this help and exit
  --version  show the version and exit

Options and high scores are kept in ~/.config/Pindrax/Pindrax.conf.
</source>
        <translation>Aufruf: pindrax [--help] [--version]
Pindrax, ein Würfelspiel für einen bis sechs Spieler an einem Fenster.

  --help     diese Hilfe zeigen und beenden
  --version  die Version zeigen und beenden

Optionen und Bestenliste stehen in ~/.config/Pindrax/Pindrax.conf.
</translation>
    </message>
    <message>
        <source>Pindrax needs a graphical display to run on.</source>
        <translation>Pindrax braucht eine grafische Oberfläche, um zu laufen.</translation>
    </message>
    <message>
        <source>Pindrax cannot reach the display &quot;%1&quot; to open its window.</source>
        <translation>Pindrax erreicht die Anzeige „%1“ nicht, um sein Fenster zu öffnen.</translation>
    </message>
    <message>
        <source>Pindrax cannot start the window system to open its window.</source>
        <translation>Pindrax kann das Fenstersystem nicht starten, um sein Fenster zu öffnen.</translation>
    </message>
</context>
<context>
    <name>pindrax::HelpViewer</name>
    <message>
        <source>Using Help</source>
        <translation>Hilfe benutzen</translation>
    </message>
    <message>
        <source>This window shows Pindrax Help. It does not stop the game: you can leave it open beside the board, read the rules and go on throwing the dice.</source>
        <translation>Dieses Fenster zeigt die Pindrax-Hilfe. Es hält das Spiel nicht an: Du kannst es neben dem Spielfeld offen lassen, die Regeln lesen und weiter würfeln.</translation>
    </message>
    <message>
        <source>Following links</source>
        <translation>Verweisen folgen</translation>
    </message>
    <message>
        <source>Underlined words in colour are links. Click a link to jump to the topic it names.</source>
        <translation>Farbige, unterstrichene Wörter sind Verweise. Klicke auf einen Verweis, um zu seinem Thema zu springen.</translation>
    </message>
    <message>
        <source>With the keyboard, press &lt;b&gt;Tab&lt;/b&gt; to move to the next link and &lt;b&gt;Shift+Tab&lt;/b&gt; to go back to the one before; press &lt;b&gt;Enter&lt;/b&gt; to follow the link that is marked.</source>
        <translation>Mit der Tastatur kommst du mit &lt;b&gt;Tab&lt;/b&gt; zum nächsten Verweis und mit &lt;b&gt;Umschalt+Tab&lt;/b&gt; zum vorigen zurück; die &lt;b&gt;Eingabetaste&lt;/b&gt; folgt dem markierten Verweis.</translation>
    </message>
    <message>
        <source>Back and Forward</source>
        <translation>Zurück und Vor</translation>
    </message>
    <message>
        <source>&lt;b&gt;Back&lt;/b&gt; takes you back to where you were before you followed a link. &lt;b&gt;Forward&lt;/b&gt; goes on again to the place you came back from. A button that has nowhere to go is greyed out.</source>
        <translation>&lt;b&gt;Zurück&lt;/b&gt; bringt dich dorthin, wo du warst, bevor du einem Verweis gefolgt bist. &lt;b&gt;Vor&lt;/b&gt; geht wieder zu der Stelle, von der du zurückgekommen bist. Ein Knopf, der nirgendwohin führt, ist ausgegraut.</translation>
    </message>
    <message>
        <source>Keys: &lt;b&gt;Alt+Left&lt;/b&gt; goes back and &lt;b&gt;Alt+Right&lt;/b&gt; goes forward while the text has the keyboard focus; &lt;b&gt;Alt+B&lt;/b&gt; and &lt;b&gt;Alt+F&lt;/b&gt; press the buttons from anywhere in this window.</source>
        <translation>Tasten: &lt;b&gt;Alt+Links&lt;/b&gt; geht zurück und &lt;b&gt;Alt+Rechts&lt;/b&gt; vor, solange der Text den Tastaturfokus hat; &lt;b&gt;Alt+Z&lt;/b&gt; und &lt;b&gt;Alt+V&lt;/b&gt; drücken die Knöpfe von überall in diesem Fenster.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&lt;b&gt;Contents&lt;/b&gt; (or &lt;b&gt;Alt+C&lt;/b&gt;) shows the first page of Pindrax Help, with its list of topics. It is greyed out when the help file cannot be found; reinstalling Pindrax puts it back.</source>
        <translation>&lt;b&gt;Inhalt&lt;/b&gt; (oder &lt;b&gt;Alt+I&lt;/b&gt;) zeigt die erste Seite der Pindrax-Hilfe mit der Liste der Themen. Der Knopf ist ausgegraut, wenn die Hilfedatei fehlt; eine neue Installation von Pindrax bringt sie zurück.</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Blättern</translation>
    </message>
    <message>
        <source>Drag the scroll bar at the right, or turn the mouse wheel over the text.</source>
        <translation>Ziehe die Bildlaufleiste rechts, oder drehe das Mausrad über dem Text.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Up&lt;/b&gt; and &lt;b&gt;Down&lt;/b&gt; arrows move a line at a time.</source>
        <translation>Die Pfeile &lt;b&gt;Hoch&lt;/b&gt; und &lt;b&gt;Runter&lt;/b&gt; bewegen den Text um eine Zeile.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Page Up&lt;/b&gt; and &lt;b&gt;Page Down&lt;/b&gt;, or &lt;b&gt;Shift+Space&lt;/b&gt; and &lt;b&gt;Space&lt;/b&gt;, move a screenful at a time.</source>
        <translation>&lt;b&gt;Bild hoch&lt;/b&gt; und &lt;b&gt;Bild runter&lt;/b&gt;, oder &lt;b&gt;Umschalt+Leertaste&lt;/b&gt; und &lt;b&gt;Leertaste&lt;/b&gt;, blättern eine ganze Seite weiter.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Home&lt;/b&gt; goes to the top of the page and &lt;b&gt;End&lt;/b&gt; to the bottom.</source>
        <translation>&lt;b&gt;Pos1&lt;/b&gt; springt an den Anfang der Seite und &lt;b&gt;Ende&lt;/b&gt; an ihr Ende.</translation>
    </message>
    <message>
        <source>Larger or smaller text</source>
        <translation>Größere oder kleinere Schrift</translation>
    </message>
    <message>
        <source>Hold down &lt;b&gt;Ctrl&lt;/b&gt; and turn the mouse wheel over the text to make the letters larger or smaller.</source>
        <translation>Halte &lt;b&gt;Strg&lt;/b&gt; gedrückt und drehe das Mausrad über dem Text, um die Schrift größer oder kleiner zu machen.</translation>
    </message>
    <message>
        <source>Copying text</source>
        <translation>Text kopieren</translation>
    </message>
    <message>
        <source>Select some text with the mouse and press &lt;b&gt;Ctrl+C&lt;/b&gt; to copy it.</source>
        <translation>Markiere Text mit der Maus und drücke &lt;b&gt;Strg+C&lt;/b&gt;, um ihn zu kopieren.</translation>
    </message>
    <message>
        <source>Closing the help window</source>
        <translation>Das Hilfefenster schließen</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Close&lt;/b&gt; or the &lt;b&gt;Esc&lt;/b&gt; key, or use the close button on the window&apos;s title bar. Press &lt;b&gt;F1&lt;/b&gt; in the game, or choose &lt;b&gt;Pindrax Help&lt;/b&gt; or &lt;b&gt;Using Help&lt;/b&gt; from the Help menu, to open it again. When you leave Pindrax the help window closes with it.</source>
        <translation>Drücke &lt;b&gt;Schließen&lt;/b&gt; oder die Taste &lt;b&gt;Esc&lt;/b&gt;, oder nimm den Schließknopf in der Titelleiste. Mit &lt;b&gt;F1&lt;/b&gt; im Spiel, oder mit &lt;b&gt;Pindrax-Hilfe&lt;/b&gt; oder &lt;b&gt;Hilfe benutzen&lt;/b&gt; im Menü Hilfe, öffnest du es wieder. Wenn du Pindrax beendest, schließt sich das Hilfefenster mit.</translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation>Pindrax-Hilfe</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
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
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Back (Alt+Left)</source>
        <translation>Zurück (Alt+Links)</translation>
    </message>
    <message>
        <source>Forward (Alt+Right)</source>
        <translation>Vor (Alt+Rechts)</translation>
    </message>
    <message>
        <source>The list of help topics</source>
        <translation>Die Liste der Hilfethemen</translation>
    </message>
    <message>
        <source>Close the help (Esc)</source>
        <translation>Die Hilfe schließen (Esc)</translation>
    </message>
</context>
<context>
    <name>pindrax::QuitSignals</name>
    <message>
        <source>Pindrax could not save its options and high scores.
The settings kept from before are unchanged.
</source>
        <translation>Pindrax konnte seine Optionen und die Bestenliste nicht speichern.
Die bisher gespeicherten Einstellungen bleiben unverändert.
</translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores for the session manager.
</source>
        <translation>Pindrax konnte seine Optionen und die Bestenliste für die Sitzungsverwaltung nicht speichern.
</translation>
    </message>
</context>
<context>
    <name>pindrax::frmAbout</name>
    <message>
        <source>Copyright © 2026 The Pindrax developers</source>
        <translation>Copyright © 2026 Die Pindrax-Entwickler</translation>
    </message>
    <message>
        <source>Pindrax is free software.<byte value="xd"/>You may copy, share and change it,<byte value="xd"/>free of charge, under the GNU GPL,<byte value="xd"/>version 3 or any later version.</source>
        <translation>Pindrax ist freie Software.<byte value="xd"/>Du darfst es kostenlos kopieren,<byte value="xd"/>weitergeben und ändern, unter der<byte value="xd"/>GNU GPL, Version 3 oder später.</translation>
    </message>
    <message>
        <source>The Pindrax developers</source>
        <translation>Die Pindrax-Entwickler</translation>
    </message>
    <message>
        <source>USER Memory Free: unknown<byte value="xd"/>Available Physical Memory: unknown</source>
        <translation>Freier Speicher: unbekannt<byte value="xd"/>Verfügbarer Arbeitsspeicher: unbekannt</translation>
    </message>
    <message>
        <source>USER Memory Free: %1%<byte value="xd"/>Available Physical Memory: %2 Kb</source>
        <translation>Freier Speicher: %1&#xa0;%<byte value="xd"/>Verfügbarer Arbeitsspeicher: %2 KB</translation>
    </message>
    <message>
        <source>About Pindrax</source>
        <translation>Über Pindrax</translation>
    </message>
    <message>
        <source>Pindrax icon</source>
        <translation>Pindrax-Symbol</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>pindrax::frmGroovy</name>
    <message>
        <source>  PINDRAX !</source>
        <extracomment>The five-of-a-kind celebration. Keep the two leading blanks; the word then loses its letters one at a time, a mark before it going with its first letter and the mark after it going first.</extracomment>
        <translation>  PINDRAX!</translation>
    </message>
</context>
<context>
    <name>pindrax::frmHighScore</name>
    <message>
        <source>Pindrax High Scores</source>
        <translation>Pindrax-Bestenliste</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pkt.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Rang %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name at position %1</source>
        <translation>Name auf Rang %1</translation>
    </message>
    <message>
        <source>Score at position %1</source>
        <translation>Punkte auf Rang %1</translation>
    </message>
    <message>
        <source>Date at position %1</source>
        <translation>Datum auf Rang %1</translation>
    </message>
    <message>
        <source> Clear High Scores</source>
        <translation> Liste löschen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Congratulations, you have got a high score !!!</source>
        <translation>Glückwunsch, du bist in der Bestenliste!!!</translation>
    </message>
    <message>
        <source>Please enter your name:</source>
        <translation>Dein Name, bitte:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Dein Name</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Eintragen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Clear All The Scores?</source>
        <translation>Willst du wirklich alle Einträge der Bestenliste löschen?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Achtung!</translation>
    </message>
</context>
<context>
    <name>pindrax::frmOtherScores</name>
    <message>
        <source>Pindrax - Player Scores</source>
        <translation>Pindrax - Punktekarten</translation>
    </message>
    <message>
        <source>Click on the required player to view their scores</source>
        <translation>Klicke auf einen Spieler, um seine Punktekarte zu sehen</translation>
    </message>
    <message>
        <source> Choose Player </source>
        <translation> Spieler wählen </translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation>Punkte von Spieler %1</translation>
    </message>
    <message>
        <source>Return to Game</source>
        <translation>Zurück zum Spiel</translation>
    </message>
    <message>
        <source> Players Current Score Card </source>
        <translation> Aktuelle Punktekarte </translation>
    </message>
    <message>
        <source>%1&apos;s Current Score Card</source>
        <translation>Aktuelle Punktekarte von %1</translation>
    </message>
</context>
<context>
    <name>pindrax::frmPindrax</name>
    <message>
        <source>Beginner computer player</source>
        <translation>Computerspieler, Stufe Neuling</translation>
    </message>
    <message>
        <source>Casual computer player</source>
        <translation>Computerspieler, Stufe Amateur</translation>
    </message>
    <message>
        <source>Good computer player</source>
        <translation>Computerspieler, Stufe Könner</translation>
    </message>
    <message>
        <source>Expert computer player</source>
        <translation>Computerspieler, Stufe Experte</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statuszeile</translation>
    </message>
    <message>
        <source> Player </source>
        <translation> Spieler </translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation>Punkte von Spieler %1</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Multiplayer...</source>
        <translation>Mehrspieler…</translation>
    </message>
    <message>
        <source>View All Scores...</source>
        <translation>Alle Karten…</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>ENDE</translation>
    </message>
    <message>
        <source> Dice Groups </source>
        <translation> Würfelkombinationen </translation>
    </message>
    <message>
        <source> Dice Throw </source>
        <translation> Wurf </translation>
    </message>
    <message>
        <source>Hold mark of die %1</source>
        <translation>Haltemarke von Würfel %1</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Würfel %1</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>Clear All Holds</source>
        <translation>Alle lösen</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Aufhören</translation>
    </message>
    <message>
        <source>Throw</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>S&amp;piel</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>&amp;Sound Setup...</source>
        <translation>S&amp;oundeinstellungen…</translation>
    </message>
    <message>
        <source>&amp;Dice Colour</source>
        <translation>&amp;Würfelfarbe</translation>
    </message>
    <message>
        <source>&amp;Red</source>
        <translation>&amp;Rot</translation>
    </message>
    <message>
        <source>&amp;Green</source>
        <translation>&amp;Grün</translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation>&amp;Weiß</translation>
    </message>
    <message>
        <source>&amp;Multiplayer Setup...</source>
        <translation>&amp;Mehrspieler einrichten…</translation>
    </message>
    <message>
        <source>View &amp;Other Players Scores...</source>
        <translation>&amp;Karten der Mitspieler…</translation>
    </message>
    <message>
        <source>&amp;View High Scores...</source>
        <translation>&amp;Bestenliste…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Pindrax Help                       F1</source>
        <translation>&amp;Pindrax-Hilfe                       F1</translation>
    </message>
    <message>
        <source>&amp;Using Help</source>
        <translation>Hilfe &amp;benutzen</translation>
    </message>
    <message>
        <source>&amp;About Pindrax v2.0...</source>
        <translation>&amp;Über Pindrax v2.0…</translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores.<byte value="xd"/>The settings kept from before are unchanged.</source>
        <translation>Pindrax konnte seine Optionen und die Bestenliste nicht speichern.<byte value="xd"/>Die bisher gespeicherten Einstellungen bleiben unverändert.</translation>
    </message>
    <message>
        <source>would score %1 now</source>
        <translation>brächte jetzt %1</translation>
    </message>
    <message>
        <source>HELD</source>
        <translation>FEST</translation>
    </message>
    <message>
        <source>Die %1 held</source>
        <translation>Würfel %1 gehalten</translation>
    </message>
    <message>
        <source>Hold die %1</source>
        <translation>Würfel %1 halten</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Die beste Spielweise wird berechnet: %1&#xa0;% fertig</translation>
    </message>
    <message>
        <source>&amp;Review Game...</source>
        <translation>Spiel&amp;analyse…</translation>
    </message>
    <message>
        <source>St&amp;atistics...</source>
        <translation>&amp;Statistik…</translation>
    </message>
    <message>
        <source>Hint mark of die %1</source>
        <translation>Tippmarke von Würfel %1</translation>
    </message>
</context>
<context>
    <name>pindrax::frmPlayers</name>
    <message>
        <source>Person</source>
        <translation>Mensch</translation>
    </message>
    <message>
        <source>Beginner Computer</source>
        <translation>Computer: Neuling</translation>
    </message>
    <message>
        <source>Casual Computer</source>
        <translation>Computer: Amateur</translation>
    </message>
    <message>
        <source>Good Computer</source>
        <translation>Computer: Könner</translation>
    </message>
    <message>
        <source>Expert Computer</source>
        <translation>Computer: Experte</translation>
    </message>
    <message>
        <source>Player Options</source>
        <translation>Spieleroptionen</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source> Number of Players </source>
        <translation> Anzahl der Spieler </translation>
    </message>
    <message>
        <source>Player Names</source>
        <translation>Namen der Spieler</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 Spieler</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 Spieler</translation>
    </message>
    <message>
        <source>Name of player %1</source>
        <translation>Name von Spieler %1</translation>
    </message>
    <message>
        <source> Played By </source>
        <translation> Gespielt von </translation>
    </message>
    <message>
        <source>Who plays seat %1</source>
        <translation>Wer auf Platz %1 spielt</translation>
    </message>
    <message>
        <source>Player Details Changed.<byte value="xd"/>New Game Required To Include Changes.<byte value="xd"/>Are You Sure You Want To Quit The Current Game?</source>
        <translation>Die Spielerangaben haben sich geändert.<byte value="xd"/>Dafür ist ein neues Spiel nötig.<byte value="xd"/>Willst du das laufende Spiel wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>pindrax::frmReview</name>
    <message>
        <source>Pindrax - Game Review</source>
        <translation>Pindrax - Spielanalyse</translation>
    </message>
    <message>
        <source>&amp;Player:</source>
        <translation>&amp;Spieler:</translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation>&amp;Kurve</translation>
    </message>
    <message>
        <source>&amp;Moments</source>
        <translation>&amp;Momente</translation>
    </message>
    <message>
        <source>Per &amp;Turn</source>
        <translation>Je &amp;Runde</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1, pages</source>
        <translation>%1, Seiten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statuszeile</translation>
    </message>
    <message>
        <source>Expected final score under perfect play</source>
        <translation>Erwartetes Endergebnis bei perfektem Spiel</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Expected final score</source>
        <translation>Erwartetes Endergebnis</translation>
    </message>
    <message>
        <source>No dice have been thrown in this game yet.</source>
        <translation>In diesem Spiel wurde noch nicht gewürfelt.</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Die beste Spielweise wird berechnet: %1&#xa0;% fertig</translation>
    </message>
    <message>
        <source>Luck and cost of every player</source>
        <translation>Glück und Kosten jedes Spielers</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Played By</source>
        <translation>Gespielt von</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Luck</source>
        <translation>Glück</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Final Score</source>
        <translation>Endergebnis</translation>
    </message>
    <message>
        <source>The moments that mattered, costliest first</source>
        <translation>Die entscheidenden Momente, die teuersten zuerst</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Best Play</source>
        <translation>Bester Zug</translation>
    </message>
    <message>
        <source>No choice cost anything: every one was the best play.</source>
        <translation>Keine Entscheidung hat etwas gekostet: Jede war der beste Zug.</translation>
    </message>
    <message>
        <source>Luck and cost of every turn</source>
        <translation>Glück und Kosten jeder Runde</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Scored</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>Expected After</source>
        <translation>Danach erwartet</translation>
    </message>
    <message>
        <source>All turns</source>
        <translation>Alle Runden</translation>
    </message>
    <message>
        <source>The card and the dice at the moment chosen</source>
        <translation>Karte und Würfel im gewählten Moment</translation>
    </message>
    <message>
        <source>Turn %1, after throw %2</source>
        <translation>Runde %1, nach Wurf %2</translation>
    </message>
    <message>
        <source>%1:  %2  -  best: %3  (%4)</source>
        <translation>%1:  %2  –  am besten: %3  (%4)</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Ideal</translation>
    </message>
    <message>
        <source>Choose a moment above to see the card and the dice.</source>
        <translation>Wähle oben einen Moment, um Karte und Würfel zu sehen.</translation>
    </message>
    <message>
        <source>stand</source>
        <translation>aufhören</translation>
    </message>
    <message>
        <source>%1:  start %2,  luck %3,  cost %4,  so %5</source>
        <translation>%1:  Start %2,  Glück %3,  Kosten %4,  also %5</translation>
    </message>
    <message>
        <source>final score %1</source>
        <translation>Endergebnis&#xa0;%1</translation>
    </message>
    <message>
        <source>%1 expected</source>
        <translation>%1&#xa0;erwartet</translation>
    </message>
    <message>
        <source>%1 from %2 to %3</source>
        <translation>%1 von %2 auf %3</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Step by &amp;Step</source>
        <translation>Schritt &amp;für Schritt</translation>
    </message>
    <message>
        <source>The curve of the player chosen, step by step</source>
        <translation>Die Kurve des gewählten Spielers, Schritt für Schritt</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Expected Score</source>
        <translation>Erwartetes Endergebnis</translation>
    </message>
    <message>
        <source>before the first throw</source>
        <translation>vor dem ersten Wurf</translation>
    </message>
    <message>
        <source>throw %1: %2</source>
        <translation>Wurf %1: %2</translation>
    </message>
</context>
<context>
    <name>pindrax::frmSound</name>
    <message>
        <source>No Sound (Boring, but good for work!)</source>
        <translation>Kein Sound (öde, aber gut im Büro!)</translation>
    </message>
    <message>
        <source>Speaker Sound (Plain old Beeps)</source>
        <translation>Lautsprecher (schlichte Pieptöne)</translation>
    </message>
    <message>
        <source>WAV File Sounds (Best)</source>
        <translation>WAV-Dateien (am besten)</translation>
    </message>
    <message>
        <source>Dice Throw</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Hold Dice</source>
        <translation>Würfel halten</translation>
    </message>
    <message>
        <source>Select Dice Group</source>
        <translation>Feld wählen</translation>
    </message>
    <message>
        <source>Pindrax!</source>
        <translation>Pindrax!</translation>
    </message>
    <message>
        <source>High Score!</source>
        <translation>Bestenliste!</translation>
    </message>
    <message>
        <source>Clear Hold(s)</source>
        <translation>Alle lösen</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Aufhören</translation>
    </message>
    <message>
        <source>All other sounds</source>
        <translation>Übrige Sounds</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please ensure your soundcard/speaker driver is configured correctly and try again</source>
        <translation><byte value="xd"/><byte value="xd"/>Bitte prüfe, ob die Soundkarte oder der Lautsprechertreiber richtig eingerichtet ist, und versuche es noch einmal</translation>
    </message>
    <message>
        <source>Sound Setup</source>
        <translation>Soundeinstellungen</translation>
    </message>
    <message>
        <source> Choose Sound Method </source>
        <translation> Soundausgabe wählen </translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Test speaker sound</source>
        <translation>Lautsprechersound testen</translation>
    </message>
    <message>
        <source>Test WAV file sound</source>
        <translation>WAV-Sound testen</translation>
    </message>
    <message>
        <source>Needs soundcard or speaker driver</source>
        <translation>Braucht Soundkarte oder Treiber</translation>
    </message>
    <message>
        <source>Sound events</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>You can enable/disable specific sounds below:</source>
        <translation>Einzelne Sounds ein- oder ausschalten:</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY &apos;.WAV&apos; FILES</source>
        <translation>KEIN GERÄT GEFUNDEN, DAS „.WAV“-DATEIEN ABSPIELEN KANN</translation>
    </message>
    <message>
        <source>Sound Setup Error</source>
        <translation>Fehler bei den Soundeinstellungen</translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY SOUND FILES</source>
        <translation>KEIN GERÄT GEFUNDEN, DAS SOUNDDATEIEN ABSPIELEN KANN</translation>
    </message>
</context>
<context>
    <name>pindrax::frmStatistics</name>
    <message>
        <source>Pindrax - Statistics</source>
        <translation>Pindrax - Statistik</translation>
    </message>
    <message>
        <source>&amp;Player:</source>
        <translation>&amp;Spieler:</translation>
    </message>
    <message>
        <source>C&amp;lear...</source>
        <translation>&amp;Löschen…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1, pages</source>
        <translation>%1, Seiten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statuszeile</translation>
    </message>
    <message>
        <source>&amp;Figures</source>
        <translation>&amp;Zahlen</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Ergebnisse</translation>
    </message>
    <message>
        <source>C&amp;ost Over Time</source>
        <translation>&amp;Kosten im Verlauf</translation>
    </message>
    <message>
        <source>No game has been finished on this account yet.</source>
        <translation>Auf diesem Konto wurde noch kein Spiel zu Ende gespielt.</translation>
    </message>
    <message>
        <source>The history of games cannot be read.</source>
        <translation>Die Spielchronik lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>One damaged line of the history was passed over.</source>
        <translation>Eine beschädigte Zeile der Chronik wurde übergangen.</translation>
    </message>
    <message>
        <source>%1 damaged lines of the history were passed over.</source>
        <translation>%1 beschädigte Zeilen der Chronik wurden übergangen.</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Die beste Spielweise wird berechnet: %1&#xa0;% fertig</translation>
    </message>
    <message>
        <source>Working out what the choices of one game cost</source>
        <translation>Die Kosten der Entscheidungen eines Spiels werden berechnet</translation>
    </message>
    <message>
        <source>Working out what the choices of %1 games cost</source>
        <translation>Die Kosten der Entscheidungen von %1 Spielen werden berechnet</translation>
    </message>
    <message>
        <source>Playing %1 Expert games to compare: %2% done</source>
        <translation>%1 Spiele des Experten zum Vergleich: %2&#xa0;% fertig</translation>
    </message>
    <message>
        <source>The costs worked out could not be stored in the history.</source>
        <translation>Die berechneten Kosten ließen sich nicht in der Chronik speichern.</translation>
    </message>
    <message>
        <source>Figures of the player chosen, beside the Expert&apos;s</source>
        <translation>Zahlen des gewählten Spielers neben denen des Experten</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Mean score</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Standardabweichung</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Bestes Ergebnis</translation>
    </message>
    <message>
        <source>Worst score</source>
        <translation>Schlechtestes Ergebnis</translation>
    </message>
    <message>
        <source>Upper bonus</source>
        <translation>Bonus oben</translation>
    </message>
    <message>
        <source>Mean cost of a game</source>
        <translation>Mittlere Kosten je Spiel</translation>
    </message>
    <message>
        <source>Cost of the last games</source>
        <translation>Kosten der letzten Spiele</translation>
    </message>
    <message>
        <source>%1 simulated</source>
        <translation>%1 simuliert</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1% of games</source>
        <translation>%1&#xa0;% der Spiele</translation>
    </message>
    <message>
        <source>%1 (%2 a game)</source>
        <translation>%1 (%2 je Spiel)</translation>
    </message>
    <message>
        <source>%1 (of %2 games)</source>
        <translation>%1 (aus %2 Spielen)</translation>
    </message>
    <message>
        <source>not known yet</source>
        <translation>noch nicht bekannt</translation>
    </message>
    <message>
        <source>the same over the last %1 games</source>
        <translation>unverändert über die letzten %1 Spiele</translation>
    </message>
    <message>
        <source>%1 less a game over the last %2: getting better</source>
        <translation>%1 weniger je Spiel über die letzten %2: es wird besser</translation>
    </message>
    <message>
        <source>%1 more a game over the last %2</source>
        <translation>%1 mehr je Spiel über die letzten %2</translation>
    </message>
    <message>
        <source>needs four games whose cost is known</source>
        <translation>braucht vier Spiele mit bekannten Kosten</translation>
    </message>
    <message>
        <source>being worked out</source>
        <translation>wird berechnet</translation>
    </message>
    <message>
        <source>Final scores, against perfect play</source>
        <translation>Endergebnisse im Vergleich zu perfektem Spiel</translation>
    </message>
    <message>
        <source>Final score</source>
        <translation>Endergebnis</translation>
    </message>
    <message>
        <source>Share of games (%)</source>
        <translation>Anteil der Spiele (%)</translation>
    </message>
    <message>
        <source>%1 (%2 games)</source>
        <translation>%1 (%2 Spiele)</translation>
    </message>
    <message>
        <source>%1 (1 game)</source>
        <translation>%1 (1 Spiel)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>unter %1</translation>
    </message>
    <message>
        <source>%1 or more</source>
        <translation>%1 und mehr</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Final scores by band, beside the Expert&apos;s</source>
        <translation>Endergebnisse nach Bereichen, neben denen des Experten</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Expert&apos;s Share</source>
        <translation>Anteil des Experten</translation>
    </message>
    <message>
        <source>What the choices cost, game by game</source>
        <translation>Was die Entscheidungen gekostet haben, Spiel für Spiel</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Cost (points)</source>
        <translation>Kosten (Punkte)</translation>
    </message>
    <message>
        <source>Each game</source>
        <translation>Jedes Spiel</translation>
    </message>
    <message>
        <source>Mean of the last 10</source>
        <translation>Mittel der letzten 10</translation>
    </message>
    <message>
        <source>No game&apos;s cost is known yet.</source>
        <translation>Von keinem Spiel sind die Kosten bisher bekannt.</translation>
    </message>
    <message>
        <source>Every game of the player chosen, the oldest first</source>
        <translation>Alle Spiele des gewählten Spielers, die ältesten zuerst</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Forget all %1 games of %2?<byte value="xd"/>This cannot be undone.</source>
        <translation>Alle %1 Spiele von %2 löschen?<byte value="xd"/>Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>The history could not be changed; nothing was forgotten.</source>
        <translation>Die Chronik ließ sich nicht ändern; nichts wurde gelöscht.</translation>
    </message>
    <message>
        <source>%1: %2 games, mean %3</source>
        <translation>%1: %2 Spiele, Mittel %3</translation>
    </message>
    <message>
        <source>; the Expert&apos;s mean %1</source>
        <translation>; Mittel des Experten %1</translation>
    </message>
    <message>
        <source>%1: a mean cost of %2 over %3 games</source>
        <translation>%1: mittlere Kosten %2 über %3 Spiele</translation>
    </message>
    <message>
        <source>%1 (of one game)</source>
        <translation>%1 (aus einem Spiel)</translation>
    </message>
    <message>
        <source>Forget the one game of %1?<byte value="xd"/>This cannot be undone.</source>
        <translation>Das eine Spiel von %1 löschen?<byte value="xd"/>Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>%1: one game, score %2</source>
        <translation>%1: ein Spiel, %2 Punkte</translation>
    </message>
    <message>
        <source>%1: a cost of %2 in one game</source>
        <translation>%1: Kosten %2 in einem Spiel</translation>
    </message>
    <message>
        <source>Five of a kind rolled</source>
        <translation>Fünf Gleiche gewürfelt</translation>
    </message>
    <message>
        <source>&quot;-&quot; in the Expert&apos;s column: its %1 simulated games keep only their final scores, so they tell nothing of the upper bonus or of five of a kind.</source>
        <translation>„-“ in der Spalte des Experten: Seine %1 simulierten Spiele halten nur ihre Endergebnisse fest und sagen daher nichts über den Bonus oben oder über Fünf Gleiche.</translation>
    </message>
    <message>
        <source>&quot;-&quot; in the Expert&apos;s column: the Expert&apos;s games are played once a game has been finished on this account.</source>
        <translation>„-“ in der Spalte des Experten: Die Spiele des Experten werden gespielt, sobald auf diesem Konto ein Spiel beendet wurde.</translation>
    </message>
</context>
</TS>
