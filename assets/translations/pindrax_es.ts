<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ComputerPlay</name>
    <message>
        <source>score %1 for %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>throw the dice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stand and %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hold nothing and throw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hold %1 and throw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint: %1  -  expected final score %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Are You Sure You Want To Quit The Current Game?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;Player Options&apos; To Setup Players, Then Throw The Dice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  You Got Pindrax !  -  Select A Box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  Choose A Score Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  You Have Decided To Stand.  Choose A Score Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  Un-Done Selection,  Choose A New Score Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  Throw The Dice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  Click To Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1,  It&apos;s Your Go!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press F2 For Another Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click For A New Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Is A Computer Player, So No High Score  -  Press F2 For Another Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Congratulations On The High Score %1 !  -  Press F2 For Another Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, You Just Got A 100 Point Bonus !!!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Players</name>
    <message>
        <source>Player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginner %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Casual %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>Cannot open the help file %1.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Ones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sixes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Section Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full House</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Straight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Straight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Section Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower section</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Cannot find all the sound files.<byte value="xd"/>Some or all sound effects may not play.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound Error!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaveLoader</name>
    <message>
        <source>Pindrax cannot play its sound files: %1</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax needs a graphical display to run on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::HelpViewer</name>
    <message>
        <source>Using Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This window shows Pindrax Help. It does not stop the game: you can leave it open beside the board, read the rules and go on throwing the dice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Following links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underlined words in colour are links. Click a link to jump to the topic it names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the keyboard, press &lt;b&gt;Tab&lt;/b&gt; to move to the next link and &lt;b&gt;Shift+Tab&lt;/b&gt; to go back to the one before; press &lt;b&gt;Enter&lt;/b&gt; to follow the link that is marked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back and Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Back&lt;/b&gt; takes you back to where you were before you followed a link. &lt;b&gt;Forward&lt;/b&gt; goes on again to the place you came back from. A button that has nowhere to go is greyed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys: &lt;b&gt;Alt+Left&lt;/b&gt; goes back and &lt;b&gt;Alt+Right&lt;/b&gt; goes forward while the text has the keyboard focus; &lt;b&gt;Alt+B&lt;/b&gt; and &lt;b&gt;Alt+F&lt;/b&gt; press the buttons from anywhere in this window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Contents&lt;/b&gt; (or &lt;b&gt;Alt+C&lt;/b&gt;) shows the first page of Pindrax Help, with its list of topics. It is greyed out when the help file cannot be found; reinstalling Pindrax puts it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the scroll bar at the right, or turn the mouse wheel over the text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Up&lt;/b&gt; and &lt;b&gt;Down&lt;/b&gt; arrows move a line at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Page Up&lt;/b&gt; and &lt;b&gt;Page Down&lt;/b&gt;, or &lt;b&gt;Shift+Space&lt;/b&gt; and &lt;b&gt;Space&lt;/b&gt;, move a screenful at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Home&lt;/b&gt; goes to the top of the page and &lt;b&gt;End&lt;/b&gt; to the bottom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger or smaller text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold down &lt;b&gt;Ctrl&lt;/b&gt; and turn the mouse wheel over the text to make the letters larger or smaller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select some text with the mouse and press &lt;b&gt;Ctrl+C&lt;/b&gt; to copy it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing the help window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Close&lt;/b&gt; or the &lt;b&gt;Esc&lt;/b&gt; key, or use the close button on the window&apos;s title bar. Press &lt;b&gt;F1&lt;/b&gt; in the game, or choose &lt;b&gt;Pindrax Help&lt;/b&gt; or &lt;b&gt;Using Help&lt;/b&gt; from the Help menu, to open it again. When you leave Pindrax the help window closes with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back (Alt+Left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward (Alt+Right)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of help topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the help (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::QuitSignals</name>
    <message>
        <source>Pindrax could not save its options and high scores.
The settings kept from before are unchanged.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::frmAbout</name>
    <message>
        <source>Copyright © 2026 The Pindrax developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax is free software.<byte value="xd"/>You may copy, share and change it,<byte value="xd"/>free of charge, under the GNU GPL,<byte value="xd"/>version 3 or any later version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Pindrax developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER Memory Free: unknown<byte value="xd"/>Available Physical Memory: unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER Memory Free: %1%<byte value="xd"/>Available Physical Memory: %2 Kb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Pindrax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::frmHighScore</name>
    <message>
        <source>Pindrax High Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name at position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score at position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date at position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Clear High Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Congratulations, you have got a high score !!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are You Sure You Want To Clear All The Scores?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::frmOtherScores</name>
    <message>
        <source>Pindrax - Player Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on the required player to view their scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Choose Player </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Players Current Score Card </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s Current Score Card</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::frmPindrax</name>
    <message>
        <source>Beginner computer player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Casual computer player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good computer player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert computer player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Player </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplayer...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View All Scores...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Dice Groups </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Dice Throw </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold mark of die %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sound Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dice Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Multiplayer Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View &amp;Other Players Scores...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View High Scores...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pindrax Help                       F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Using Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Pindrax v2.0...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores.<byte value="xd"/>The settings kept from before are unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would score %1 now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HELD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die %1 held</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold die %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::frmPlayers</name>
    <message>
        <source>Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginner Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Casual Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Number of Players </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Played By </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who plays seat %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Details Changed.<byte value="xd"/>New Game Required To Include Changes.<byte value="xd"/>Are You Sure You Want To Quit The Current Game?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pindrax::frmSound</name>
    <message>
        <source>No Sound (Boring, but good for work!)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker Sound (Plain old Beeps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAV File Sounds (Best)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dice Throw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold Dice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Dice Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pindrax!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Score!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Hold(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All other sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please ensure your soundcard/speaker driver is configured correctly and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Choose Sound Method </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test speaker sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test WAV file sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs soundcard or speaker driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can enable/disable specific sounds below:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY &apos;.WAV&apos; FILES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound Setup Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY SOUND FILES</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
