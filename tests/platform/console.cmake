# Tests of the console and its backends.
payroll_test(platform_console_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/console_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/console_terminal_tables_test.cpp
  LIBS payroll_platform_console
)
