# The statement against the floor of reading the month files and writing the print files, both
# run in each iteration: the built program start to exit, and the engine in-process.
payroll_benchmark(benchmark_statement_pace
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/statement_pace_benchmark.cpp
  LIBS payroll_report payroll_editions)
add_dependencies(benchmark_statement_pace payroll-schools)
target_compile_definitions(benchmark_statement_pace PRIVATE
  PAYROLL_SCHOOLS_BINARY="$<TARGET_FILE:payroll-schools>")
