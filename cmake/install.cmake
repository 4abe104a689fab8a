# What an install puts where, the desktop's view of the game (entry, icons,
# metainfo, manual page) and the Debian package. Included at the end of the
# top-level CMakeLists.txt, once the program's target exists.
#
#   <prefix>/lib/games/pindrax/   the program, its wave player pindrax-wave.so,
#                                 the strategy tool pindrax-strategy
#   <prefix>/share/games/pindrax/ sound1.snd … sound9.snd, PINDRAX.HLP and
#                                 PINDRAX_<language>.HLP: the same on every
#                                 kind of machine (the translations are built
#                                 into the program)
#   <prefix>/games/pindrax        relative link to the program (games' commands
#                                 live in /usr/games on Debian)
#   <prefix>/share/applications/<id>.desktop
#   <prefix>/share/icons/hicolor/NxN/apps/<id>.png, scalable/apps/<id>.svg
#   <prefix>/share/metainfo/<id>.metainfo.xml
#   <prefix>/share/man/man6/pindrax.6.gz, share/man/<language>/man6/pindrax.6.gz
#   <prefix>/share/doc/pindrax/copyright, changelog.gz
#   <prefix>/share/lintian/overrides/pindrax

include(GNUInstallDirs)

# One id for the desktop entry, the icon, the metainfo and the running window.
set(PINDRAX_APP_ID "io.github.pindrax.pindrax")
set(PINDRAX_RELEASE_DATE "2026-12-20")

target_compile_definitions(pindrax PRIVATE
  PINDRAX_VERSION="${PROJECT_VERSION}"
  PINDRAX_APP_ID="${PINDRAX_APP_ID}")
# The wave player names the game to the sound server by the same id.
target_compile_definitions(pindrax_wave PRIVATE PINDRAX_APP_ID="${PINDRAX_APP_ID}")

set(PINDRAX_INSTALL_PROGRAMDIR "lib/games/pindrax" CACHE STRING
  "Folder of the program, relative to the prefix")
set(PINDRAX_INSTALL_DATADIR "share/games/pindrax" CACHE STRING
  "Folder of the sound and help files, the same on every kind of machine, relative to the prefix")
set(PINDRAX_INSTALL_GAMESDIR "games" CACHE STRING
  "Folder of the pindrax command, relative to the prefix (bin for a private install)")
set(PINDRAX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/pindrax")

# ---- the program folder and the command -------------------------------------
install(TARGETS pindrax RUNTIME DESTINATION ${PINDRAX_INSTALL_PROGRAMDIR})
# The game loads its wave player from its own folder; a module is not a
# program, so it is not executable.
install(TARGETS pindrax_wave LIBRARY DESTINATION ${PINDRAX_INSTALL_PROGRAMDIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The strategy tool lies beside the program, as in the build.
install(TARGETS pindrax-strategy RUNTIME DESTINATION ${PINDRAX_INSTALL_PROGRAMDIR})
install(FILES ${PINDRAX_PROGRAM_FILES} DESTINATION ${PINDRAX_INSTALL_DATADIR})
# The installed program finds them from its own folder (the build keeps them
# beside the program).
file(RELATIVE_PATH data_from_program /${PINDRAX_INSTALL_PROGRAMDIR} /${PINDRAX_INSTALL_DATADIR})
target_compile_definitions(pindrax_windows PRIVATE
  PINDRAX_INSTALL_PROGRAMDIR="${PINDRAX_INSTALL_PROGRAMDIR}"
  PINDRAX_DATA_FROM_PROGRAM="${data_from_program}")

# Stripped as Debian strips: without the compiler's notes either.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file pindrax pindrax-strategy pindrax-wave.so)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PINDRAX_INSTALL_PROGRAMDIR}/\${file}\" RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"cannot strip \${file}\")
      endif()
    endforeach()
  endif()
")

# A relative link keeps working wherever the tree is moved; the game finds its
# folder through the link, from the real path of the running program.
file(RELATIVE_PATH link_target /${PINDRAX_INSTALL_GAMESDIR} /${PINDRAX_INSTALL_PROGRAMDIR}/pindrax)
set(link_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${link_dir})
file(CREATE_LINK ${link_target} ${link_dir}/pindrax SYMBOLIC)
install(FILES ${link_dir}/pindrax DESTINATION ${PINDRAX_INSTALL_GAMESDIR})

# ---- desktop entry, icons, metainfo -----------------------------------------
set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(assets/desktop/pindrax.desktop.in ${desktop_dir}/${PINDRAX_APP_ID}.desktop @ONLY)
configure_file(assets/desktop/pindrax.metainfo.xml.in ${desktop_dir}/${PINDRAX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_dir}/${PINDRAX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${PINDRAX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(n ${PINDRAX_ICON_SIZES})
  install(FILES ${PINDRAX_GENERATED_DIR}/icon-${n}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps
    RENAME ${PINDRAX_APP_ID}.png)
endforeach()
install(FILES ${PINDRAX_SCALABLE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PINDRAX_APP_ID}.svg)

# ---- manual page and copyright ----------------------------------------------
# The manual page names the folders where they really are, so it is written
# when the install runs, under the prefix of that install.
# The English page, and one in each of the game's other languages.
install(CODE "
  set(PINDRAX_MAN_PROGRAMDIR \"\${CMAKE_INSTALL_PREFIX}/${PINDRAX_INSTALL_PROGRAMDIR}\")
  set(PINDRAX_MAN_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${PINDRAX_INSTALL_DATADIR}\")
  set(PINDRAX_MAN_GAMESDIR \"\${CMAKE_INSTALL_PREFIX}/${PINDRAX_INSTALL_GAMESDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(PINDRAX_RELEASE_DATE \"${PINDRAX_RELEASE_DATE}\")
  # One folder per destination, so that installs running side by side (the
  # package build and a staged install) never share a half-written page.
  string(MD5 where \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(language \"\" ${PINDRAX_LANGUAGES})
    if(language STREQUAL \"\")
      set(source \"${CMAKE_SOURCE_DIR}/assets/desktop/pindrax.6.in\")
      set(section man6)
    else()
      set(source \"${CMAKE_SOURCE_DIR}/assets/desktop/pindrax.\${language}.6.in\")
      set(section \${language}/man6)
    endif()
    set(page \"${CMAKE_BINARY_DIR}/install-man/\${where}/\${section}/pindrax.6\")
    configure_file(\"\${source}\" \"\${page}\" @ONLY)
    execute_process(COMMAND gzip -9nf \"\${page}\" RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
      message(FATAL_ERROR \"cannot compress the manual page \${page}\")
    endif()
    file(INSTALL \"\${page}.gz\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/\${section}\")
  endforeach()
")
install(FILES assets/desktop/copyright DESTINATION ${PINDRAX_INSTALL_DOCDIR})
# The changelog in Debian's format, compressed as Debian does (no name, no
# time in the header, so the same file every time).
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/assets/desktop/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/desktop/changelog VERBATIM)
add_custom_target(pindrax_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${PINDRAX_INSTALL_DOCDIR})
# What lintian says of the wave player without reason (see the file).
configure_file(assets/desktop/pindrax.lintian-overrides.in ${CMAKE_BINARY_DIR}/lintian-overrides @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pindrax)

# ---- the Debian package -----------------------------------------------------
# cpack -G DEB makes pindrax_<version>_<arch>.deb from the same install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pindrax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pindrax developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one to six players at one window")
set(CPACK_PACKAGE_DESCRIPTION
"Pindrax is a dice game for one to six players who take turns at one window.
In each turn a player throws five dice up to three times, holding any of them
between throws, and then enters the result in one of the thirteen boxes of a
score card: six upper boxes, Ones to Sixes, and seven lower ones, from Three
of a Kind to Chance.

Any seat can be played by the computer, at one of four levels: Beginner,
Casual, Good, and Expert, which plays the best possible game. A person can
ask for a hint: the Expert's move and the final score it expects.

The game review goes through a game throw by throw: what each choice cost
against the Expert's best, and how much each throw's luck gave or took. The
statistics keep every finished game of each player, with the mean, the best
and the worst score, a histogram set against the Expert's scores, and whether
the cost of the choices falls from game to game.

An upper section of 63 or more earns a bonus of 35, a five of a kind is
celebrated and can score again, and the ten best scores ever made are kept in
a high-score table. Undo of the last box, sound, three dice colours, a help
file, and play by keyboard alone are all there. The game speaks English,
German, French and Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(PINDRAX_MAINTAINER "The Pindrax developers <developers@pindrax.invalid>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PINDRAX_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the game draws its texts with; the libraries come from shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
# Qt picks its Wayland platform on a Wayland desktop when it is there, and
# takes its own buttons' and menus' texts in the game's language from Qt's
# translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
# A server for a party on one network (scripts/table-server.sh), for those who host.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "prosody")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Its folders 0755 and its archive's members 0644 under any umask.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_modes.cmake)
include(CPack)

# ---- checks of the install and the package ------------------------------------
string(REPLACE ";" " " icon_sizes "${PINDRAX_ICON_SIZES}")
string(REPLACE ";" " " PINDRAX_LANGUAGES_SPACED "${PINDRAX_LANGUAGES}")
set(check_env
  "PINDRAX_APP_ID=${PINDRAX_APP_ID}"
  "PINDRAX_VERSION=${PROJECT_VERSION}"
  "PINDRAX_RELEASE_DATE=${PINDRAX_RELEASE_DATE}"
  "PINDRAX_ICON_SIZES=${icon_sizes}"
  "PINDRAX_INSTALL_PROGRAMDIR=${PINDRAX_INSTALL_PROGRAMDIR}"
  "PINDRAX_INSTALL_DATADIR=${PINDRAX_INSTALL_DATADIR}"
  "PINDRAX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "PINDRAX_INSTALL_GAMESDIR=${PINDRAX_INSTALL_GAMESDIR}"
  "PINDRAX_LANGUAGES=${PINDRAX_LANGUAGES_SPACED}")
add_test(NAME installed_tree
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/own_world.sh bash ${CMAKE_SOURCE_DIR}/tests/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests/installed_tree)
# The package is made from the normal build (scripts/package.sh), with
# Debian's flags; a sanitizer build is never packaged, so only the normal
# build checks the package. Both check the installed tree, which runs the
# installed game.
set(checks installed_tree)
if(NOT PINDRAX_SANITIZE)
  add_test(NAME deb_package
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/own_world.sh bash ${CMAKE_SOURCE_DIR}/tests/check_package.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests/deb_package)
  list(APPEND checks deb_package)
endif()
# Both install from the same build folder (its install manifest, CPack's
# staging folder), so they take turns.
set_tests_properties(${checks} PROPERTIES TIMEOUT 86400 ENVIRONMENT "${check_env}"
  RESOURCE_LOCK pindrax_install)
# The installed game is also started in German, under a locale the test set-up makes.
set_tests_properties(installed_tree PROPERTIES FIXTURES_REQUIRED test_locales)
set_property(TEST installed_tree APPEND PROPERTY ENVIRONMENT "PINDRAX_TEST_LOCALES=${CMAKE_BINARY_DIR}/tests/locale")
