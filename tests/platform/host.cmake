# Tests of the clock, the printer port and the executable time.
payroll_test(test_platform_host
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/executable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_port_test.cpp
  LIBS payroll_platform_host Cups::Cups
)
