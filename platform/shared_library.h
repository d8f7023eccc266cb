#pragma once

#include <cstring>

// Libraries that only some runs need, loaded when first used rather than at start-up, where
// each would cost every run the loading of itself and of the libraries it brings.
namespace payroll {

// The library of that file name with its symbols bound at once; null when the host has none.
void* OpenSharedLibrary(const char* fileName);
void CloseSharedLibrary(void* library);
// The library's symbol of that name; null when there is none.
void* SymbolOf(void* library, const char* name);

// Sets `function` to the library's symbol of that name; false when there is none.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
  void* symbol = SymbolOf(library, name);
  static_assert(sizeof symbol == sizeof function);
  std::memcpy(&function, &symbol, sizeof function);
  return symbol != nullptr;
}

// The functions of the library of that file name, bound by BindAll the first time they are asked
// for; null when the host has no such library, or one without them.
template <class Functions, bool (*BindAll)(void* library, Functions& functions)>
const Functions* LoadedOnce(const char* fileName) {
  static const Functions* const loaded = [fileName]() -> const Functions* {
    void* library = OpenSharedLibrary(fileName);
    if (library == nullptr) return nullptr;
    static Functions functions;
    if (BindAll(library, functions)) return &functions;
    CloseSharedLibrary(library);
    return nullptr;
  }();
  return loaded;
}

}  // namespace payroll
