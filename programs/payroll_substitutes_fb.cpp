// Substitute staff insured with IKA, with the statement's last column headed as family burdens.
#include "editions/substitutes_edition.h"
#include "programs/command_line.h"

int main(int argc, char** argv) {
  return payroll::ProgramMain(argc, argv, "payroll-substitutes-fb", payroll::kSubstitutesFbEdition);
}
