// Permanent staff of the schools: teachers in "..\sxoleia", administrative staff in "..\dioik".
#include "editions/schools_edition.h"
#include "programs/command_line.h"

int main(int argc, char** argv) {
  return payroll::ProgramMain(argc, argv, "payroll-schools", payroll::kSchoolsEdition);
}
