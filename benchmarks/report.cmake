# The tax statement of a large unit, from the month file to the committed print file.
payroll_benchmark(report_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_benchmark.cpp
  LIBS payroll_report payroll_editions)
