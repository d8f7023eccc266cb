# Tests of the host file services.
payroll_test(test_platform_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_test.cpp ${CMAKE_CURRENT_LIST_DIR}/files_paths_test.cpp
  LIBS payroll_platform_files)
