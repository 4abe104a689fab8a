<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ComputerPlay</name>
    <message>
        <source>score %1 for %2</source>
        <translation>marquer %2 en %1</translation>
    </message>
    <message>
        <source>throw the dice</source>
        <translation>lancer les dés</translation>
    </message>
    <message>
        <source>stand and %1</source>
        <translation>s’arrêter et %1</translation>
    </message>
    <message>
        <source>hold nothing and throw</source>
        <translation>ne rien garder et lancer</translation>
    </message>
    <message>
        <source>hold %1 and throw</source>
        <translation>garder %1 et lancer</translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation>Conseil&#xa0;: %1</translation>
    </message>
    <message>
        <source>Hint: %1  -  expected final score %2</source>
        <translation>Conseil&#xa0;: %1  –  score final attendu %2</translation>
    </message>
    <message>
        <source>hold only die %1 (%2) and throw</source>
        <translation>ne garder que le dé %1 (%2) et lancer</translation>
    </message>
    <message>
        <source>hold die %1 (%2) and throw</source>
        <translation>garder le dé %1 (%2) et lancer</translation>
    </message>
    <message>
        <source>hold only dice %1 (%2) and throw</source>
        <translation>ne garder que les dés %1 (%2) et lancer</translation>
    </message>
    <message>
        <source>hold dice %1 (%2) and throw</source>
        <translation>garder les dés %1 (%2) et lancer</translation>
    </message>
</context>
<context>
    <name>FigureTable</name>
    <message>
        <source>%1, scroll</source>
        <translation>%1, défilement</translation>
    </message>
    <message>
        <source>%1, across</source>
        <translation>%1, défilement horizontal</translation>
    </message>
    <message>
        <source>%1, headings</source>
        <translation>%1, en-têtes</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Are You Sure You Want To Quit The Current Game?</source>
        <translation>Voulez-vous vraiment abandonner la partie en cours&#xa0;?</translation>
    </message>
    <message>
        <source>Press &apos;Player Options&apos; To Setup Players, Then Throw The Dice</source>
        <translation>Configurez les joueurs dans «&#xa0;Options des joueurs&#xa0;», puis lancez les dés</translation>
    </message>
    <message>
        <source>%1,  You Got Pindrax !  -  Select A Box.</source>
        <translation>%1,  Pindrax&#xa0;!  –  Choisissez une case.</translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)</source>
        <translation>%1,  gardez les dés voulus, puis relancez   (1er lancer, encore 2)</translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)</source>
        <translation>%1,  gardez les dés voulus, puis relancez   (2e lancer, encore 1)</translation>
    </message>
    <message>
        <source>%1,  Choose A Score Box</source>
        <translation>%1,  choisissez une case</translation>
    </message>
    <message>
        <source>%1,  You Have Decided To Stand.  Choose A Score Box</source>
        <translation>%1,  vous vous arrêtez.  Choisissez une case</translation>
    </message>
    <message>
        <source>%1,  Un-Done Selection,  Choose A New Score Box</source>
        <translation>%1,  choix annulé,  choisissez une autre case</translation>
    </message>
    <message>
        <source>%1,  Throw The Dice</source>
        <translation>%1,  lancez les dés</translation>
    </message>
    <message>
        <source>%1,  Click To Continue</source>
        <translation>%1,  cliquez pour continuer</translation>
    </message>
    <message>
        <source>%1,  It&apos;s Your Go!</source>
        <translation>%1,  à vous de jouer&#xa0;!</translation>
    </message>
    <message>
        <source>Press F2 For Another Game</source>
        <translation>Appuyez sur F2 pour une nouvelle partie</translation>
    </message>
    <message>
        <source>Click For A New Game</source>
        <translation>Cliquez pour une nouvelle partie</translation>
    </message>
    <message>
        <source>%1 Is A Computer Player, So No High Score  -  Press F2 For Another Game</source>
        <translation>%1 est joué par l’ordinateur&#xa0;: pas de record  –  F2 pour une nouvelle partie</translation>
    </message>
    <message>
        <source>Congratulations On The High Score %1 !  -  Press F2 For Another Game</source>
        <translation>Bravo pour ce record, %1&#xa0;!  –  Appuyez sur F2 pour une nouvelle partie</translation>
    </message>
    <message>
        <source>%1, You Just Got A 100 Point Bonus !!!</source>
        <translation>%1, vous gagnez un bonus de 100 points&#xa0;!!!</translation>
    </message>
    <message>
        <source>A Tie At 1 Point: %1</source>
        <translation>Égalité à 1 point&#xa0;: %1</translation>
    </message>
    <message>
        <source>A Tie At %1 Points: %2</source>
        <translation>Égalité à %1 points&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 Wins With 1 Point</source>
        <translation>%1 gagne avec 1 point</translation>
    </message>
    <message>
        <source>%1 Wins With %2 Points</source>
        <translation>%1 gagne avec %2 points</translation>
    </message>
    <message>
        <source>A Tie At 1 Point</source>
        <translation>Égalité à 1 point</translation>
    </message>
    <message>
        <source>A Tie At %1 Points</source>
        <translation>Égalité à %1 points</translation>
    </message>
</context>
<context>
    <name>Players</name>
    <message>
        <source>Player %1</source>
        <translation>Joueur %1</translation>
    </message>
    <message>
        <source>Beginner %1</source>
        <translation>Novice %1</translation>
    </message>
    <message>
        <source>Casual %1</source>
        <translation>Moyen %1</translation>
    </message>
    <message>
        <source>Good %1</source>
        <translation>Fort %1</translation>
    </message>
    <message>
        <source>Expert %1</source>
        <translation>Expert %1</translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>Cannot open the help file %1.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation>Impossible d’ouvrir le fichier d’aide %1.<byte value="xd"/>Si le problème persiste, réinstallez Pindrax.</translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation>Aide de Pindrax</translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Ones</source>
        <translation>As</translation>
    </message>
    <message>
        <source>Twos</source>
        <translation>Deux</translation>
    </message>
    <message>
        <source>Threes</source>
        <translation>Trois</translation>
    </message>
    <message>
        <source>Fours</source>
        <translation>Quatre</translation>
    </message>
    <message>
        <source>Fives</source>
        <translation>Cinq</translation>
    </message>
    <message>
        <source>Sixes</source>
        <translation>Six</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Section Total</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>Upper Section Total</source>
        <translation>Sous-total du haut</translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <translation>Brelan</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Low Straight</source>
        <translation>Petite suite</translation>
    </message>
    <message>
        <source>High Straight</source>
        <translation>Grande suite</translation>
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
        <translation>Sous-total du bas</translation>
    </message>
    <message>
        <source>Game Total</source>
        <translation>Total final</translation>
    </message>
    <message>
        <source>Upper section</source>
        <translation>Partie haute</translation>
    </message>
    <message>
        <source>Lower section</source>
        <translation>Partie basse</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Cannot find all the sound files.<byte value="xd"/>Some or all sound effects may not play.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation>Impossible de trouver tous les fichiers son.<byte value="xd"/>Certains effets sonores, voire tous, risquent de rester muets.<byte value="xd"/>Si le problème persiste, réinstallez Pindrax.</translation>
    </message>
    <message>
        <source>Sound Error!</source>
        <translation>Erreur de son&#xa0;!</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Too Large</source>
        <translation>trop volumineux</translation>
    </message>
    <message>
        <source>Not A Message Of The Table</source>
        <translation>ce n’est pas un message de la table</translation>
    </message>
    <message>
        <source>Of A Later Version Of The Table</source>
        <translation>d’une version plus récente de la table</translation>
    </message>
    <message>
        <source>Incomplete Or Damaged</source>
        <translation>incomplet ou endommagé</translation>
    </message>
    <message>
        <source>Sender Not Named By The Room</source>
        <translation>le salon ne nomme pas l’expéditeur</translation>
    </message>
    <message>
        <source>Sent Before Or Out Of Order</source>
        <translation>déjà envoyé ou dans le désordre</translation>
    </message>
    <message>
        <source>Sender Is Out Of This Game</source>
        <translation>l’expéditeur est exclu de cette partie</translation>
    </message>
    <message>
        <source>Only The Host May Do That</source>
        <translation>seul l’hôte peut faire cela</translation>
    </message>
    <message>
        <source>Sender Does Not Sit At The Table</source>
        <translation>l’expéditeur n’est pas assis à la table</translation>
    </message>
    <message>
        <source>Not The Sender&apos;s Seat</source>
        <translation>ce n’est pas la place de l’expéditeur</translation>
    </message>
    <message>
        <source>Out Of Turn</source>
        <translation>ce n’est pas son tour</translation>
    </message>
    <message>
        <source>Against The Rules</source>
        <translation>contraire aux règles</translation>
    </message>
    <message>
        <source>Link Does Not Match The Commitment</source>
        <translation>le maillon ne correspond pas à l’engagement</translation>
    </message>
    <message>
        <source>From Another Game</source>
        <translation>d’une autre partie</translation>
    </message>
    <message>
        <source>Sender May Not Do That</source>
        <translation>l’expéditeur n’a pas le droit de faire cela</translation>
    </message>
    <message>
        <source>Message From %1 Refused:  %2</source>
        <translation>Message de %1 refusé&#xa0;:  %2</translation>
    </message>
</context>
<context>
    <name>WaveLoader</name>
    <message>
        <source>Pindrax cannot play its sound files: %1</source>
        <translation>Pindrax ne peut pas jouer ses fichiers son&#xa0;: %1</translation>
    </message>
    <message>
        <source>Pindrax: %1; no wave sound in this run.</source>
        <translation>Pindrax&#xa0;: %1&#xa0;; pas de son WAV pendant cette session.</translation>
    </message>
    <message>
        <source>the sound server does not answer</source>
        <translation>le serveur de son ne répond pas</translation>
    </message>
    <message>
        <source>the sound server did not answer within %1 seconds</source>
        <translation>le serveur de son n’a pas répondu en %1 secondes</translation>
    </message>
    <message>
        <source>the sound server does not answer as it should</source>
        <translation>le serveur de son ne répond pas comme il le devrait</translation>
    </message>
    <message>
        <source>Pindrax: %1 is not a sound file; it is not played.</source>
        <translation>Pindrax&#xa0;: %1 n’est pas un fichier son&#xa0;; il n’est pas joué.</translation>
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
        <translation>Utilisation&#xa0;: pindrax [--help] [--version]
Pindrax, un jeu de dés pour un à six joueurs devant une même fenêtre.

  --help     affiche cette aide et quitte
  --version  affiche la version et quitte

Les options et les meilleurs scores sont gardés dans ~/.config/Pindrax/Pindrax.conf.
</translation>
    </message>
    <message>
        <source>Pindrax needs a graphical display to run on.</source>
        <translation>Pindrax a besoin d’un affichage graphique pour fonctionner.</translation>
    </message>
    <message>
        <source>Pindrax cannot reach the display &quot;%1&quot; to open its window.</source>
        <translation>Pindrax ne peut pas joindre l’affichage «&#xa0;%1&#xa0;» pour ouvrir sa fenêtre.</translation>
    </message>
    <message>
        <source>Pindrax cannot start the window system to open its window.</source>
        <translation>Pindrax ne peut pas démarrer le système de fenêtres pour ouvrir sa fenêtre.</translation>
    </message>
</context>
<context>
    <name>pindrax::HelpViewer</name>
    <message>
        <source>Using Help</source>
        <translation>Utiliser l’aide</translation>
    </message>
    <message>
        <source>This window shows Pindrax Help. It does not stop the game: you can leave it open beside the board, read the rules and go on throwing the dice.</source>
        <translation>Cette fenêtre affiche l’aide de Pindrax. Elle n’interrompt pas la partie&#xa0;: vous pouvez la laisser ouverte à côté du jeu, lire les règles et continuer à lancer les dés.</translation>
    </message>
    <message>
        <source>Following links</source>
        <translation>Suivre les liens</translation>
    </message>
    <message>
        <source>Underlined words in colour are links. Click a link to jump to the topic it names.</source>
        <translation>Les mots soulignés en couleur sont des liens. Cliquez sur un lien pour aller au sujet qu’il nomme.</translation>
    </message>
    <message>
        <source>With the keyboard, press &lt;b&gt;Tab&lt;/b&gt; to move to the next link and &lt;b&gt;Shift+Tab&lt;/b&gt; to go back to the one before; press &lt;b&gt;Enter&lt;/b&gt; to follow the link that is marked.</source>
        <translation>Au clavier, &lt;b&gt;Tab&lt;/b&gt; passe au lien suivant et &lt;b&gt;Maj+Tab&lt;/b&gt; revient au précédent&#xa0;; &lt;b&gt;Entrée&lt;/b&gt; suit le lien sélectionné.</translation>
    </message>
    <message>
        <source>Back and Forward</source>
        <translation>Précédent et Suivant</translation>
    </message>
    <message>
        <source>&lt;b&gt;Back&lt;/b&gt; takes you back to where you were before you followed a link. &lt;b&gt;Forward&lt;/b&gt; goes on again to the place you came back from. A button that has nowhere to go is greyed out.</source>
        <translation>&lt;b&gt;Précédent&lt;/b&gt; vous ramène là où vous étiez avant de suivre un lien. &lt;b&gt;Suivant&lt;/b&gt; retourne à l’endroit d’où vous êtes revenu. Un bouton qui ne mène nulle part est grisé.</translation>
    </message>
    <message>
        <source>Keys: &lt;b&gt;Alt+Left&lt;/b&gt; goes back and &lt;b&gt;Alt+Right&lt;/b&gt; goes forward while the text has the keyboard focus; &lt;b&gt;Alt+B&lt;/b&gt; and &lt;b&gt;Alt+F&lt;/b&gt; press the buttons from anywhere in this window.</source>
        <translation>Touches&#xa0;: &lt;b&gt;Alt+Gauche&lt;/b&gt; revient en arrière et &lt;b&gt;Alt+Droite&lt;/b&gt; avance tant que le texte a le focus du clavier&#xa0;; &lt;b&gt;Alt+P&lt;/b&gt; et &lt;b&gt;Alt+S&lt;/b&gt; pressent les boutons depuis n’importe où dans cette fenêtre.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>&lt;b&gt;Contents&lt;/b&gt; (or &lt;b&gt;Alt+C&lt;/b&gt;) shows the first page of Pindrax Help, with its list of topics. It is greyed out when the help file cannot be found; reinstalling Pindrax puts it back.</source>
        <translation>&lt;b&gt;Sommaire&lt;/b&gt; (ou &lt;b&gt;Alt+M&lt;/b&gt;) affiche la première page de l’aide de Pindrax, avec la liste des sujets. Il est grisé quand le fichier d’aide est introuvable&#xa0;; réinstaller Pindrax le remet en place.</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Défilement</translation>
    </message>
    <message>
        <source>Drag the scroll bar at the right, or turn the mouse wheel over the text.</source>
        <translation>Faites glisser la barre de défilement à droite, ou tournez la molette de la souris au-dessus du texte.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Up&lt;/b&gt; and &lt;b&gt;Down&lt;/b&gt; arrows move a line at a time.</source>
        <translation>Les flèches &lt;b&gt;Haut&lt;/b&gt; et &lt;b&gt;Bas&lt;/b&gt; font défiler d’une ligne à la fois.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Page Up&lt;/b&gt; and &lt;b&gt;Page Down&lt;/b&gt;, or &lt;b&gt;Shift+Space&lt;/b&gt; and &lt;b&gt;Space&lt;/b&gt;, move a screenful at a time.</source>
        <translation>&lt;b&gt;Page préc.&lt;/b&gt; et &lt;b&gt;Page suiv.&lt;/b&gt;, ou &lt;b&gt;Maj+Espace&lt;/b&gt; et &lt;b&gt;Espace&lt;/b&gt;, font défiler d’un écran à la fois.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Home&lt;/b&gt; goes to the top of the page and &lt;b&gt;End&lt;/b&gt; to the bottom.</source>
        <translation>&lt;b&gt;Début&lt;/b&gt; va en haut de la page et &lt;b&gt;Fin&lt;/b&gt; tout en bas.</translation>
    </message>
    <message>
        <source>Larger or smaller text</source>
        <translation>Texte plus grand ou plus petit</translation>
    </message>
    <message>
        <source>Hold down &lt;b&gt;Ctrl&lt;/b&gt; and turn the mouse wheel over the text to make the letters larger or smaller.</source>
        <translation>Maintenez &lt;b&gt;Ctrl&lt;/b&gt; enfoncée et tournez la molette au-dessus du texte pour agrandir ou réduire les lettres.</translation>
    </message>
    <message>
        <source>Copying text</source>
        <translation>Copier du texte</translation>
    </message>
    <message>
        <source>Select some text with the mouse and press &lt;b&gt;Ctrl+C&lt;/b&gt; to copy it.</source>
        <translation>Sélectionnez du texte avec la souris et appuyez sur &lt;b&gt;Ctrl+C&lt;/b&gt; pour le copier.</translation>
    </message>
    <message>
        <source>Closing the help window</source>
        <translation>Fermer la fenêtre d’aide</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Close&lt;/b&gt; or the &lt;b&gt;Esc&lt;/b&gt; key, or use the close button on the window&apos;s title bar. Press &lt;b&gt;F1&lt;/b&gt; in the game, or choose &lt;b&gt;Pindrax Help&lt;/b&gt; or &lt;b&gt;Using Help&lt;/b&gt; from the Help menu, to open it again. When you leave Pindrax the help window closes with it.</source>
        <translation>Appuyez sur &lt;b&gt;Fermer&lt;/b&gt; ou sur la touche &lt;b&gt;Échap&lt;/b&gt;, ou utilisez le bouton de fermeture de la barre de titre. Appuyez sur &lt;b&gt;F1&lt;/b&gt; dans le jeu, ou choisissez &lt;b&gt;Aide de Pindrax&lt;/b&gt; ou &lt;b&gt;Utiliser l’aide&lt;/b&gt; dans le menu Aide, pour la rouvrir. Quand vous quittez Pindrax, la fenêtre d’aide se ferme aussi.</translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation>Aide de Pindrax</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texte de l’aide</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>So&amp;mmaire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Back (Alt+Left)</source>
        <translation>Précédent (Alt+Gauche)</translation>
    </message>
    <message>
        <source>Forward (Alt+Right)</source>
        <translation>Suivant (Alt+Droite)</translation>
    </message>
    <message>
        <source>The list of help topics</source>
        <translation>La liste des sujets d’aide</translation>
    </message>
    <message>
        <source>Close the help (Esc)</source>
        <translation>Fermer l’aide (Échap)</translation>
    </message>
</context>
<context>
    <name>pindrax::QuitSignals</name>
    <message>
        <source>Pindrax could not save its options and high scores.
The settings kept from before are unchanged.
</source>
        <translation>Pindrax n’a pas pu enregistrer ses options et ses meilleurs scores.
Les réglages enregistrés auparavant restent inchangés.
</translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores for the session manager.
</source>
        <translation>Pindrax n’a pas pu enregistrer ses options et ses meilleurs scores pour le gestionnaire de session.
</translation>
    </message>
</context>
<context>
    <name>pindrax::frmAbout</name>
    <message>
        <source>Copyright © 2026 The Pindrax developers</source>
        <translation>Copyright © 2026 Les développeurs de Pindrax</translation>
    </message>
    <message>
        <source>Pindrax is free software.<byte value="xd"/>You may copy, share and change it,<byte value="xd"/>free of charge, under the GNU GPL,<byte value="xd"/>version 3 or any later version.</source>
        <translation>Pindrax est un logiciel libre.<byte value="xd"/>Vous pouvez le copier, le partager et<byte value="xd"/>le modifier gratuitement selon la<byte value="xd"/>GNU GPL, version 3 ou ultérieure.</translation>
    </message>
    <message>
        <source>The Pindrax developers</source>
        <translation>Les développeurs de Pindrax</translation>
    </message>
    <message>
        <source>USER Memory Free: unknown<byte value="xd"/>Available Physical Memory: unknown</source>
        <translation>Mémoire libre&#xa0;: inconnue<byte value="xd"/>Mémoire physique disponible&#xa0;: inconnue</translation>
    </message>
    <message>
        <source>USER Memory Free: %1%<byte value="xd"/>Available Physical Memory: %2 Kb</source>
        <translation>Mémoire libre&#xa0;: %1&#xa0;%<byte value="xd"/>Mémoire physique disponible&#xa0;: %2 Ko</translation>
    </message>
    <message>
        <source>About Pindrax</source>
        <translation>À propos de Pindrax</translation>
    </message>
    <message>
        <source>Pindrax icon</source>
        <translation>Icône de Pindrax</translation>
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
        <translation>  PINDRAX&#xa0;!</translation>
    </message>
</context>
<context>
    <name>pindrax::frmHighScore</name>
    <message>
        <source>Pindrax High Scores</source>
        <translation>Meilleurs scores de Pindrax</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation>Nom du joueur</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Rang %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Name at position %1</source>
        <translation>Nom au rang %1</translation>
    </message>
    <message>
        <source>Score at position %1</source>
        <translation>Score au rang %1</translation>
    </message>
    <message>
        <source>Date at position %1</source>
        <translation>Date au rang %1</translation>
    </message>
    <message>
        <source> Clear High Scores</source>
        <translation> Effacer les scores</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Congratulations, you have got a high score !!!</source>
        <translation>Bravo, vous entrez dans les meilleurs scores&#xa0;!!!</translation>
    </message>
    <message>
        <source>Please enter your name:</source>
        <translation>Entrez votre nom&#xa0;:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Votre nom</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Valider</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Clear All The Scores?</source>
        <translation>Voulez-vous vraiment effacer tous les scores&#xa0;?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Attention&#xa0;!</translation>
    </message>
</context>
<context>
    <name>pindrax::frmOtherScores</name>
    <message>
        <source>Pindrax - Player Scores</source>
        <translation>Pindrax - Scores des joueurs</translation>
    </message>
    <message>
        <source>Click on the required player to view their scores</source>
        <translation>Cliquez sur un joueur pour voir sa fiche de score</translation>
    </message>
    <message>
        <source> Choose Player </source>
        <translation> Choix du joueur </translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation>Score du joueur %1</translation>
    </message>
    <message>
        <source>Return to Game</source>
        <translation>Retour au jeu</translation>
    </message>
    <message>
        <source> Players Current Score Card </source>
        <translation> Fiche de score du joueur </translation>
    </message>
    <message>
        <source>%1&apos;s Current Score Card</source>
        <translation>Fiche de score de %1</translation>
    </message>
</context>
<context>
    <name>pindrax::frmPindrax</name>
    <message>
        <source>Beginner computer player</source>
        <translation>Ordinateur (novice)</translation>
    </message>
    <message>
        <source>Casual computer player</source>
        <translation>Ordinateur (moyen)</translation>
    </message>
    <message>
        <source>Good computer player</source>
        <translation>Ordinateur (fort)</translation>
    </message>
    <message>
        <source>Expert computer player</source>
        <translation>Ordinateur (expert)</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Ligne d’état</translation>
    </message>
    <message>
        <source> Player </source>
        <translation> Joueur </translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation>Score du joueur %1</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Multiplayer...</source>
        <translation>Multijoueur...</translation>
    </message>
    <message>
        <source>View All Scores...</source>
        <translation>Voir les fiches...</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>QUITTER</translation>
    </message>
    <message>
        <source> Dice Groups </source>
        <translation> Combinaisons </translation>
    </message>
    <message>
        <source> Dice Throw </source>
        <translation> Lancer </translation>
    </message>
    <message>
        <source>Hold mark of die %1</source>
        <translation>Marque du dé %1 gardé</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Dé %1</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Clear All Holds</source>
        <translation>Tout libérer</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>S’arrêter</translation>
    </message>
    <message>
        <source>Throw</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Conseil</translation>
    </message>
    <message>
        <source>&amp;Sound Setup...</source>
        <translation>Réglages du &amp;son...</translation>
    </message>
    <message>
        <source>&amp;Dice Colour</source>
        <translation>Couleur des &amp;dés</translation>
    </message>
    <message>
        <source>&amp;Red</source>
        <translation>&amp;Rouge</translation>
    </message>
    <message>
        <source>&amp;Green</source>
        <translation>&amp;Vert</translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation>&amp;Blanc</translation>
    </message>
    <message>
        <source>&amp;Multiplayer Setup...</source>
        <translation>&amp;Multijoueur...</translation>
    </message>
    <message>
        <source>View &amp;Other Players Scores...</source>
        <translation>&amp;Fiches des autres joueurs...</translation>
    </message>
    <message>
        <source>&amp;View High Scores...</source>
        <translation>Meilleurs sc&amp;ores...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Pindrax Help                       F1</source>
        <translation>&amp;Aide de Pindrax                       F1</translation>
    </message>
    <message>
        <source>&amp;Using Help</source>
        <translation>&amp;Utiliser l’aide</translation>
    </message>
    <message>
        <source>&amp;About Pindrax v2.0...</source>
        <translation>À &amp;propos de Pindrax v2.0...</translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores.<byte value="xd"/>The settings kept from before are unchanged.</source>
        <translation>Pindrax n’a pas pu enregistrer ses options et ses meilleurs scores.<byte value="xd"/>Les réglages enregistrés auparavant restent inchangés.</translation>
    </message>
    <message>
        <source>would score %1 now</source>
        <translation>rapporterait %1 maintenant</translation>
    </message>
    <message>
        <source>HELD</source>
        <translation>Gardé</translation>
    </message>
    <message>
        <source>Die %1 held</source>
        <translation>Dé %1 gardé</translation>
    </message>
    <message>
        <source>Hold die %1</source>
        <translation>Garder le dé %1</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Calcul de la stratégie optimale&#xa0;: %1&#xa0;% effectués</translation>
    </message>
    <message>
        <source>&amp;Review Game...</source>
        <translation>Ana&amp;lyser la partie...</translation>
    </message>
    <message>
        <source>St&amp;atistics...</source>
        <translation>Statis&amp;tiques...</translation>
    </message>
    <message>
        <source>Hint mark of die %1</source>
        <translation>Marque du conseil sur le dé %1</translation>
    </message>
</context>
<context>
    <name>pindrax::frmPlayers</name>
    <message>
        <source>Person</source>
        <translation>Humain</translation>
    </message>
    <message>
        <source>Beginner Computer</source>
        <translation>Ordinateur (novice)</translation>
    </message>
    <message>
        <source>Casual Computer</source>
        <translation>Ordinateur (moyen)</translation>
    </message>
    <message>
        <source>Good Computer</source>
        <translation>Ordinateur (fort)</translation>
    </message>
    <message>
        <source>Expert Computer</source>
        <translation>Ordinateur (expert)</translation>
    </message>
    <message>
        <source>Player Options</source>
        <translation>Options des joueurs</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Valider</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source> Number of Players </source>
        <translation> Nombre de joueurs </translation>
    </message>
    <message>
        <source>Player Names</source>
        <translation>Noms des joueurs</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 joueur</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 joueurs</translation>
    </message>
    <message>
        <source>Name of player %1</source>
        <translation>Nom du joueur %1</translation>
    </message>
    <message>
        <source> Played By </source>
        <translation> Joué par </translation>
    </message>
    <message>
        <source>Who plays seat %1</source>
        <translation>Qui occupe la place %1</translation>
    </message>
    <message>
        <source>Player Details Changed.<byte value="xd"/>New Game Required To Include Changes.<byte value="xd"/>Are You Sure You Want To Quit The Current Game?</source>
        <translation>Les joueurs ont changé.<byte value="xd"/>Il faut une nouvelle partie pour en tenir compte.<byte value="xd"/>Voulez-vous vraiment abandonner la partie en cours&#xa0;?</translation>
    </message>
</context>
<context>
    <name>pindrax::frmReview</name>
    <message>
        <source>Pindrax - Game Review</source>
        <translation>Pindrax - Analyse de la partie</translation>
    </message>
    <message>
        <source>&amp;Player:</source>
        <translation>&amp;Joueur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation>&amp;Courbe</translation>
    </message>
    <message>
        <source>&amp;Moments</source>
        <translation>&amp;Moments</translation>
    </message>
    <message>
        <source>Per &amp;Turn</source>
        <translation>Par &amp;tour</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1, pages</source>
        <translation>%1, pages</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Ligne d’état</translation>
    </message>
    <message>
        <source>Expected final score under perfect play</source>
        <translation>Score final attendu avec un jeu parfait</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Expected final score</source>
        <translation>Score final attendu</translation>
    </message>
    <message>
        <source>No dice have been thrown in this game yet.</source>
        <translation>Aucun dé n’a encore été lancé dans cette partie.</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Calcul de la stratégie optimale&#xa0;: %1&#xa0;% effectués</translation>
    </message>
    <message>
        <source>Luck and cost of every player</source>
        <translation>Part de chance et coût de chaque joueur</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Played By</source>
        <translation>Joué par</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Départ</translation>
    </message>
    <message>
        <source>Luck</source>
        <translation>Part de chance</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Coût</translation>
    </message>
    <message>
        <source>Final Score</source>
        <translation>Score final</translation>
    </message>
    <message>
        <source>The moments that mattered, costliest first</source>
        <translation>Les moments décisifs, les plus coûteux d’abord</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Dés</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Joué</translation>
    </message>
    <message>
        <source>Best Play</source>
        <translation>Meilleur coup</translation>
    </message>
    <message>
        <source>No choice cost anything: every one was the best play.</source>
        <translation>Aucun choix n’a rien coûté&#xa0;: chacun était le meilleur coup.</translation>
    </message>
    <message>
        <source>Luck and cost of every turn</source>
        <translation>Part de chance et coût de chaque tour</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Scored</source>
        <translation>Marqué</translation>
    </message>
    <message>
        <source>Expected After</source>
        <translation>Attendu ensuite</translation>
    </message>
    <message>
        <source>All turns</source>
        <translation>Tous les tours</translation>
    </message>
    <message>
        <source>The card and the dice at the moment chosen</source>
        <translation>La fiche et les dés au moment choisi</translation>
    </message>
    <message>
        <source>Turn %1, after throw %2</source>
        <translation>Tour %1, après le lancer %2</translation>
    </message>
    <message>
        <source>%1:  %2  -  best: %3  (%4)</source>
        <translation>%1&#xa0;:  %2  –  le mieux&#xa0;: %3  (%4)</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Idéal</translation>
    </message>
    <message>
        <source>Choose a moment above to see the card and the dice.</source>
        <translation>Choisissez un moment ci-dessus pour voir la fiche et les dés.</translation>
    </message>
    <message>
        <source>stand</source>
        <translation>s’arrêter</translation>
    </message>
    <message>
        <source>%1:  start %2,  luck %3,  cost %4,  so %5</source>
        <translation>%1&#xa0;:  départ %2,  part de chance %3,  coût %4,  soit %5</translation>
    </message>
    <message>
        <source>final score %1</source>
        <translation>score&#xa0;final&#xa0;%1</translation>
    </message>
    <message>
        <source>%1 expected</source>
        <translation>%1&#xa0;attendus</translation>
    </message>
    <message>
        <source>%1 from %2 to %3</source>
        <translation>%1 de %2 à %3</translation>
    </message>
    <message>
        <source>; </source>
        <translation>&#xa0;; </translation>
    </message>
    <message>
        <source>Step by &amp;Step</source>
        <translation>&amp;Pas à pas</translation>
    </message>
    <message>
        <source>The curve of the player chosen, step by step</source>
        <translation>La courbe du joueur choisi, pas à pas</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Étape</translation>
    </message>
    <message>
        <source>Expected Score</source>
        <translation>Score attendu</translation>
    </message>
    <message>
        <source>before the first throw</source>
        <translation>avant le premier lancer</translation>
    </message>
    <message>
        <source>throw %1: %2</source>
        <translation>lancer %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>pindrax::frmSound</name>
    <message>
        <source>No Sound (Boring, but good for work!)</source>
        <translation>Sans son (ennuyeux, mais discret&#xa0;!)</translation>
    </message>
    <message>
        <source>Speaker Sound (Plain old Beeps)</source>
        <translation>Haut-parleur (de simples bips)</translation>
    </message>
    <message>
        <source>WAV File Sounds (Best)</source>
        <translation>Fichiers WAV (le mieux)</translation>
    </message>
    <message>
        <source>Dice Throw</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Hold Dice</source>
        <translation>Garder un dé</translation>
    </message>
    <message>
        <source>Select Dice Group</source>
        <translation>Choix d’une case</translation>
    </message>
    <message>
        <source>Pindrax!</source>
        <translation>Pindrax&#xa0;!</translation>
    </message>
    <message>
        <source>High Score!</source>
        <translation>Record&#xa0;!</translation>
    </message>
    <message>
        <source>Clear Hold(s)</source>
        <translation>Tout libérer</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>S’arrêter</translation>
    </message>
    <message>
        <source>All other sounds</source>
        <translation>Autres sons</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please ensure your soundcard/speaker driver is configured correctly and try again</source>
        <translation><byte value="xd"/><byte value="xd"/>Vérifiez que la carte son ou le pilote du haut-parleur est bien configuré, puis réessayez</translation>
    </message>
    <message>
        <source>Sound Setup</source>
        <translation>Réglages du son</translation>
    </message>
    <message>
        <source> Choose Sound Method </source>
        <translation> Mode sonore </translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Test speaker sound</source>
        <translation>Essayer le son du haut-parleur</translation>
    </message>
    <message>
        <source>Test WAV file sound</source>
        <translation>Essayer les fichiers WAV</translation>
    </message>
    <message>
        <source>Needs soundcard or speaker driver</source>
        <translation>Carte son ou pilote nécessaire</translation>
    </message>
    <message>
        <source>Sound events</source>
        <translation>Événements sonores</translation>
    </message>
    <message>
        <source>You can enable/disable specific sounds below:</source>
        <translation>Activez ou coupez chaque son ci-dessous&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Valider</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY &apos;.WAV&apos; FILES</source>
        <translation>AUCUN PÉRIPHÉRIQUE CAPABLE DE JOUER DES FICHIERS «&#xa0;.WAV&#xa0;» N’A ÉTÉ DÉTECTÉ</translation>
    </message>
    <message>
        <source>Sound Setup Error</source>
        <translation>Erreur de réglage du son</translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY SOUND FILES</source>
        <translation>AUCUN PÉRIPHÉRIQUE CAPABLE DE JOUER DES FICHIERS SON N’A ÉTÉ DÉTECTÉ</translation>
    </message>
</context>
<context>
    <name>pindrax::frmStatistics</name>
    <message>
        <source>Pindrax - Statistics</source>
        <translation>Pindrax - Statistiques</translation>
    </message>
    <message>
        <source>&amp;Player:</source>
        <translation>&amp;Joueur&#xa0;:</translation>
    </message>
    <message>
        <source>C&amp;lear...</source>
        <translation>&amp;Effacer...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1, pages</source>
        <translation>%1, pages</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Ligne d’état</translation>
    </message>
    <message>
        <source>&amp;Figures</source>
        <translation>&amp;Chiffres</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Scores</translation>
    </message>
    <message>
        <source>C&amp;ost Over Time</source>
        <translation>Coût au fil du &amp;temps</translation>
    </message>
    <message>
        <source>No game has been finished on this account yet.</source>
        <translation>Aucune partie n’a encore été terminée sur ce compte.</translation>
    </message>
    <message>
        <source>The history of games cannot be read.</source>
        <translation>L’historique des parties est illisible.</translation>
    </message>
    <message>
        <source>One damaged line of the history was passed over.</source>
        <translation>Une ligne endommagée de l’historique a été ignorée.</translation>
    </message>
    <message>
        <source>%1 damaged lines of the history were passed over.</source>
        <translation>%1 lignes endommagées de l’historique ont été ignorées.</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Calcul de la stratégie optimale&#xa0;: %1&#xa0;% effectués</translation>
    </message>
    <message>
        <source>Working out what the choices of one game cost</source>
        <translation>Calcul du coût des choix d’une partie</translation>
    </message>
    <message>
        <source>Working out what the choices of %1 games cost</source>
        <translation>Calcul du coût des choix de %1 parties</translation>
    </message>
    <message>
        <source>Playing %1 Expert games to compare: %2% done</source>
        <translation>Simulation de %1 parties de l’expert pour comparer&#xa0;: %2&#xa0;% effectués</translation>
    </message>
    <message>
        <source>The costs worked out could not be stored in the history.</source>
        <translation>Les coûts calculés n’ont pas pu être enregistrés dans l’historique.</translation>
    </message>
    <message>
        <source>Figures of the player chosen, beside the Expert&apos;s</source>
        <translation>Chiffres du joueur choisi, à côté de ceux de l’expert</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Indicateur</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Parties</translation>
    </message>
    <message>
        <source>Mean score</source>
        <translation>Score moyen</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Écart type</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Meilleur score</translation>
    </message>
    <message>
        <source>Worst score</source>
        <translation>Pire score</translation>
    </message>
    <message>
        <source>Upper bonus</source>
        <translation>Bonus du haut</translation>
    </message>
    <message>
        <source>Mean cost of a game</source>
        <translation>Coût moyen d’une partie</translation>
    </message>
    <message>
        <source>Cost of the last games</source>
        <translation>Coût des dernières parties</translation>
    </message>
    <message>
        <source>%1 simulated</source>
        <translation>%1 simulées</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1% of games</source>
        <translation>%1&#xa0;% des parties</translation>
    </message>
    <message>
        <source>%1 (%2 a game)</source>
        <translation>%1 (%2 par partie)</translation>
    </message>
    <message>
        <source>%1 (of %2 games)</source>
        <translation>%1 (sur %2 parties)</translation>
    </message>
    <message>
        <source>not known yet</source>
        <translation>pas encore connu</translation>
    </message>
    <message>
        <source>the same over the last %1 games</source>
        <translation>stable sur les %1 dernières parties</translation>
    </message>
    <message>
        <source>%1 less a game over the last %2: getting better</source>
        <translation>%1 de moins par partie sur les %2 dernières&#xa0;: en progrès</translation>
    </message>
    <message>
        <source>%1 more a game over the last %2</source>
        <translation>%1 de plus par partie sur les %2 dernières</translation>
    </message>
    <message>
        <source>needs four games whose cost is known</source>
        <translation>il faut quatre parties au coût connu</translation>
    </message>
    <message>
        <source>being worked out</source>
        <translation>en cours de calcul</translation>
    </message>
    <message>
        <source>Final scores, against perfect play</source>
        <translation>Scores finaux, face au jeu parfait</translation>
    </message>
    <message>
        <source>Final score</source>
        <translation>Score final</translation>
    </message>
    <message>
        <source>Share of games (%)</source>
        <translation>Part des parties (%)</translation>
    </message>
    <message>
        <source>%1 (%2 games)</source>
        <translation>%1 (%2 parties)</translation>
    </message>
    <message>
        <source>%1 (1 game)</source>
        <translation>%1 (1 partie)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>moins de %1</translation>
    </message>
    <message>
        <source>%1 or more</source>
        <translation>%1 ou plus</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Final scores by band, beside the Expert&apos;s</source>
        <translation>Scores finaux par tranche, à côté de ceux de l’expert</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Expert&apos;s Share</source>
        <translation>Part de l’expert</translation>
    </message>
    <message>
        <source>What the choices cost, game by game</source>
        <translation>Ce que les choix ont coûté, partie par partie</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Cost (points)</source>
        <translation>Coût (points)</translation>
    </message>
    <message>
        <source>Each game</source>
        <translation>Chaque partie</translation>
    </message>
    <message>
        <source>Mean of the last 10</source>
        <translation>Moyenne des 10 dernières</translation>
    </message>
    <message>
        <source>No game&apos;s cost is known yet.</source>
        <translation>Le coût d’aucune partie n’est encore connu.</translation>
    </message>
    <message>
        <source>Every game of the player chosen, the oldest first</source>
        <translation>Toutes les parties du joueur choisi, les plus anciennes d’abord</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Joueurs</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Coût</translation>
    </message>
    <message>
        <source>Forget all %1 games of %2?<byte value="xd"/>This cannot be undone.</source>
        <translation>Effacer les %1 parties de %2&#xa0;?<byte value="xd"/>Cette action est irréversible.</translation>
    </message>
    <message>
        <source>The history could not be changed; nothing was forgotten.</source>
        <translation>L’historique n’a pas pu être modifié&#xa0;; rien n’a été effacé.</translation>
    </message>
    <message>
        <source>%1: %2 games, mean %3</source>
        <translation>%1&#xa0;: %2 parties, moyenne %3</translation>
    </message>
    <message>
        <source>; the Expert&apos;s mean %1</source>
        <translation>&#xa0;; moyenne de l’expert %1</translation>
    </message>
    <message>
        <source>%1: a mean cost of %2 over %3 games</source>
        <translation>%1&#xa0;: un coût moyen de %2 sur %3 parties</translation>
    </message>
    <message>
        <source>%1 (of one game)</source>
        <translation>%1 (sur une partie)</translation>
    </message>
    <message>
        <source>Forget the one game of %1?<byte value="xd"/>This cannot be undone.</source>
        <translation>Effacer l’unique partie de %1&#xa0;?<byte value="xd"/>Cette action est irréversible.</translation>
    </message>
    <message>
        <source>%1: one game, score %2</source>
        <translation>%1&#xa0;: une partie, %2 points</translation>
    </message>
    <message>
        <source>%1: a cost of %2 in one game</source>
        <translation>%1&#xa0;: un coût de %2 sur une partie</translation>
    </message>
    <message>
        <source>Five of a kind rolled</source>
        <translation>Cinq dés identiques obtenus</translation>
    </message>
    <message>
        <source>&quot;-&quot; in the Expert&apos;s column: its %1 simulated games keep only their final scores, so they tell nothing of the upper bonus or of five of a kind.</source>
        <translation>«&#xa0;-&#xa0;» dans la colonne de l’Expert&#xa0;: ses %1 parties simulées ne gardent que leur score final&#xa0;; elles ne disent donc rien du bonus du haut ni des cinq dés identiques.</translation>
    </message>
    <message>
        <source>&quot;-&quot; in the Expert&apos;s column: the Expert&apos;s games are played once a game has been finished on this account.</source>
        <translation>«&#xa0;-&#xa0;» dans la colonne de l’Expert&#xa0;: ses parties sont jouées dès qu’une partie a été terminée sur ce compte.</translation>
    </message>
</context>
</TS>
