# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the suite (`cmake --install`, and the Debian package through debian/rules):
#
#   <prefix>/<SUITE_INSTALL_PROGRAM_DIR>/      the program folder as the build lays it out:
#                                              mathdrill, 24, the data files, the pictures
#                                              and the remover/ sub-folder
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/xiaoshumiao.png
#   <prefix>/share/metainfo/<id>.metainfo.xml  the description for software centres
#   the launchers of the menu (and the desktop)  cmake/launchers.cmake
#   the type of the homework files (*.xsmzy)   cmake/launchers.cmake, beside the launchers
#   <prefix>/bin/xiaoshumiao, xiaoshumiao-24    the commands, for a package only
#                                              (cmake/commands.cmake)
#   <program folder>/remover/install_manifest.txt  what the install put in place, for the
#                                              removal program
#
# Included after every sub-folder, so the list of installed files is written last.

# The prefix may have changed since configure (--prefix): check the program folder again.
install(CODE "include(\"${CMAKE_CURRENT_LIST_DIR}/program_dir_check.cmake\")
suite_check_program_dir(\"${SUITE_INSTALL_PROGRAM_DIR}\" \"\${CMAKE_INSTALL_PREFIX}\")")

install(DIRECTORY ${SUITE_PROGRAM_DIR}/
        DESTINATION ${SUITE_INSTALL_PROGRAM_DIR}
        USE_SOURCE_PERMISSIONS
        # the wrong-answer log of a drill run from the build is no part of the suite
        PATTERN "chuoti.dat" EXCLUDE)
install(DIRECTORY ${SUITE_ICON_THEME_DIR} DESTINATION share/icons)

configure_file(${PROJECT_SOURCE_DIR}/packaging/xiaoshumiao.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${SUITE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SUITE_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)

install(CODE "set(SUITE_INSTALL_PROGRAM_DIR \"${SUITE_INSTALL_PROGRAM_DIR}\")
set(SUITE_ICON_NAME \"${SUITE_ICON_NAME}\")
set(SUITE_APPSTREAM_ID \"${SUITE_APPSTREAM_ID}\")
set(SUITE_MAIN_COMMAND \"${SUITE_MAIN_COMMAND}\")
set(SUITE_GAME24_COMMAND \"${SUITE_GAME24_COMMAND}\")
set(SUITE_MIME_FILE \"${PROJECT_SOURCE_DIR}/packaging/xiaoshumiao.mime.xml\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/commands.cmake)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/launchers.cmake)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_list.cmake)
