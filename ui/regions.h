#pragma once

#include <cstdint>

#include "ui/context.h"

// The fixed screen regions: row 1 title, rows 2-23 work area, row 24 prompt row, row 25 status
// row; and the cursor shape. Setting a window also moves the cursor to its top-left cell.
namespace payroll {

inline constexpr int kPromptRow = 24;
inline constexpr int kStatusRow = 25;

// Columns 1-80, rows 1-25, in NormalAttr.
void FullScreen(Ui& ui);
// Rows 2-24, in NormalAttr.
void WorkArea(Ui& ui);
// Rows 2-25, in NormalAttr.
void LowerArea(Ui& ui);
// Row 24 alone, cleared in NormalAttr, cursor at column x.
void PromptLine(Ui& ui, int x);
// Row 24 alone, cleared in NormalAttr.
void ClearPromptLine(Ui& ui);
// Row 25 alone, cleared in NormalAttr.
void ClearStatusLine(Ui& ui);
// Rows 6-25 cleared in the current attribute.
void LowerPanel(Ui& ui);
// The window (x1, y1)-(x2, y2), absolute, and attribute attr.
void SetWindow(Ui& ui, int x1, int y1, int x2, int y2, std::uint8_t attr);

// High byte first scan line (bit 5 hides the cursor), low byte last scan line.
void SetCursorShape(Ui& ui, std::uint16_t shape);
void HideCursor(Ui& ui);
// The scheme's NormalCursor.
void ShowCursor(Ui& ui);

}  // namespace payroll
