#pragma once

#include <string_view>

#include "core/exit_state.h"
#include "ui/context.h"

namespace payroll {

// The one way out of the program: draws the closing picture with the version text and frames the
// message of the end on row 20, with the bell after a failure. The cursor is left at the start
// of row 24.
void ExitScreen(Ui& ui, const ExitState& state, std::string_view versionText);

}  // namespace payroll
