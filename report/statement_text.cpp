#include "report/statement_text.h"

#include <array>
#include <limits>

#include "core/cp737.h"
#include "core/errors.h"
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

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

std::string Centred(std::string_view text, std::string_view payYearText) {
  return Align(std::string(text) + std::string(payYearText), kTableWidth, 'C');
}

}  // namespace

std::string FormatAmount(Real48 amount, int width) {
  const std::int64_t euros = RoundInt(amount).Trunc();
  if (euros < std::numeric_limits<std::int32_t>::min() ||
      euros > std::numeric_limits<std::int32_t>::max())
    throw RunError(error_code::kInvalidFloatingOperation);
  return LongToStr(static_cast<std::int32_t>(euros), width);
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
  std::string out = WordToStr(line.lineNumber, 3) + " ";
  out += Align(line.name, 19, 'L') + " ";
  out += FormatAmount(line.columns.MonthlyBase(), 7);
  out += FormatAmount(line.columns.AnnualBase(), 8);
  out += FormatAmount(line.taxWithheld, 6) + " ";
  for (int k = 0; k < kChildClasses; ++k) out += FormatAmount(line.columns.TaxToWithhold(k), 6);
  out += WordToStr(line.children, childrenColumn.width);
  out += kLineEnd;
  return out;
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
