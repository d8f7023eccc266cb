/*
 * Moves whole byte strings between the host and memory. A path of "-" goes through the C streams,
 * any other path through the platform's file classes. Stream faults are turned into exceptions
 * with errno as the cause, so a caller gets all the bytes or none.
 */
#include "tools/payroll_print/host_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <span>

#include "core/errors.h"
#include "platform/files.h"
#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "platform/standard_streams.h"

namespace payroll {
namespace {

constexpr std::size_t kChunk = 1 << 16;

std::string ReadStandardInput() {
  std::string bytes;
  char chunk[kChunk];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;)
    bytes.append(chunk, got);
  // fread returns 0 both at the end and on a fault, so only ferror tells a complete input from a
  // broken one.
  if (std::ferror(stdin))
    ThrowFileError(HostErrorOf({errno, std::generic_category()}), FileOperation::kRead, "stdin");
  return bytes;
}

void WriteStandardOutput(std::string_view bytes) {
  // Without the flush, a fault in writing the last buffered bytes would go unnoticed.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0)
    ThrowFileError(HostErrorOf({errno, std::generic_category()}), FileOperation::kWrite, "stdout");
}

}  // namespace

std::string ReadWholeInput(const std::string& hostPath) {
  if (hostPath == kStandardStream) return ReadStandardInput();
  const ReadOnlyFile file = ReadOnlyFile::Open(hostPath);
  std::string bytes(file.Size(), '\0');
  const std::size_t got =
      file.ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  // Cuts off the zero bytes left over when ReadAt delivers fewer than Size() promised.
  bytes.resize(got);
  return bytes;
}

bool StandardOutputIsTerminal() {
  return IsTerminal(StandardStream::kOutput);
}

void WriteWholeOutput(const std::string& hostPath, std::string_view bytes) {
  if (hostPath == kStandardStream) return WriteStandardOutput(bytes);
  OutputFile file = OutputFile::Create(hostPath);
  file.Write(bytes);
  file.Commit();
}

}  // namespace payroll
