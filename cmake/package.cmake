# The Debian package: `cpack -G DEB` in the build folder makes
# xiaoshumiao_<version>_<architecture>.deb from the install rules (install.cmake) with the
# prefix /usr. Its dependencies are those dpkg-shlibdeps finds for the programs, and the
# fonts the captions need.
set(CPACK_PACKAGE_NAME "xiaoshumiao")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "晨晖工作室")
set(CPACK_PACKAGE_CONTACT "晨晖工作室")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "小树苗数学 - mental arithmetic practice for young pupils")
set(CPACK_PACKAGE_DESCRIPTION "小树苗数学 (晨晖系列学习软件) is a practice suite of mental arithmetic for
young primary-school pupils, with a Chinese interface: timed drills with a clock,
a speed gauge and levels, operator-filling puzzles, everyday word puzzles, a
worksheet generator, a wrong-answer review and the 24-point card game.")
set(CPACK_GENERATOR "DEB")
# The install rules see the prefix /usr and put the files below DESTDIR, as for any
# system install: the launchers then start /usr/lib/xiaoshumiao/mathdrill.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_INSTALL_PREFIX "/usr")
set(CPACK_SET_DESTDIR ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are loaded by name, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-arphic-gkai00mp")
# Qt's own dialogs in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(SUITE_PACKAGE_PROGRAM_FOLDER "${CPACK_PACKAGING_INSTALL_PREFIX}/${SUITE_INSTALL_PROGRAM_DIR}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/prerm.in ${CMAKE_BINARY_DIR}/packaging/prerm @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_no_ldconfig.cmake)

include(CPack)
