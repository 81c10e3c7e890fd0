# The splash window frmSplash and the start-up chain (included by this folder's CMakeLists).
suite_logic_library(splash_logic ${CMAKE_CURRENT_LIST_DIR}/splash.cpp)
target_link_libraries(splash_logic PUBLIC common tips_logic)

suite_gtest(splash_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/splash_test.cpp LIBS splash_logic tips_logic)
