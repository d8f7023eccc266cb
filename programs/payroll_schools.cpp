// Permanent staff of the schools: teachers in "..\sxoleia", administrative staff in "..\dioik".
#include "programs/command_line.h"
#include "report/edition.h"

int main(int argc, char** argv) {
  return payroll::ProgramMain(argc, argv, "payroll-schools", payroll::SchoolsEdition());
}
