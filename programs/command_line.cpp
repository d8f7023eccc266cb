/*
 * Turns the arguments after the program's name into one run and its exit status. RunCommandLine
 * declares the options on a CLI11 app and parses them into an Options record; Perform then picks
 * the run: version, unit list, interactive program, explanation, data check or statements. The
 * record keeps most values as typed, and the checks attached to the options have already tried the
 * parsers on them, so later code dereferences parse results without testing them. That holds only
 * after a successful parse. Exceptions from the run become a message on host.err and a status.
 */
#include "programs/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>

#include "batch/check_run.h"
#include "batch/explain_run.h"
#include "batch/run_files.h"
#include "batch/statement_command.h"
#include "core/command_help.h"
#include "core/cp737.h"
#include "platform/directories.h"
#include "programs/command_errors.h"
#include "programs/directory_category.h"
#include "programs/option_values.h"
#include "shell/version_text.h"

namespace payroll {
namespace {

// The options as typed. An empty string or list means the option was not given, except for the
// printer, whose default goes through the same parser as a typed value and so must be one that
// ParsePrinterType accepts.
struct Options {
  std::string data;
  std::string category;  // none: the one the data directory's name stands for
  std::string printer = "4";
  std::string period;
  std::string paper;
  std::string xlsx;
  std::string csv;
  bool all = false;
  std::vector<std::string> units;
  std::vector<std::string> codes;
  // 0 means that --jobs was not given; a typed value has to pass ParseJobs.
  int jobs = 0;
  bool list = false;
  bool version = false;
  bool explain = false;
  std::string employee;
  bool check = false;
  bool json = false;
  bool onlyStartChoices = false;  // nothing but --period and --paper was given
};

// A CLI11 check of an option's value by the parser of its kind; `what` names the kind in the
// message.
template <class Parser>
CLI::Validator ValueOf(Parser parse, const std::string& what) {
  // CLI11 reads an empty result as a pass and any other text as the error message. The parser's
  // result only has to be testable as a bool, so both an optional and a plain yes or no will do.
  return CLI::Validator(
      [parse, what](std::string& value) {
        return parse(value) ? std::string() : what + ": " + value;
      },
      "");
}

// PROGRAM, ADMINISTRATIVE and TEACHING in capitals are placeholders that Footer replaces wherever
// they occur, so the ordinary wording must not use them. The lower-case "administrative" after
// --category is left alone because the search minds case. The exit numbers have to agree with
// command_status.
constexpr const char* kFooter =
    "Χωρίς ορίσματα ξεκινά το πρόγραμμα οθόνης. / Without arguments the interactive program "
    "starts.\n"
    "Παραδείγματα / examples:\n"
    "  PROGRAM --all\n"
    "  PROGRAM --data ADMINISTRATIVE --category administrative --unit 1-3,7\n"
    "  PROGRAM --data TEACHING --code 9051001 --printer \"HP Laser\" --period 2024-12\n"
    "  PROGRAM --all --xlsx statements.xlsx --csv csv\n"
    "  PROGRAM --data TEACHING --explain --code 9051001 --employee ΠΑΠΑΔ\n"
    "  PROGRAM --check --all --json\n"
    "  PROGRAM --period 2024-12 --paper wide      (το πρόγραμμα οθόνης / the interactive program)\n"
    "Κατάσταση εξόδου / exit status: 0 γράφτηκαν όλες / all written, 1 κάποια υπηρεσία "
    "παραλείφθηκε / a unit was skipped, 2 λάθος επιλογές / bad options, 3 ο έλεγχος βρήκε "
    "εγγραφές εκτός κατάστασης / --check found records, 4 η αναφορά δε γράφτηκε στην έξοδο / "
    "the report could not be written to standard output, 255 Ctrl-C.";

// A data directory of the edition as typed on a Linux command line: "..\\dioik" as "../dioik".
std::string HostForm(std::string_view dosDirectory) {
  // Converted before the slashes are changed: in UTF-8 no byte of a Greek letter can equal a
  // backslash, so only real separators are replaced.
  std::string path = cp737::ToUtf8(dosDirectory);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Each search starts again at the beginning of the text, so the loop ends only if `by` does not
// contain `word` and `word` is not empty.
void ReplaceAll(std::string& text, std::string_view word, std::string_view by) {
  for (std::size_t at; (at = text.find(word)) != std::string::npos;)
    text.replace(at, word.size(), by);
}

// The help's closing text with the program's name and its edition's data directories.
std::string Footer(std::string_view programName, const Edition& edition) {
  std::string footer = kFooter;
  ReplaceAll(footer, "PROGRAM", programName);
  ReplaceAll(footer, "ADMINISTRATIVE", HostForm(edition.administrativeDirectory));
  ReplaceAll(footer, "TEACHING", HostForm(edition.teachingDirectory));
  return footer;
}

// The explanation and the data check: they write no file.
void AddAnalysisOptions(CLI::App& app, Options& options, CLI::Option* all) {
  // Kept in a variable because --employee and the exclusions below refer to it.
  CLI::Option* explain = app.add_flag(
      "--explain", options.explain,
      "εξήγηση της κατάστασης μιας υπηρεσίας, εγγραφή προς εγγραφή / how one unit's statement is "
      "reached, record by record (with --unit N or --code CODE)");
  app.add_option("--employee", options.employee,
                 "μόνο ο εργαζόμενος με αυτόν τον α/α ή επώνυμο που αρχίζει έτσι / only the "
                 "employee of this SerialNo, or whose surname starts so")
      ->type_name("E")
      ->needs(explain);
  CLI::Option* check =
      app.add_flag("--check", options.check,
                   "έλεγχος δεδομένων: ό,τι αφήνει έξω η κατάσταση / data check: the records the "
                   "statement leaves out, and negative months");
  // Not tied to a flag here: it goes with either --explain or --check, while needs() would ask for
  // one particular option. Perform tests the pair instead.
  app.add_flag("--json", options.json, "σε JSON / as JSON (with --explain or --check)");
  // get_option throws for an unknown name, so --list must be declared before this function is
  // called. CLI11 applies an exclusion in both directions, whichever option is typed first.
  // --check is not barred from --all, since it can go over every unit.
  explain->excludes(check)->excludes(all)->excludes(app.get_option("--list"));
  check->excludes(app.get_option("--list"));
}

// Ties each option to a field of `options`, which must therefore stay alive and in place until the
// parse is over. The options that exclude one another are kept as pointers, and an option has to
// be declared before another can exclude it.
void AddOptions(CLI::App& app, Options& options, const Edition& edition) {
  app.add_option("-d,--data", options.data,
                 "κατάλογος δεδομένων / data directory (default: the current directory)")
      ->type_name("DIR");
  app.add_option("-c,--category", options.category,
                 "κατηγορία προσωπικού / staff category: teaching, administrative (default: "
                 "administrative in a directory named " +
                     CategoryDirectoryName(edition, StaffCategory::kAdministrative) +
                     ", else teaching)")
      ->type_name("CATEGORY")
      ->check(ValueOf(ParseCategory, "λάθος κατηγορία / not a staff category"));
  app.add_option("-p,--printer", options.printer,
                 "τύπος εκτυπωτή / printer type: 0 HP Laser, 1 Windows, 2 Brother, 3 HP Laser 2, "
                 "4 Epson Mode, 5 IBM Mode (default: 4)")
      ->type_name("PRINTER")
      ->check(ValueOf(ParsePrinterType, "λάθος τύπος εκτυπωτή / not a printer type"));
  app.add_option("--period", options.period,
                 "μήνας μισθοδοσίας / pay month YYYY-MM or MM/YYYY (default: the month after "
                 "today's)")
      ->type_name("YYYY-MM")
      ->check(ValueOf(ParsePeriod, "λάθος μήνας / not a pay month"));
  app.add_option("--paper", options.paper,
                 "χαρτί της οθόνης παραμέτρων / the parameters screen's paper: narrow, wide "
                 "(default: narrow)")
      ->type_name("WIDTH")
      ->check(ValueOf(ParsePaperWidth, "λάθος χαρτί / not a paper width"));
  CLI::Option* xlsx =
      app.add_option("--xlsx", options.xlsx,
                     "βιβλίο εργασίας / also a workbook with a sheet per unit written")
          ->type_name("FILE");
  CLI::Option* csv =
      app.add_option("--csv", options.csv,
                     "αρχεία CSV / also DIR/CODE.csv per unit written (DIR created if missing)")
          ->type_name("DIR");
  CLI::Option* all = app.add_flag("-a,--all", options.all, "όλες οι υπηρεσίες / every unit");
  // The delimiter splits the text before the check runs, so "1-3,7" is checked as "1-3" and then
  // as "7", and each piece becomes its own entry in `units`.
  CLI::Option* units =
      app.add_option("-u,--unit", options.units,
                     "υπηρεσίες κατά α/α / units by number in the unit list: N or N-M, "
                     "comma-separated, repeatable")
          ->delimiter(',')
          ->type_name("N[-M]")
          ->check(ValueOf(ParseUnitRange, "λάθος α/α / not a unit number or range"));
  CLI::Option* codes = app.add_option("-k,--code", options.codes,
                                      "υπηρεσίες κατά κωδικό / units by unit code, "
                                      "comma-separated, repeatable")
                           ->delimiter(',')
                           ->type_name("CODE")
                           ->check(ValueOf(IsUnitCodeText, "λάθος κωδικός / not a unit code"));
  app.add_option("-j,--jobs", options.jobs,
                 "υπηρεσίες ταυτόχρονα / units written at once (default: one per processor)")
      ->type_name("N")
      ->check(ValueOf(ParseJobs, "λάθος πλήθος / not a number from 1 to 256"));
  // The list shows units and writes nothing, so choosing units or output files along with it is
  // refused at the parse.
  app.add_flag("-l,--list", options.list,
               "ο κατάλογος υπηρεσιών / show the unit list with the numbers")
      ->excludes(all)
      ->excludes(units)
      ->excludes(codes)
      ->excludes(xlsx)
      ->excludes(csv);
  // Only --all rules out the other two; --unit and --code may be given together, and RequestOf
  // passes both on.
  all->excludes(units)->excludes(codes);
  app.add_flag("-V,--version", options.version, "η έκδοση / show the version");
  AddAnalysisOptions(app, options, all);
}

// Whether --period or --paper was given and nothing else.
bool OnlyStartChoices(const CLI::App& app) {
  // Counts what was typed rather than what the fields hold, so "--printer 4" counts as another
  // option although it equals the default. "--period 2024-12 --paper wide" gives 2 starts and 0
  // others, hence true; "--period 2024-12 --all" gives 1 and 1, hence false.
  std::size_t starts = 0;
  std::size_t others = 0;
  for (const CLI::Option* option : app.get_options()) {
    // check_lname compares the long name without its dashes.
    const bool start = option->check_lname("period") || option->check_lname("paper");
    (start ? starts : others) += option->count();
  }
  return starts > 0 && others == 0;
}

// Returns the status it was given, so that a caller can report and leave in one statement.
int Fail(const CommandHost& host, std::string_view programName, int status,
         const std::string& message) {
  host.err << programName << ": " << message << "\n";
  return status;
}

// `named` is the category the directory stands for, while `given` is the option's text, repeated
// just as the user typed it.
std::string ContradictedCategory(std::string_view directory, StaffCategory named,
                                 std::string_view given) {
  const bool administrative = named == StaffCategory::kAdministrative;
  const std::string name(directory);
  return "προσοχή: ο κατάλογος " + name + " είναι του " +
         (administrative ? "διοικητικού" : "εκπαιδευτικού") +
         " προσωπικού· υπολογίζεται με --category " + std::string(given) +
         ", όπως δόθηκε / warning: " + name + " is the " +
         (administrative ? "administrative" : "teaching") +
         " staff's directory; computed with --category " + std::string(given) + " as given";
}

// The category given, else the one the directory's name stands for, else the teachers'. A given
// one that the name contradicts is obeyed, with a warning.
StaffCategory CategoryOf(std::string_view programName, const Edition& edition,
                         const Options& options, const std::string& dataDirectory,
                         const CommandHost& host) {
  const std::optional<StaffCategory> named = CategoryNamedBy(edition, dataDirectory);
  if (options.category.empty()) return named.value_or(StaffCategory::kTeaching);
  // Present for certain: the option's check ran the same parser when the command line was parsed.
  const StaffCategory given = *ParseCategory(options.category);
  // A directory that bears neither category's name leaves `named` empty, so there is nothing to
  // contradict and no warning.
  if (named && *named != given)
    host.err << programName << ": "
             << ContradictedCategory(DirectoryName(dataDirectory), *named, options.category)
             << "\n";
  return given;
}

// Must follow a successful parse, because it dereferences the results for the printer, paper and
// units. A period or paper that was not typed leaves the request's own default in place.
BatchRequest RequestOf(const Options& options, const std::string& dataDirectory,
                       StaffCategory category) {
  BatchRequest request;
  request.dataDirectory = dataDirectory;
  request.options.category = category;
  request.options.printerType = *ParsePrinterType(options.printer);
  // Built from the type just stored, so the two assignments must keep this order.
  request.options.profile = BuildProfile(request.options.printerType);
  if (!options.paper.empty()) request.options.paperWidth = *ParsePaperWidth(options.paper);
  if (!options.period.empty()) request.period = ParsePeriod(options.period);
  request.jobs = options.jobs;
  request.units.all = options.all;
  for (const std::string& unit : options.units)
    request.units.numbers.push_back(*ParseUnitRange(unit));
  // The arguments are UTF-8, while unit codes are handed on in code page 737.
  for (const std::string& code : options.codes)
    request.units.codes.push_back(cp737::FromUtf8(code));
  return request;
}

// Sets only what was typed, so the interactive program can tell a chosen value from one left at
// its default.
StartChoices StartChoicesOf(const Options& options) {
  StartChoices start;
  if (!options.period.empty()) start.period = ParsePeriod(options.period);
  if (!options.paper.empty()) start.paperWidth = ParsePaperWidth(options.paper);
  return start;
}

// A count of 0 from Explain is a failure only when an employee was asked for; without --employee
// the run is done whatever the count.
int ExplainUnit(std::string_view programName, const Edition& edition, const Options& options,
                const BatchRequest& batch, const CommandHost& host) {
  // The employee starts as none and is filled in below, in code page 737, only if one was typed.
  ExplainRequest request{batch.dataDirectory, batch.options.category, batch.period,
                         batch.units,         std::nullopt,           options.json};
  if (!options.employee.empty()) request.employee = cp737::FromUtf8(options.employee);
  if (Explain(edition, request, host.clock, host.out) == 0 && request.employee)
    return Fail(host, programName, command_status::kUnitFailed,
                "κανένας εργαζόμενος δεν ταιριάζει / no employee matches: " + options.employee);
  return command_status::kDone;
}

int CheckUnits(const Edition& edition, const Options& options, const BatchRequest& batch,
               const CommandHost& host) {
  const CheckRequest request{batch.dataDirectory, batch.options.category, batch.period,
                             batch.units,         options.json,           batch.jobs};
  const CheckSummary summary =
      RunCheck(edition, request, {host.clock, host.out, host.err, host.stopRequested});
  // The order ranks the outcomes: a stop hides failures, and a failure hides findings. One failed
  // unit and five findings give kUnitFailed, since a check that missed a unit is not complete.
  if (summary.stopped) return command_status::kStopped;
  if (summary.failed > 0) return command_status::kUnitFailed;
  return summary.findings > 0 ? command_status::kFindings : command_status::kDone;
}

// A run that did its work but could not write its report to standard output says so; a stop
// still says it was stopped.
int WithReportWritten(int status, std::ostream& out) {
  // Buffered text may fail only when it is really written, so the stream is flushed before its
  // state is tested. Any status other than a stop then gives way to kReportNotWritten, even that
  // of a failed unit.
  out.flush();
  if (out || status == command_status::kStopped) return status;
  return command_status::kReportNotWritten;
}

// The run the parsed options ask for.
int Perform(std::string_view programName, const Edition& edition, const Options& options,
            const CommandHost& host) {
  // Answered before the data directory is looked up, so the version shows even when --data names a
  // directory that does not exist.
  if (options.version) {
    host.out << programName << " " << PAYROLL_RELEASE_VERSION << BuildVersionText() << "\n";
    return command_status::kDone;
  }
  // Stays empty without --data, which stands for the current directory.
  std::string dataDirectory;
  if (!options.data.empty()) {
    const std::optional<std::string> found = FindDataDirectory(options.data);
    if (!found)
      return Fail(host, programName, command_status::kBadUsage,
                  "Δε βρίσκω το μονοπάτι / no such directory: " + options.data);
    dataDirectory = *found;
  }
  // Comes before the demand for chosen units, as the list is where their numbers are found.
  if (options.list) return ListUnits(host.out, DataDirectory(dataDirectory));
  // A host may leave startInteractive empty; the command then falls through to the message that
  // asks for units.
  if (options.onlyStartChoices && host.startInteractive)
    return host.startInteractive(StartChoicesOf(options));
  // Every run below works on chosen units, so this one test serves the explanation, the check and
  // the statements.
  if (!options.all && options.units.empty() && options.codes.empty())
    return Fail(host, programName, command_status::kBadUsage,
                "δώστε --all, --unit ή --code / give --all, --unit or --code (see --help)");
  if (options.json && !options.explain && !options.check)
    return Fail(host, programName, command_status::kBadUsage,
                "το --json θέλει --explain ή --check / --json needs --explain or --check");
  // CategoryOf may print a warning, so it is called only now, when the command has passed the
  // tests above and will not be refused for its usage.
  const BatchRequest request = RequestOf(
      options, dataDirectory, CategoryOf(programName, edition, options, dataDirectory, host));
  // The parser refuses --explain together with --check, so the order of these two tests decides
  // nothing.
  if (options.explain) return ExplainUnit(programName, edition, options, request, host);
  if (options.check) return CheckUnits(edition, options, request, host);
  // The only run that is given the output files and the progress stream.
  return WriteStatements(edition, request, {options.xlsx, options.csv},
                         {host.clock, host.out, host.progress, host.stopRequested});
}

}  // namespace

// Works in two stages, each with its own try block: mistakes found by the parser end as kBadUsage,
// while exceptions from the run are given a status by their type.
int RunCommandLine(std::string_view programName, const Edition& edition,
                   const std::vector<std::string>& arguments, const CommandHost& host) {
  CLI::App app{
      "Η κατάσταση φόρου Οκτωβρίου-Δεκεμβρίου για πολλές υπηρεσίες μαζί.\n"
      "The October-December tax statements of many paying units in one run.",
      std::string(programName)};
  UseCommandHelp(app);
  app.footer(Footer(programName, edition));
  // Declared before AddOptions because the app keeps references to its fields and writes to them
  // during the parse.
  Options options;
  AddOptions(app, options, edition);
  // CLI11 takes a vector of arguments from its back, so the order is reversed: "--unit", "3" is
  // passed as "3", "--unit".
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler must come first or a call for help would
    // be reported as a mistake.
    host.out << app.help();
    return command_status::kDone;
  } catch (const CLI::ParseError& e) {
    return Fail(host, programName, command_status::kBadUsage,
                GreekParseError(e, app) + "\nδείτε / see: " + std::string(programName) + " --help");
  }
  // The option counts are filled in by the parse, so this cannot be worked out earlier.
  options.onlyStartChoices = OnlyStartChoices(app);
  try {
    // An exception from Perform skips the test of the output stream, and the handlers below choose
    // the status.
    return WithReportWritten(Perform(programName, edition, options, host), host.out);
  } catch (const ExportFailed& e) {
    return Fail(host, programName, command_status::kUnitFailed, e.what());
  } catch (const UnitChoiceError& e) {
    // A wrong choice of units comes to light only during the run, yet it is a mistake in the
    // command and gets the same status as a parse error.
    return Fail(host, programName, command_status::kBadUsage, e.what());
  } catch (const RunFilesClash& e) {
    return Fail(host, programName, command_status::kBadUsage, e.what());
  } catch (const std::exception&) {
    // The general handler stays last, since the handlers are tried in order and it would take over
    // from any type derived from std::exception.
    return Fail(host, programName, command_status::kUnitFailed,
                FailureText(std::current_exception()));
  }
}

}  // namespace payroll
