#pragma once

#include <cstdint>

#include "ui/context.h"

namespace payroll {

// Records the console's attribute as StartupAttr and picks the monochrome scheme for a display
// without colours, else the colour scheme. Runs once, before the first screen.
void InitColours(Ui& ui);

// Current text attribute := NormalAttr.
void UseNormalAttr(Ui& ui);

}  // namespace payroll
