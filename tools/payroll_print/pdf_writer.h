#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/payroll_print/pdf_layout.h"
#include "tools/payroll_print/print_pages.h"

// Print file pages as a PDF document whose text layer holds the text.
namespace payroll {

struct PdfOptions {
  std::optional<Orientation> orientation;  // none: the one ChooseLayout gives
  std::string fontFile;  // a monospaced font with the Greek and box-drawing characters
  std::string title;     // the document title, UTF-8
};

// True when every character of the font advances as far as every other, as the columns of a
// print file need. RunError 2 for a missing font file, 12 for a file that is no font.
bool IsMonospacedFont(const std::string& fontFile);

// The PDF bytes: every page on its own sheets (see SplitIntoSheets), each numbered at its foot,
// one blank sheet for no pages. RunError 2 for a missing font file, 12 for a file that is no
// font with Greek letters.
std::string RenderPdf(const std::vector<PrintPage>& pages, const PdfOptions& options);

}  // namespace payroll
