/*
 * Writes messages on the status row and reads yes or no answers. A message is walked character by
 * character: colour codes change the console attribute for what follows, and the other characters
 * are written. The answer loop reads past keys that are in neither the yes nor the no set.
 */
#include "ui/prompts.h"

#include <algorithm>
#include <optional>

#include "core/cp737.h"
#include "ui/regions.h"
#include "ui/windows.h"

namespace payroll {
namespace {

constexpr std::uint8_t kBlinkBit = 0x80;
constexpr char kYesKeys[] = {Cp737Char("Ν"), Cp737Char("ν"), 'N', 'n'};
constexpr char kNoKeys[] = {Cp737Char("Ο"), Cp737Char("ο"), 'O', 'o'};

bool OneOf(std::string_view keys, char c) {
  return keys.find(c) != std::string_view::npos;
}

// Greek letters in code page 737 lie above 127; without the unsigned cast they would be negative
// where char is signed, and go uncounted.
int CountedWidth(std::string_view msg) {
  return static_cast<int>(std::count_if(msg.begin(), msg.end(),
                                        [](char c) { return static_cast<unsigned char>(c) > 10; }));
}

}  // namespace

std::string Highlighted(std::string_view text) {
  return status_code::kHighlight + std::string(text) + status_code::kNormal;
}

void StatusLine(Ui& ui, std::string_view msg) {
  Console& console = ui.Console();
  // Taken before the window changes; restoring it also ends any colour or blink still on when msg
  // runs out.
  const ScreenState saved = SaveScreenState(ui);
  console.SetWindow(1, kStatusRow, kScreenColumns, kStatusRow);
  console.ClearWindow();
  console.GotoXY(kScreenColumns / 2 - CountedWidth(msg) / 2, 1);
  for (const char c : msg) {
    switch (c) {
      case status_code::kToggleBlink:
        // 0x07 becomes 0x87, and a second toggle gives 0x07 again.
        console.SetTextAttr(console.TextAttr() ^ kBlinkBit);
        break;
      case status_code::kHighlight:
        console.SetTextAttr(ui.Colours().HighlightAttr);
        break;
      case status_code::kNormal:
        console.SetTextAttr(ui.Colours().NormalAttr);
        break;
      default:
        console.Write(std::string_view(&c, 1));
    }
  }
  RestoreScreenState(ui, saved);
}

bool IsYes(char c) {
  return OneOf(std::string_view(kYesKeys, 4), c);
}

bool AskYesNo(Ui& ui) {
  Console& console = ui.Console();
  std::optional<char> c;
  do {
    c = console.ReadKey().Character();
  } while (!c || !(IsYes(*c) || OneOf(std::string_view(kNoKeys, 4), *c)));
  console.DeleteLine();
  return IsYes(*c);
}

}  // namespace payroll
