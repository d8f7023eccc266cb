/*
 * Puts the font checks and RenderPdf behind the PdfMaker interface by plain forwarding, so that
 * Print can test for a null maker instead of knowing which host it runs on.
 */
#include "tools/payroll_print/font_file.h"
#include "tools/payroll_print/pdf_maker.h"

namespace payroll {
namespace {

class CairoPdfMaker final : public PdfMaker {
 public:
  bool Monospaced(const std::string& fontFile) const override { return IsMonospacedFont(fontFile); }
  std::string DefaultFont() const override { return FindMonospacedFont(); }
  std::string Render(const std::vector<PrintPage>& pages,
                     const PdfOptions& options) const override {
    return RenderPdf(pages, options);
  }
};

}  // namespace

std::unique_ptr<PdfMaker> HostPdfMaker() {
  return std::make_unique<CairoPdfMaker>();
}

}  // namespace payroll
