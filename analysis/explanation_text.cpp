/*
 * Lays out the explanation of a record as Greek text in columns: its line or the reason it has
 * none, then for a computed record the pay items, the sum behind column 3, columns 4 and 5, and
 * the tax table by number of children. The columns' amounts come from the review's figures; the
 * steps of the tax are worked out again from the annual base so that each can be shown. Text in
 * code page 737 is converted before it is padded, because the widths count UTF-8 characters.
 */
#include <algorithm>

#include "analysis/columns.h"
#include "analysis/explanation.h"
#include "analysis/review_text.h"
#include "core/cp737.h"
#include "core/text.h"
#include "report/tax_scale.h"

namespace payroll {
namespace {

using columns::Cents;
using columns::Euros;
using columns::Left;
using columns::Right;

// A longer name is not cut; it pushes its amount to the right.
constexpr std::size_t kItemNameWidth = 17;
constexpr std::size_t kAmountWidth = 12;
constexpr std::size_t kLabelWidth = 18;
constexpr std::size_t kCellWidth = 10;

// Keeps trailing blanks, so the unit's and the items' fields are trimmed by the callers first.
std::string Utf8(std::string_view cp737Text) {
  return cp737::ToUtf8(cp737Text);
}

std::string CategoryText(StaffCategory category) {
  return category == StaffCategory::kAdministrative ? "διοικητικό προσωπικό"
                                                    : "εκπαιδευτικό προσωπικό";
}

}  // namespace

std::string ExplanationHeading(const ExplainedUnit& unit) {
  std::string text = "Υπηρεσία " + Utf8(TrimRight(unit.unitCode)) + " · " +
                     Utf8(TrimRight(unit.unitName)) + " · " + Utf8(PeriodTitle(unit.period)) +
                     " · " + CategoryText(unit.category) + " · εγγραφές " +
                     std::to_string(unit.review.Records()) + "\n";
  // Said in the heading because it holds for the whole unit: after a stop no record has a line,
  // even one that was computed normally.
  if (const auto& stop = unit.review.Stop())
    text += "Η κατάσταση δε γράφεται: ο υπολογισμός σταματά στην εγγραφή " +
            std::to_string(stop->record) + " (" + FailureText(stop->failure) + ")\n";
  return text;
}

namespace {

// "   42 ΚΑΘΑΡΑ              1596.00": an item's number, code, name and amount.
std::string ItemLine(std::string_view lead, const Edition& edition, std::size_t item, Real48 amount,
                     bool withCode) {
  // The number takes 3 columns and a blank, the code 6 more when it is asked for. Lines under one
  // another must therefore agree in `withCode` and in the length of `lead`.
  const PayItemInfo& info = edition.items[item];
  std::string line = std::string(lead) + Right(std::to_string(item), 3) + " ";
  if (withCode) line += Left(Utf8(TrimRight(info.code)), 6);
  return line + Left(Utf8(TrimRight(info.name)), kItemNameWidth) +
         Right(Cents(amount), kAmountWidth) + "\n";
}

std::string ItemsText(const Edition& edition, const PayMonth& month) {
  std::string text = "  Στοιχεία μισθοδοσίας: α/α, κωδικός, όνομα, ποσό\n";
  for (std::size_t item = 0; item < month.Items().size(); ++item)
    text += ItemLine("    ", edition, item, month.Items()[item], true);
  return text;
}

std::string Printed(Real48 amount) {
  return "   τυπώνεται " + Euros(amount) + "\n";
}

std::string BaseText(const Edition& edition, const PayMonth& month, const StatementFigures& f) {
  std::string text = "  Στήλη 3, μηνιαίο ποσό: τα καθαρά και όσα τους προστίθενται\n";
  bool first = true;
  // Shows what is added; the sum itself is MonthlyBase() and is not formed here.
  for (const std::size_t item : edition.monthlyBaseItems) {
    text += ItemLine(first ? "      " : "    + ", edition, item, month.Items()[item], false);
    first = false;
  }
  const Real48 monthly = f.columns.MonthlyBase();
  // The blanks stand for the number's 3 columns, the blank after it and the name's 17. With a lead
  // of 6 characters, as in the lines above, the total falls under their amounts.
  text += "    = " + std::string(4 + kItemNameWidth, ' ') + Right(Cents(monthly), kAmountWidth) +
          Printed(monthly);
  text += "  Στήλη 4, ετήσιο ποσό: " + Cents(monthly) + " x 12 = " + Cents(f.columns.AnnualBase()) +
          Printed(f.columns.AnnualBase());
  text += "  Στήλη 5, φόρος εισοδήματος του μήνα: " + Cents(f.taxWithheld) + Printed(f.taxWithheld);
  return text;
}

// The singular is for 1 alone; 0 takes the plural too.
std::string ChildrenHeading(int k) {
  return std::to_string(k) + (k == 1 ? " παιδί" : " παιδιά");
}

// One row of the table of the six children classes.
template <class Cell>
std::string TaxRow(std::string_view label, Cell cell) {
  // An empty cell still takes its 10 columns, which keeps the later classes under their headings.
  // A row of six classes is 4 + 18 + 6 x 10 = 82 characters wide.
  std::string row = "    " + Left(label, kLabelWidth);
  for (int k = 0; k < kChildClasses; ++k) row += Right(cell(k), kCellWidth);
  return row + "\n";
}

std::string BandLabel(int band) {
  const std::string rate = std::to_string(BandRate(band)) + "%";
  // The top band has no upper limit, so its label gives where it starts, the limit of the band
  // below. The limits in the labels are those for 0 children, whatever the column.
  if (band == kTopBand) return rate + " από " + Euros(BandLimit(band - 1, 0));
  return rate + " ως " + Euros(BandLimit(band, 0));
}

// The tax of a band for k children: the whole band below the amount's band, the share in it.
std::string BandCell(const Withholding& w, int band, int k) {
  if (band < w.scale.band) return Cents(WholeBandTax(band, k));
  if (band == w.scale.band) return Cents(w.scale.shareInBand);
  // This class ends in a lower band than the row's, which is there for another class.
  return "";
}

std::string TaxText(const StatementFigures& f) {
  std::array<Withholding, kChildClasses> w;
  // The classes can end in different bands, and the table needs rows up to the highest of them.
  int topBand = 1;
  for (int k = 0; k < kChildClasses; ++k) {
    w[k] = WithholdingOn(f.columns.AnnualBase(), k);
    topBand = std::max(topBand, w[k].scale.band);
  }
  std::string text = "  Στήλες 6-11, μηνιαίος φόρος για 0 έως 5 παιδιά, κλιμάκιο προς κλιμάκιο\n";
  text += TaxRow("", ChildrenHeading);
  text += TaxRow("αφορολόγητο ως", [](int k) { return Cents(BandLimit(1, k)); });
  // Band 1 is already shown by its limit in the row above, so the rows start at 2. If the highest
  // band reached is 4, rows 2, 3 and 4 are written; if no class leaves band 1, none is.
  for (int band = 2; band <= topBand; ++band)
    text += TaxRow(BandLabel(band), [&](int k) { return BandCell(w[k], band, k); });
  text += TaxRow("ετήσιος φόρος", [&](int k) { return Cents(w[k].scale.tax); });
  text += TaxRow("μείον 1,5%", [&](int k) { return Cents(w[k].reduced); });
  text += TaxRow("δια 12", [&](int k) { return Cents(w[k].twelfth); });
  text += TaxRow("τυπώνεται", [&](int k) { return Euros(f.columns.TaxToWithhold(k)); });
  text += "  Στήλη 12: " + std::to_string(f.children) + "\n";
  return text;
}

std::string RecordText(const ExplainedUnit& unit, const RecordReview& record) {
  std::string text = "Εγγραφή " + std::to_string(record.record) + " · α/α " +
                     std::to_string(record.serialNo) + " · " + Utf8(record.name) + "\n";
  const std::string reason = ReasonText(unit.review, record);
  // ReasonText is empty exactly when the record has a line, so the number printed here is never 0.
  text += reason.empty() ? "  Στην κατάσταση: γραμμή " + std::to_string(record.line) + "\n"
                         : "  Στην κατάσταση: όχι, " + reason + "\n";
  // A record passed over or failed has no month and no figures; the optionals may be read only
  // after this test.
  if (!record.Computed()) return text;
  return text + ItemsText(unit.edition, *record.month) +
         BaseText(unit.edition, *record.month, *record.figures) + TaxText(*record.figures);
}

}  // namespace

std::string ExplanationText(const ExplainedUnit& unit, const RecordReview& record) {
  // The blank line parts the paragraph from the heading or from the record before it.
  return "\n" + RecordText(unit, record);
}

}  // namespace payroll
