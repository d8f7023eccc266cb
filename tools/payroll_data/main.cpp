// payroll-data: builds a data tree from its JSON description, and dumps a record file as JSON.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/command_help.h"
#include "platform/arguments.h"
#include "platform/paths.h"
#include "platform/standard_streams.h"
#include "tools/payroll_data/data_tree.h"
#include "tools/payroll_data/fixture_error.h"
#include "tools/payroll_data/record_json.h"

namespace {

// The work itself failed, as opposed to a command line that could not be parsed, which ends with
// the status below.
constexpr int kFailed = 1;
constexpr int kBadOptions = 2;

// CLI11's own check of an existing file reads the name in the host's narrow code page, which on
// Windows is not UTF-8: the same check, with the name taken as the UTF-8 it is.
const CLI::Validator kExistingFile(
    [](const std::string& name) -> std::string {
      std::error_code error;
      // With the error argument a failed lookup does not throw. CLI11 takes a returned text as the
      // reason for refusal and an empty one as acceptance.
      const auto status = std::filesystem::status(payroll::LibraryPath(name), error);
      if (!std::filesystem::exists(status)) return "File does not exist: " + name;
      if (std::filesystem::is_directory(status)) return "File is actually a directory: " + name;
      return {};
    },
    "FILE");

// Prints the whole records and then warns about a remainder. With a layout of 50 bytes, a file of
// 120 gives 2 records and a warning about 20 bytes. The warning goes to the error stream, so
// standard output stays valid JSON, and the status is still 0.
int Dump(const std::string& file, const std::string& layoutName) {
  const auto& layout = payroll::fixture::LayoutNamed(layoutName);
  const std::filesystem::path path = payroll::LibraryPath(file);
  std::cout << payroll::fixture::DumpFile(path, layout).dump(2) << '\n';
  const auto size = std::filesystem::file_size(path);
  if (size % layout.size)
    std::cerr << "payroll-data: " << file << ": the last " << size % layout.size
              << " bytes are not a whole record and are left out\n";
  return 0;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): only a failed allocation at the start escapes.
int main(int argc, char** argv) {
  payroll::ShowControlsVisibly();
  CLI::App app{
      "Δέντρα δεδομένων μισθοδοσίας από περιγραφή JSON, και αρχεία εγγραφών ως JSON.\n"
      "Builds payroll data trees from JSON and dumps record files as JSON.",
      "payroll-data"};
  payroll::UseCommandHelp(app);
  app.set_version_flag("-V,--version", std::string("payroll-data ") + PAYROLL_RELEASE_VERSION,
                       "η έκδοση / show the version");
  // Exactly one subcommand is required, so after parsing, a run that is not "dump" has to be
  // "build".
  app.require_subcommand(1);

  // CLI11 keeps references to these strings and fills them during parsing, so they must outlive
  // the call to parse.
  std::string description;
  std::string outDir;
  CLI::App* build = app.add_subcommand(
      "build",
      "γράφει το δέντρο δεδομένων μιας περιγραφής JSON / write the data tree a JSON "
      "description gives");
  build->add_option("DESCRIPTION", description, "περιγραφή JSON / JSON description of the tree")
      ->type_name("FILE")
      ->required()
      ->check(kExistingFile);
  build->add_option("OUTDIR", outDir, "κατάλογος του δέντρου / directory to write the tree into")
      ->type_name("DIR")
      ->required();

  std::string file;
  std::string layout;
  CLI::App* dump = app.add_subcommand(
      "dump", "τυπώνει ένα αρχείο εγγραφών ως JSON / print a record file as JSON");
  dump->add_option("FILE", file, "το sxoleia.dat ή αρχείο μήνα / sxoleia.dat or a month file")
      ->type_name("FILE")
      ->required()
      ->check(kExistingFile);
  // The help text and the check both take their names from the known layouts, so a new layout
  // appears in both without a change here.
  dump->add_option(
          "--layout", layout,
          "διάταξη εγγραφών / record layout of the file: " + payroll::fixture::LayoutList(", "))
      ->type_name("LAYOUT")
      ->required()
      ->check(CLI::IsMember(payroll::fixture::LayoutNames()));

  try {
    payroll::ProgramArguments arguments(argc, argv);
    app.parse(arguments.Count(), arguments.Values());
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports help and version by throwing. Its exit function prints the text and
    // returns 0 for those, and its various other codes are folded into one.
    return app.exit(e) == 0 ? 0 : kBadOptions;
  }
  try {
    // Errors of the JSON library derive from std::exception too, so a value of the wrong type ends
    // in the handler below like a FixtureError.
    if (*dump) return Dump(file, layout);
    payroll::fixture::BuildTree(payroll::fixture::ReadJsonFile(payroll::LibraryPath(description)),
                                payroll::LibraryPath(outDir));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "payroll-data: " << e.what() << '\n';
    return kFailed;
  }
}
