#pragma once

#include <cstdint>

#include "platform/console.h"

namespace payroll {

// The attribute roles of the screens, chosen once at start-up (InitColours).
struct ColourScheme {
  std::uint8_t NormalAttr;
  std::uint8_t HighlightAttr;
  std::uint8_t TitleAttr;
  std::uint8_t AlertAttr;
  std::uint16_t NormalCursor;
  friend constexpr bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

inline constexpr ColourScheme kColourAdapterScheme = {0x1B, 0x30, 0x1E, 0xCF, 0x0607};
inline constexpr ColourScheme kMonochromeScheme = {0x07, 0x70, 0x0F, 0xCF, 0x0B0C};

// Everything the screen toolkit shares between screens: the console, the colour scheme, the
// attribute in force at start-up and the Esc flag. The program creates one and hands it to every
// screen; a test creates a fresh one over a scripted console.
class Ui {
 public:
  explicit Ui(payroll::Console& console) : console_(console) {}

  payroll::Console& Console() { return console_; }
  const payroll::Console& Console() const { return console_; }

  const ColourScheme& Colours() const { return colours_; }
  std::uint8_t StartupAttr() const { return startupAttr_; }
  void SetColours(const ColourScheme& colours, std::uint8_t startupAttr) {
    colours_ = colours;
    startupAttr_ = startupAttr;
  }

  // Set when the user pressed Esc; every screen tests it after each input and unwinds.
  bool QuitFlag() const { return quitFlag_; }
  void SetQuitFlag(bool quit) { quitFlag_ = quit; }

 private:
  payroll::Console& console_;
  ColourScheme colours_ = kColourAdapterScheme;
  std::uint8_t startupAttr_ = kPlainAttr;
  bool quitFlag_ = false;
};

}  // namespace payroll
