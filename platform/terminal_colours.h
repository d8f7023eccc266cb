#pragma once

#include <cstdint>

// How a PC text attribute becomes a curses colour pair and video attributes. Pure, no terminal.
namespace payroll::terminal {

// What the terminal can show: no colours (or NO_COLOR asked for none), 8 colours with bold for
// the bright foregrounds, or all 16 foregrounds.
enum class ColourDepth { kNone, kEight, kSixteen };

ColourDepth DepthFor(bool hasColours, int colours, int colourPairs);

// The NO_COLOR convention: set to any non-empty value, it asks for no colours.
bool NoColorRequested(const char* noColorValue);

// The pairs a depth uses, numbered 0 .. PairCount - 1; pair 0 is the terminal's default pair
// and is made light grey on black.
int PairCount(ColourDepth depth);

struct PairColours {
  short foreground;
  short background;
};
// The curses colours of pair `pair` (1 .. PairCount - 1).
PairColours ColoursOfPair(int pair, ColourDepth depth);

struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};
CellStyle StyleOf(std::uint8_t attr, ColourDepth depth);

}  // namespace payroll::terminal
