// Permanent staff of the schools: teachers in "..\sxoleia", administrative staff in "..\dioik".
#include "report/edition.h"
#include "shell/program.h"

int main() {
  return payroll::RunTerminalProgram(payroll::SchoolsEdition());
}
