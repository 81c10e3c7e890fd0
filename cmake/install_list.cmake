# SPDX-License-Identifier: GPL-3.0-or-later
# Runs last at install time (from install.cmake): writes the list of the files the install
# put in place to <program folder>/remover/install_manifest.txt, for the removal program,
# which deletes only what this list names and only while it is as the install left it:
#
#   # xiaoshumiao install list 2
#   folder<TAB>/the/program/folder                  as the installed system sees it
#   file<TAB>size<TAB>sha256<TAB>path               one line per installed file
#   link<TAB>path<TAB>target                        one line per installed symbolic link
#
# A path is relative to the program folder for the files in it and absolute for the others
# (launchers, icons, description).

get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_destdir "$ENV{DESTDIR}")
set(_program "${_prefix}/${SUITE_INSTALL_PROGRAM_DIR}")   # as the installed system sees it
set(_list_file "${_destdir}${_program}/remover/install_manifest.txt")

set(_lines "# xiaoshumiao install list 2\nfolder\t${_program}\n")
foreach(_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  set(_on_disk "${_file}")   # where it is now, below DESTDIR when there is one
  if(NOT _destdir STREQUAL "")
    string(FIND "${_file}" "${_destdir}" _at)
    if(_at EQUAL 0)
      string(LENGTH "${_destdir}" _length)
      string(SUBSTRING "${_file}" ${_length} -1 _file)
    else()
      set(_on_disk "${_destdir}${_file}")
    endif()
  endif()
  string(FIND "${_file}" "${_program}/" _at)
  if(_at EQUAL 0)
    file(RELATIVE_PATH _file "${_program}" "${_file}")
  endif()
  if(IS_SYMLINK "${_on_disk}")
    file(READ_SYMLINK "${_on_disk}" _target)
    string(APPEND _lines "link\t${_file}\t${_target}\n")
  elseif(EXISTS "${_on_disk}" AND NOT IS_DIRECTORY "${_on_disk}")
    file(SIZE "${_on_disk}" _size)
    file(SHA256 "${_on_disk}" _sha256)
    string(APPEND _lines "file\t${_size}\t${_sha256}\t${_file}\n")
  endif()
endforeach()

message(STATUS "Installing: ${_list_file}")
file(WRITE "${_list_file}" "${_lines}")
file(CHMOD "${_list_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_list_file}")
