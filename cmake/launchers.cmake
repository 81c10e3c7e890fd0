# Runs at install time (from install.cmake): writes the freedesktop launchers of the
# installed suite.
#
#   <prefix>/share/applications/晨晖系列学习软件/小树苗数学.desktop         the main program
#   <prefix>/share/applications/晨晖系列学习软件/卸载  小树苗数学.desktop   the removal program
#   <prefix>/share/desktop-directories/晨晖系列学习软件.directory            the menu folder
#   <config>/menus/applications-merged/晨晖系列学习软件.menu                 puts the folder in the menu
#   <desktop>/小树苗数学.desktop                                             per-user installs only
#
# <config> is the user's config folder for an install below the home folder, /etc/xdg for the
# prefix /usr and <prefix>/etc/xdg otherwise. A per-user install also puts the main program's
# launcher on the desktop (Desktop or 桌面, whichever exists); an install for a package
# (DESTDIR set) or for the whole system never writes into a home folder.

set(_menu_folder "晨晖系列学习软件")
set(_main_name "小树苗数学")
set(_remover_name "卸载  小树苗数学")   # two blanks, as the shortcut is named

get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_destdir "$ENV{DESTDIR}")
set(_program "${_prefix}/${SUITE_INSTALL_PROGRAM_DIR}")   # as the installed system sees it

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

function(_launcher name exe workdir comment out)
  _exec_arg("${exe}" exec)
  _string_value("${workdir}" path)
  _string_value("${_program}/xiaoshumiao.png" icon)
  set(${out} "[Desktop Entry]
Type=Application
Version=1.0
Name=${name}
Comment=${comment}
Exec=${exec}
Path=${path}
Icon=${icon}
Terminal=false
Categories=Education;X-Chenhui;
" PARENT_SCOPE)
endfunction()

_launcher("${_main_name}" "${_program}/mathdrill" "${_program}" "小学生口算练习（晨晖系列学习软件）" _main_entry)
_launcher("${_remover_name}" "${_program}/remover/remover" "${_program}/remover" "卸载“小树苗数学”" _remover_entry)
_string_value("${_program}/xiaoshumiao.png" _icon)

set(_share "${_destdir}${_prefix}/share")
set(_entries "${_share}/applications/${_menu_folder}")
set(_rwx OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(_rw OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
_write_file("${_entries}/${_main_name}.desktop" "${_main_entry}" "${_rw}")
_write_file("${_entries}/${_remover_name}.desktop" "${_remover_entry}" "${_rw}")
_write_file("${_share}/desktop-directories/${_menu_folder}.directory" "[Desktop Entry]
Type=Directory
Version=1.0
Name=${_menu_folder}
Icon=${_icon}
" "${_rw}")

# Below the home folder (and not for a package) the install is the user's own.
set(_home "$ENV{HOME}")
set(_per_user FALSE)
if(_destdir STREQUAL "" AND NOT _home STREQUAL "" AND NOT _home STREQUAL "/")
  string(FIND "${_prefix}/" "${_home}/" _at)
  if(_at EQUAL 0)
    set(_per_user TRUE)
  endif()
endif()

if(_per_user)
  set(_config "$ENV{XDG_CONFIG_HOME}")
  if(NOT _config MATCHES "^/")
    set(_config "${_home}/.config")
  endif()
  set(_menus "${_config}/menus/applications-merged")
elseif(_prefix STREQUAL "/usr")
  set(_menus "${_destdir}/etc/xdg/menus/applications-merged")
else()
  set(_menus "${_destdir}${_prefix}/etc/xdg/menus/applications-merged")
endif()
_write_file("${_menus}/${_menu_folder}.menu" "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"
 \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">
<Menu>
  <Name>Applications</Name>
  <Menu>
    <Name>${_menu_folder}</Name>
    <Directory>${_menu_folder}.directory</Directory>
    <Include>
      <Category>X-Chenhui</Category>
    </Include>
  </Menu>
</Menu>
" "${_rw}")

if(_per_user)
  foreach(_desktop "${_home}/Desktop" "${_home}/桌面")
    if(IS_DIRECTORY "${_desktop}")
      # A desktop launcher must be executable to be started from the desktop.
      _write_file("${_desktop}/${_main_name}.desktop" "${_main_entry}" "${_rwx}")
      break()
    endif()
  endforeach()
endif()
