/*
 * Checks the control strings and the display name that belong to each printer type. The expected
 * bytes are written as hexadecimal text and turned into raw strings by FromHex before they are
 * compared. One table covers five types; kHpLaser2 has its own test, which also pins the string
 * lengths, and the last test covers values that must be refused.
 */
#include "report/printer_profile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/errors.h"

namespace payroll {
namespace {

// Bytes written as hexadecimal pairs separated by blanks, e.g. "1B 4D".
std::string FromHex(std::string_view hex) {
  // Extraction skips the blanks between pairs and fails at the end of the text, which ends the
  // loop. An empty text gives an empty string, as types without a control string expect.
  std::istringstream in{std::string(hex)};
  std::string out;
  unsigned byte = 0;
  while (in >> std::hex >> byte) out += static_cast<char>(byte);
  return out;
}

struct ProfileCase {
  PrinterType type;
  std::string_view name;
  std::string_view printerInit;
  std::string_view tablePitch;
  std::string_view normalPitch;
};

constexpr std::string_view kF18 =
    "1B 28 31 32 47 1B 28 73 30 70 31 38 2E 37 35 68 39 2E 35 76 30 73 30 62 36 54";
constexpr std::string_view kF12 =
    "1B 28 31 32 47 1B 28 73 30 70 31 32 2E 30 30 68 31 32 2E 30 76 30 73 30 62 36 54";

class BuildProfileTest : public testing::TestWithParam<ProfileCase> {};

TEST_P(BuildProfileTest, EveryByteOfTheTable) {
  const ProfileCase& c = GetParam();
  const PrinterProfile profile = BuildProfile(c.type);
  EXPECT_EQ(PrinterTypeName(c.type), c.name);
  EXPECT_EQ(profile.PrinterInit(), FromHex(c.printerInit));
  EXPECT_EQ(profile.TablePitch(), FromHex(c.tablePitch));
  EXPECT_EQ(profile.NormalPitch(), FromHex(c.normalPitch));
}

INSTANTIATE_TEST_SUITE_P(
    SixTypes, BuildProfileTest,
    testing::Values(ProfileCase{PrinterType::kHpLaser, "HP Laser",
                                "1B 28 73 31 32 76 31 30 68 1B 26 64 40 1B 28 73 30 42",
                                "1B 28 73 31 32 68", "1B 28 73 31 30 68"},
                    ProfileCase{PrinterType::kWindows, "Windows", "", "", ""},
                    ProfileCase{PrinterType::kBrother, "Brother", "1B 28 31 58", "1B 28 31 58",
                                "1B 28 31 58"},
                    ProfileCase{PrinterType::kEpson, "Epson Mode", "", "1B 4D", "1B 50"},
                    ProfileCase{PrinterType::kIbm, "IBM Mode", "", "0F", "12"}));

TEST(BuildProfileTest, SecondPclTypeKeepsTheFullFontStrings) {
  const PrinterProfile profile = BuildProfile(PrinterType::kHpLaser2);
  EXPECT_EQ(PrinterTypeName(PrinterType::kHpLaser2), "HP Laser 2");
  EXPECT_EQ(profile.TablePitch(), FromHex(kF18));
  EXPECT_EQ(profile.TablePitch().size(), 26u);
  // The last two bytes, 36 54, are the characters 6T, so a string cut short would be noticed.
  EXPECT_TRUE(profile.TablePitch().ends_with("6T"));
  EXPECT_EQ(profile.NormalPitch(), FromHex(kF12));
  EXPECT_EQ(profile.NormalPitch().size(), 27u);
  // The init string is the 27-byte normal pitch string followed by 10 more bytes, hence 37.
  EXPECT_EQ(profile.PrinterInit(), FromHex(kF12) + FromHex("1B 26 64 40 1B 28 73 30 42 40"));
  EXPECT_EQ(profile.PrinterInit().size(), 37u);
}

TEST(BuildProfileTest, StartsWithEpson) {
  EXPECT_EQ(kDefaultPrinterType, PrinterType::kEpson);
  EXPECT_EQ(static_cast<int>(kDefaultPrinterType), 4);
}

TEST(BuildProfileTest, UnknownTypeIsARangeError) {
  try {
    // The call has to throw before FAIL is reached, and the error code is checked as well as the
    // exception type.
    BuildProfile(static_cast<PrinterType>(6));
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), error_code::kRangeCheck);
  }
  EXPECT_THROW(PrinterTypeName(static_cast<PrinterType>(255)), RunError);
}

}  // namespace
}  // namespace payroll
