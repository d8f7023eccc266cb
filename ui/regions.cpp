/*
 * Points the console window at fixed parts of the screen and switches the cursor between hidden
 * and normal. The window and attribute set here stay in force after the call, so later output
 * lands in that region until something else changes them.
 */
#include "ui/regions.h"

namespace payroll {
namespace {

constexpr std::uint16_t kHiddenCursor = 0x2020;

// The attribute is set before clearing, so the blank row takes NormalAttr.
void ClearedRow(Ui& ui, int row) {
  SetWindow(ui, 1, row, kScreenColumns, row, ui.Colours().NormalAttr);
  ui.Console().ClearWindow();
}

}  // namespace

void SetWindow(Ui& ui, int x1, int y1, int x2, int y2, std::uint8_t attr) {
  ui.Console().SetWindow(x1, y1, x2, y2);
  ui.Console().SetTextAttr(attr);
}

void FullScreen(Ui& ui) {
  SetWindow(ui, 1, 1, kScreenColumns, kScreenRows, ui.Colours().NormalAttr);
}

void WorkArea(Ui& ui) {
  SetWindow(ui, 1, 2, kScreenColumns, kPromptRow, ui.Colours().NormalAttr);
}

void LowerArea(Ui& ui) {
  SetWindow(ui, 1, 2, kScreenColumns, kScreenRows, ui.Colours().NormalAttr);
}

void PromptLine(Ui& ui, int x) {
  ClearedRow(ui, kPromptRow);
  // The window is one row high, so its row 1 is the prompt row.
  ui.Console().GotoXY(x, 1);
}

void ClearPromptLine(Ui& ui) {
  ClearedRow(ui, kPromptRow);
}

void ClearStatusLine(Ui& ui) {
  ClearedRow(ui, kStatusRow);
}

void LowerPanel(Ui& ui) {
  ui.Console().SetWindow(1, 6, kScreenColumns, kScreenRows);
  ui.Console().ClearWindow();
}

void SetCursorShape(Ui& ui, std::uint16_t shape) {
  ui.Console().SetCursorShape(shape);
}

void HideCursor(Ui& ui) {
  SetCursorShape(ui, kHiddenCursor);
}

void ShowCursor(Ui& ui) {
  SetCursorShape(ui, ui.Colours().NormalCursor);
}

}  // namespace payroll
