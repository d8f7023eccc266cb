#pragma once

#include <string>

#include "platform/console_cell.h"

// The text screen as a picture: each cell's character in the PDF's monospaced font, in the PC's
// sixteen colours (a blinking cell drawn steady).
namespace payroll {

// The PNG bytes of the screen. RunError 2 for a missing font file, 12 for a file that is no font.
std::string ScreenPng(const ScreenBuffer& screen, const std::string& fontFile);

// The screen as a readable text, the form in which a picture is kept beside its PNG: the 25 rows
// as UTF-8, a blank line, then each row's attributes as 80 pairs of hex digits.
std::string ScreenCells(const ScreenBuffer& screen);

}  // namespace payroll
