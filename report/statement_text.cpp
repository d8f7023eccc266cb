#include "report/statement_text.h"

#include <array>
#include <charconv>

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

// Appends a number's text right-aligned in `width` characters, or in as many as it needs.
void AppendDigits(std::string& out, std::string_view digits, int width) {
  const int length = static_cast<int>(digits.size());
  if (width > length) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(digits);
}

void AppendNumber(std::string& out, std::int64_t n, int width) {
  std::array<char, 24> digits{};
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  AppendDigits(out, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())),
               width);
}

// Beyond 64 bits the field widens all the same: the rounded amount is a whole number, whose
// digits ToFixed(0) gives exactly, without rounding it again.
void AppendAmount(std::string& out, Real48 amount, int width) {
  const Real48 rounded = RoundInt(amount);
  if (rounded.Abs() < kWholeNumberLimit)
    AppendNumber(out, rounded.Trunc(), width);
  else
    AppendDigits(out, rounded.ToFixed(0), width);
}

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
  AppendAmount(out, amount, width);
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
  AppendNumber(out, lineNumber, 3);
  out += ' ';
}

void AppendLineText(std::string& out, std::string_view name, const StatementFigures& figures,
                    const ChildrenColumn& childrenColumn) {
  out += Align(name, 19, 'L');
  out += ' ';
  AppendAmount(out, figures.columns.MonthlyBase(), 7);
  AppendAmount(out, figures.columns.AnnualBase(), 8);
  AppendAmount(out, figures.taxWithheld, 6);
  out += ' ';
  for (int k = 0; k < kChildClasses; ++k) AppendAmount(out, figures.columns.TaxToWithhold(k), 6);
  AppendNumber(out, figures.children, childrenColumn.width);
  out += kLineEnd;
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
