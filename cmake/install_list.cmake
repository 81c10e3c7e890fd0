# Runs last at install time (from install.cmake): writes the list of the files the install
# put in place to <program folder>/remover/install_manifest.txt, one a line, relative to
# the program folder for the files in it and absolute for the others (launchers, icons,
# description). The removal program deletes only what this list names.

get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_destdir "$ENV{DESTDIR}")
set(_program "${_prefix}/${SUITE_INSTALL_PROGRAM_DIR}")   # as the installed system sees it
set(_list_file "${_destdir}${_program}/remover/install_manifest.txt")

set(_lines "")
foreach(_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  if(NOT _destdir STREQUAL "")
    string(FIND "${_file}" "${_destdir}" _at)
    if(_at EQUAL 0)
      string(LENGTH "${_destdir}" _length)
      string(SUBSTRING "${_file}" ${_length} -1 _file)
    endif()
  endif()
  string(FIND "${_file}" "${_program}/" _at)
  if(_at EQUAL 0)
    file(RELATIVE_PATH _file "${_program}" "${_file}")
  endif()
  string(APPEND _lines "${_file}\n")
endforeach()

message(STATUS "Installing: ${_list_file}")
file(WRITE "${_list_file}" "${_lines}")
file(CHMOD "${_list_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_list_file}")
