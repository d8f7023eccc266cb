#pragma once

#include <exception>
#include <string>
#include <string_view>

// How the program ended and what the exit screen says about it.
namespace payroll {

struct ExitState {
  int code = 0;           // the exit code
  bool runError = false;  // a run-time error, not the program's own stop
  friend constexpr bool operator==(const ExitState&, const ExitState&) = default;
};

// The end that an exception escaping the program stands for: RunError and StopProgram keep their
// codes, exhausted memory is run-time error 203, anything else an unknown run-time error 1.
ExitState ExitStateOf(const std::exception_ptr& failure);

// What the exception says of itself (UTF-8): what() of a std::exception, else nothing.
std::string FailureDetail(const std::exception_ptr& failure);

// The Greek text (code page 737) of a run-time error code.
std::string_view RunErrorMessage(int code);
// The text of a stop code.
std::string_view StopMessage(int code);
// The message line of the exit screen.
std::string_view ExitMessage(const ExitState& state);
// A failed end sounds the bell.
constexpr bool ExitBeeps(const ExitState& state) {
  return state.runError || state.code != 0;
}
// The process status for the exit code; a code the host cannot carry becomes 255.
constexpr int ProcessExitStatus(const ExitState& state) {
  return state.code >= 0 && state.code <= 255 ? state.code : 255;
}

}  // namespace payroll
