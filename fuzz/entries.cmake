# The entry functions of the fuzz targets (library payroll_fuzz_entries), built without
# libFuzzer so that the regression replay in tests/hardening can call them too.
if(NOT TARGET payroll_fuzz_entries)
  set(PAYROLL_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
  add_library(payroll_fuzz_entries
    ${PAYROLL_FUZZ_DIR}/core_entry.cpp
    ${PAYROLL_FUZZ_DIR}/entries.cpp
    ${PAYROLL_FUZZ_DIR}/line_editor_entry.cpp
    ${PAYROLL_FUZZ_DIR}/pay_entry.cpp
    ${PAYROLL_FUZZ_DIR}/paths_entry.cpp
    ${PAYROLL_FUZZ_DIR}/pick_list_entry.cpp
    ${PAYROLL_FUZZ_DIR}/program_entry.cpp
    ${PAYROLL_FUZZ_DIR}/program_run.cpp
    ${PAYROLL_FUZZ_DIR}/records_entry.cpp
    ${PAYROLL_FUZZ_DIR}/statement_entry.cpp
  )
  target_link_libraries(payroll_fuzz_entries
    PUBLIC payroll_shell payroll_editions payroll_ui payroll_data payroll_core)
endif()
