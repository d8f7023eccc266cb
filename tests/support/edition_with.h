#pragma once

#include "report/edition.h"

namespace payroll::test {

// `edition` with another pay computation, for the tests of the engine with a stand-in.
inline Edition EditionWith(const Edition& edition, const PayComputation& computation) {
  return {
      .recordSize = edition.recordSize,
      .teachingDirectory = edition.teachingDirectory,
      .administrativeDirectory = edition.administrativeDirectory,
      .payComputation = computation,
      .items = edition.items,
      .monthlyBaseItems = edition.monthlyBaseItems,
      .fields = edition.fields,
      .childrenColumn = edition.childrenColumn,
      .companionBaseName = edition.companionBaseName,
  };
}

}  // namespace payroll::test
