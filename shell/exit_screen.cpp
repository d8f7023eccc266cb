/*
 * Paints the closing screen: the lower area is cleared in the startup colours, the framed picture
 * is drawn there, and the message panel is laid over it last.
 */
#include "shell/exit_screen.h"

#include <string>
#include <system_error>

#include "core/text.h"
#include "ui/cells.h"
#include "ui/regions.h"
#include "ui/windows.h"

namespace payroll {
namespace {

constexpr int kFrames = 5;
constexpr int kPictureColumn = 30;
constexpr int kPictureWidth = 20;
constexpr int kRuleRow = 9;  // rows of the lower panel, which starts on screen row 6
constexpr int kVersionRow = 10;
constexpr int kMessageRow = 20;
constexpr char kDoubleRuleChar = '\xCD';

void DrawClosingPicture(Ui& ui, std::string_view versionText) {
  LowerPanel(ui);
  // Each frame reaches two columns further on either side and one row further at top and bottom:
  // the first spans 28,11 to 51,16, the fifth 20,7 to 59,20.
  for (int i = 1; i <= kFrames; ++i)
    DrawBox(ui, 30 - 2 * i, 12 - i, 49 + 2 * i, 15 + i, DoubleFrame);
  PutText(ui, kPictureColumn, kRuleRow, std::string(kPictureWidth, kDoubleRuleChar));
  PutText(ui, kPictureColumn, kVersionRow, Align(versionText, kPictureWidth, 'C'));
}

void ShowMessage(Ui& ui, std::string_view message, bool beep) {
  const std::string text = " " + std::string(message);
  const int length = static_cast<int>(text.size());
  const int left = (kScreenColumns - length) / 2;
  FramedPanel(ui, left, kMessageRow, left + length, kMessageRow, PanelStyle::kAlertDouble);
  if (beep) ui.Console().Write("\a");
  // The text goes where FramedPanel and the beep leave the cursor, so nothing in between may move
  // it.
  ui.Console().Write(text);
}

}  // namespace

void ExitScreen(Ui& ui, const ExitState& state, std::string_view versionText) {
  LowerArea(ui);
  ui.Console().SetTextAttr(ui.StartupAttr());
  ui.Console().ClearWindow();
  DrawClosingPicture(ui, versionText);
  ShowMessage(ui, ExitMessage(state), ExitBeeps(state));
  // The full screen comes back first, so that the cursor position below counts from its corner and
  // not a panel's.
  FullScreen(ui);
  ui.Console().GotoXY(1, 24);
  ui.Console().Flush();
}

}  // namespace payroll
