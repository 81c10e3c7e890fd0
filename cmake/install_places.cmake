# SPDX-License-Identifier: GPL-3.0-or-later
# Where the installed suite goes, below the install prefix; checked at configure time.
include(${CMAKE_CURRENT_LIST_DIR}/program_dir_check.cmake)

set(SUITE_INSTALL_PROGRAM_DIR "lib/xiaoshumiao" CACHE STRING
    "Program folder of the installed suite, relative to the install prefix")
suite_check_program_dir("${SUITE_INSTALL_PROGRAM_DIR}" "${CMAKE_INSTALL_PREFIX}")

# The name of the program icon in the desktop's icon theme, and the sizes drawn at build
# time into the build's icon theme folder (installed as share/icons/hicolor).
set(SUITE_ICON_NAME "xiaoshumiao")
set(SUITE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(SUITE_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
# The suite's identity in software centres (AppStream).
set(SUITE_APPSTREAM_ID "cn.chenhui.xiaoshumiao")
# The commands a package puts on the PATH (commands.cmake): the main program and the 24 game.
set(SUITE_MAIN_COMMAND "xiaoshumiao")
set(SUITE_GAME24_COMMAND "xiaoshumiao-24")
