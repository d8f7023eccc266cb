#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/standard_streams.h"

namespace payroll {
namespace {

HANDLE HandleOf(StandardStream stream) {
  switch (stream) {
    case StandardStream::kInput:
      return GetStdHandle(STD_INPUT_HANDLE);
    case StandardStream::kOutput:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case StandardStream::kError:
      return GetStdHandle(STD_ERROR_HANDLE);
  }
  return INVALID_HANDLE_VALUE;
}

UINT gStartOutputCodePage = 0;

// The console is the user's: its code page goes back as the program ends.
void RestoreOutputCodePage() {
  SetConsoleOutputCP(gStartOutputCodePage);
}

}  // namespace

// A console, not any character device: NUL and a serial port are character devices too.
bool IsTerminal(StandardStream stream) {
  DWORD mode = 0;
  const HANDLE handle = HandleOf(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

void UseStandardStreamsAsBytes() {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  if (gStartOutputCodePage != 0 ||
      !(IsTerminal(StandardStream::kOutput) || IsTerminal(StandardStream::kError)))
    return;
  gStartOutputCodePage = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  std::atexit(RestoreOutputCodePage);
}

}  // namespace payroll
