#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp737.h"

// A statement-shaped print file as the tax statement writes it: code page 737, CR LF line ends,
// a printer type's pitch strings on lines of their own, a form feed at the end.
namespace payroll::testing_fixture {

using namespace std::string_view_literals;

struct PrinterStrings {
  const char* name;
  std::string_view init;
  std::string_view tablePitch;
  std::string_view normalPitch;
};

// The control strings of the six printer types, byte for byte.
inline constexpr std::string_view kF18 =
    "\x1B\x28\x31\x32\x47\x1B\x28\x73\x30\x70\x31\x38\x2E\x37\x35\x68\x39\x2E\x35\x76\x30\x73"
    "\x30\x62\x36\x54"sv;
inline constexpr std::string_view kF12 =
    "\x1B\x28\x31\x32\x47\x1B\x28\x73\x30\x70\x31\x32\x2E\x30\x30\x68\x31\x32\x2E\x30\x76\x30"
    "\x73\x30\x62\x36\x54"sv;
inline constexpr std::string_view kF12AndInitTail =
    "\x1B\x28\x31\x32\x47\x1B\x28\x73\x30\x70\x31\x32\x2E\x30\x30\x68\x31\x32\x2E\x30\x76\x30"
    "\x73\x30\x62\x36\x54\x1B\x26\x64\x40\x1B\x28\x73\x30\x42\x40"sv;

inline void PrintTo(const PrinterStrings& printer, std::ostream* os) {
  *os << printer.name;
}

inline constexpr PrinterStrings kPrinterTypes[] = {
    {"HpLaser", "\x1B\x28\x73\x31\x32\x76\x31\x30\x68\x1B\x26\x64\x40\x1B\x28\x73\x30\x42"sv,
     "\x1B\x28\x73\x31\x32\x68"sv, "\x1B\x28\x73\x31\x30\x68"sv},
    {"Windows", ""sv, ""sv, ""sv},
    {"Brother", "\x1B\x28\x31\x58"sv, "\x1B\x28\x31\x58"sv, "\x1B\x28\x31\x58"sv},
    {"HpLaser2", kF12AndInitTail, kF18, kF12},
    {"EpsonMode", ""sv, "\x1B\x4D"sv, "\x1B\x50"sv},
    {"IbmMode", ""sv, "\x0F"sv, "\x12"sv},
};

inline std::string Centred95(std::string_view utf8) {
  std::size_t length = 0;
  for (const char c : utf8) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const std::size_t left = (95 - length) / 2;
  return std::string(left, ' ') + std::string(utf8) + std::string(95 - length - left, ' ');
}

inline std::string DoubleRule() {
  std::string rule;
  for (int i = 0; i < 95; ++i) rule += "═";
  return rule;
}

// What the statement ends with in UTF-8: an empty line, the fourteen notes and the line of the
// normal pitch string.
inline std::vector<std::string> NotesLines(std::string_view normalPitch = {}) {
  return {
      "",
      "Στη στήλη 3 έχουμε το καθαρό ποσό του μήνα (μετά την αφαίρεση του φόρου και των δανείων)",
      "Στη στήλη 4 υπάρχει το σύνολο του έτους που υπολογίστηκε με 12 μήνες",
      "Στη στήλη 5 υπάρχει ο φόρος που κρατείται μέχρι σήμερα",
      "Στις στήλες 6 μέχρι 11 υπάρχει ο μηνιαίος φόρος που πρέπει βάλετε ",
      "Πιο συγκεκριμμένα:",
      "        Στη στήλη 6 άν δεν έχει καθόλου παιδιά",
      "        Στη στήλη 7 άν έχει 1 παιδί",
      "        Στη στήλη 8 άν έχει 2 παιδιά",
      "        Στη στήλη 9 άν έχει 3 παιδιά",
      "        Στη στήλη 10 άν έχει 4 παιδιά",
      "        Στη στήλη 11 άν έχει 5 παιδιά",
      "Τέλος η στήλη 12 δείχνει τον αριθμό παιδιών που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)",
      "Θυμίζουμε ότι τα παιδιά αφαιρούνται μόνο από τον άντρα, ανεξάρτητα από την Οικ. παροχή",
      "Από τα ποσά αυτά έχει αφαιρεθεί και το 1,5%",
      std::string(normalPitch),
  };
}

// The statement's lines in UTF-8, the pitch strings on lines of their own (5 and the last).
inline std::vector<std::string> StatementLines(std::string_view tablePitch = {},
                                               std::string_view normalPitch = {}) {
  std::vector<std::string> lines = {
      "",
      "1ο ΓΥΜΝΑΣΙΟ ΑΘΗΝΩΝ",
      Centred95("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"),
      Centred95("ΓΙΑ ΤΟΥΣ ΜΗΝΕΣ ΟΚΤΩΒΡΙΟ-ΝΟΕΜΒΡΙΟ-ΔΕΚΕΜΒΡΙΟ 2012"),
      std::string(tablePitch),
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split at the width.
      "(1)        (2)              (3)    (4)    (5)    (6)    (7)   (8)  (9)  (10)  (11)    (12) "
      " ",
      "      ΟΝΟΜΑΤΕΠΩΝΥΜΟ       ΚΑΘΑΡΑ ΣΥΝΟΛΟ  ΦΟΡΟΣ  ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ",
      "      ΕΚΠΑΙΔΕΥΤΙΚΟΥ        ΜΗΝΑ   ΕΤΟΥΣ ΧΘΕΣΙΝ  ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. "
      "ΠΑΙΔΙΩΝ",
      DoubleRule(),
      "  1 ΑΝΤΩΝΙΟΥ ΜΑΡΙΑ         1234   14808   120    118   103    88    73    58    43    2",
      "  2 ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙ    1450   17400   210    205   190   175   160   145   130    0",
  };
  for (std::string& line : NotesLines(normalPitch)) lines.push_back(std::move(line));
  return lines;
}

// The print file of the statement for a printer type: the lines in code page 737 with the
// pitch strings as raw bytes (they are ASCII, which the conversion keeps), each line ending in
// CR LF, then a form feed.
inline std::string StatementPrintFile(const PrinterStrings& printer) {
  std::string file;
  for (const std::string& line : StatementLines(printer.tablePitch, printer.normalPitch))
    file += cp737::FromUtf8(line) + "\r\n";
  return file + '\f';
}

}  // namespace payroll::testing_fixture
