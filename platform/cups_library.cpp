/*
 * Fills a table of CUPS function pointers from the shared library at run time. LoadedCups gives
 * LoadedOnce the library's name and BindAll, and returns the table it yields. Callers reach CUPS
 * through the table's members and must check the pointer for null first.
 */
#include "platform/cups_library.h"

#include "platform/shared_library.h"

namespace payroll {
namespace {

constexpr const char* kLibraryName = "libcups.so.2";

bool BindAll(void* library, CupsLibrary& cups) {
  // The chain stops at the first name that does not bind and the result is then false, so true
  // means that all the names here were bound. A member added to CupsLibrary needs a line here as
  // well.
  return Bind(library, "cupsCancelJob2", cups.cupsCancelJob2) &&
         Bind(library, "cupsDoRequest", cups.cupsDoRequest) &&
         Bind(library, "cupsFinishDocument", cups.cupsFinishDocument) &&
         Bind(library, "cupsFreeDests", cups.cupsFreeDests) &&
         Bind(library, "cupsGetNamedDest", cups.cupsGetNamedDest) &&
         Bind(library, "cupsGetOption", cups.cupsGetOption) &&
         Bind(library, "cupsLastError", cups.cupsLastError) &&
         Bind(library, "cupsLastErrorString", cups.cupsLastErrorString) &&
         Bind(library, "cupsStartDocument", cups.cupsStartDocument) &&
         Bind(library, "cupsServer", cups.cupsServer) && Bind(library, "cupsUser", cups.cupsUser) &&
         Bind(library, "cupsWriteRequestData", cups.cupsWriteRequestData) &&
         Bind(library, "httpAssembleURI", cups.httpAssembleURI) &&
         Bind(library, "ippAddInteger", cups.ippAddInteger) &&
         Bind(library, "ippAddString", cups.ippAddString) &&
         Bind(library, "ippDelete", cups.ippDelete) &&
         Bind(library, "ippFindAttribute", cups.ippFindAttribute) &&
         Bind(library, "ippGetInteger", cups.ippGetInteger) &&
         Bind(library, "ippNewRequest", cups.ippNewRequest) &&
         Bind(library, "ippPort", cups.ippPort);
}

}  // namespace

const CupsLibrary* LoadedCups() {
  return LoadedOnce<CupsLibrary, BindAll>(kLibraryName);
}

}  // namespace payroll
