#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/payroll_print/pdf_writer.h"
#include "tools/payroll_print/print_pages.h"

// The PDF writer of the build, on hosts for which its library is built.
namespace payroll {

class PdfMaker {
 public:
  virtual ~PdfMaker() = default;
  // IsMonospacedFont.
  virtual bool Monospaced(const std::string& fontFile) const = 0;
  // The font file used when none is given (FindMonospacedFont).
  virtual std::string DefaultFont() const = 0;
  // RenderPdf.
  virtual std::string Render(const std::vector<PrintPage>& pages,
                             const PdfOptions& options) const = 0;
};

// Nothing where the build has no PDF library (Windows: Debian builds none for it).
std::unique_ptr<PdfMaker> HostPdfMaker();

}  // namespace payroll
