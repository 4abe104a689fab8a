# The modes in the Debian package, whatever the umask of whoever runs cpack.
# CPack runs this script twice (CPACK_PRE_BUILD_SCRIPTS and
# CPACK_POST_BUILD_SCRIPTS in cmake/install.cmake):
#
# - once the install is staged: every folder becomes 0755. The install makes
#   them with mkdir, which the umask masks (0775 under a umask of 0002, 0700
#   under 0077); the files have modes of their own in the install rules.
# - once the .deb is made: each member of its ar archive (debian-binary,
#   control.tar.gz, data.tar.gz) is marked 0644, as dpkg-deb marks them.
#   CPack writes them as scratch files first and copies the scratch files'
#   modes into the archive, and those follow the umask too.

if(NOT DEFINED CPACK_PACKAGE_FILES)
  file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      file(CHMOD "${folder}" PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
  return()
endif()

# An ar archive: "!<arch>\n", then each member as a header of 60 characters
# (its mode in the 8 from the 41st) and its contents, padded to an even length.
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
file(WRITE "${mode_file}" "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${deb}" total)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  set(offset 8)
  while(offset LESS total)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(LENGTH "${header}" length)
    string(SUBSTRING "${header}" 58 2 end)
    if(NOT length EQUAL 60 OR NOT end STREQUAL "`\n")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT mode STREQUAL "100644  ")
      math(EXPR at "${offset} + 40")
      execute_process(COMMAND dd "of=${deb}" bs=1 count=8 seek=${at} conv=notrunc status=none
        INPUT_FILE "${mode_file}" RESULT_VARIABLE written)
      if(NOT written EQUAL 0)
        message(FATAL_ERROR "${deb}: cannot set the mode of the ar member at byte ${offset}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_file}")
