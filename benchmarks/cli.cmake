# An all-units command-line run of 50 units x 2,000 employees: the built program start to exit,
# and the run in-process.
payroll_benchmark(benchmark_cli
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cli_benchmark.cpp
  LIBS payroll_shell payroll_editions)
add_dependencies(benchmark_cli payroll-schools)
target_compile_definitions(benchmark_cli PRIVATE
  PAYROLL_SCHOOLS_BINARY="$<TARGET_FILE:payroll-schools>")
