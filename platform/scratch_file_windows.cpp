#include <atomic>
#include <cstdio>
#include <string>

#include "platform/files_errors.h"
#include "platform/host_names_windows.h"
#include "platform/scratch_file.h"

// A library opens the file by name, which a file deleted on close would refuse, so the name
// carries the process's number: the next scratch file of any run removes those whose process
// has ended, a killed one included.
namespace payroll {

namespace {

constexpr std::wstring_view kPrefix = L"payroll-";

std::wstring TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return length == 0 ? std::wstring(L".\\") : std::wstring(folder, length);
}

bool ProcessRuns(DWORD number) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, number);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// "payroll-<process>-<count>.tmp": the process number, or 0 for another name.
DWORD OwnerOf(std::wstring_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(L".tmp")) return 0;
  name.remove_prefix(kPrefix.size());
  DWORD number = 0;
  std::size_t digits = 0;
  for (; digits < name.size() && name[digits] >= L'0' && name[digits] <= L'9'; ++digits)
    number = number * 10 + static_cast<DWORD>(name[digits] - L'0');
  return digits > 0 && digits < name.size() && name[digits] == L'-' ? number : 0;
}

void RemoveAbandoned(const std::wstring& folder) {
  WIN32_FIND_DATAW entry{};
  const HANDLE listing =
      FindFirstFileW((folder + std::wstring(kPrefix) + L"*.tmp").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    const DWORD owner = OwnerOf(entry.cFileName);
    if (owner != 0 && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        !ProcessRuns(owner))
      DeleteFileW((folder + entry.cFileName).c_str());
  } while (FindNextFileW(listing, &entry));
  FindClose(listing);
}

std::wstring NewScratchName(const std::wstring& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + std::wstring(kPrefix) + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(counter.fetch_add(1)) + L".tmp";
}

bool ReadWhole(HANDLE handle, std::string& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return false;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr))
    return false;
  bytes.resize(got);
  return true;
}

}  // namespace

ScratchFile::ScratchFile() {
  const std::wstring folder = TemporaryFolder();
  RemoveAbandoned(folder);
  for (;;) {
    const std::wstring name = NewScratchName(folder);
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError(FileOperation::kCreate, Utf8Name(name));
    CloseHandle(handle);
    path_ = Utf8Name(name);
    return;
  }
}

ScratchFile::~ScratchFile() {
  DeleteFileW(WideName(path_).c_str());
}

std::string ScratchFile::Bytes() const {
  const HANDLE handle =
      CreateFileW(WideName(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError(FileOperation::kRead, path_);
  std::string bytes;
  const bool read = ReadWhole(handle, bytes);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (!read) ThrowFileError(static_cast<int>(error), FileOperation::kRead, path_);
  return bytes;
}

}  // namespace payroll
