# The splash window frmSplash and the start-up chain (included by this folder's CMakeLists).
suite_logic_library(splash_logic ${CMAKE_CURRENT_LIST_DIR}/splash.cpp)
target_link_libraries(splash_logic PUBLIC common tips_logic)

suite_gtest(splash_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/splash_test.cpp LIBS splash_logic tips_logic)

suite_qttest(splash_qt_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/splash_qt_test.cpp LIBS splash_logic tips_logic common_testing)
target_compile_definitions(splash_qt_test PRIVATE SUITE_PROGRAM_DIR="${SUITE_PROGRAM_DIR}")
add_dependencies(splash_qt_test puzzles_data_files puzzles_pictures)

# The start-up chain and the help and puzzle commands with the real main window.
suite_gtest(splash_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/splash_program_test.cpp
  LIBS splash_logic tips_logic lifepuzzles_logic drill_logic)
