#include "report/printer_profile.h"

#include <array>

#include "core/errors.h"

namespace payroll {

namespace {

using namespace std::string_view_literals;

// PCL: 12 point at 10 characters per inch, underline off, medium weight.
constexpr std::string_view kPclInit = "\x1B(s12v10h\x1B&d@\x1B(s0B"sv;
constexpr std::string_view kPcl12Cpi = "\x1B(s12h"sv;
constexpr std::string_view kPcl10Cpi = "\x1B(s10h"sv;
// PCL font number 1.
constexpr std::string_view kFontOne = "\x1B(1X"sv;
// PCL symbol set 12G, fixed spacing, upright, medium, typeface 6: 18.75 characters per inch at
// 9.5 point, and 12 characters per inch at 12 point.
constexpr std::string_view kF18 = "\x1B(12G\x1B(s0p18.75h9.5v0s0b6T"sv;
constexpr std::string_view kF12 = "\x1B(12G\x1B(s0p12.00h12.0v0s0b6T"sv;
constexpr std::string_view kPcl2InitTail = "\x1B&d@\x1B(s0B@"sv;
// ESC/P elite and pica; condensed on and off.
constexpr std::string_view kElite = "\x1BM"sv;
constexpr std::string_view kPica = "\x1BP"sv;
constexpr std::string_view kCondensed = "\x0F"sv;
constexpr std::string_view kCancelCondensed = "\x12"sv;

constexpr std::array<std::string_view, kPrinterTypeCount> kNames = {
    "HP Laser", "Windows", "Brother", "HP Laser 2", "Epson Mode", "IBM Mode",
};

int IndexOf(PrinterType type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kPrinterTypeCount) throw RunError(error_code::kRangeCheck);
  return index;
}

}  // namespace

std::string_view PrinterTypeName(PrinterType type) {
  return kNames[IndexOf(type)];
}

PrinterProfile BuildProfile(PrinterType type) {
  switch (static_cast<PrinterType>(IndexOf(type))) {
    case PrinterType::kHpLaser:
      return {std::string(kPclInit), std::string(kPcl12Cpi), std::string(kPcl10Cpi)};
    case PrinterType::kWindows:
      return {};
    case PrinterType::kBrother:
      return {std::string(kFontOne), std::string(kFontOne), std::string(kFontOne)};
    case PrinterType::kHpLaser2:
      return {std::string(kF12) + std::string(kPcl2InitTail), std::string(kF18), std::string(kF12)};
    case PrinterType::kEpson:
      return {{}, std::string(kElite), std::string(kPica)};
    case PrinterType::kIbm:
      return {{}, std::string(kCondensed), std::string(kCancelCondensed)};
  }
  throw RunError(error_code::kRangeCheck);
}

}  // namespace payroll
