# Console backends (library payroll_platform_console): the console itself, the scripted
# backend of the tests and the ncursesw terminal backend.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)

add_library(payroll_platform_console
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_final_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_keys.cpp
)
target_link_libraries(payroll_platform_console PUBLIC payroll_core PRIVATE PkgConfig::NCURSESW)
