// Substitute staff insured with IKA: teachers in "..\anapl", administrative staff in "..\danapl".
#include "programs/command_line.h"
#include "substitutes/substitute_edition.h"

int main(int argc, char** argv) {
  return payroll::ProgramMain(argc, argv, "payroll-substitutes", payroll::SubstitutesEdition());
}
