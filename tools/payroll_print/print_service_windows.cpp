/*
 * Gives the Windows version of HostPrintService: sendsPdf is false, and the advice points to the
 * printer settings. The POSIX file defines the same function, so a program can link only one of
 * the two.
 */
#include "tools/payroll_print/print_service.h"

namespace payroll {

const PrintService& HostPrintService() {
  // Filled by position in the order of PrintService. The last text ends in a blank because the
  // service's name follows it directly; static storage keeps the returned reference valid after
  // the call.
  static constexpr PrintService kSpooler{
      false,
      "Ένα αρχείο εκτύπωσης της κατάστασης ως κείμενο UTF-8, ή τυπωμένο όπως είναι σε εκτυπωτή "
      "των Windows.\n"
      "A print file of the tax statement as UTF-8 text, printer control removed, or printed as "
      "it is, raw, on a Windows printer.",
      "send the file as it is, raw, to a Windows printer / εκτύπωση του αρχείου όπως είναι",
      "the printer (default: the default printer of Windows) / εκτυπωτής",
      "δεν υπάρχει προεπιλεγμένος εκτυπωτής· δώστε --queue ή ορίστε έναν στις ρυθμίσεις "
      "εκτυπωτών των Windows",
      "no default printer: give --queue or set one in the printer settings of Windows",
      "the print service is not running: no answer from ",
  };
  return kSpooler;
}

}  // namespace payroll
