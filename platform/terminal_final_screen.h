#pragma once

#include "platform/console_backend.h"
#include "platform/terminal_colours.h"

namespace payroll::terminal {

// Draws the program's last screen once more on the terminal's normal screen, after curses has
// left it (endwin, before the terminal is freed): every cell with the colours and video
// attributes curses gave it, through the terminal's own control strings, and the cursor then
// where the screen had it, so that the closing message keeps its colours and the shell goes on
// from the cursor. A terminal narrower than the screen gets the columns that fit it, so that no
// row wraps; on one lower than the screen the top rows scroll away.
void RepaintFinalScreen(const ScreenBuffer& screen, const CursorView& cursor, ColourDepth depth);

}  // namespace payroll::terminal
