#include "report/statement_text.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/cp737.h"
#include "core/text.h"

namespace payroll {

namespace {

using namespace literals;

constexpr int kTableWidth = 95;

constexpr std::string_view kTitle = "ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ "_cpv;
constexpr std::string_view kPeriod = "ΓΙΑ ΤΟΥΣ ΜΗΝΕΣ ΟΚΤΩΒΡΙΟ-ΝΟΕΜΒΡΙΟ-ΔΕΚΕΜΒΡΙΟ "_cpv;

constexpr std::string_view kColumnNumbers =
    "(1)        (2)              (3)    (4)    (5)  "
    "  (6)    (7)   (8)  (9)  (10)  (11)    (12)  ";
constexpr std::string_view kHeadingTop = "      ΟΝΟΜΑΤΕΠΩΝΥΜΟ       ΚΑΘΑΡΑ ΣΥΝΟΛΟ  ΦΟΡΟΣ "_cpv;
constexpr std::string_view kHeadingBottom = "      ΕΚΠΑΙΔΕΥΤΙΚΟΥ        ΜΗΝΑ   ΕΤΟΥΣ ΧΘΕΣΙΝ "_cpv;

constexpr char kDoubleRule = Cp737Char("═");

// Notes 1 to 11, before the note on the last column.
constexpr std::array<std::string_view, 11> kNotesBefore = {
    "Στη στήλη 3 έχουμε το καθαρό ποσό του μήνα (μετά την αφαίρεση του φόρου και των δανείων)"_cpv,
    "Στη στήλη 4 υπάρχει το σύνολο του έτους που υπολογίστηκε με 12 μήνες"_cpv,
    "Στη στήλη 5 υπάρχει ο φόρος που κρατείται μέχρι σήμερα"_cpv,
    "Στις στήλες 6 μέχρι 11 υπάρχει ο μηνιαίος φόρος που πρέπει βάλετε "_cpv,
    "Πιο συγκεκριμμένα:"_cpv,
    "        Στη στήλη 6 άν δεν έχει καθόλου παιδιά"_cpv,
    "        Στη στήλη 7 άν έχει 1 παιδί"_cpv,
    "        Στη στήλη 8 άν έχει 2 παιδιά"_cpv,
    "        Στη στήλη 9 άν έχει 3 παιδιά"_cpv,
    "        Στη στήλη 10 άν έχει 4 παιδιά"_cpv,
    "        Στη στήλη 11 άν έχει 5 παιδιά"_cpv,
};
// Notes 13 and 14.
constexpr std::array<std::string_view, 2> kNotesAfter = {
    "Θυμίζουμε ότι τα παιδιά αφαιρούνται μόνο από τον άντρα, ανεξάρτητα από την Οικ. παροχή"_cpv,
    "Από τα ποσά αυτά έχει αφαιρεθεί και το 1,5%"_cpv,
};

// The whole numbers that a 64-bit integer holds lie below this.
constexpr Real48 kWholeNumberLimit = 9223372036854775808_r;

// 10^0 to 10^19.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The two digits of 0 to 99, one pair after another.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// A line's text put together on the stack and appended to its text at once. The buffer is
// blank beyond what has been put, so blanks only move past it; a field wider than the buffer
// is passed on in parts.
template <std::size_t kCapacity>
class LineBuilder {
  // "-9223372036854775808": a number always fits an empty buffer.
  static constexpr std::size_t kLongestNumber = 20;
  static_assert(kCapacity >= kLongestNumber);

 public:
  explicit LineBuilder(std::string& out) : out_(out) { buffer_.fill(' '); }
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;

  void Char(char c) {
    MakeRoom(1);
    buffer_[size_++] = c;
  }

  void Text(std::string_view text) {
    if (text.size() > Room()) {
      Pass();
      if (text.size() > buffer_.size()) {
        out_ += text;
        return;
      }
    }
    text.copy(buffer_.data() + size_, text.size());
    size_ += text.size();
  }

  void Blanks(std::size_t count) {
    while (count > Room()) {
      count -= Room();
      size_ = buffer_.size();
      Pass();
    }
    size_ += count;
  }

  // `text` right-aligned in `width` characters, or in as many as it needs.
  void RightAligned(std::string_view text, int width) {
    if (width > static_cast<int>(text.size()))
      Blanks(static_cast<std::size_t>(width) - text.size());
    Text(text);
  }

  // `text` cut or padded with blanks after it to exactly `width` characters.
  void LeftAligned(std::string_view text, std::size_t width) {
    Text(text.substr(0, width));
    if (text.size() < width) Blanks(width - text.size());
  }

  // The decimal digits of n, with a "-" before a negative one (as std::to_chars writes them),
  // right-aligned in `width` characters or in as many as they need. The digits are written in
  // place, two at a time from the last.
  void Number(std::int64_t n, int width) {
    const bool negative = n < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::size_t length = DigitCount(magnitude) + (negative ? 1 : 0);
    std::size_t field = std::max(static_cast<std::size_t>(std::max(width, 0)), length);
    if (field > Room()) {
      Blanks(field - length);
      MakeRoom(length);
      field = length;
    }
    size_ += field;
    PutDigits(buffer_.data() + size_, magnitude, negative);
  }

  // Beyond 64 bits the field widens all the same: the rounded amount is a whole number, whose
  // digits ToFixed(0) gives exactly, without rounding it again.
  void Amount(Real48 amount, int width) {
    if (amount.IsZero()) return Number(0, width);  // as RoundInt(0) is
    const Real48 rounded = RoundInt(amount);
    if (rounded.Abs() < kWholeNumberLimit)
      Number(rounded.Trunc(), width);
    else
      RightAligned(rounded.ToFixed(0), width);
  }

  // Appends what has been put and leaves the builder empty.
  void Finish() {
    out_.append(buffer_.data(), size_);
    size_ = 0;
  }

 private:
  std::size_t Room() const { return buffer_.size() - size_; }

  void MakeRoom(std::size_t count) {
    if (count > Room()) Pass();
  }

  // Appends what has been put and blanks the buffer again.
  void Pass() {
    Finish();
    buffer_.fill(' ');
  }

  // Writes the digits of `magnitude` and the sign before them backwards from `end`.
  static void PutDigits(char* end, std::uint64_t magnitude, bool negative) {
    char* digit = end;
    for (; magnitude >= 100; magnitude /= 100) {
      const std::size_t pair = 2 * (magnitude % 100);
      *--digit = kDigitPairs[pair + 1];
      *--digit = kDigitPairs[pair];
    }
    if (magnitude >= 10) {
      *--digit = kDigitPairs[2 * magnitude + 1];
      *--digit = kDigitPairs[2 * magnitude];
    } else {
      *--digit = static_cast<char>('0' + magnitude);
    }
    if (negative) *--digit = '-';
  }

  // b = bit_width(n) gives t = floor(b * log10(2)), 1233 / 4096 being close enough for every b
  // up to 64, and n has t or t + 1 digits. 0 has the one digit of 1, and so has 1.
  static std::size_t DigitCount(std::uint64_t magnitude) {
    const std::uint64_t n = magnitude | 1;
    const std::size_t t = (static_cast<std::size_t>(std::bit_width(n)) * 1233) >> 12;
    return t + (n >= kPowersOfTen[t] ? 1 : 0);
  }

  std::string& out_;
  std::array<char, kCapacity> buffer_;
  std::size_t size_ = 0;
};

// Room for an employee line's text and more; for a line number, any number and a blank.
constexpr std::size_t kLineCapacity = 128;
constexpr std::size_t kLineNumberCapacity = 24;

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

std::string Centred(std::string_view text, std::string_view payYearText) {
  return Align(std::string(text) + std::string(payYearText), kTableWidth, 'C');
}

}  // namespace

std::string FormatAmount(Real48 amount, int width) {
  std::string out;
  LineBuilder<kLineCapacity> text(out);
  text.Amount(amount, width);
  text.Finish();
  return out;
}

std::string TitleLines(std::string_view payYearText) {
  std::string out;
  AppendLine(out, Centred(kTitle, payYearText));
  AppendLine(out, Centred(kPeriod, payYearText));
  return out;
}

std::string ColumnHeadings(std::string_view tablePitch, const ChildrenColumn& childrenColumn) {
  std::string out;
  AppendLine(out, tablePitch);
  AppendLine(out, kColumnNumbers);
  AppendLine(out, std::string(kHeadingTop) + std::string(childrenColumn.headingTop));
  AppendLine(out, std::string(kHeadingBottom) + std::string(childrenColumn.headingBottom));
  AppendLine(out, std::string(kTableWidth, kDoubleRule));
  return out;
}

std::string EmployeeLineText(const EmployeeLine& line, const ChildrenColumn& childrenColumn) {
  std::string out;
  out.reserve(kTableWidth + kLineEnd.size());
  AppendLineNumber(out, line.lineNumber);
  AppendLineText(out, line.name, line.figures, childrenColumn);
  return out;
}

void AppendLineNumber(std::string& out, std::uint16_t lineNumber) {
  LineBuilder<kLineNumberCapacity> text(out);
  text.Number(lineNumber, 3);
  text.Char(' ');
  text.Finish();
}

void AppendLineText(std::string& out, std::string_view name, const StatementFigures& figures,
                    const ChildrenColumn& childrenColumn) {
  LineBuilder<kLineCapacity> text(out);
  text.LeftAligned(name, 19);
  text.Char(' ');
  text.Amount(figures.columns.MonthlyBase(), 7);
  text.Amount(figures.columns.AnnualBase(), 8);
  text.Amount(figures.taxWithheld, 6);
  text.Char(' ');
  for (int k = 0; k < kChildClasses; ++k) text.Amount(figures.columns.TaxToWithhold(k), 6);
  text.Number(figures.children, childrenColumn.width);
  text.Text(kLineEnd);
  text.Finish();
}

std::string NotesText(const ChildrenColumn& childrenColumn, std::string_view normalPitch) {
  std::string out(kLineEnd);
  for (const std::string_view note : kNotesBefore) AppendLine(out, note);
  AppendLine(out, childrenColumn.note);
  for (const std::string_view note : kNotesAfter) AppendLine(out, note);
  AppendLine(out, normalPitch);
  return out;
}

}  // namespace payroll
