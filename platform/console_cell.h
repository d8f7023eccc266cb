#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace payroll {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;

// Light grey on black: the attribute of a console that nobody has coloured yet.
inline constexpr std::uint8_t kPlainAttr = 0x07;

// One character cell of the text screen: a code page 737 byte and its attribute (bits 0-3
// foreground, 4-6 background, 7 blink), laid out as the two bytes of text video memory.
struct Cell {
  char ch = ' ';
  std::uint8_t attr = kPlainAttr;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

static_assert(sizeof(Cell) == 2);
static_assert(std::is_trivially_copyable_v<Cell>);
static_assert(std::is_standard_layout_v<Cell>);
static_assert(offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);

// The 80 x 25 cells, row by row; coordinates here are 0-based and absolute.
struct ScreenBuffer {
  std::array<Cell, kScreenCells> cells{};

  Cell& At(int col, int row) { return cells[Index(col, row)]; }
  const Cell& At(int col, int row) const { return cells[Index(col, row)]; }
  static std::size_t Index(int col, int row) {
    return static_cast<std::size_t>(row) * kScreenColumns + static_cast<std::size_t>(col);
  }
  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;
};

static_assert(sizeof(ScreenBuffer) == std::size_t{kScreenCells} * 2);
static_assert(std::is_trivially_copyable_v<ScreenBuffer>);

}  // namespace payroll
