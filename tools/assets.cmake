# Asset generators. They run at build time; nothing they make is committed.
# Included from the top level so that the generated files are known to the
# resource step of the game library.
set(PINDRAX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(gen ${CMAKE_BINARY_DIR}/generated)

add_executable(genimages ${CMAKE_SOURCE_DIR}/tools/genimages.cpp)
target_link_libraries(genimages PRIVATE Qt6::Gui)
target_include_directories(genimages PRIVATE ${CMAKE_SOURCE_DIR})

# The throw picture says its words in each of the game's languages
# (throw_de.png ...): tools/ThrowWords.h gives them, for the same languages.
set(throw_pictures throw)
foreach(language ${PINDRAX_LANGUAGES})
  list(APPEND throw_pictures throw_${language})
endforeach()
set(images dice.png icon.png hand.png)
foreach(base ${throw_pictures})
  list(APPEND images ${base}.png)
endforeach()
# The same pictures for screens with 1.5 and 2 pixels to the point (the
# window icon comes in sizes of its own, below).
foreach(ratio 1.5x 2x)
  foreach(base dice ${throw_pictures} hand)
    list(APPEND images ${base}@${ratio}.png)
  endforeach()
endforeach()
set(image_paths)
foreach(f ${images})
  list(APPEND image_paths ${gen}/${f})
endforeach()
add_custom_command(
  OUTPUT ${image_paths}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:genimages> ${gen}
  DEPENDS genimages
  COMMENT "Drawing the dice, throw picture, icon and hand pointer")

# The desktop icon at every size of the icon theme, each drawn for its size.
# The install puts them into the hicolor theme; the window icon is made of the
# same set, embedded as plain pixels (icon-N.argb) that need no decoding.
# The same drawing as the 256 is written as SVG for the theme's scalable icon.
set(PINDRAX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PINDRAX_SCALABLE_ICON ${gen}/icon-scalable.svg)
set(icon_paths ${PINDRAX_SCALABLE_ICON})
set(PINDRAX_WINDOW_ICON_PIXELS)
foreach(n ${PINDRAX_ICON_SIZES})
  list(APPEND icon_paths ${gen}/icon-${n}.png)
  list(APPEND PINDRAX_WINDOW_ICON_PIXELS ${gen}/icon-${n}.argb)
endforeach()
add_custom_command(
  OUTPUT ${icon_paths} ${PINDRAX_WINDOW_ICON_PIXELS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:genimages> --icons ${gen}
  DEPENDS genimages
  COMMENT "Drawing the desktop icons")

add_custom_target(pindrax_assets DEPENDS ${image_paths} ${icon_paths} ${PINDRAX_WINDOW_ICON_PIXELS})
set(PINDRAX_GENERATED_IMAGES ${image_paths})

add_executable(gensounds ${CMAKE_SOURCE_DIR}/tools/gensounds.cpp)

set(sounds)
foreach(n RANGE 1 9)
  list(APPEND sounds ${PINDRAX_PROGRAM_DIR}/sound${n}.snd)
endforeach()
add_custom_command(
  OUTPUT ${sounds}
  COMMAND $<TARGET_FILE:gensounds> ${PINDRAX_PROGRAM_DIR}
  DEPENDS gensounds
  COMMENT "Synthesising the nine sound files")

# The help file, and one in each of the game's other languages.
set(help_names PINDRAX.HLP)
foreach(language ${PINDRAX_LANGUAGES})
  list(APPEND help_names PINDRAX_${language}.HLP)
endforeach()
set(help)
set(help_sources)
foreach(name ${help_names})
  list(APPEND help ${PINDRAX_PROGRAM_DIR}/${name})
  list(APPEND help_sources ${CMAKE_SOURCE_DIR}/assets/help/${name})
endforeach()
add_custom_command(
  OUTPUT ${help}
  COMMAND ${CMAKE_COMMAND} -E copy ${help_sources} ${PINDRAX_PROGRAM_DIR}
  DEPENDS ${help_sources}
  COMMENT "Placing the help files beside the program")

add_custom_target(pindrax_program_files ALL DEPENDS ${sounds} ${help})
set(PINDRAX_PROGRAM_FILES ${sounds} ${help})
