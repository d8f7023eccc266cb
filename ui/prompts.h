#pragma once

#include <string>
#include <string_view>

#include "ui/context.h"

namespace payroll {

// Colour control codes inside a status line message; they take no room on the screen.
namespace status_code {
inline constexpr char kToggleBlink = '\x00';
inline constexpr char kHighlight = '\x01';
inline constexpr char kNormal = '\x02';
}  // namespace status_code

// Text for a status line: `text` in HighlightAttr, and NormalAttr again after it.
std::string Highlighted(std::string_view text);

// Writes msg centred on row 25 after clearing the row in the current attribute. The codes 0
// (blink on/off), 1 (HighlightAttr) and 2 (NormalAttr) switch the colour of what follows;
// codes 3 to 10 are written but not counted for the centring. Window, cursor and attribute are
// left as they were.
void StatusLine(Ui& ui, std::string_view msg);

// Waits for yes ("Ν", "ν", "N", "n") or no ("Ο", "ο", "O", "o"), ignoring every other key
// without a sound, then deletes the window line under the cursor.
bool AskYesNo(Ui& ui);
bool IsYes(char c);

}  // namespace payroll
