/*
 * Turns the text of an option into a value within its range, or into nothing. Numbers pass through
 * Number, which limits their length and refuses trailing characters; words pass through Squeezed,
 * so case, blanks and hyphens do not matter. The functions share no state.
 */
#include "programs/option_values.h"

#include <cctype>
#include <charconv>

#include "core/cp737.h"
#include "core/text.h"

namespace payroll {
namespace {

constexpr int kMaxJobs = 256;

// A whole text as a number of at most `digits` digits.
std::optional<int> Number(std::string_view text, std::size_t digits) {
  int value = 0;
  const char* end = text.data() + text.size();
  // The length limit keeps the value clear of overflow, as callers allow at most 5 characters. A
  // minus sign passes as one of them, so callers that allow more than one need a lower bound.
  if (text.empty() || text.size() > digits) return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Lower case Latin letters without blanks and "-".
std::string Squeezed(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// A code names a unit once its trailing blanks are gone.
bool IsUnitCodeText(std::string_view text) {
  return !TrimRight(cp737::FromUtf8(text)).empty();
}

std::optional<int> ParseJobs(std::string_view text) {
  const std::optional<int> jobs = Number(text, 3);
  if (!jobs || *jobs < 1 || *jobs > kMaxJobs) return std::nullopt;
  return jobs;
}

std::optional<StaffCategory> ParseCategory(std::string_view text) {
  const std::string name = Squeezed(text);
  if (name == "teaching" || name == "0") return StaffCategory::kTeaching;
  if (name == "administrative" || name == "1") return StaffCategory::kAdministrative;
  return std::nullopt;
}

std::optional<PrinterType> ParsePrinterType(std::string_view text) {
  // One character leaves no room for a sign, so the upper bound is enough; a larger digit goes on
  // to the names.
  if (const std::optional<int> n = Number(text, 1); n && *n < kPrinterTypeCount)
    return static_cast<PrinterType>(*n);
  const std::string wanted = Squeezed(text);
  for (int n = 0; n < kPrinterTypeCount; ++n) {
    const auto type = static_cast<PrinterType>(n);
    const std::string name = Squeezed(PrinterTypeName(type));
    const std::string shortName = name.ends_with("mode") ? name.substr(0, name.size() - 4) : name;
    if (!wanted.empty() && (wanted == name || wanted == shortName)) return type;
  }
  return std::nullopt;
}

std::optional<PayPeriod> ParsePeriod(std::string_view text) {
  std::optional<int> month;
  std::optional<int> year;
  // The separator's place tells the two forms apart: "2024-03" has "-" at index 4, "03/2024" has
  // "/" at index 2.
  if (text.size() == 7 && text[4] == '-') {
    year = Number(text.substr(0, 4), 4);
    month = Number(text.substr(5), 2);
  } else if (text.size() == 7 && text[2] == '/') {
    month = Number(text.substr(0, 2), 2);
    year = Number(text.substr(3), 4);
  }
  if (!month || !year || *month < 1 || *month > 12 || *year < 1000) return std::nullopt;
  return PayPeriod{*month, *year};
}

std::optional<int> ParsePaperWidth(std::string_view text) {
  const std::string name = Squeezed(text);
  if (name == "wide") return 0;
  if (name == "narrow") return 1;
  return std::nullopt;
}

std::optional<UnitRange> ParseUnitRange(std::string_view text) {
  constexpr std::size_t kDigits = 5;
  const std::size_t dash = text.find('-');
  // Without a dash this takes the whole text and `last` copies it, so "7" gives 7 to 7; "3-" and
  // "-5" leave one side empty and are refused.
  const std::optional<int> first = Number(text.substr(0, dash), kDigits);
  const std::optional<int> last =
      dash == std::string_view::npos ? first : Number(text.substr(dash + 1), kDigits);
  if (!first || !last || *first < 1 || *first > *last) return std::nullopt;
  return UnitRange{*first, *last};
}

}  // namespace payroll
