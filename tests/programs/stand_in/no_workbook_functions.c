/* A library under the workbook library's file name without any of its functions. */
int payroll_stand_in_only(void) { return 0; }
