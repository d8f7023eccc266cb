# Files, paths and directories of the host (library payroll_platform_files).
add_library(payroll_platform_files
  ${CMAKE_CURRENT_LIST_DIR}/directories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_temporary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths.cpp
)
target_link_libraries(payroll_platform_files PUBLIC payroll_core)
