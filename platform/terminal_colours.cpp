#include "platform/terminal_colours.h"

#include <curses.h>

#include <array>

namespace payroll::terminal {
namespace {

// PC colour order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};
constexpr int kBright = 0x08;
constexpr int kBlink = 0x80;
// Light grey on black has colour index 7 at either depth; flipping the low three bits of the
// index swaps it with black on black, so that it lands on the default pair 0.
constexpr int kDefaultPairSwap = 0x07;

int ForegroundsOf(ColourDepth depth) {
  return depth == ColourDepth::kSixteen ? 16 : 8;
}

int ColourIndex(std::uint8_t attr, ColourDepth depth) {
  const int foregrounds = ForegroundsOf(depth);
  const int background = (attr >> 4) & 0x07;
  return background * foregrounds + (attr & (foregrounds - 1));
}

short CursesColour(int pcColour) {
  const auto base = kCursesColour[static_cast<std::size_t>(pcColour & 0x07)];
  return static_cast<short>((pcColour & kBright) ? base + 8 : base);
}

}  // namespace

ColourDepth DepthFor(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourDepth::kNone;
  if (colours >= 16 && colourPairs >= PairCount(ColourDepth::kSixteen))
    return ColourDepth::kSixteen;
  if (colours >= 8 && colourPairs >= PairCount(ColourDepth::kEight)) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

bool NoColorRequested(const char* noColorValue) {
  return noColorValue != nullptr && *noColorValue != '\0';
}

int PairCount(ColourDepth depth) {
  return depth == ColourDepth::kNone ? 1 : ForegroundsOf(depth) * 8;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  const int index = pair ^ kDefaultPairSwap;
  const int foregrounds = ForegroundsOf(depth);
  return {CursesColour(index % foregrounds), CursesColour(index / foregrounds)};
}

CellStyle StyleOf(std::uint8_t attr, ColourDepth depth) {
  CellStyle style;
  style.blink = (attr & kBlink) != 0;
  if (depth == ColourDepth::kNone) {
    style.reverse = (attr & 0x70) != 0;
    style.bold = (attr & kBright) != 0;
    return style;
  }
  style.pair = static_cast<short>(ColourIndex(attr, depth) ^ kDefaultPairSwap);
  style.bold = depth == ColourDepth::kEight && (attr & kBright) != 0;
  return style;
}

}  // namespace payroll::terminal
