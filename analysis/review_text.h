#pragma once

#include <string>

#include "analysis/findings.h"
#include "analysis/unit_review.h"

// The Greek texts (UTF-8) that say why the statement leaves a record out.
namespace payroll {

// "Λάθος Βαθμός", with the host's explanation in brackets when there is one.
std::string FailureText(const RecordFailure& failure);

// Why the record has no line on the statement; empty when it has one.
std::string ReasonText(const UnitReview& unit, const RecordReview& record);

// The cause of a finding: "α/α 0", "ο α/α 3 επαναλαμβάνεται: μένει η εγγραφή 1 (ΑΛΦΑ ΒΗΤΑ)", ...
std::string CauseText(const Finding& finding);

// The counts of the causes found, "α/α 0: 1 · διπλός α/α: 2"; empty without findings.
std::string CountsText(const CauseCounts& counts);

}  // namespace payroll
