#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/headless.h"
#include "ui/colours.h"
#include "ui/context.h"

namespace payroll {

// A fresh toolkit over a scripted console, with the colour scheme chosen.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { InitColours(ui_); }

  const ScreenBuffer& Screen() const { return console_.Screen(); }
  std::string Row(int y, int x1, int x2) const { return RowText(Screen(), y, x1, x2); }
  std::uint8_t AttrAt(int x, int y) const { return CellAt(Screen(), x, y).attr; }
  static std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
  // Every cell a distinct character and attribute, so that a changed cell shows.
  void FillScreenWithPattern() {
    int i = 0;
    for (Cell& cell : console_.Screen().cells) {
      cell = {static_cast<char>('A' + i % 26), static_cast<std::uint8_t>(i % 251)};
      ++i;
    }
  }

  static constexpr std::uint8_t kNormal = kColourAdapterScheme.NormalAttr;
  static constexpr std::uint8_t kHighlight = kColourAdapterScheme.HighlightAttr;

  HeadlessBackend keys_;
  Console console_{keys_};
  Ui ui_{console_};
};

}  // namespace payroll
