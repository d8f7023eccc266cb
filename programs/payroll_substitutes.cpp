// Substitute staff insured with IKA: teachers in "..\anapl", administrative staff in "..\danapl".
#include "editions/substitutes_edition.h"
#include "programs/command_line.h"

int main(int argc, char** argv) {
  return payroll::ProgramMain(argc, argv, "payroll-substitutes", payroll::kSubstitutesEdition);
}
