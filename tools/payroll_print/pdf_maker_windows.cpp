/*
 * Always returns null, which makes Print refuse any PDF request.
 */
#include "tools/payroll_print/pdf_maker.h"

namespace payroll {

std::unique_ptr<PdfMaker> HostPdfMaker() {
  return nullptr;
}

}  // namespace payroll
