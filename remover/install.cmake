# Installing the suite: the program folder as the build lays it out (mathdrill, 24, the data
# files, the pictures and the remover/ sub-folder), then the launchers of the desktop and the
# application menu. The removal program finds the program folder's prefix again through
# SUITE_INSTALL_PROGRAM_DIR and removes the launchers it made.
install(DIRECTORY ${SUITE_PROGRAM_DIR}/
        DESTINATION ${SUITE_INSTALL_PROGRAM_DIR}
        USE_SOURCE_PERMISSIONS
        # the wrong-answer log of a drill run from the build is no part of the suite
        PATTERN "chuoti.dat" EXCLUDE)
install(CODE "set(SUITE_INSTALL_PROGRAM_DIR \"${SUITE_INSTALL_PROGRAM_DIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/launchers.cmake)
