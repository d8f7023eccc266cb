// The entry point of every edition's program; the build names the program (PAYROLL_PROGRAM).
#include "editions/registry.h"
#include "programs/command_line.h"

int main(int argc, char** argv) {
  constexpr const payroll::RegisteredEdition& entry = payroll::RegisteredEditionOf(PAYROLL_PROGRAM);
  return payroll::ProgramMain(argc, argv, entry.program, entry.edition);
}
