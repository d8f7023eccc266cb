/*
 * Gives the CUPS version of HostPrintService: sendsPdf is true, and the advice names the lpstat
 * and lpadmin commands. The Windows file defines the same function, so a program can link only one
 * of the two.
 */
#include "tools/payroll_print/print_service.h"

namespace payroll {

const PrintService& HostPrintService() {
  // Filled by position, so the order must stay that of PrintService; static storage keeps the
  // returned reference valid after the call.
  static constexpr PrintService kCups{
      true,
      "Ένα αρχείο εκτύπωσης της κατάστασης ως κείμενο UTF-8 ή PDF, ή τυπωμένο μέσω CUPS.\n"
      "A print file of the tax statement as UTF-8 text or PDF, printer control removed, or "
      "printed as that PDF through CUPS.",
      "print the PDF through CUPS / εκτύπωση του PDF μέσω CUPS",
      "the CUPS queue (default: the default destination, lpstat -d) / ουρά εκτύπωσης",
      "δεν υπάρχει προεπιλεγμένη ουρά εκτύπωσης· δώστε --queue ή ορίστε μία με lpadmin -d",
      "no default print queue: give --queue or set one with lpadmin -d",
      "the print service is not running: no CUPS scheduler answers at ",
  };
  return kCups;
}

}  // namespace payroll
