// payroll-data: builds a data tree from its JSON description, and dumps a record file as JSON.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/standard_streams.h"
#include "tools/payroll_data/data_tree.h"
#include "tools/payroll_data/fixture_error.h"

namespace {

int Dump(const std::string& file, const std::string& layoutName) {
  const auto& layout = payroll::fixture::LayoutNamed(layoutName);
  std::cout << payroll::fixture::DumpFile(file, layout).dump(2) << '\n';
  const auto size = std::filesystem::file_size(file);
  if (size % layout.size)
    std::cerr << "payroll-data: " << file << ": the last " << size % layout.size
              << " bytes are not a whole record and are left out\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  payroll::ShowControlsVisibly();
  CLI::App app{"Builds payroll data trees from JSON and dumps record files as JSON."};
  app.require_subcommand(1);

  std::string description;
  std::string outDir;
  CLI::App* build = app.add_subcommand("build", "Write the data tree a JSON description gives");
  build->add_option("DESCRIPTION", description, "JSON description of the tree")
      ->required()
      ->check(CLI::ExistingFile);
  build->add_option("OUTDIR", outDir, "directory to write the tree into")->required();

  std::string file;
  std::string layout;
  CLI::App* dump = app.add_subcommand("dump", "Print a record file as JSON");
  dump->add_option("FILE", file, "sxoleia.dat or a month file")
      ->required()
      ->check(CLI::ExistingFile);
  dump->add_option("--layout", layout, "record layout of the file")
      ->required()
      ->check(CLI::IsMember({"unit", "pay", "substitute"}));

  CLI11_PARSE(app, argc, argv);
  try {
    if (*dump) return Dump(file, layout);
    payroll::fixture::BuildTree(payroll::fixture::ReadJsonFile(description), outDir);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "payroll-data: " << e.what() << '\n';
    return 1;
  }
}
