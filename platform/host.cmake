# Clock, printer port (files, devices, commands, CUPS queues), the executable's own file
# (library payroll_platform_host).
add_library(payroll_platform_host
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/executable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_port.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_port_cups.cpp
)
# GLOBAL: the tests of the queues and payroll-print reach the scheduler too.
find_package(Cups REQUIRED GLOBAL)
target_link_libraries(payroll_platform_host
  PUBLIC payroll_core PRIVATE payroll_platform_files Cups::Cups)
