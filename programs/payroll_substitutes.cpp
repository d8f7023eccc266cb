// Substitute staff insured with IKA: teachers in "..\anapl", administrative staff in "..\danapl".
#include "shell/program.h"
#include "substitutes/substitute_edition.h"

int main() {
  return payroll::RunTerminalProgram(payroll::SubstitutesEdition());
}
