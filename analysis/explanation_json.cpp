/*
 * Builds the JSON object of one record and returns it as text already indented for its place in
 * the array. RecordJson sets the keys that a record has whatever became of it, then adds the
 * failure or the computed figures where there are any. Amounts go out as strings, to the cent
 * except under "printed", where they are in whole euros. The record must come from a walk with
 * months, since the month and figures of a computed record are read without a test.
 */
#include <nlohmann/json.hpp>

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
using Json = nlohmann::ordered_json;

std::string Utf8(std::string_view cp737Text) {
  return cp737::ToUtf8(TrimRight(cp737Text));
}

Json ItemsJson(const Edition& edition, const PayMonth& month) {
  // Made an array from the start, so that a month without items gives [] and not null.
  Json items = Json::array();
  // The index is the item's number and joins the two lists, so the edition needs an entry for each
  // item of the month.
  for (std::size_t item = 0; item < month.Items().size(); ++item)
    items.push_back({{"number", item},
                     {"code", Utf8(edition.items[item].code)},
                     {"name", Utf8(edition.items[item].name)},
                     {"amount", Cents(month.Items()[item])}});
  return items;
}

Json BandsJson(const Withholding& w, int k) {
  Json bands = Json::array();
  // Bands count from 1. Those below the amount's band are taxed whole, the last only on the share
  // in it: with w.scale.band at 3, bands 1 and 2 show WholeBandTax and band 3 shows shareInBand.
  for (int band = 1; band <= w.scale.band; ++band)
    bands.push_back(
        {{"band", band},
         {"rate", BandRate(band)},
         {"tax", Cents(band < w.scale.band ? WholeBandTax(band, k) : w.scale.shareInBand)}});
  return bands;
}

Json ScaleJson(const StatementFigures& f) {
  Json scale = Json::array();
  for (int k = 0; k < kChildClasses; ++k) {
    const Withholding w = WithholdingOn(f.columns.AnnualBase(), k);
    scale.push_back({{"children", k},
                     {"tax_free_up_to", Cents(BandLimit(1, k))},
                     {"bands", BandsJson(w, k)},
                     {"annual_tax", Cents(w.scale.tax)},
                     {"after_reduction", Cents(w.reduced)},
                     {"twelfth", Cents(w.twelfth)}});
  }
  return scale;
}

Json PrintedJson(const StatementFigures& f) {
  Json taxes = Json::array();
  for (int k = 0; k < kChildClasses; ++k) taxes.push_back(Euros(f.columns.TaxToWithhold(k)));
  return {{"monthly_base", Euros(f.columns.MonthlyBase())},
          {"annual_base", Euros(f.columns.AnnualBase())},
          {"tax_withheld", Euros(f.taxWithheld)},
          {"tax_to_withhold", taxes},
          {"children", f.children}};
}

void AddFigures(Json& out, const Edition& edition, const RecordReview& record) {
  const StatementFigures& f = *record.figures;
  Json taxes = Json::array();
  for (int k = 0; k < kChildClasses; ++k) taxes.push_back(Cents(f.columns.TaxToWithhold(k)));
  out["items"] = ItemsJson(edition, *record.month);
  out["gross"] = Cents(record.month->gross);
  out["monthly_base"] = Cents(f.columns.MonthlyBase());
  out["annual_base"] = Cents(f.columns.AnnualBase());
  out["tax_withheld"] = Cents(f.taxWithheld);
  out["tax_to_withhold"] = taxes;
  out["children"] = f.children;
  out["scale"] = ScaleJson(f);
  out["printed"] = PrintedJson(f);
}

Json FailureJson(const RecordFailure& failure) {
  return {{"code", failure.state.code},
          {"run_error", failure.state.runError},
          {"message", cp737::ToUtf8(ExitMessage(failure.state))},
          {"detail", failure.detail}};
}

Json RecordJson(const ExplainedUnit& unit, const RecordReview& record) {
  const std::string reason = ReasonText(unit.review, record);
  // A line of 0 and an empty reason become null, so these keys are there for every record.
  Json out = {{"record", record.record},
              {"serial", record.serialNo},
              {"name", cp737::ToUtf8(record.name)},
              {"computed", record.Computed()},
              {"line", record.line == 0 ? Json() : Json(record.line)},
              {"reason", reason.empty() ? Json() : Json(reason)}};
  if (record.listing.omission == Omission::kRepeatedOrderNumber)
    out["kept_record"] = record.listing.keptRecord;
  // Fill never marks a failed record as computed, so an object has the failure or the figures, not
  // both.
  if (record.failure) out["failure"] = FailureJson(*record.failure);
  if (record.Computed()) AddFigures(out, unit.edition, record);
  return out;
}

// The object as an element of the array: each of its lines one level further in.
std::string Indented(const Json& element) {
  // The first line needs its blanks here, as no line break of the dump comes before it. Line
  // breaks inside strings are escaped by dump, so only those of the layout are widened.
  std::string text = "  ";
  for (const char c : element.dump(2)) {
    text += c;
    if (c == '\n') text += "  ";
  }
  return text;
}

}  // namespace

std::string ExplanationJson(const ExplainedUnit& unit, const RecordReview& record) {
  return Indented(RecordJson(unit, record));
}

}  // namespace payroll
