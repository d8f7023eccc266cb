#pragma once

#include "core/cp737.h"
#include "report/edition.h"

// The statement's last column as the editions head and explain it.
namespace payroll {
namespace column_texts {
using namespace literals;

// The number of children in the pay record, five characters wide: the schools edition's and
// the substitutes edition's.
inline constexpr ChildrenColumn kChildrenCountColumn = {
    5,
    " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ"_cpv,
    " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔΙΩΝ"_cpv,
    "Τέλος η στήλη 12 δείχνει τον αριθμό παιδιών που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cpv,
    "Αριθμός παιδιών"_cpv,
};

// The same byte headed as family burdens and printed nine characters wide.
inline constexpr ChildrenColumn kFamilyBurdensColumn = {
    9,
    " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΟΙΚΟΓΕΝ"_cpv,
    " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ.   ΒΑΡΗ"_cpv,
    "Τέλος η στήλη 12 δείχνει τα Οικ. βάρη που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cpv,
    "Οικογενειακά βάρη"_cpv,
};

}  // namespace column_texts

using column_texts::kChildrenCountColumn;
using column_texts::kFamilyBurdensColumn;

}  // namespace payroll
