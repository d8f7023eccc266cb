#include "platform/cups_library.h"

#include <dlfcn.h>

#include <cstring>

namespace payroll {
namespace {

constexpr const char* kLibraryName = "libcups.so.2";

// Sets `function` to the library's symbol of that name; false when there is none.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  static_assert(sizeof symbol == sizeof function);
  std::memcpy(&function, &symbol, sizeof function);
  return symbol != nullptr;
}

bool BindAll(void* library, CupsLibrary& cups) {
  return Bind(library, "cupsCancelJob2", cups.cupsCancelJob2) &&
         Bind(library, "cupsDoRequest", cups.cupsDoRequest) &&
         Bind(library, "cupsFinishDocument", cups.cupsFinishDocument) &&
         Bind(library, "cupsFreeDests", cups.cupsFreeDests) &&
         Bind(library, "cupsGetNamedDest", cups.cupsGetNamedDest) &&
         Bind(library, "cupsGetOption", cups.cupsGetOption) &&
         Bind(library, "cupsLastError", cups.cupsLastError) &&
         Bind(library, "cupsLastErrorString", cups.cupsLastErrorString) &&
         Bind(library, "cupsStartDocument", cups.cupsStartDocument) &&
         Bind(library, "cupsUser", cups.cupsUser) &&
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

const CupsLibrary* Load() {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CupsLibrary cups;
  if (BindAll(library, cups)) return &cups;
  dlclose(library);
  return nullptr;
}

}  // namespace

const CupsLibrary* LoadedCups() {
  static const CupsLibrary* const cups = Load();
  return cups;
}

}  // namespace payroll
