#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/real48.h"

namespace payroll {

inline constexpr int kCategoryCount = 4;  // ΥΕ, ΔΕ, ΤΕ, ΠΕ
inline constexpr int kGradeCount = 6;     // ΣΤ, Ε, Δ, Γ, Β, Α
inline constexpr int kStepCount = 9;      // unified pay steps 0-8

// The category index 0-3 of the two category letters "ΥΕ", "ΔΕ", "ΤΕ", "ΠΕ" at the start of a
// category code; none for any other start (a leading blank included).
std::optional<int> FindCategory(std::string_view branch);

// The same, as the unified-scale lookup needs it: StopProgram 7 for an unknown category.
int CategoryIndex(std::string_view branch);

// The grade index 0-5 of a grade letter Σ (grade ΣΤ), Ε, Δ, Γ, Β, Α; StopProgram 10 for any
// other byte.
int GradeIndex(char grade);

// Basic salary in whole euros by category, grade and unified step.
class UnifiedScale {
 public:
  // The amount of an entry; 0 for an entry the scale lacks. A step outside 0-8 is used as
  // stored in the records, so it gets 0 like a missing entry instead of reaching past the
  // table.
  Real48 At(int category, int grade, int step) const;

 private:
  friend UnifiedScale BuildUnifiedScale();
  std::array<std::array<std::array<Real48, kStepCount>, kGradeCount>, kCategoryCount> amounts_{};
};

// The scale, built once at start-up: each grade's step 0 from the grade below, each step 2 %
// above the one before, every value rounded to whole euros before the next is derived.
UnifiedScale BuildUnifiedScale();

}  // namespace payroll
