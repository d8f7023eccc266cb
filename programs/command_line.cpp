#include "programs/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "batch/exporting_observer.h"
#include "batch/run_report.h"
#include "core/cp737.h"
#include "core/errors.h"
#include "core/exit_state.h"
#include "core/text.h"
#include "export/exports.h"
#include "platform/directories.h"
#include "shell/version_text.h"

namespace payroll {
namespace {

struct Options {
  std::string data;
  std::string category = "teaching";
  std::string printer = "4";
  std::string period;
  std::string paper;
  std::string xlsx;
  std::string csv;
  bool all = false;
  std::vector<std::string> units;
  std::vector<std::string> codes;
  int jobs = 0;
  bool list = false;
  bool version = false;
  bool onlyStartChoices = false;  // nothing but --period and --paper was given
};

// A whole text as a number of at most `digits` digits.
std::optional<int> Number(std::string_view text, std::size_t digits) {
  int value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.size() > digits) return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Lower case Latin letters without blanks and "-".
std::string Squeezed(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A code names a unit once its trailing blanks are gone.
bool IsUnitCodeText(std::string_view text) {
  return !TrimRight(cp737::FromUtf8(text)).empty();
}

// A CLI11 check of an option's value by the parser of its kind; `what` names the kind in the
// message.
template <class Parser>
CLI::Validator ValueOf(Parser parse, std::string what) {
  return CLI::Validator(
      [parse, what](std::string& value) {
        return parse(value) ? std::string() : what + ": " + value;
      },
      "");
}

constexpr const char* kFooter =
    "Χωρίς ορίσματα ξεκινά το πρόγραμμα οθόνης. / Without arguments the interactive program "
    "starts.\n"
    "Παραδείγματα / examples:\n"
    "  PROGRAM --all\n"
    "  PROGRAM --data ../dioik --category administrative --unit 1-3,7\n"
    "  PROGRAM --code 9051001 --printer \"HP Laser\" --period 2024-12\n"
    "  PROGRAM --all --xlsx statements.xlsx --csv csv\n"
    "  PROGRAM --period 2024-12 --paper wide      (το πρόγραμμα οθόνης / the interactive program)\n"
    "Κατάσταση εξόδου / exit status: 0 γράφτηκαν όλες / all written, 1 κάποια υπηρεσία "
    "παραλείφθηκε / a unit was skipped, 2 λάθος επιλογές / bad options, 255 Ctrl-C.";

std::string Footer(std::string_view programName) {
  std::string footer = kFooter;
  for (std::size_t at; (at = footer.find("PROGRAM")) != std::string::npos;)
    footer.replace(at, 7, programName);
  return footer;
}

void AddOptions(CLI::App& app, Options& options) {
  app.add_option("-d,--data", options.data,
                 "κατάλογος δεδομένων / data directory (default: the current directory)")
      ->type_name("DIR");
  app.add_option("-c,--category", options.category,
                 "κατηγορία προσωπικού / staff category: teaching, administrative")
      ->type_name("CATEGORY")
      ->check(ValueOf(ParseCategory, "λάθος κατηγορία / not a staff category"))
      ->capture_default_str();
  app.add_option("-p,--printer", options.printer,
                 "τύπος εκτυπωτή / printer type: 0 HP Laser, 1 Windows, 2 Brother, 3 HP Laser 2, "
                 "4 Epson Mode, 5 IBM Mode")
      ->type_name("PRINTER")
      ->check(ValueOf(ParsePrinterType, "λάθος τύπος εκτυπωτή / not a printer type"))
      ->capture_default_str();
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
      ->check(CLI::Range(1, 256));
  app.add_flag("-l,--list", options.list,
               "ο κατάλογος υπηρεσιών / show the unit list with the numbers")
      ->excludes(all)
      ->excludes(units)
      ->excludes(codes)
      ->excludes(xlsx)
      ->excludes(csv);
  all->excludes(units)->excludes(codes);
  app.add_flag("-V,--version", options.version, "η έκδοση / show the version");
}

// Whether --period or --paper was given and nothing else.
bool OnlyStartChoices(const CLI::App& app) {
  std::size_t starts = 0;
  std::size_t others = 0;
  for (const CLI::Option* option : app.get_options()) {
    const bool start = option->check_lname("period") || option->check_lname("paper");
    (start ? starts : others) += option->count();
  }
  return starts > 0 && others == 0;
}

int Fail(const CommandHost& host, std::string_view programName, int status,
         const std::string& message) {
  host.err << programName << ": " << message << "\n";
  return status;
}

// The Greek text of a failure that keeps the run from starting, with the host's explanation.
std::string FailureText(const std::exception& e) {
  const ExitState state = ExitStateOf(std::current_exception());
  return cp737::ToUtf8(ExitMessage(state)) + " (" + e.what() + ")";
}

BatchRequest RequestOf(const Options& options, const std::string& dataDirectory) {
  BatchRequest request;
  request.dataDirectory = dataDirectory;
  request.options.category = *ParseCategory(options.category);
  request.options.printerType = *ParsePrinterType(options.printer);
  request.options.profile = BuildProfile(request.options.printerType);
  if (!options.paper.empty()) request.options.paperWidth = *ParsePaperWidth(options.paper);
  if (!options.period.empty()) request.period = ParsePeriod(options.period);
  request.jobs = options.jobs;
  request.keepLines = !options.xlsx.empty() || !options.csv.empty();
  request.units.all = options.all;
  for (const std::string& unit : options.units)
    request.units.numbers.push_back(*ParseUnitRange(unit));
  for (const std::string& code : options.codes)
    request.units.codes.push_back(cp737::FromUtf8(code));
  return request;
}

int ListUnits(const CommandHost& host, const std::string& dataDirectory) {
  const UnitTable units = UnitsOf(dataDirectory);
  for (int k = 1; k <= units.UnitCount(); ++k)
    host.out << UnitLine(k, units.Entry(k)) << "  "
             << cp737::ToUtf8(TrimRight(units.Entry(k).ClearingOfficer())) << "\n";
  return command_status::kDone;
}

StartChoices StartChoicesOf(const Options& options) {
  StartChoices start;
  if (!options.period.empty()) start.period = ParsePeriod(options.period);
  if (!options.paper.empty()) start.paperWidth = ParsePaperWidth(options.paper);
  return start;
}

// Thrown when the spreadsheets cannot be written, with the Greek text of the failure.
class ExportFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ExportFailureText(const std::exception& e) {
  return "δε γράφτηκαν τα λογιστικά φύλλα / the spreadsheets were not written: " + FailureText(e);
}

// A step of the spreadsheets; its failure becomes ExportFailed.
template <class Step>
auto Exporting(Step step) {
  try {
    return step();
  } catch (const std::exception& e) {
    throw ExportFailed(ExportFailureText(e));
  }
}

// The spreadsheets' targets are opened before the first statement, so that a bad target fails
// before the run; the sheets and files follow once every unit has run.
int WriteStatements(const Edition& edition, const Options& options, const BatchRequest& request,
                    const CommandHost& host) {
  const ExportTargets targets{options.xlsx, options.csv};
  std::optional<StatementExport> exports;
  if (targets.Any()) Exporting([&] { exports.emplace(targets, edition.childrenColumn); });
  BatchReport report(host.out, host.progress, host.stopRequested);
  std::optional<ExportingObserver> exporting;
  if (exports) exporting.emplace(report, *exports);
  const BatchSummary summary = RunStatements(
      edition, request, host.clock, exporting ? static_cast<BatchObserver&>(*exporting) : report);
  report.Finish(summary);
  if (exports) host.out << ExportLines(Exporting([&] { return exports->Write(); }), targets);
  if (summary.stopped) return command_status::kStopped;
  return summary.AllWritten() ? command_status::kDone : command_status::kUnitFailed;
}

// The run the parsed options ask for.
int Perform(std::string_view programName, const Edition& edition, const Options& options,
            const CommandHost& host) {
  if (options.version) {
    host.out << programName << BuildVersionText() << "\n";
    return command_status::kDone;
  }
  std::string dataDirectory;
  if (!options.data.empty()) {
    const std::optional<std::string> found = FindDataDirectory(options.data);
    if (!found)
      return Fail(host, programName, command_status::kBadUsage,
                  "Δε βρίσκω το μονοπάτι / no such directory: " + options.data);
    dataDirectory = *found;
  }
  if (options.list) return ListUnits(host, dataDirectory);
  if (options.onlyStartChoices && host.startInteractive)
    return host.startInteractive(StartChoicesOf(options));
  if (!options.all && options.units.empty() && options.codes.empty())
    return Fail(host, programName, command_status::kBadUsage,
                "δώστε --all, --unit ή --code / give --all, --unit or --code (see --help)");
  return WriteStatements(edition, options, RequestOf(options, dataDirectory), host);
}

}  // namespace

std::optional<StaffCategory> ParseCategory(std::string_view text) {
  const std::string name = Squeezed(text);
  if (name == "teaching" || name == "0") return StaffCategory::kTeaching;
  if (name == "administrative" || name == "1") return StaffCategory::kAdministrative;
  return std::nullopt;
}

std::optional<PrinterType> ParsePrinterType(std::string_view text) {
  if (const std::optional<int> n = Number(text, 1); n && *n < kPrinterTypeCount)
    return static_cast<PrinterType>(*n);
  const std::string wanted = Squeezed(text);
  for (int n = 0; n < kPrinterTypeCount; ++n) {
    const auto type = static_cast<PrinterType>(n);
    const std::string name = Squeezed(PrinterTypeName(type));
    const std::string shortName = name.ends_with("mode") ? name.substr(0, name.size() - 4) : name;
    if (!wanted.empty() && (wanted == name || wanted == shortName)) return type;
  }
  return std::nullopt;
}

std::optional<PayPeriod> ParsePeriod(std::string_view text) {
  std::optional<int> month;
  std::optional<int> year;
  if (text.size() == 7 && text[4] == '-') {
    year = Number(text.substr(0, 4), 4);
    month = Number(text.substr(5), 2);
  } else if (text.size() == 7 && text[2] == '/') {
    month = Number(text.substr(0, 2), 2);
    year = Number(text.substr(3), 4);
  }
  if (!month || !year || *month < 1 || *month > 12 || *year < 1000) return std::nullopt;
  return PayPeriod{*month, *year};
}

std::optional<int> ParsePaperWidth(std::string_view text) {
  const std::string name = Squeezed(text);
  if (name == "wide") return 0;
  if (name == "narrow") return 1;
  return std::nullopt;
}

std::optional<UnitRange> ParseUnitRange(std::string_view text) {
  constexpr std::size_t kDigits = 5;
  const std::size_t dash = text.find('-');
  const std::optional<int> first = Number(text.substr(0, dash), kDigits);
  const std::optional<int> last =
      dash == std::string_view::npos ? first : Number(text.substr(dash + 1), kDigits);
  if (!first || !last || *first < 1 || *first > *last) return std::nullopt;
  return UnitRange{*first, *last};
}

int RunCommandLine(std::string_view programName, const Edition& edition,
                   const std::vector<std::string>& arguments, const CommandHost& host) {
  CLI::App app{
      "Η κατάσταση φόρου Οκτωβρίου-Δεκεμβρίου για πολλές υπηρεσίες μαζί.\n"
      "The October-December tax statements of many paying units in one run.",
      std::string(programName)};
  app.footer(Footer(programName));
  Options options;
  AddOptions(app, options);
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, host.out, host.err) == 0 ? command_status::kDone : command_status::kBadUsage;
  }
  options.onlyStartChoices = OnlyStartChoices(app);
  try {
    return Perform(programName, edition, options, host);
  } catch (const ExportFailed& e) {
    return Fail(host, programName, command_status::kUnitFailed, e.what());
  } catch (const UnitChoiceError& e) {
    return Fail(host, programName, command_status::kBadUsage, e.what());
  } catch (const std::exception& e) {
    return Fail(host, programName, command_status::kUnitFailed, FailureText(e));
  }
}

}  // namespace payroll
