/*
 * Fills a table of workbook function pointers from the shared library by expanding one list of
 * names, and hands it out through LoadedOnce.
 */
#include "platform/xlsxwriter_library.h"

#include "platform/shared_library.h"

namespace payroll {
namespace {

constexpr const char* kLibraryName = "libxlsxwriter.so.4";

bool BindAll(void* library, XlsxwriterLibrary& xlsx) {
  bool bound = true;
// Bind stands left of && so that one missing name does not keep the later ones from being tried.
#define PAYROLL_XLSXWRITER_BIND(name) bound = Bind(library, #name, xlsx.name) && bound;
  PAYROLL_XLSXWRITER_FUNCTIONS(PAYROLL_XLSXWRITER_BIND)
#undef PAYROLL_XLSXWRITER_BIND
  return bound;
}

}  // namespace

const XlsxwriterLibrary* LoadedXlsxwriter() {
  return LoadedOnce<XlsxwriterLibrary, BindAll>(kLibraryName);
}

}  // namespace payroll
