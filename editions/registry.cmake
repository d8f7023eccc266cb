# The one list of the editions, one line each: the program's name, its Edition value, the header
# that declares it, and the record class of its month file (data/records.h). A new edition is its
# own files (its Edition in editions/, its man page includes and desktop entry in packaging/)
# plus one line here. The build reads the list for the programs, the C++ registry
# (editions/registry.h.in), the man pages, the completion and the desktop entries; scripts read
# it by `cmake -P editions/registry.cmake`, which prints the programs one a line. CMake reads it
# on both hosts, so the cross build needs no program of its own at build time.
set(PAYROLL_EDITION_PROGRAMS)

macro(payroll_edition program edition header record)
  list(APPEND PAYROLL_EDITION_PROGRAMS ${program})
  set(PAYROLL_EDITION_${program} ${edition} ${header} ${record})
endmacro()

payroll_edition(payroll-schools kSchoolsEdition editions/schools_edition.h PayRecord)
payroll_edition(payroll-substitutes kSubstitutesEdition editions/substitutes_edition.h SubstitutePayRecord)
payroll_edition(payroll-substitutes-fb kSubstitutesFbEdition editions/substitutes_edition.h SubstitutePayRecord)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(program ${PAYROLL_EDITION_PROGRAMS})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${program})
  endforeach()
endif()
