<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ComputerPlay</name>
    <message>
        <source>score %1 for %2</source>
        <translation>anotar %2 en %1</translation>
    </message>
    <message>
        <source>throw the dice</source>
        <translation>tirar los dados</translation>
    </message>
    <message>
        <source>stand and %1</source>
        <translation>plantarse y %1</translation>
    </message>
    <message>
        <source>hold nothing and throw</source>
        <translation>no fijar ninguno y tirar</translation>
    </message>
    <message>
        <source>hold %1 and throw</source>
        <translation>fijar %1 y tirar</translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation>Pista: %1</translation>
    </message>
    <message>
        <source>Hint: %1  -  expected final score %2</source>
        <translation>Pista: %1  —  puntuación final esperada %2</translation>
    </message>
    <message>
        <source>hold only die %1 (%2) and throw</source>
        <translation>fijar solo el dado %1 (%2) y tirar</translation>
    </message>
    <message>
        <source>hold die %1 (%2) and throw</source>
        <translation>fijar el dado %1 (%2) y tirar</translation>
    </message>
    <message>
        <source>hold only dice %1 (%2) and throw</source>
        <translation>fijar solo los dados %1 (%2) y tirar</translation>
    </message>
    <message>
        <source>hold dice %1 (%2) and throw</source>
        <translation>fijar los dados %1 (%2) y tirar</translation>
    </message>
</context>
<context>
    <name>FigureTable</name>
    <message>
        <source>%1, scroll</source>
        <translation>%1, desplazamiento</translation>
    </message>
    <message>
        <source>%1, across</source>
        <translation>%1, desplazamiento horizontal</translation>
    </message>
    <message>
        <source>%1, headings</source>
        <translation>%1, encabezados</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Are You Sure You Want To Quit The Current Game?</source>
        <translation>¿Seguro que quieres abandonar la partida en curso?</translation>
    </message>
    <message>
        <source>Press &apos;Player Options&apos; To Setup Players, Then Throw The Dice</source>
        <translation>Configura los jugadores en «Opciones de jugadores» y luego tira los dados</translation>
    </message>
    <message>
        <source>%1,  You Got Pindrax !  -  Select A Box.</source>
        <translation>%1,  ¡Pindrax!  —  Elige una casilla.</translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)</source>
        <translation>%1,  fija los dados que quieras y vuelve a tirar   (1.ª tirada, quedan 2)</translation>
    </message>
    <message>
        <source>%1,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)</source>
        <translation>%1,  fija los dados que quieras y vuelve a tirar   (2.ª tirada, queda 1)</translation>
    </message>
    <message>
        <source>%1,  Choose A Score Box</source>
        <translation>%1,  elige una casilla</translation>
    </message>
    <message>
        <source>%1,  You Have Decided To Stand.  Choose A Score Box</source>
        <translation>%1,  te has plantado.  Elige una casilla</translation>
    </message>
    <message>
        <source>%1,  Un-Done Selection,  Choose A New Score Box</source>
        <translation>%1,  anotación deshecha,  elige otra casilla</translation>
    </message>
    <message>
        <source>%1,  Throw The Dice</source>
        <translation>%1,  tira los dados</translation>
    </message>
    <message>
        <source>%1,  Click To Continue</source>
        <translation>%1,  haz clic para seguir</translation>
    </message>
    <message>
        <source>%1,  It&apos;s Your Go!</source>
        <translation>%1,  ¡te toca!</translation>
    </message>
    <message>
        <source>Press F2 For Another Game</source>
        <translation>Pulsa F2 para jugar otra partida</translation>
    </message>
    <message>
        <source>Click For A New Game</source>
        <translation>Haz clic para otra partida</translation>
    </message>
    <message>
        <source>%1 Is A Computer Player, So No High Score  -  Press F2 For Another Game</source>
        <translation>%1 lo juega el ordenador: no entra en los récords  —  F2 para otra partida</translation>
    </message>
    <message>
        <source>Congratulations On The High Score %1 !  -  Press F2 For Another Game</source>
        <translation>¡Enhorabuena por el récord, %1!  —  Pulsa F2 para jugar otra partida</translation>
    </message>
    <message>
        <source>%1, You Just Got A 100 Point Bonus !!!</source>
        <translation>%1, ¡ganas 100 puntos de bonificación!</translation>
    </message>
    <message>
        <source>A Tie At 1 Point: %1</source>
        <translation>Empate a 1 punto: %1</translation>
    </message>
    <message>
        <source>A Tie At %1 Points: %2</source>
        <translation>Empate a %1 puntos: %2</translation>
    </message>
    <message>
        <source>%1 Wins With 1 Point</source>
        <translation>%1 gana con 1 punto</translation>
    </message>
    <message>
        <source>%1 Wins With %2 Points</source>
        <translation>%1 gana con %2 puntos</translation>
    </message>
    <message>
        <source>A Tie At 1 Point</source>
        <translation>Empate a 1 punto</translation>
    </message>
    <message>
        <source>A Tie At %1 Points</source>
        <translation>Empate a %1 puntos</translation>
    </message>
</context>
<context>
    <name>Players</name>
    <message>
        <source>Player %1</source>
        <translation>Jugador %1</translation>
    </message>
    <message>
        <source>Beginner %1</source>
        <translation>Novato %1</translation>
    </message>
    <message>
        <source>Casual %1</source>
        <translation>Medio %1</translation>
    </message>
    <message>
        <source>Good %1</source>
        <translation>Hábil %1</translation>
    </message>
    <message>
        <source>Expert %1</source>
        <translation>Experto %1</translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>Cannot open the help file %1.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation>No se puede abrir el archivo de ayuda %1.<byte value="xd"/>Si el problema continúa, vuelve a instalar Pindrax.</translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation>Ayuda de Pindrax</translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Ones</source>
        <translation>Unos</translation>
    </message>
    <message>
        <source>Twos</source>
        <translation>Doses</translation>
    </message>
    <message>
        <source>Threes</source>
        <translation>Treses</translation>
    </message>
    <message>
        <source>Fours</source>
        <translation>Cuatros</translation>
    </message>
    <message>
        <source>Fives</source>
        <translation>Cincos</translation>
    </message>
    <message>
        <source>Sixes</source>
        <translation>Seises</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonificación</translation>
    </message>
    <message>
        <source>Section Total</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Upper Section Total</source>
        <translation>Subtotal superior</translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <translation>Trío</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation>Póquer</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Low Straight</source>
        <translation>Escalera corta</translation>
    </message>
    <message>
        <source>High Straight</source>
        <translation>Escalera larga</translation>
    </message>
    <message>
        <source>Pindrax</source>
        <translation>Pindrax</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Suerte</translation>
    </message>
    <message>
        <source>Lower Section Total</source>
        <translation>Subtotal inferior</translation>
    </message>
    <message>
        <source>Game Total</source>
        <translation>Total final</translation>
    </message>
    <message>
        <source>Upper section</source>
        <translation>Sección superior</translation>
    </message>
    <message>
        <source>Lower section</source>
        <translation>Sección inferior</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Cannot find all the sound files.<byte value="xd"/>Some or all sound effects may not play.<byte value="xd"/>If this problem persists, try re-installing Pindrax.</source>
        <translation>No se encuentran todos los archivos de sonido.<byte value="xd"/>Puede que algunos efectos de sonido, o todos, no suenen.<byte value="xd"/>Si el problema continúa, vuelve a instalar Pindrax.</translation>
    </message>
    <message>
        <source>Sound Error!</source>
        <translation>¡Error de sonido!</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Too Large</source>
        <translation>demasiado grande</translation>
    </message>
    <message>
        <source>Not A Message Of The Table</source>
        <translation>no es un mensaje de la mesa</translation>
    </message>
    <message>
        <source>Of A Later Version Of The Table</source>
        <translation>de una versión más reciente de la mesa</translation>
    </message>
    <message>
        <source>Incomplete Or Damaged</source>
        <translation>incompleto o dañado</translation>
    </message>
    <message>
        <source>Sender Not Named By The Room</source>
        <translation>la sala no dice quién lo envía</translation>
    </message>
    <message>
        <source>Sent Before Or Out Of Order</source>
        <translation>ya enviado o fuera de orden</translation>
    </message>
    <message>
        <source>Sender Is Out Of This Game</source>
        <translation>el remitente ha quedado fuera de esta partida</translation>
    </message>
    <message>
        <source>Only The Host May Do That</source>
        <translation>solo el anfitrión puede hacerlo</translation>
    </message>
    <message>
        <source>Sender Does Not Sit At The Table</source>
        <translation>el remitente no está sentado a la mesa</translation>
    </message>
    <message>
        <source>Not The Sender&apos;s Seat</source>
        <translation>no es el asiento del remitente</translation>
    </message>
    <message>
        <source>Out Of Turn</source>
        <translation>no es su turno</translation>
    </message>
    <message>
        <source>Against The Rules</source>
        <translation>contra las reglas</translation>
    </message>
    <message>
        <source>Link Does Not Match The Commitment</source>
        <translation>el eslabón no coincide con el compromiso</translation>
    </message>
    <message>
        <source>From Another Game</source>
        <translation>de otra partida</translation>
    </message>
    <message>
        <source>Sender May Not Do That</source>
        <translation>el remitente no puede hacer eso</translation>
    </message>
    <message>
        <source>Message From %1 Refused:  %2</source>
        <translation>Mensaje de %1 rechazado:  %2</translation>
    </message>
</context>
<context>
    <name>WaveLoader</name>
    <message>
        <source>Pindrax cannot play its sound files: %1</source>
        <translation>Pindrax no puede reproducir sus archivos de sonido: %1</translation>
    </message>
    <message>
        <source>Pindrax: %1; no wave sound in this run.</source>
        <translation>Pindrax: %1; no habrá sonido WAV en esta sesión.</translation>
    </message>
    <message>
        <source>the sound server does not answer</source>
        <translation>el servidor de sonido no responde</translation>
    </message>
    <message>
        <source>the sound server did not answer within %1 seconds</source>
        <translation>el servidor de sonido no ha respondido en %1 segundos</translation>
    </message>
    <message>
        <source>the sound server does not answer as it should</source>
        <translation>el servidor de sonido no responde como debería</translation>
    </message>
    <message>
        <source>Pindrax: %1 is not a sound file; it is not played.</source>
        <translation>Pindrax: %1 no es un archivo de sonido; no se reproduce.</translation>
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
        <translation>Uso: pindrax [--help] [--version]
Pindrax, un juego de dados para uno a seis jugadores en una misma ventana.

  --help     muestra esta ayuda y sale
  --version  muestra la versión y sale

Las opciones y los récords se guardan en ~/.config/Pindrax/Pindrax.conf.
</translation>
    </message>
    <message>
        <source>Pindrax needs a graphical display to run on.</source>
        <translation>Pindrax necesita una pantalla gráfica para funcionar.</translation>
    </message>
    <message>
        <source>Pindrax cannot reach the display &quot;%1&quot; to open its window.</source>
        <translation>Pindrax no puede llegar a la pantalla «%1» para abrir su ventana.</translation>
    </message>
    <message>
        <source>Pindrax cannot start the window system to open its window.</source>
        <translation>Pindrax no puede iniciar el sistema de ventanas para abrir su ventana.</translation>
    </message>
</context>
<context>
    <name>pindrax::HelpViewer</name>
    <message>
        <source>Using Help</source>
        <translation>Cómo usar la ayuda</translation>
    </message>
    <message>
        <source>This window shows Pindrax Help. It does not stop the game: you can leave it open beside the board, read the rules and go on throwing the dice.</source>
        <translation>Esta ventana muestra la ayuda de Pindrax. No detiene la partida: puedes dejarla abierta junto al tablero, leer las reglas y seguir tirando los dados.</translation>
    </message>
    <message>
        <source>Following links</source>
        <translation>Seguir los enlaces</translation>
    </message>
    <message>
        <source>Underlined words in colour are links. Click a link to jump to the topic it names.</source>
        <translation>Las palabras subrayadas en color son enlaces. Haz clic en un enlace para ir al tema que nombra.</translation>
    </message>
    <message>
        <source>With the keyboard, press &lt;b&gt;Tab&lt;/b&gt; to move to the next link and &lt;b&gt;Shift+Tab&lt;/b&gt; to go back to the one before; press &lt;b&gt;Enter&lt;/b&gt; to follow the link that is marked.</source>
        <translation>Con el teclado, pulsa &lt;b&gt;Tab&lt;/b&gt; para pasar al enlace siguiente y &lt;b&gt;Mayús+Tab&lt;/b&gt; para volver al anterior; pulsa &lt;b&gt;Intro&lt;/b&gt; para seguir el enlace marcado.</translation>
    </message>
    <message>
        <source>Back and Forward</source>
        <translation>Atrás y Adelante</translation>
    </message>
    <message>
        <source>&lt;b&gt;Back&lt;/b&gt; takes you back to where you were before you followed a link. &lt;b&gt;Forward&lt;/b&gt; goes on again to the place you came back from. A button that has nowhere to go is greyed out.</source>
        <translation>&lt;b&gt;Atrás&lt;/b&gt; te lleva adonde estabas antes de seguir un enlace. &lt;b&gt;Adelante&lt;/b&gt; vuelve al sitio del que regresaste. Un botón que no lleva a ninguna parte aparece en gris.</translation>
    </message>
    <message>
        <source>Keys: &lt;b&gt;Alt+Left&lt;/b&gt; goes back and &lt;b&gt;Alt+Right&lt;/b&gt; goes forward while the text has the keyboard focus; &lt;b&gt;Alt+B&lt;/b&gt; and &lt;b&gt;Alt+F&lt;/b&gt; press the buttons from anywhere in this window.</source>
        <translation>Teclas: &lt;b&gt;Alt+Izquierda&lt;/b&gt; va atrás y &lt;b&gt;Alt+Derecha&lt;/b&gt; adelante mientras el texto tiene el foco del teclado; &lt;b&gt;Alt+A&lt;/b&gt; y &lt;b&gt;Alt+D&lt;/b&gt; pulsan los botones desde cualquier parte de esta ventana.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>&lt;b&gt;Contents&lt;/b&gt; (or &lt;b&gt;Alt+C&lt;/b&gt;) shows the first page of Pindrax Help, with its list of topics. It is greyed out when the help file cannot be found; reinstalling Pindrax puts it back.</source>
        <translation>&lt;b&gt;Contenido&lt;/b&gt; (o &lt;b&gt;Alt+C&lt;/b&gt;) muestra la primera página de la ayuda de Pindrax, con la lista de temas. Aparece en gris cuando no se encuentra el archivo de ayuda; al reinstalar Pindrax vuelve a estar.</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Desplazarse</translation>
    </message>
    <message>
        <source>Drag the scroll bar at the right, or turn the mouse wheel over the text.</source>
        <translation>Arrastra la barra de desplazamiento de la derecha o gira la rueda del ratón sobre el texto.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Up&lt;/b&gt; and &lt;b&gt;Down&lt;/b&gt; arrows move a line at a time.</source>
        <translation>Las flechas &lt;b&gt;Arriba&lt;/b&gt; y &lt;b&gt;Abajo&lt;/b&gt; avanzan de línea en línea.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Page Up&lt;/b&gt; and &lt;b&gt;Page Down&lt;/b&gt;, or &lt;b&gt;Shift+Space&lt;/b&gt; and &lt;b&gt;Space&lt;/b&gt;, move a screenful at a time.</source>
        <translation>&lt;b&gt;Re Pág&lt;/b&gt; y &lt;b&gt;Av Pág&lt;/b&gt;, o &lt;b&gt;Mayús+Espacio&lt;/b&gt; y &lt;b&gt;Espacio&lt;/b&gt;, avanzan de pantalla en pantalla.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Home&lt;/b&gt; goes to the top of the page and &lt;b&gt;End&lt;/b&gt; to the bottom.</source>
        <translation>&lt;b&gt;Inicio&lt;/b&gt; va al principio de la página y &lt;b&gt;Fin&lt;/b&gt; al final.</translation>
    </message>
    <message>
        <source>Larger or smaller text</source>
        <translation>Texto más grande o más pequeño</translation>
    </message>
    <message>
        <source>Hold down &lt;b&gt;Ctrl&lt;/b&gt; and turn the mouse wheel over the text to make the letters larger or smaller.</source>
        <translation>Mantén pulsada la tecla &lt;b&gt;Control&lt;/b&gt; y gira la rueda del ratón sobre el texto para agrandar o reducir las letras.</translation>
    </message>
    <message>
        <source>Copying text</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>Select some text with the mouse and press &lt;b&gt;Ctrl+C&lt;/b&gt; to copy it.</source>
        <translation>Selecciona texto con el ratón y pulsa &lt;b&gt;Control+C&lt;/b&gt; para copiarlo.</translation>
    </message>
    <message>
        <source>Closing the help window</source>
        <translation>Cerrar la ventana de ayuda</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Close&lt;/b&gt; or the &lt;b&gt;Esc&lt;/b&gt; key, or use the close button on the window&apos;s title bar. Press &lt;b&gt;F1&lt;/b&gt; in the game, or choose &lt;b&gt;Pindrax Help&lt;/b&gt; or &lt;b&gt;Using Help&lt;/b&gt; from the Help menu, to open it again. When you leave Pindrax the help window closes with it.</source>
        <translation>Pulsa &lt;b&gt;Cerrar&lt;/b&gt; o la tecla &lt;b&gt;Esc&lt;/b&gt;, o usa el botón de cerrar de la barra de título. Pulsa &lt;b&gt;F1&lt;/b&gt; en el juego, o elige &lt;b&gt;Ayuda de Pindrax&lt;/b&gt; o &lt;b&gt;Cómo usar la ayuda&lt;/b&gt; en el menú Ayuda, para volver a abrirla. Al salir de Pindrax, la ventana de ayuda se cierra con él.</translation>
    </message>
    <message>
        <source>Pindrax Help</source>
        <translation>Ayuda de Pindrax</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texto de ayuda</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>A&amp;delante</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Back (Alt+Left)</source>
        <translation>Atrás (Alt+Izquierda)</translation>
    </message>
    <message>
        <source>Forward (Alt+Right)</source>
        <translation>Adelante (Alt+Derecha)</translation>
    </message>
    <message>
        <source>The list of help topics</source>
        <translation>La lista de temas de ayuda</translation>
    </message>
    <message>
        <source>Close the help (Esc)</source>
        <translation>Cerrar la ayuda (Esc)</translation>
    </message>
</context>
<context>
    <name>pindrax::QuitSignals</name>
    <message>
        <source>Pindrax could not save its options and high scores.
The settings kept from before are unchanged.
</source>
        <translation>Pindrax no ha podido guardar sus opciones y sus récords.
La configuración guardada antes sigue igual.
</translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores for the session manager.
</source>
        <translation>Pindrax no ha podido guardar sus opciones y sus récords para el gestor de sesiones.
</translation>
    </message>
</context>
<context>
    <name>pindrax::frmAbout</name>
    <message>
        <source>Copyright © 2026 The Pindrax developers</source>
        <translation>Copyright © 2026 Los desarrolladores de Pindrax</translation>
    </message>
    <message>
        <source>Pindrax is free software.<byte value="xd"/>You may copy, share and change it,<byte value="xd"/>free of charge, under the GNU GPL,<byte value="xd"/>version 3 or any later version.</source>
        <translation>Pindrax es software libre.<byte value="xd"/>Puedes copiarlo, compartirlo y<byte value="xd"/>modificarlo gratis, bajo la GNU GPL,<byte value="xd"/>versión 3 o cualquier versión posterior.</translation>
    </message>
    <message>
        <source>The Pindrax developers</source>
        <translation>Los desarrolladores de Pindrax</translation>
    </message>
    <message>
        <source>USER Memory Free: unknown<byte value="xd"/>Available Physical Memory: unknown</source>
        <translation>Memoria libre: desconocida<byte value="xd"/>Memoria física disponible: desconocida</translation>
    </message>
    <message>
        <source>USER Memory Free: %1%<byte value="xd"/>Available Physical Memory: %2 Kb</source>
        <translation>Memoria libre: %1&#xa0;%<byte value="xd"/>Memoria física disponible: %2 KB</translation>
    </message>
    <message>
        <source>About Pindrax</source>
        <translation>Acerca de Pindrax</translation>
    </message>
    <message>
        <source>Pindrax icon</source>
        <translation>Icono de Pindrax</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>pindrax::frmGroovy</name>
    <message>
        <source>  PINDRAX !</source>
        <extracomment>The five-of-a-kind celebration. Keep the two leading blanks; the word then loses its letters one at a time, a mark before it going with its first letter and the mark after it going first.</extracomment>
        <translation>  ¡PINDRAX!</translation>
    </message>
</context>
<context>
    <name>pindrax::frmHighScore</name>
    <message>
        <source>Pindrax High Scores</source>
        <translation>Récords de Pindrax</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Récords</translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation>Jugador</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Ptos.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Puesto %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Name at position %1</source>
        <translation>Nombre en el puesto %1</translation>
    </message>
    <message>
        <source>Score at position %1</source>
        <translation>Puntos en el puesto %1</translation>
    </message>
    <message>
        <source>Date at position %1</source>
        <translation>Fecha en el puesto %1</translation>
    </message>
    <message>
        <source> Clear High Scores</source>
        <translation> Borrar récords</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Congratulations, you have got a high score !!!</source>
        <translation>¡Enhorabuena, has conseguido un récord!</translation>
    </message>
    <message>
        <source>Please enter your name:</source>
        <translation>Escribe tu nombre:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Tu nombre</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Clear All The Scores?</source>
        <translation>¿Seguro que quieres borrar todos los récords?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>¡Atención!</translation>
    </message>
</context>
<context>
    <name>pindrax::frmOtherScores</name>
    <message>
        <source>Pindrax - Player Scores</source>
        <translation>Pindrax - Puntuaciones</translation>
    </message>
    <message>
        <source>Click on the required player to view their scores</source>
        <translation>Haz clic en un jugador para ver su tarjeta de puntos</translation>
    </message>
    <message>
        <source> Choose Player </source>
        <translation> Elige jugador </translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation>Puntos del jugador %1</translation>
    </message>
    <message>
        <source>Return to Game</source>
        <translation>Volver al juego</translation>
    </message>
    <message>
        <source> Players Current Score Card </source>
        <translation> Tarjeta actual del jugador </translation>
    </message>
    <message>
        <source>%1&apos;s Current Score Card</source>
        <translation>Tarjeta actual de %1</translation>
    </message>
</context>
<context>
    <name>pindrax::frmPindrax</name>
    <message>
        <source>Beginner computer player</source>
        <translation>Ordenador (novato)</translation>
    </message>
    <message>
        <source>Casual computer player</source>
        <translation>Ordenador (medio)</translation>
    </message>
    <message>
        <source>Good computer player</source>
        <translation>Ordenador (hábil)</translation>
    </message>
    <message>
        <source>Expert computer player</source>
        <translation>Ordenador (experto)</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source> Player </source>
        <translation> Jugador </translation>
    </message>
    <message>
        <source>Score of player %1</source>
        <translation>Puntos del jugador %1</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Ptos.</translation>
    </message>
    <message>
        <source>Multiplayer...</source>
        <translation>Multijugador...</translation>
    </message>
    <message>
        <source>View All Scores...</source>
        <translation>Ver tarjetas...</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>SALIR</translation>
    </message>
    <message>
        <source> Dice Groups </source>
        <translation> Combinaciones </translation>
    </message>
    <message>
        <source> Dice Throw </source>
        <translation> Tirada </translation>
    </message>
    <message>
        <source>Hold mark of die %1</source>
        <translation>Marca del dado %1 fijado</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Dado %1</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Clear All Holds</source>
        <translation>Soltar todos</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Plantarse</translation>
    </message>
    <message>
        <source>Throw</source>
        <translation>Tirar</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Pista</translation>
    </message>
    <message>
        <source>&amp;Sound Setup...</source>
        <translation>Configurar s&amp;onido...</translation>
    </message>
    <message>
        <source>&amp;Dice Colour</source>
        <translation>&amp;Color de los dados</translation>
    </message>
    <message>
        <source>&amp;Red</source>
        <translation>&amp;Rojo</translation>
    </message>
    <message>
        <source>&amp;Green</source>
        <translation>&amp;Verde</translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation>&amp;Blanco</translation>
    </message>
    <message>
        <source>&amp;Multiplayer Setup...</source>
        <translation>&amp;Multijugador...</translation>
    </message>
    <message>
        <source>View &amp;Other Players Scores...</source>
        <translation>Ver &amp;tarjetas de los jugadores...</translation>
    </message>
    <message>
        <source>&amp;View High Scores...</source>
        <translation>Ver &amp;récords...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
    </message>
    <message>
        <source>&amp;Pindrax Help                       F1</source>
        <translation>&amp;Ayuda de Pindrax                       F1</translation>
    </message>
    <message>
        <source>&amp;Using Help</source>
        <translation>&amp;Cómo usar la ayuda</translation>
    </message>
    <message>
        <source>&amp;About Pindrax v2.0...</source>
        <translation>Acerca &amp;de Pindrax v2.0...</translation>
    </message>
    <message>
        <source>Pindrax could not save its options and high scores.<byte value="xd"/>The settings kept from before are unchanged.</source>
        <translation>Pindrax no ha podido guardar sus opciones y sus récords.<byte value="xd"/>La configuración guardada antes sigue igual.</translation>
    </message>
    <message>
        <source>would score %1 now</source>
        <translation>daría ahora %1</translation>
    </message>
    <message>
        <source>HELD</source>
        <translation>FIJADO</translation>
    </message>
    <message>
        <source>Die %1 held</source>
        <translation>Dado %1 fijado</translation>
    </message>
    <message>
        <source>Hold die %1</source>
        <translation>Fijar el dado %1</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Calculando la mejor jugada: %1&#xa0;% completado</translation>
    </message>
    <message>
        <source>&amp;Review Game...</source>
        <translation>&amp;Analizar la partida...</translation>
    </message>
    <message>
        <source>St&amp;atistics...</source>
        <translation>&amp;Estadísticas...</translation>
    </message>
    <message>
        <source>Hint mark of die %1</source>
        <translation>Marca de la pista en el dado %1</translation>
    </message>
</context>
<context>
    <name>pindrax::frmPlayers</name>
    <message>
        <source>Person</source>
        <translation>Persona</translation>
    </message>
    <message>
        <source>Beginner Computer</source>
        <translation>Ordenador (novato)</translation>
    </message>
    <message>
        <source>Casual Computer</source>
        <translation>Ordenador (medio)</translation>
    </message>
    <message>
        <source>Good Computer</source>
        <translation>Ordenador (hábil)</translation>
    </message>
    <message>
        <source>Expert Computer</source>
        <translation>Ordenador (experto)</translation>
    </message>
    <message>
        <source>Player Options</source>
        <translation>Opciones de jugadores</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source> Number of Players </source>
        <translation> Número de jugadores </translation>
    </message>
    <message>
        <source>Player Names</source>
        <translation>Nombres</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 jugador</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 jugadores</translation>
    </message>
    <message>
        <source>Name of player %1</source>
        <translation>Nombre del jugador %1</translation>
    </message>
    <message>
        <source> Played By </source>
        <translation> Jugado por </translation>
    </message>
    <message>
        <source>Who plays seat %1</source>
        <translation>Quién juega en el asiento %1</translation>
    </message>
    <message>
        <source>Player Details Changed.<byte value="xd"/>New Game Required To Include Changes.<byte value="xd"/>Are You Sure You Want To Quit The Current Game?</source>
        <translation>Han cambiado los datos de los jugadores.<byte value="xd"/>Hace falta una partida nueva para aplicarlos.<byte value="xd"/>¿Seguro que quieres abandonar la partida en curso?</translation>
    </message>
</context>
<context>
    <name>pindrax::frmReview</name>
    <message>
        <source>Pindrax - Game Review</source>
        <translation>Pindrax - Análisis de la partida</translation>
    </message>
    <message>
        <source>&amp;Player:</source>
        <translation>&amp;Jugador:</translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation>&amp;Curva</translation>
    </message>
    <message>
        <source>&amp;Moments</source>
        <translation>&amp;Momentos</translation>
    </message>
    <message>
        <source>Per &amp;Turn</source>
        <translation>Por &amp;turno</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1, pages</source>
        <translation>%1, páginas</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Expected final score under perfect play</source>
        <translation>Puntuación final esperada con un juego perfecto</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Turno</translation>
    </message>
    <message>
        <source>Expected final score</source>
        <translation>Puntuación final esperada</translation>
    </message>
    <message>
        <source>No dice have been thrown in this game yet.</source>
        <translation>Aún no se ha tirado ningún dado en esta partida.</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Calculando la mejor jugada: %1&#xa0;% completado</translation>
    </message>
    <message>
        <source>Luck and cost of every player</source>
        <translation>Azar y coste de cada jugador</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Jugador</translation>
    </message>
    <message>
        <source>Played By</source>
        <translation>Jugado por</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Luck</source>
        <translation>Azar</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Coste</translation>
    </message>
    <message>
        <source>Final Score</source>
        <translation>Puntuación final</translation>
    </message>
    <message>
        <source>The moments that mattered, costliest first</source>
        <translation>Los momentos decisivos, los más costosos primero</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Dados</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Jugado</translation>
    </message>
    <message>
        <source>Best Play</source>
        <translation>Mejor jugada</translation>
    </message>
    <message>
        <source>No choice cost anything: every one was the best play.</source>
        <translation>Ninguna decisión costó nada: todas fueron la mejor jugada.</translation>
    </message>
    <message>
        <source>Luck and cost of every turn</source>
        <translation>Azar y coste de cada turno</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Casilla</translation>
    </message>
    <message>
        <source>Scored</source>
        <translation>Anotado</translation>
    </message>
    <message>
        <source>Expected After</source>
        <translation>Esperado después</translation>
    </message>
    <message>
        <source>All turns</source>
        <translation>Todos los turnos</translation>
    </message>
    <message>
        <source>The card and the dice at the moment chosen</source>
        <translation>La tarjeta y los dados en el momento elegido</translation>
    </message>
    <message>
        <source>Turn %1, after throw %2</source>
        <translation>Turno %1, tras la tirada %2</translation>
    </message>
    <message>
        <source>%1:  %2  -  best: %3  (%4)</source>
        <translation>%1:  %2  —  lo mejor: %3  (%4)</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Ideal</translation>
    </message>
    <message>
        <source>Choose a moment above to see the card and the dice.</source>
        <translation>Elige arriba un momento para ver la tarjeta y los dados.</translation>
    </message>
    <message>
        <source>stand</source>
        <translation>plantarse</translation>
    </message>
    <message>
        <source>%1:  start %2,  luck %3,  cost %4,  so %5</source>
        <translation>%1:  inicio %2,  azar %3,  coste %4;  %5</translation>
    </message>
    <message>
        <source>final score %1</source>
        <translation>puntuación&#xa0;final&#xa0;%1</translation>
    </message>
    <message>
        <source>%1 expected</source>
        <translation>%1&#xa0;esperados</translation>
    </message>
    <message>
        <source>%1 from %2 to %3</source>
        <translation>%1 de %2 a %3</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Step by &amp;Step</source>
        <translation>&amp;Paso a paso</translation>
    </message>
    <message>
        <source>The curve of the player chosen, step by step</source>
        <translation>La curva del jugador elegido, paso a paso</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Expected Score</source>
        <translation>Puntuación esperada</translation>
    </message>
    <message>
        <source>before the first throw</source>
        <translation>antes de la primera tirada</translation>
    </message>
    <message>
        <source>throw %1: %2</source>
        <translation>tirada %1: %2</translation>
    </message>
</context>
<context>
    <name>pindrax::frmSound</name>
    <message>
        <source>No Sound (Boring, but good for work!)</source>
        <translation>Sin sonido (aburrido, ¡pero discreto!)</translation>
    </message>
    <message>
        <source>Speaker Sound (Plain old Beeps)</source>
        <translation>Altavoz (pitidos de toda la vida)</translation>
    </message>
    <message>
        <source>WAV File Sounds (Best)</source>
        <translation>Archivos WAV (lo mejor)</translation>
    </message>
    <message>
        <source>Dice Throw</source>
        <translation>Tirada</translation>
    </message>
    <message>
        <source>Hold Dice</source>
        <translation>Fijar dados</translation>
    </message>
    <message>
        <source>Select Dice Group</source>
        <translation>Elegir casilla</translation>
    </message>
    <message>
        <source>Pindrax!</source>
        <translation>¡Pindrax!</translation>
    </message>
    <message>
        <source>High Score!</source>
        <translation>¡Récord!</translation>
    </message>
    <message>
        <source>Clear Hold(s)</source>
        <translation>Soltar todos</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Plantarse</translation>
    </message>
    <message>
        <source>All other sounds</source>
        <translation>Otros sonidos</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please ensure your soundcard/speaker driver is configured correctly and try again</source>
        <translation><byte value="xd"/><byte value="xd"/>Comprueba que la tarjeta de sonido o el controlador del altavoz estén bien configurados y vuelve a intentarlo</translation>
    </message>
    <message>
        <source>Sound Setup</source>
        <translation>Configuración de sonido</translation>
    </message>
    <message>
        <source> Choose Sound Method </source>
        <translation> Tipo de sonido </translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Oír</translation>
    </message>
    <message>
        <source>Test speaker sound</source>
        <translation>Probar el altavoz</translation>
    </message>
    <message>
        <source>Test WAV file sound</source>
        <translation>Probar los archivos WAV</translation>
    </message>
    <message>
        <source>Needs soundcard or speaker driver</source>
        <translation>Pide tarjeta de sonido o controlador</translation>
    </message>
    <message>
        <source>Sound events</source>
        <translation>Sonidos</translation>
    </message>
    <message>
        <source>You can enable/disable specific sounds below:</source>
        <translation>Aquí puedes activar o desactivar cada sonido:</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY &apos;.WAV&apos; FILES</source>
        <translation>NO SE DETECTA NINGÚN DISPOSITIVO QUE PUEDA REPRODUCIR ARCHIVOS «.WAV»</translation>
    </message>
    <message>
        <source>Sound Setup Error</source>
        <translation>Error en la configuración de sonido</translation>
    </message>
    <message>
        <source>CANNOT DETECT ANY DEVICE THAT CAN PLAY SOUND FILES</source>
        <translation>NO SE DETECTA NINGÚN DISPOSITIVO QUE PUEDA REPRODUCIR ARCHIVOS DE SONIDO</translation>
    </message>
</context>
<context>
    <name>pindrax::frmStatistics</name>
    <message>
        <source>Pindrax - Statistics</source>
        <translation>Pindrax - Estadísticas</translation>
    </message>
    <message>
        <source>&amp;Player:</source>
        <translation>&amp;Jugador:</translation>
    </message>
    <message>
        <source>C&amp;lear...</source>
        <translation>&amp;Borrar...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1, pages</source>
        <translation>%1, páginas</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>&amp;Figures</source>
        <translation>&amp;Cifras</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Puntuaciones</translation>
    </message>
    <message>
        <source>C&amp;ost Over Time</source>
        <translation>&amp;Evolución del coste</translation>
    </message>
    <message>
        <source>No game has been finished on this account yet.</source>
        <translation>Todavía no se ha terminado ninguna partida en esta cuenta.</translation>
    </message>
    <message>
        <source>The history of games cannot be read.</source>
        <translation>No se puede leer el historial de partidas.</translation>
    </message>
    <message>
        <source>One damaged line of the history was passed over.</source>
        <translation>Se ha omitido una línea dañada del historial.</translation>
    </message>
    <message>
        <source>%1 damaged lines of the history were passed over.</source>
        <translation>Se han omitido %1 líneas dañadas del historial.</translation>
    </message>
    <message>
        <source>Working out the best play: %1% done</source>
        <translation>Calculando la mejor jugada: %1&#xa0;% completado</translation>
    </message>
    <message>
        <source>Working out what the choices of one game cost</source>
        <translation>Calculando lo que costaron las decisiones de una partida</translation>
    </message>
    <message>
        <source>Working out what the choices of %1 games cost</source>
        <translation>Calculando lo que costaron las decisiones de %1 partidas</translation>
    </message>
    <message>
        <source>Playing %1 Expert games to compare: %2% done</source>
        <translation>Jugando %1 partidas del experto para comparar: %2&#xa0;% completado</translation>
    </message>
    <message>
        <source>The costs worked out could not be stored in the history.</source>
        <translation>No se han podido guardar en el historial los costes calculados.</translation>
    </message>
    <message>
        <source>Figures of the player chosen, beside the Expert&apos;s</source>
        <translation>Cifras del jugador elegido, junto a las del experto</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Partidas</translation>
    </message>
    <message>
        <source>Mean score</source>
        <translation>Puntuación media</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Desviación típica</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Mejor puntuación</translation>
    </message>
    <message>
        <source>Worst score</source>
        <translation>Peor puntuación</translation>
    </message>
    <message>
        <source>Upper bonus</source>
        <translation>Bonificación superior</translation>
    </message>
    <message>
        <source>Mean cost of a game</source>
        <translation>Coste medio por partida</translation>
    </message>
    <message>
        <source>Cost of the last games</source>
        <translation>Coste de las últimas partidas</translation>
    </message>
    <message>
        <source>%1 simulated</source>
        <translation>%1 simuladas</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1% of games</source>
        <translation>%1&#xa0;% de las partidas</translation>
    </message>
    <message>
        <source>%1 (%2 a game)</source>
        <translation>%1 (%2 por partida)</translation>
    </message>
    <message>
        <source>%1 (of %2 games)</source>
        <translation>%1 (de %2 partidas)</translation>
    </message>
    <message>
        <source>not known yet</source>
        <translation>aún no se conoce</translation>
    </message>
    <message>
        <source>the same over the last %1 games</source>
        <translation>igual en las últimas %1 partidas</translation>
    </message>
    <message>
        <source>%1 less a game over the last %2: getting better</source>
        <translation>%1 menos por partida en las últimas %2: va mejorando</translation>
    </message>
    <message>
        <source>%1 more a game over the last %2</source>
        <translation>%1 más por partida en las últimas %2</translation>
    </message>
    <message>
        <source>needs four games whose cost is known</source>
        <translation>hacen falta cuatro partidas de coste conocido</translation>
    </message>
    <message>
        <source>being worked out</source>
        <translation>calculándose</translation>
    </message>
    <message>
        <source>Final scores, against perfect play</source>
        <translation>Puntuaciones finales frente al juego perfecto</translation>
    </message>
    <message>
        <source>Final score</source>
        <translation>Puntuación final</translation>
    </message>
    <message>
        <source>Share of games (%)</source>
        <translation>Proporción de partidas (%)</translation>
    </message>
    <message>
        <source>%1 (%2 games)</source>
        <translation>%1 (%2 partidas)</translation>
    </message>
    <message>
        <source>%1 (1 game)</source>
        <translation>%1 (1 partida)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>menos de %1</translation>
    </message>
    <message>
        <source>%1 or more</source>
        <translation>%1 o más</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Final scores by band, beside the Expert&apos;s</source>
        <translation>Puntuaciones finales por franjas, junto a las del experto</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Puntuaciones</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Expert&apos;s Share</source>
        <translation>Porcentaje del experto</translation>
    </message>
    <message>
        <source>What the choices cost, game by game</source>
        <translation>Lo que costaron las decisiones, partida a partida</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partida</translation>
    </message>
    <message>
        <source>Cost (points)</source>
        <translation>Coste (puntos)</translation>
    </message>
    <message>
        <source>Each game</source>
        <translation>Cada partida</translation>
    </message>
    <message>
        <source>Mean of the last 10</source>
        <translation>Media de las 10 últimas</translation>
    </message>
    <message>
        <source>No game&apos;s cost is known yet.</source>
        <translation>Aún no se conoce el coste de ninguna partida.</translation>
    </message>
    <message>
        <source>Every game of the player chosen, the oldest first</source>
        <translation>Todas las partidas del jugador elegido, las más antiguas primero</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminada</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Jugadores</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Coste</translation>
    </message>
    <message>
        <source>Forget all %1 games of %2?<byte value="xd"/>This cannot be undone.</source>
        <translation>¿Borrar las %1 partidas de %2?<byte value="xd"/>No se puede deshacer.</translation>
    </message>
    <message>
        <source>The history could not be changed; nothing was forgotten.</source>
        <translation>No se ha podido cambiar el historial; no se ha borrado nada.</translation>
    </message>
    <message>
        <source>%1: %2 games, mean %3</source>
        <translation>%1: %2 partidas, media %3</translation>
    </message>
    <message>
        <source>; the Expert&apos;s mean %1</source>
        <translation>; media del experto %1</translation>
    </message>
    <message>
        <source>%1: a mean cost of %2 over %3 games</source>
        <translation>%1: un coste medio de %2 en %3 partidas</translation>
    </message>
    <message>
        <source>%1 (of one game)</source>
        <translation>%1 (de una partida)</translation>
    </message>
    <message>
        <source>Forget the one game of %1?<byte value="xd"/>This cannot be undone.</source>
        <translation>¿Borrar la única partida de %1?<byte value="xd"/>No se puede deshacer.</translation>
    </message>
    <message>
        <source>%1: one game, score %2</source>
        <translation>%1: una partida, %2 puntos</translation>
    </message>
    <message>
        <source>%1: a cost of %2 in one game</source>
        <translation>%1: un coste de %2 en una partida</translation>
    </message>
    <message>
        <source>Five of a kind rolled</source>
        <translation>Cinco iguales sacados</translation>
    </message>
    <message>
        <source>&quot;-&quot; in the Expert&apos;s column: its %1 simulated games keep only their final scores, so they tell nothing of the upper bonus or of five of a kind.</source>
        <translation>«-» en la columna del Experto: sus %1 partidas simuladas solo guardan su puntuación final, así que no dicen nada de la bonificación superior ni de los cinco iguales.</translation>
    </message>
    <message>
        <source>&quot;-&quot; in the Expert&apos;s column: the Expert&apos;s games are played once a game has been finished on this account.</source>
        <translation>«-» en la columna del Experto: sus partidas se juegan en cuanto se termina una partida en esta cuenta.</translation>
    </message>
</context>
</TS>
