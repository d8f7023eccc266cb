// Substitute staff insured with IKA, with the statement's last column headed as family burdens.
#include "shell/program.h"
#include "substitutes/substitute_edition.h"

int main() {
  return payroll::RunTerminalProgram(payroll::SubstitutesFbEdition());
}
