# Run by CPack after it has made the package (CPACK_POST_BUILD_SCRIPTS). CPack gives a package
# maintainer scripts that run ldconfig when it holds a shared object in or just below
# /usr/lib: here the modules the programs load by path from their own folder
# (/usr/lib/xiaoshumiao/history_chart.so, chime_player.so), which no other program links and
# ldconfig has no business with. Such a postrm would also keep the package listed after
# apt-get remove, until a purge. The scripts that do nothing but that go from the package;
# the package's own prerm stays.
find_program(_dpkg_deb dpkg-deb REQUIRED)
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _package MATCHES "\\.deb$")
    continue()
  endif()
  set(_tree "${_package}.tree")
  file(REMOVE_RECURSE "${_tree}")
  execute_process(COMMAND ${_dpkg_deb} -R "${_package}" "${_tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(_dropped "")
  foreach(_script postinst postrm)
    set(_path "${_tree}/DEBIAN/${_script}")
    if(EXISTS "${_path}")
      file(READ "${_path}" _text)
      # What remains once the shell line, set -e, the ldconfig call and its test are taken out.
      string(REGEX REPLACE "#![^\n]*\n|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]" "" _rest "${_text}")
      if(_rest STREQUAL "")
        file(REMOVE "${_path}")
        list(APPEND _dropped ${_script})
      endif()
    endif()
  endforeach()
  if(_dropped)
    execute_process(COMMAND ${_dpkg_deb} --root-owner-group -b "${_tree}" "${_package}" OUTPUT_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    list(JOIN _dropped " and " _dropped)
    message(STATUS "Dropped the ldconfig-only ${_dropped} from ${_package}")
  endif()
  file(REMOVE_RECURSE "${_tree}")
endforeach()
