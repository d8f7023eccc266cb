/*
 * Checks that InitColours picks the colour scheme from the kind of display, and that the attribute
 * and cursor helpers then read their values from that scheme.
 */
#include "ui/colours.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "ui/regions.h"

namespace payroll {
namespace {

struct SchemeCase {
  bool monochrome;
  ColourScheme scheme;
};

class InitColoursTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(InitColoursTest, ChoosesTheSchemeOfTheDisplayAndRecordsTheStartupAttribute) {
  HeadlessBackend backend(GetParam().monochrome);
  Console console(backend);
  // 0x17 is the NormalAttr of neither scheme, so finding it in StartupAttr shows that it came from
  // the console as it stood before the colours were chosen.
  console.SetTextAttr(0x17);
  Ui ui(console);
  InitColours(ui);
  EXPECT_EQ(ui.Colours(), GetParam().scheme);
  EXPECT_EQ(ui.StartupAttr(), 0x17);

  UseNormalAttr(ui);
  EXPECT_EQ(console.TextAttr(), GetParam().scheme.NormalAttr);
  HideCursor(ui);
  // The hidden shape is the same for both displays; the visible one depends on the scheme.
  EXPECT_EQ(console.CursorShape(), 0x2020);
  ShowCursor(ui);
  EXPECT_EQ(console.CursorShape(), GetParam().scheme.NormalCursor);
}

INSTANTIATE_TEST_SUITE_P(Displays, InitColoursTest,
                         ::testing::Values(SchemeCase{false, {0x1B, 0x30, 0x1E, 0xCF, 0x0607}},
                                           SchemeCase{true, {0x07, 0x70, 0x0F, 0xCF, 0x0B0C}}));

TEST(UiContextTest, AFreshContextStartsWithoutTheEscFlag) {
  HeadlessBackend backend;
  Console console(backend);
  Ui ui(console);
  EXPECT_FALSE(ui.QuitFlag());
  EXPECT_EQ(ui.StartupAttr(), 0x07);
}

}  // namespace
}  // namespace payroll
