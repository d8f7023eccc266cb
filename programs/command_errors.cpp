/*
 * Turns a CLI11 parse exception into one message, choosing the Greek wording by the exception's
 * dynamic type and adding the parser's own text, except for a failed value check.
 */
#include "programs/command_errors.h"

#include <vector>

namespace payroll {
namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  // The space comes only after existing text: "a" and "b" give "a b", and no words give an empty
  // string.
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// What went wrong, in Greek, by the kind of error.
std::string GreekText(const CLI::ParseError& error, const CLI::App& app) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)
    return "άγνωστη επιλογή ή περιττό όρισμα: " + Joined(app.remaining());
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr)
    return "οι επιλογές δεν δίνονται μαζί";
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
    return "λείπει ή περισσεύει τιμή επιλογής";
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) return "λάθος τιμή επιλογής";
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr ||
      dynamic_cast<const CLI::RequiresError*>(&error) != nullptr)
    return "λείπει επιλογή";
  return "λάθος στη γραμμή εντολών";
}

}  // namespace

std::string GreekParseError(const CLI::ParseError& error, const CLI::App& app) {
  // Handled before GreekText, which has no case for it and would put its general wording in front.
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) return error.what();
  return GreekText(error, app) + " (" + error.what() + ")";
}

}  // namespace payroll
