#pragma once

// The process's standard streams as the host connects them.
namespace payroll {

enum class StandardStream { kInput, kOutput, kError };

// Whether the stream is a terminal rather than a file, a pipe or nothing at all.
bool IsTerminal(StandardStream stream);

}  // namespace payroll
