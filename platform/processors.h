#pragma once

// The processors the program may run on.
namespace payroll {

// Those the host lets this process use (its affinity, as taskset or a container's CPU set
// narrows it), at least 1; the machine's count where the host cannot say.
unsigned ProcessorsOfThisProcess();

}  // namespace payroll
