// Substitute staff insured with IKA, with the statement's last column headed as family burdens.
#include "programs/command_line.h"
#include "substitutes/substitute_edition.h"

int main(int argc, char** argv) {
  return payroll::ProgramMain(argc, argv, "payroll-substitutes-fb",
                              payroll::SubstitutesFbEdition());
}
