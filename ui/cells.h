#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ui/context.h"

// Direct cell output: no cursor movement, no scrolling, window-relative 1-based coordinates,
// clipped to the current window and never wrapping to the next row.
namespace payroll {

// Writes the characters of s (at most 255) with attr from (x, y).
void PutTextAttr(Ui& ui, int x, int y, std::string_view s, std::uint8_t attr);
// The same in the current text attribute.
void PutText(Ui& ui, int x, int y, std::string_view s);
// Writes count copies of ch with attr from (x, y).
void FillCells(Ui& ui, int x, int y, int count, char ch, std::uint8_t attr);

// Rows of the current window.
int WindowHeight(const Ui& ui);
// Width x height x 2 of the current window: the bytes SaveWindowCells fills.
std::uint16_t WindowCellBytes(const Ui& ui);
// The cells of the current window row by row, each as character byte then attribute byte.
std::vector<std::uint8_t> SaveWindowCells(const Ui& ui);
// Puts saved cells back into the current window, row by row.
void RestoreWindowCells(Ui& ui, std::span<const std::uint8_t> buffer);

}  // namespace payroll
