/*
 * Builds the table of basic salaries and turns a record's category code and grade letter into
 * indices for it. The letter, factor and step-count arrays share one order of categories and
 * grades, so reordering one means reordering all. An unknown code or letter throws, while At
 * returns 0 for an index out of range.
 */
#include "pay/unified_scale.h"

#include "core/cp737.h"
#include "core/errors.h"

namespace payroll {
namespace {
using namespace literals;

constexpr std::array<std::string_view, kCategoryCount> kCategoryLetters = {"ΥΕ"_cpv, "ΔΕ"_cpv,
                                                                           "ΤΕ"_cpv, "ΠΕ"_cpv};

constexpr std::array<char, kGradeCount> kGradeLetters = {
    Cp737Char("Σ"), Cp737Char("Ε"), Cp737Char("Δ"), Cp737Char("Γ"), Cp737Char("Β"), Cp737Char("Α")};

// Step 0 of grade ΣΤ per category, as a factor of 780.
constexpr std::array<Real48, kCategoryCount> kCategoryFactors = {1_r, 1.10_r, 1.33_r, 1.40_r};
constexpr Real48 kStartAmount = 780_r;

// Step 0 of grades Ε, Δ, Γ, Β, Α as a factor of step 0 of the grade below.
constexpr std::array<Real48, kGradeCount> kGradeFactors = {1_r,    1.10_r, 1.15_r,
                                                           1.15_r, 1.20_r, 1.10_r};
constexpr Real48 kStepFactor = 1.02_r;

// How many steps each grade ΣΤ..Α has in each category.
constexpr std::array<std::array<int, kGradeCount>, kCategoryCount> kStepsPerGrade = {{
    {1, 6, 7, 9, 0, 0},  // ΥΕ
    {1, 4, 5, 6, 7, 0},  // ΔΕ
    {1, 3, 4, 5, 9, 7},  // ΤΕ
    {1, 3, 4, 5, 9, 8},  // ΠΕ
}};

}  // namespace

std::optional<int> FindCategory(std::string_view branch) {
  // Both letters are read below, so a shorter code must leave here.
  if (branch.size() < 2) return std::nullopt;
  for (int c = 0; c < kCategoryCount; ++c)
    if (branch[0] == kCategoryLetters[c][0] && branch[1] == kCategoryLetters[c][1]) return c;
  return std::nullopt;
}

int CategoryIndex(std::string_view branch) {
  const std::optional<int> category = FindCategory(branch);
  if (!category) throw StopProgram(stop_code::kBadBranch);
  return *category;
}

int GradeIndex(char grade) {
  for (int g = 0; g < kGradeCount; ++g)
    if (grade == kGradeLetters[g]) return g;
  throw StopProgram(stop_code::kBadGrade);
}

Real48 UnifiedScale::At(int category, int grade, int step) const {
  if (category < 0 || category >= kCategoryCount || grade < 0 || grade >= kGradeCount || step < 0 ||
      step >= kStepCount)
    return {};
  return amounts_[category][grade][step];
}

UnifiedScale BuildUnifiedScale() {
  UnifiedScale scale;
  for (int c = 0; c < kCategoryCount; ++c) {
    // For ΤΕ, 780 * 1.33 = 1037.4 gives 1037; grade Ε then starts at 1037 * 1.10 = 1140.7, so
    // 1141, and its step 1 is 1163.82, so 1164.
    Real48 gradeStart = RoundInt(kStartAmount * kCategoryFactors[c]);
    for (int g = 0; g < kGradeCount; ++g) {
      // Grows from the lower grade's step 0, not its last step, which is why the steps below
      // advance a separate amount.
      if (g > 0) gradeStart = RoundInt(gradeStart * kGradeFactors[g]);
      Real48 amount = gradeStart;
      // A count above kStepCount would write past the table; a count of 0 leaves the grade's
      // entries at 0.
      for (int s = 0; s < kStepsPerGrade[c][g]; ++s) {
        if (s > 0) amount = RoundInt(amount * kStepFactor);
        scale.amounts_[c][g][s] = amount;
      }
    }
  }
  return scale;
}

}  // namespace payroll
