// payroll-print: a print file of the tax statement as UTF-8 text or as a PDF for today's
// printers.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/exit_state.h"
#include "tools/payroll_print/font_file.h"
#include "tools/payroll_print/host_io.h"
#include "tools/payroll_print/pdf_writer.h"
#include "tools/payroll_print/print_pages.h"

namespace payroll {
namespace {

constexpr int kFailed = 1;
constexpr int kBadOptions = 2;

struct PrintOptions {
  std::string input;
  std::string textOutput;
  std::string pdfOutput;
  bool portrait = false;
  bool separatorLines = false;
  std::string fontFile;
};

void AddOptions(CLI::App& app, PrintOptions& options) {
  app.add_option("input", options.input,
                 "print file of a statement (PRINTS/CODE.for), - for standard input / "
                 "αρχείο εκτύπωσης")
      ->required();
  app.add_option("--text", options.textOutput,
                 "write UTF-8 text to FILE, - for standard output / κείμενο UTF-8")
      ->type_name("FILE");
  app.add_option("--pdf", options.pdfOutput,
                 "write an A4 PDF to FILE, - for standard output / αρχείο PDF")
      ->type_name("FILE");
  app.add_flag("--portrait", options.portrait,
               "upright A4 sheets with a smaller font (default: across) / όρθια σελίδα");
  app.add_flag("--page-separator", options.separatorLines,
               "in the text, a visible line between pages instead of form feeds / "
               "γραμμή ανάμεσα στις σελίδες");
  app.add_option("--font", options.fontFile,
                 "monospaced font file for the PDF (default: DejaVu Sans Mono) / γραμματοσειρά")
      ->type_name("FILE");
}

// The mistake in the choice of outputs, or empty when there is none.
std::string OutputMistake(const PrintOptions& options) {
  if (options.textOutput.empty() && options.pdfOutput.empty())
    return "δώστε --text ή --pdf / give --text or --pdf";
  if (options.textOutput == kStandardStream && options.pdfOutput == kStandardStream)
    return "μόνο μία έξοδος στο - / only one output can go to -";
  return {};
}

std::string DocumentTitle(const std::string& input) {
  return input == kStandardStream ? std::string("payroll-print")
                                  : std::filesystem::path(input).filename().string();
}

void Print(const PrintOptions& options) {
  const std::vector<PrintPage> pages = ReadPrintPages(ReadWholeInput(options.input));
  std::string text;
  std::string pdf;
  if (!options.textOutput.empty())
    text = PagesAsText(pages,
                       options.separatorLines ? PageBreak::kSeparatorLine : PageBreak::kFormFeed);
  if (!options.pdfOutput.empty()) {
    const PdfOptions pdfOptions{options.portrait ? Orientation::kPortrait : Orientation::kLandscape,
                                options.fontFile.empty() ? FindMonospacedFont() : options.fontFile,
                                DocumentTitle(options.input)};
    pdf = RenderPdf(pages, pdfOptions);
  }
  if (!options.textOutput.empty()) WriteWholeOutput(options.textOutput, text);
  if (!options.pdfOutput.empty()) WriteWholeOutput(options.pdfOutput, pdf);
}

int ReportFailure(std::string_view greek, std::string_view detail) {
  std::cerr << "payroll-print: " << greek << " (" << detail << ")\n";
  return kFailed;
}

int PrintCommand(int argc, char** argv) {
  CLI::App app{
      "Ένα αρχείο εκτύπωσης της κατάστασης ως κείμενο UTF-8 ή PDF.\n"
      "A print file of the tax statement as UTF-8 text or PDF, printer control removed.",
      "payroll-print"};
  PrintOptions options;
  AddOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kBadOptions;
  }
  if (const std::string mistake = OutputMistake(options); !mistake.empty()) {
    std::cerr << "payroll-print: " << mistake << "\n" << app.help();
    return kBadOptions;
  }
  try {
    Print(options);
    return 0;
  } catch (const RunError& e) {
    return ReportFailure(cp737::ToUtf8(RunErrorMessage(e.Code())), e.what());
  } catch (const std::bad_alloc&) {
    return ReportFailure(cp737::ToUtf8(RunErrorMessage(error_code::kHeapOverflow)), "memory");
  }
}

}  // namespace
}  // namespace payroll

int main(int argc, char** argv) {
  return payroll::PrintCommand(argc, argv);
}
