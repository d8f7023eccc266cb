/*
 * Decides from the raw bytes whether they can be a statement's print file, and words the first
 * reason against it in Greek and English. The tests go from the general to the particular, so an
 * empty or binary file gets its plain reason and not the one about a missing title.
 */
#include "tools/payroll_print/print_file_check.h"

#include "core/cp737.h"

namespace payroll {

using namespace literals;

PrintFileMistake CheckPrintFile(std::string_view bytes) {
  constexpr std::string_view kTitle = "ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ"_cpv;
  constexpr std::string_view kFirstNote = "Στη στήλη 3 έχουμε το καθαρό ποσό του μήνα"_cpv;
  if (bytes.empty()) return {"είναι άδειο", "it is empty"};
  if (bytes.find('\0') != std::string_view::npos)
    return {"έχει δυαδικά δεδομένα", "binary data: NUL bytes"};
  if (bytes.find('\n') == std::string_view::npos)
    return {"δεν έχει αλλαγές γραμμής", "no line ends"};
  // Either text is enough, so a statement that has only its notes passes too.
  if (bytes.find(kTitle) == std::string_view::npos &&
      bytes.find(kFirstNote) == std::string_view::npos)
    return {"δεν έχει τον τίτλο ούτε τις σημειώσεις της κατάστασης σε κωδικοσελίδα 737",
            "neither the statement's title nor its notes in code page 737"};
  return {};
}

}  // namespace payroll
