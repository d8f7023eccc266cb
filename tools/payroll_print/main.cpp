// payroll-print: a print file of the tax statement as UTF-8 text, as a PDF, or printed: as that
// PDF through a CUPS queue, or as it is on a printer of the Windows spooler.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_help.h"
#include "core/cp737.h"
#include "core/errors.h"
#include "core/exit_state.h"
#include "platform/arguments.h"
#include "platform/paths.h"
#include "platform/printer_queue.h"
#include "platform/standard_streams.h"
#include "tools/payroll_print/host_io.h"
#include "tools/payroll_print/pdf_maker.h"
#include "tools/payroll_print/print_file_check.h"
#include "tools/payroll_print/print_pages.h"
#include "tools/payroll_print/print_service.h"

namespace payroll {
namespace {

// The exit codes: 1 for a run that failed, 2 for options or input refused before any output is
// written.
constexpr int kFailed = 1;
constexpr int kBadOptions = 2;
constexpr int kMostCopies = 999;

// The command line as parsed. An empty string means the option was not given, which is how the
// later steps decide what to produce.
struct PrintOptions {
  std::string input;
  std::string textOutput;
  std::string pdfOutput;
  bool print = false;
  std::string queue;
  int copies = 1;
  bool portrait = false;
  bool landscape = false;
  bool separatorLines = false;
  std::string fontFile;
  // --print alone needs a PDF only where the print service takes one; a raw queue gets the input
  // bytes, so no PDF is rendered for it.
  bool NeedsPdf() const { return !pdfOutput.empty() || (print && HostPrintService().sendsPdf); }
};

void AddOutputOptions(CLI::App& app, PrintOptions& options) {
  app.add_option("--text", options.textOutput,
                 "write UTF-8 text to FILE, - for standard output / κείμενο UTF-8")
      ->type_name("FILE");
  app.add_option("--pdf", options.pdfOutput,
                 "write an A4 PDF to FILE, - for standard output / αρχείο PDF")
      ->type_name("FILE");
  // The option is kept so that --queue and --copies can depend on it: either one without --print
  // is a parse error.
  CLI::Option* print = app.add_flag("--print", options.print, HostPrintService().printHelp);
  app.add_option("--queue", options.queue, HostPrintService().queueHelp)
      ->type_name("NAME")
      ->needs(print);
  // The range is checked while parsing, so 0 or 1000 copies never reach Submit.
  app.add_option("--copies", options.copies, "copies to print (default 1) / αντίτυπα")
      ->type_name("N")
      ->check(CLI::Range(1, kMostCopies))
      ->needs(print);
}

void AddOptions(CLI::App& app, PrintOptions& options) {
  app.set_version_flag("-V,--version", std::string("payroll-print ") + PAYROLL_RELEASE_VERSION,
                       "the version / η έκδοση");
  app.add_option("input", options.input,
                 "print file of a statement (PRINTS/CODE.for), - for standard input / "
                 "αρχείο εκτύπωσης")
      ->type_name("FILE")
      ->required();
  AddOutputOptions(app, options);
  app.add_flag("--portrait", options.portrait,
               "upright A4 sheets (default: the way that holds more lines) / όρθια σελίδα");
  app.add_flag("--landscape", options.landscape,
               "A4 sheets across, in a larger font / οριζόντια σελίδα");
  app.add_flag("--page-separator", options.separatorLines,
               "in the text, a visible line between pages instead of form feeds / "
               "γραμμή ανάμεσα στις σελίδες");
  app.add_option("--font", options.fontFile,
                 "monospaced font file for the PDF (default: DejaVu Sans Mono) / γραμματοσειρά")
      ->type_name("FILE");
}

// The mistake in the choice of outputs, or empty when there is none.
std::string OutputMistake(const PrintOptions& options) {
  if (options.textOutput.empty() && options.pdfOutput.empty() && !options.print)
    return "δώστε --text, --pdf ή --print / give --text, --pdf or --print";
  // Text and PDF on the same stream would run together into bytes that are neither.
  if (options.textOutput == kStandardStream && options.pdfOutput == kStandardStream)
    return "μόνο μία έξοδος στο - / only one output can go to -";
  if (options.portrait && options.landscape)
    return "--portrait ή --landscape, όχι και τα δύο / --portrait or --landscape, not both";
  return {};
}

// The name shown for the PDF and the print job, without directories: PRINTS/CODE.for gives
// "CODE.for". Standard input has no file name, so the program's name stands in.
std::string DocumentTitle(const std::string& input) {
  return input == kStandardStream ? std::string("payroll-print")
                                  : HostPathText(LibraryPath(input).filename());
}

// Returns the exit code so that a check in Print can refuse and leave in one statement.
int Refuse(std::string_view greek, std::string_view english) {
  std::cerr << "payroll-print: " << greek << " (" << english << ")\n";
  return kBadOptions;
}

// Where the job number is told: standard output unless an output already goes there.
std::ostream& JobReport(const PrintOptions& options) {
  // With "--pdf - --print" the job line would otherwise land among the PDF bytes in the pipe, so
  // it goes to standard error.
  const bool outputOnStdout =
      options.textOutput == kStandardStream || options.pdfOutput == kStandardStream;
  return outputOnStdout ? std::cerr : std::cout;
}

// The PDF where the host's queues take one, else the print file as it is.
void Submit(const PrintOptions& options, std::string_view pdf, std::string_view printFile) {
  // The same flag that NeedsPdf tests. Where it is set, Print has already rendered the PDF; where
  // it is not, pdf may be empty and is not sent.
  const bool asPdf = HostPrintService().sendsPdf;
  const SubmittedJob job =
      SubmitPrintJob({options.queue, DocumentTitle(options.input), asPdf ? kPdfFormat : kRawFormat,
                      asPdf ? pdf : printFile, options.copies});
  // The queue is read from the submitted job, because options.queue is empty when no --queue was
  // given.
  JobReport(options) << "Εργασία εκτύπωσης " << job.id << " στην ουρά " << job.queue << "\n";
}

// No value leaves the choice to ChooseLayout. OutputMistake has already refused both flags
// together, so the order of the two tests does not matter.
std::optional<Orientation> OrientationOf(const PrintOptions& options) {
  if (options.portrait) return Orientation::kPortrait;
  if (options.landscape) return Orientation::kLandscape;
  return std::nullopt;
}

// Where the build writes no PDF, what can be done instead.
int RefusePdf() {
  return Refuse(
      "αυτή η έκδοση δε γράφει PDF· τυπώστε το αρχείο όπως είναι στον εκτυπωτή (--print) ή "
      "γράψτε βιβλίο εργασίας με το πρόγραμμα (--xlsx)",
      "this build writes no PDF: print the file raw with --print, or have the program write a "
      "workbook with --xlsx");
}

// Runs in three stages: refuse what cannot work, build every output in memory, then write. A
// failure while reading or rendering therefore leaves the outputs untouched. Returns 0 or the code
// from a refusal; other failures leave as exceptions for PrintCommand.
int Print(const PrintOptions& options) {
  const std::unique_ptr<PdfMaker> pdfMaker = options.NeedsPdf() ? HostPdfMaker() : nullptr;
  // Past this line a null pdfMaker means that no PDF is wanted, and the steps below test just the
  // pointer.
  if (options.NeedsPdf() && !pdfMaker) return RefusePdf();
  // Tested before the input is read, so nobody has to supply standard input for a run that will be
  // refused.
  if (options.pdfOutput == kStandardStream && StandardOutputIsTerminal())
    return Refuse("δε γράφω PDF στο τερματικό",
                  "will not write a PDF to a terminal: give a file or a pipe, or use --print");
  const std::string bytes = ReadWholeInput(options.input);
  // The check works on the raw bytes; ReadPrintPages converts them only after they have passed.
  if (const PrintFileMistake mistake = CheckPrintFile(bytes))
    return Refuse(options.input + ": δεν είναι αρχείο εκτύπωσης κατάστασης, " + mistake.greek,
                  "not a print file of the statement: " + mistake.english);
  // Only a font named by the user is measured here. With --text alone there is no pdfMaker, and
  // --font has no effect.
  if (pdfMaker && !options.fontFile.empty() && !pdfMaker->Monospaced(options.fontFile))
    return Refuse(options.fontFile + ": η γραμματοσειρά δεν είναι σταθερού πλάτους",
                  "not a monospaced font: the columns would not line up");
  const std::vector<PrintPage> pages = ReadPrintPages(bytes);
  std::string text;
  std::string pdf;
  if (!options.textOutput.empty())
    text = PagesAsText(pages,
                       options.separatorLines ? PageBreak::kSeparatorLine : PageBreak::kFormFeed);
  if (pdfMaker) {
    // An empty --font falls back to the default font here, so Render is given the file name that
    // DefaultFont found.
    const PdfOptions pdfOptions{
        OrientationOf(options),
        options.fontFile.empty() ? pdfMaker->DefaultFont() : options.fontFile,
        DocumentTitle(options.input)};
    pdf = pdfMaker->Render(pages, pdfOptions);
  }
  // The order matters: files come first and the print job last, so a failed write prints nothing.
  // An output already written stays when a later one fails.
  if (!options.textOutput.empty()) WriteWholeOutput(options.textOutput, text);
  if (!options.pdfOutput.empty()) WriteWholeOutput(options.pdfOutput, pdf);
  if (options.print) Submit(options, pdf, bytes);
  return 0;
}

// The counterpart of Refuse for faults met during the run: the same message form, but exit code 1.
int ReportFailure(std::string_view greek, std::string_view detail) {
  std::cerr << "payroll-print: " << greek << " (" << detail << ")\n";
  return kFailed;
}

// Two reasons take their wording from the host's print service, since the advice depends on the
// kind of queue. The others use the text for the error itself.
int ReportQueueFailure(const PrintQueueError& e) {
  const PrintService& service = HostPrintService();
  if (e.Why() == PrintQueueError::Reason::kNoDefaultQueue)
    return ReportFailure(service.noDefaultGreek, service.noDefaultEnglish);
  // The scheduler's name or place is added to the English text, so the message shows which one was
  // tried.
  if (e.Why() == PrintQueueError::Reason::kNoScheduler)
    return ReportFailure(PrintQueueFailureGreek(e), service.noServiceEnglish + PrintScheduler());
  return ReportFailure(PrintQueueFailureGreek(e), e.what());
}

// Parses, checks the combination of outputs, then runs Print and turns its exceptions into a
// message and an exit code.
int PrintCommand(int argc, char** argv) {
  CLI::App app{HostPrintService().description, "payroll-print"};
  UseCommandHelp(app);
  PrintOptions options;
  AddOptions(app, options);
  try {
    ProgramArguments arguments(argc, argv);
    app.parse(arguments.Count(), arguments.Values());
  } catch (const CLI::ParseError& e) {
    // The parser also throws for --help and --version. app.exit prints the text and returns 0 for
    // those; its various codes for real mistakes are all folded into 2.
    return app.exit(e) == 0 ? 0 : kBadOptions;
  }
  // Rules between options that the parser was not given; the help text follows the mistake.
  if (const std::string mistake = OutputMistake(options); !mistake.empty()) {
    std::cerr << "payroll-print: " << mistake << "\n" << app.help();
    return kBadOptions;
  }
  try {
    return Print(options);
  } catch (const PrintQueueError& e) {
    // Queue failures have their own handler because their wording depends on the reason and the
    // print service, not just on an error code.
    return ReportQueueFailure(e);
  } catch (const RunError& e) {
    // The message for a code is code page 737 text and has to become UTF-8 before it is joined to
    // the rest of the line.
    return ReportFailure(cp737::ToUtf8(RunErrorMessage(e.Code())), e.what());
  } catch (const std::bad_alloc&) {
    // Gives the same message as a RunError with this code, which is what the PDF writer throws
    // when Cairo runs out of memory.
    return ReportFailure(cp737::ToUtf8(RunErrorMessage(error_code::kHeapOverflow)), "memory");
  }
}

}  // namespace
}  // namespace payroll

// NOLINTNEXTLINE(bugprone-exception-escape): only a failed allocation at the start escapes.
int main(int argc, char** argv) {
  // Comes before the parser, which may already print help or errors.
  payroll::ShowControlsVisibly();
  return payroll::PrintCommand(argc, argv);
}
