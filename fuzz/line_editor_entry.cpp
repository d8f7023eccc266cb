/*
 * Runs the line editor's number, path and text fields on scripted keys in a window of arbitrary
 * size, then checks the result and the screen. FuzzLineEditor takes the field kind, window and
 * length from the front of the input; the chosen Edit function reads its own parameters and turns
 * the rest into keys. The keys must be queued before the field runs, since it reads them from the
 * same headless backend.
 */
#include <algorithm>
#include <string>

#include "core/errors.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_keys.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "ui/line_editor.h"
#include "ui/regions.h"

namespace payroll::fuzz {
namespace {

// Every cell off the window holds this before the editor starts, and must still hold it.
constexpr Cell kBackground = {'#', 0x5A};

// A window of the screen from four bytes, cleared, and a cursor in it from two more.
void PlaceWindow(Ui& ui, InputReader& in) {
  const int x1 = 1 + in.Byte() % kScreenColumns;
  // The modulus keeps x2 between x1 and the last column; with x1 in the last column it is 1, so x2
  // equals x1. The rows work the same way.
  const int x2 = x1 + in.Byte() % (kScreenColumns - x1 + 1);
  const int y1 = 1 + in.Byte() % kScreenRows;
  const int y2 = y1 + in.Byte() % (kScreenRows - y1 + 1);
  SetWindow(ui, x1, y1, x2, y2, ui.Colours().NormalAttr);
  // Clears only the window just set, so the background outside it stays intact for CheckScreen.
  ui.Console().ClearWindow();
  ui.Console().GotoXY(1 + in.Byte() % (x2 - x1 + 1), 1 + in.Byte() % (y2 - y1 + 1));
}

void CheckScreen(const Console& console) {
  const WindowRect& w = console.Window();
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenColumns; ++col)
      if (col < w.left || col > w.right || row < w.top || row > w.bottom)
        Check(console.Screen().At(col, row) == kBackground, "the editor wrote outside its window");
  // WhereX and WhereY count from 1 within the window, while the rectangle above is in screen cells
  // counted from 0.
  Check(console.WhereX() >= 1 && console.WhereX() <= w.Width() && console.WhereY() >= 1 &&
            console.WhereY() <= w.Height(),
        "the cursor left the window");
}

bool AllIn(std::string_view text, const CharSet& allowed) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return allowed.Contains(c); });
}

CharSet AllowedOf(std::uint8_t selector) {
  switch (selector % 3) {
    case 0:
      return NumberChars;
    case 1:
      return PathChars;
    default:
      return CharSet{}.WithRange(' ', '\x7E').WithRange('\x80', '\xFF');
  }
}

// An input field with a starting text: what Enter confirms is the starting text with allowed
// characters inserted, never growing past the longest of the two.
void EditField(Ui& ui, InputReader& in, int maxLength, HeadlessBackend& keys) {
  const CharSet allowed = AllowedOf(in.Byte());
  const char pad = static_cast<char>(in.Byte());
  // May be longer than maxLength and hold characters outside the allowed set, which is why both
  // checks below also accept what the starting text brought in.
  const std::string initial = in.Text(90);
  InputField field(maxLength, initial, allowed, pad);
  ScriptKeys(keys, in.Rest());
  // Escape closes the script for inputs without an ending key. ScriptKeys completes a trailing
  // extended prefix with scan code 0, so this key is not swallowed as a scan code.
  keys.Type("\x1b");
  field.Edit(ui);
  const std::size_t longest = std::max(initial.size(), static_cast<std::size_t>(maxLength));
  Check(field.Text().size() <= longest, "the field grew past its length");
  const std::string_view text = field.Text();
  Check(std::all_of(text.begin(), text.end(),
                    [&](char c) { return allowed.Contains(c) || initial.find(c) != initial.npos; }),
        "a refused character entered the field");
}

void EditInteger(Ui& ui, InputReader& in, int maxLength, HeadlessBackend& keys) {
  // The bounds are signed and may come out reversed; with min above max, any number returned is a
  // finding.
  const int min = static_cast<std::int16_t>(in.Word());
  const int max = static_cast<std::int16_t>(in.Word());
  ScriptKeys(keys, in.Rest());
  keys.Type("\x1b");
  const IntegerEntry entry = ReadInteger(ui, maxLength, min, max);
  if (entry.value) Check(min <= *entry.value && *entry.value <= max, "a number out of range");
  Check(std::string_view("+-. ").find(entry.command) != std::string_view::npos,
        "an unknown command");
  // A space stands for no command, so a number must come with a space, though both may be absent.
  Check(!(entry.value && entry.command != ' '), "both a number and a command");
}

void EditPath(Ui& ui, InputReader& in, int maxLength, HeadlessBackend& keys) {
  ScriptKeys(keys, in.Rest());
  keys.Type("\x1b");
  const std::string path = ReadPath(ui, maxLength);
  Check(static_cast<int>(path.size()) <= maxLength && AllIn(path, PathChars),
        "a path field gave another text");
}

}  // namespace

void FuzzLineEditor(Input input) {
  InputReader in(input);
  HeadlessBackend keys;
  Console console(keys);
  Ui ui(console);
  // Must come before PlaceWindow, whose clearing is the first legitimate change to the cells.
  console.Screen().cells.fill(kBackground);
  const std::uint8_t kind = in.Byte() % 3;
  PlaceWindow(ui, in);
  const int maxLength = in.Byte() % 100;
  try {
    if (kind == 0) EditInteger(ui, in, maxLength, keys);
    if (kind == 1) EditPath(ui, in, maxLength, keys);
    if (kind == 2) EditField(ui, in, maxLength, keys);
  } catch (const StopProgram& e) {
    // Byte 3 in the input presses Ctrl-Break, so this stop is a normal end; the field's own checks
    // are then skipped, but CheckScreen still runs.
    Check(e.Code() == stop_code::kCtrlBreak, "the editor stopped with " + std::to_string(e.Code()));
  }
  CheckScreen(console);
}

}  // namespace payroll::fuzz
