payroll_benchmark(benchmark_core
  SOURCES core_benchmark.cpp
  LIBS payroll_core)
