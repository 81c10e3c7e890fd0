# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time (from install.cmake): writes the freedesktop launchers of the
# installed suite, one for each program the user starts from the menu:
#
#   <menu>/applications/cn.chenhui.xiaoshumiao.desktop           小树苗数学, the main program
#   <menu>/applications/cn.chenhui.xiaoshumiao.remover.desktop   卸载  小树苗数学, the removal
#                                                               program; not for a package
#   <desktop>/小树苗数学.desktop                                  per-user installs only
#   <menu>/mime/packages/cn.chenhui.xiaoshumiao.xml              the type of the homework
#                                                               files, which the main
#                                                               launcher opens (%f)
#
# The menu launchers are named by desktop-file IDs in reverse-DNS form, the main program's
# being the suite's AppStream ID (its description names it as what it launches). Both
# launchers carry the categories Education and Math, so every menu that follows the
# freedesktop menu rules shows them once, in its Education menu. <menu> is a folder that the
# menus read:
#   - a package (DESTDIR set): the prefix's share folder;
#   - a per-user install (a prefix below the home folder): the user's data folder
#     ($XDG_DATA_HOME, ~/.local/share);
#   - otherwise the prefix's share folder when it is one of the system's data folders
#     ($XDG_DATA_DIRS, /usr/local/share and /usr/share by default), or else the first of
#     those.
# A package is removed by the package manager, so it has no launcher of the removal program;
# its main launcher starts the command `xiaoshumiao` (<prefix>/bin, install.cmake). The others
# start the program in the program folder by its full path.
# StartupWMClass is what the program's windows give as their X window class: the name the
# program was started by (Qt takes the application name from it), so docks group the windows
# under their launcher.
# The icon is the theme's icon where the launchers lie beside the installed icon theme, and
# the program folder's picture elsewhere. A per-user install also puts the main program's
# launcher on the desktop (Desktop or 桌面, whichever exists); an install for a package or
# for the whole system never writes into a home folder.
# The type of the homework files goes where the launchers go, and the folder's MIME database
# is brought up to date (update-mime-database, when the machine has it); a package leaves that
# to the trigger of shared-mime-info.

set(_main_name "小树苗数学")
set(_remover_name "卸载  小树苗数学")   # two blanks, as the shortcut is named
set(_categories "Education;Math;")
set(_homework_type "application/x-xiaoshumiao-homework")

get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_destdir "$ENV{DESTDIR}")
set(_program "${_prefix}/${SUITE_INSTALL_PROGRAM_DIR}")   # as the installed system sees it
set(_home "$ENV{HOME}")

# One argument of an Exec line: quoted when it holds blanks or reserved characters.
function(_exec_arg path out)
  set(arg "${path}")
  if(arg MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" arg "${arg}")
    string(REPLACE "\"" "\\\"" arg "${arg}")
    string(REPLACE "`" "\\`" arg "${arg}")
    string(REPLACE "$" "\\$" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "%" "%%" arg "${arg}")
  # The desktop-entry file escapes its own backslashes once more.
  string(REPLACE "\\" "\\\\" arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

function(_string_value text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_write_file path content mode)
  message(STATUS "Installing: ${path}")
  get_filename_component(dir "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${path}" "${content}")
  file(CHMOD "${path}" PERMISSIONS ${mode})
  set(manifest ${CMAKE_INSTALL_MANIFEST_FILES})
  list(APPEND manifest "${path}")
  set(CMAKE_INSTALL_MANIFEST_FILES ${manifest} PARENT_SCOPE)
endfunction()

function(_without_trailing_slash path out)
  string(REGEX REPLACE "(.)/+$" "\\1" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Below the home folder (and not for a package) the install is the user's own.
set(_per_user FALSE)
if(_destdir STREQUAL "" AND NOT _home STREQUAL "" AND NOT _home STREQUAL "/")
  string(FIND "${_prefix}/" "${_home}/" _at)
  if(_at EQUAL 0)
    set(_per_user TRUE)
  endif()
endif()

# The folder whose applications/ the menus read.
_without_trailing_slash("${_prefix}/share" _prefix_share)
if(NOT _destdir STREQUAL "")
  set(_share "${_prefix_share}")
elseif(_per_user)
  set(_share "$ENV{XDG_DATA_HOME}")
  if(NOT _share MATCHES "^/")
    set(_share "${_home}/.local/share")
  endif()
else()
  set(_data_dirs "$ENV{XDG_DATA_DIRS}")
  if(_data_dirs STREQUAL "")
    set(_data_dirs "/usr/local/share:/usr/share")
  endif()
  string(REPLACE ":" ";" _data_dirs "${_data_dirs}")
  set(_share "")
  foreach(_dir IN LISTS _data_dirs)
    _without_trailing_slash("${_dir}" _dir)
    if(_dir MATCHES "^/" AND _share STREQUAL "")
      set(_share "${_dir}")   # the first system data folder, unless the prefix's is one
    endif()
    if(_dir STREQUAL _prefix_share)
      set(_share "${_dir}")
      break()
    endif()
  endforeach()
endif()
_without_trailing_slash("${_share}" _share)
if(NOT _share STREQUAL _prefix_share)
  message(STATUS "The menus do not read ${_prefix_share}: the launchers go to ${_share}/applications")
endif()

set(_icon "${SUITE_ICON_NAME}")
if(NOT _share STREQUAL _prefix_share)
  _string_value("${_program}/${SUITE_ICON_NAME}.png" _icon)
endif()

# `exe` is what Exec starts: a full path, or a command on the PATH; `extra` follows it on
# the Exec line (a field code), `types` are the MIME types it opens.
function(_launcher name exe extra types workdir comment keywords out)
  _exec_arg("${exe}" exec)
  set(mime "")
  if(NOT types STREQUAL "")
    set(mime "MimeType=${types}\n")
  endif()
  _string_value("${workdir}" path)
  get_filename_component(wm_class "${exe}" NAME)
  _string_value("${wm_class}" wm_class)
  set(${out} "[Desktop Entry]
Type=Application
Version=1.0
Name=${name}
Comment=${comment}
Keywords=${keywords}
Exec=${exec}${extra}
Path=${path}
Icon=${_icon}
Terminal=false
Categories=${_categories}
StartupWMClass=${wm_class}
${mime}" PARENT_SCOPE)
endfunction()

set(_main_comment "小学生口算练习（晨晖系列学习软件）")
set(_main_keywords "口算;数学;算术;24点;加法;减法;乘法口诀;小学;练习;arithmetic;maths;")
if(_destdir STREQUAL "")
  _launcher("${_main_name}" "${_program}/mathdrill" " %f" "${_homework_type};" "${_program}" "${_main_comment}"
            "${_main_keywords}" _main_entry)
else()
  _launcher("${_main_name}" "${SUITE_MAIN_COMMAND}" " %f" "${_homework_type};" "${_program}" "${_main_comment}"
            "${_main_keywords}" _main_entry)
endif()
_launcher("${_remover_name}" "${_program}/remover/remover" "" "" "${_program}/remover" "卸载“小树苗数学”" "卸载;删除;"
          _remover_entry)

set(_rwx OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(_rw OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(_entries "${_destdir}${_share}/applications")
_write_file("${_entries}/${SUITE_APPSTREAM_ID}.desktop" "${_main_entry}" "${_rw}")
if(_destdir STREQUAL "")
  _write_file("${_entries}/${SUITE_APPSTREAM_ID}.remover.desktop" "${_remover_entry}" "${_rw}")
endif()

file(READ "${SUITE_MIME_FILE}" _mime_xml)
_write_file("${_destdir}${_share}/mime/packages/${SUITE_APPSTREAM_ID}.xml" "${_mime_xml}" "${_rw}")
if(_destdir STREQUAL "")
  find_program(_update_mime update-mime-database)
  if(_update_mime)
    execute_process(COMMAND "${_update_mime}" "${_share}/mime" RESULT_VARIABLE _mime_result)
    if(NOT _mime_result EQUAL 0)
      message(WARNING "update-mime-database ${_share}/mime failed: *.xsmzy files may not open with the program")
    endif()
  else()
    message(STATUS "update-mime-database is missing: *.xsmzy files open with the program once it has run")
  endif()
endif()

# Launchers of an earlier install of this program folder under their earlier names (in the
# menu folder itself, or in a menu folder of their own) would show the programs a second
# time: they go.
_exec_arg("${_program}/mathdrill" _main_exec)
_exec_arg("${_program}/remover/remover" _remover_exec)
foreach(_old_folder "${_entries}" "${_entries}/晨晖系列学习软件")
  foreach(_old "${_old_folder}/${_main_name}.desktop" "${_old_folder}/${_remover_name}.desktop")
    if(EXISTS "${_old}")
      file(STRINGS "${_old}" _exec_lines REGEX "^Exec=")
      if(_exec_lines STREQUAL "Exec=${_main_exec}" OR _exec_lines STREQUAL "Exec=${_remover_exec}")
        message(STATUS "Removing the launcher of the earlier layout: ${_old}")
        file(REMOVE "${_old}")
      endif()
    endif()
  endforeach()
endforeach()

if(_per_user)
  foreach(_desktop "${_home}/Desktop" "${_home}/桌面")
    if(IS_DIRECTORY "${_desktop}")
      # A desktop launcher must be executable to be started from the desktop.
      _write_file("${_desktop}/${_main_name}.desktop" "${_main_entry}" "${_rwx}")
      break()
    endif()
  endforeach()
endif()
