#pragma once

#include <optional>
#include <string>

#include "core/date_types.h"
#include "data/record_file.h"
#include "data/unit_list.h"
#include "platform/clock.h"
#include "platform/data_directory.h"
#include "platform/printer_port.h"
#include "report/edition.h"
#include "report/statement_options.h"
#include "ui/context.h"

// The state of one run of a program and the services it uses.
namespace payroll {

// What a start of the program may choose in advance; without choices it starts as ever.
struct StartChoices {
  std::optional<PayPeriod> period;  // else the month after today's
  std::optional<int> paperWidth;    // else the parameters screen's default
};

struct ShellState {
  UnitTable units;
  int currentUnit = 1;  // 1..UnitCount; 0 = none chosen
  std::string currentUnitCode;
  PayPeriod period;
  // The progress line's period title: set once a statement has computed an employee.
  std::string periodTitle;
  std::optional<RecordFile> monthFile;  // the selected unit's, open until its run
  StatementOptions options;             // the parameters screen's
  DataDirectory data;                   // the parameters screen's; the start directory at first
};

// What the shell takes from the host besides the console.
struct ShellHost {
  const Clock& clock;
  PrinterPort& printer;
  // Where the print queue's own words go when the printer ends the program, for the host to
  // show under the final screen (the exit screen has only the message of the code); none if null.
  std::string* printerFailure = nullptr;
};

struct Shell {
  Ui& ui;
  const Edition& edition;
  ShellHost host;
  ShellState state;
  StartChoices start;
};

}  // namespace payroll
