payroll_benchmark(benchmark_substitutes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/substitutes_benchmark.cpp
  LIBS payroll_substitutes)
