#pragma once

#include <string>
#include <vector>

#include "tools/payroll_print/pdf_layout.h"
#include "tools/payroll_print/print_pages.h"

// Print file pages as a PDF document whose text layer holds the text.
namespace payroll {

struct PdfOptions {
  Orientation orientation = Orientation::kLandscape;
  std::string fontFile;  // a monospaced font with the Greek and box-drawing characters
  std::string title;     // the document title, UTF-8
};

// The PDF bytes: every page on its own sheets (see SplitIntoSheets), one blank sheet for no
// pages. RunError 2 for a missing font file, 12 for a file that is no font with Greek letters.
std::string RenderPdf(const std::vector<PrintPage>& pages, const PdfOptions& options);

}  // namespace payroll
