/*
 * Loads libraries through dlopen; a symbol's address holds only while its library stays open.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace payroll {

void* OpenSharedLibrary(const char* fileName) {
  // RTLD_LOCAL keeps the library's symbols from resolving those of libraries loaded later.
  return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

void CloseSharedLibrary(void* library) {
  dlclose(library);
}

void* SymbolOf(void* library, const char* name) {
  return dlsym(library, name);
}

}  // namespace payroll
