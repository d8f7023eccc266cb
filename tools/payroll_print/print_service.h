#pragma once

// What --print does on the host, and how that is told: CUPS takes the statement as its PDF and
// turns that into the printer's language; the Windows spooler takes the print file itself, raw,
// its control strings and all.
namespace payroll {

struct PrintService {
  bool sendsPdf;
  const char* description;  // the program's, in Greek and English
  const char* printHelp;
  const char* queueHelp;
  // No --queue and no default queue: what to do, in Greek and in English.
  const char* noDefaultGreek;
  const char* noDefaultEnglish;
  // No print service answers: the English words before the service's name (PrintScheduler).
  const char* noServiceEnglish;
};

const PrintService& HostPrintService();

}  // namespace payroll
