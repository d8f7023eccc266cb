#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace payroll {

// The printer makes the output is written for; the value is what the parameters screen shows.
enum class PrinterType : std::uint8_t {
  kHpLaser = 0,
  kWindows = 1,
  kBrother = 2,
  kHpLaser2 = 3,
  kEpson = 4,
  kIbm = 5,
};

inline constexpr PrinterType kDefaultPrinterType = PrinterType::kEpson;
inline constexpr int kPrinterTypeCount = 6;

// The name of a printer type as the parameters screen shows it.
std::string_view PrinterTypeName(PrinterType type);

// The control strings of one printer type, written as raw bytes inside the text: once when the
// printer port is opened, before the statement's column headings, and after its notes.
class PrinterProfile {
 public:
  PrinterProfile() = default;
  PrinterProfile(std::string printerInit, std::string tablePitch, std::string normalPitch)
      : printerInit_(std::move(printerInit)),
        tablePitch_(std::move(tablePitch)),
        normalPitch_(std::move(normalPitch)) {}

  std::string_view PrinterInit() const { return printerInit_; }
  std::string_view TablePitch() const { return tablePitch_; }
  std::string_view NormalPitch() const { return normalPitch_; }

 private:
  std::string printerInit_;
  std::string tablePitch_;
  std::string normalPitch_;
};

// The profile of a printer type; RunError 201 for a value outside the six types.
PrinterProfile BuildProfile(PrinterType type);

}  // namespace payroll
