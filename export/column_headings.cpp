/*
 * Builds the heading list that the CSV files and the workbook share, in the order in which both
 * write a row's cells.
 */
#include "export/column_headings.h"

#include "core/cp737.h"
#include "report/tax_scale.h"

namespace payroll {

std::vector<std::string> ExportHeadings(const ChildrenColumn& childrenColumn) {
  std::vector<std::string> headings = {"Α/Α",
                                       "Ονοματεπώνυμο",
                                       "Μηνιαίο φορολογητέο",
                                       "Ετήσιο φορολογητέο",
                                       "Φόρος που παρακρατήθηκε",
                                       "Φόρος χωρίς παιδιά",
                                       "Φόρος με 1 παιδί"};
  // Starts at 2 because the singular for one child is spelled out above; with six child classes it
  // adds four headings, 13 in all.
  for (int children = 2; children < kChildClasses; ++children)
    headings.push_back("Φόρος με " + std::to_string(children) + " παιδιά");
  // The edition keeps this title in code page 737, unlike the literals here.
  headings.push_back(cp737::ToUtf8(childrenColumn.title));
  headings.push_back("ΑΦΜ");
  return headings;
}

}  // namespace payroll
