/*
 * Renders print pages to a PDF held in a string, and measures fonts for it. RenderPdf loads the
 * font, takes the advance of one character, chooses the layout from that and the widest line,
 * splits the pages into sheets and draws them one by one. The order is fixed, since each step uses
 * the result of the one before. IsMonospacedFont shares the measuring setup but compares the
 * advances of several characters.
 */
#include "tools/payroll_print/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "core/errors.h"
#include "tools/payroll_print/cairo_handles.h"
#include "tools/payroll_print/font_face.h"

namespace payroll {
namespace {

// Characters the statement needs and a font for it must have: capital sigma, small final
// sigma, accented omega and the double rule.
constexpr const char* kRequiredCharacters = "Σςώ═";
constexpr double kMeasureSize = 100;

// Lack of memory gets its own code, so that PrintCommand reports it like a failed allocation. Any
// other status becomes a write fault with Cairo's own text.
[[noreturn]] void ThrowCairoFailure(cairo_status_t status) {
  if (status == CAIRO_STATUS_NO_MEMORY) throw RunError(error_code::kHeapOverflow);
  throw RunError(error_code::kDeviceWriteFault,
                 std::string("PDF output: ") + cairo_status_to_string(status));
}

// Scales the font to 100 units so that advances can be read off precisely. Metric hinting is off
// because it may round advances to whole units: 60.2 would become 60, and the error would add up
// over a line.
ScaledFont ScaleForMeasuring(cairo_font_face_t* face) {
  cairo_matrix_t size;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
  cairo_matrix_init_identity(&identity);
  const FontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  // Cairo returns an object in an error state instead of null, so callers have to check the status
  // before measuring.
  return ScaledFont(cairo_scaled_font_create(face, &size, &identity, options.get()));
}

// Glyph index 0 is the font's sign for a missing character, so one such index means the text
// cannot be shown.
bool HasEveryGlyph(cairo_scaled_font_t* font, const char* utf8) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8, -1, &glyphs, &count, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS)
    return false;
  bool all = count > 0;
  for (int i = 0; i < count; ++i) all = all && glyphs[i].index != 0;
  // Cairo allocated the array, so it has to be released with Cairo's own function.
  cairo_glyph_free(glyphs);
  return all;
}

// The advance of one character per point of font size; the font must show the statement.
double AdvancePerPoint(cairo_font_face_t* face, const std::string& fontFile) {
  const ScaledFont font = ScaleForMeasuring(face);
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS ||
      !HasEveryGlyph(font.get(), kRequiredCharacters))
    ThrowUnusableFont(fontFile);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(font.get(), "0", &extents);
  // Any character would do in a monospaced font. An advance of 60.2 at size 100 gives 0.602 per
  // point.
  return extents.x_advance / kMeasureSize;
}

// Characters whose advances differ in a proportional font: narrow, wide, a digit, a blank,
// Greek capitals and the double rule.
constexpr const char* kAdvanceSamples[] = {"i", "W", "0", " ", "Σ", "Ώ", "═", "."};

// Compares each sample with the first and allows a difference of 0.1 at size 100, so 60.2 and
// 60.25 count as equal but 60.2 and 60.4 do not.
bool EveryAdvanceEqual(cairo_scaled_font_t* font) {
  // A negative value marks that no sample has been measured yet.
  double first = -1;
  for (const char* sample : kAdvanceSamples) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, sample, &extents);
    if (first < 0) first = extents.x_advance;
    if (std::abs(extents.x_advance - first) > kMeasureSize * 1e-3) return false;
  }
  return true;
}

// The page number centred under the lines.
void DrawSheetNumber(cairo_t* cr, const Sheet& sheet, const SheetLayout& layout, double ascent) {
  const std::string text = SheetNumberText(sheet);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Centred by its own measured width, not by the left edge the lines share.
  cairo_move_to(cr, (layout.width - extents.x_advance) / 2, layout.NumberLineTop() + ascent);
  cairo_show_text(cr, text.c_str());
}

void DrawSheet(cairo_t* cr, const Sheet& sheet, const SheetLayout& layout) {
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
    // Nothing to draw, but i still counts the line, so the ones below keep their places.
    if (sheet.lines[i].empty()) continue;
    // Cairo places text by its baseline, so the ascent is added to the top of the line.
    cairo_move_to(cr, layout.left,
                  layout.top + font.ascent + static_cast<double>(i) * layout.lineHeight);
    cairo_show_text(cr, ExpandTabs(sheet.lines[i]).c_str());
  }
  if (sheet.number > 0) DrawSheetNumber(cr, sheet, layout, font.ascent);
  // Ends the PDF page, also for a sheet without lines, which comes out blank.
  cairo_show_page(cr);
}

}  // namespace

bool IsMonospacedFont(const std::string& fontFile) {
  const FontFace face = LoadFontFace(fontFile);
  const ScaledFont font = ScaleForMeasuring(face.get());
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) ThrowUnusableFont(fontFile);
  return EveryAdvanceEqual(font.get());
}

std::string RenderPdf(const std::vector<PrintPage>& pages, const PdfOptions& options) {
  const FontFace face = LoadFontFace(options.fontFile);
  const std::size_t widest = WidestLine(pages);
  const double advance = AdvancePerPoint(face.get(), options.fontFile);
  const SheetLayout layout = options.orientation
                                 ? LayOutSheets(*options.orientation, widest, advance)
                                 : ChooseLayout(widest, advance);
  std::vector<Sheet> sheets = SplitIntoSheets(pages, layout.linesPerSheet);
  if (sheets.empty()) sheets.emplace_back();

  // Declared before the surface so that it outlives it: the surface holds its address and may
  // still write to it while being destroyed after an exception.
  std::string pdf;
  const Surface surface(
      cairo_pdf_surface_create_for_stream(AppendToString, &pdf, layout.width, layout.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "payroll-print");
  const Context cr(cairo_create(surface.get()));
  cairo_set_font_face(cr.get(), face.get());
  cairo_set_font_size(cr.get(), layout.fontSize);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  for (const Sheet& sheet : sheets) DrawSheet(cr.get(), sheet, layout);
  // Cairo keeps the first error in the context and ignores later drawing, so one check after the
  // loop covers every sheet.
  if (const cairo_status_t status = cairo_status(cr.get())) ThrowCairoFailure(status);
  // Finishing writes out the rest of the document. Only then is pdf complete and the surface's
  // status final.
  cairo_surface_finish(surface.get());
  if (const cairo_status_t status = cairo_surface_status(surface.get())) ThrowCairoFailure(status);
  return pdf;
}

}  // namespace payroll
