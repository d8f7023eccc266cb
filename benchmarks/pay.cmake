payroll_benchmark(benchmark_pay
  SOURCES pay_benchmark.cpp
  LIBS payroll_pay)
