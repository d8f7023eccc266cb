/*
 * Renders a screen buffer as PNG bytes through cairo, or as text that needs no drawing at all.
 * ScreenPng first measures one cell of the font, sizes the surface from it, paints every
 * background and then the characters on top, and encodes the result only after the drawing status
 * is checked. Cells are addressed from 0 through At but from 1 through RowText, so both counts
 * meet in the loops here.
 */
#include "tools/screen_picture/screen_picture.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "core/cp737.h"
#include "core/errors.h"
#include "platform/headless.h"
#include "tools/payroll_print/cairo_handles.h"
#include "tools/payroll_print/font_face.h"

namespace payroll {
namespace {

constexpr double kFontPixels = 16;

struct Rgb {
  double red, green, blue;
};

// Splits 0xRRGGBB into the fractions from 0 to 1 that cairo takes: 0xAA5500 gives 170/255, 85/255
// and 0, about 0.67, 0.33 and 0.
constexpr Rgb FromHex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// The sixteen colours of the PC's text modes, by attribute number.
constexpr std::array<Rgb, 16> kPalette = {
    FromHex(0x000000), FromHex(0x0000AA), FromHex(0x00AA00), FromHex(0x00AAAA),
    FromHex(0xAA0000), FromHex(0xAA00AA), FromHex(0xAA5500), FromHex(0xAAAAAA),
    FromHex(0x555555), FromHex(0x5555FF), FromHex(0x55FF55), FromHex(0x55FFFF),
    FromHex(0xFF5555), FromHex(0xFF55FF), FromHex(0xFFFF55), FromHex(0xFFFFFF),
};

// The mask keeps the index inside the sixteen entries whatever the caller passes.
void SetColour(cairo_t* cr, unsigned index) {
  const Rgb& c = kPalette[index & 0x0F];
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
}

// Turns a cairo status into a RunError: lack of memory has its own code, every other failure
// becomes a write fault that carries cairo's text.
void ThrowIfFailed(cairo_status_t status) {
  if (status == CAIRO_STATUS_NO_MEMORY) throw RunError(error_code::kHeapOverflow);
  if (status != CAIRO_STATUS_SUCCESS)
    throw RunError(error_code::kDeviceWriteFault,
                   std::string("PNG output: ") + cairo_status_to_string(status));
}

struct CellSize {
  double width;
  double height;
  double ascent;
};

// The advance of "0" stands for every column, which holds only for a monospaced font. The height
// is ascent plus descent without the font's line gap, so that rows touch as on a text screen.
CellSize CellSizeOf(cairo_t* cr) {
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  cairo_text_extents_t digit;
  cairo_text_extents(cr, "0", &digit);
  return {digit.x_advance, font.ascent + font.descent, font.ascent};
}

// Backgrounds without smoothing, so that cells of one colour join without a seam.
void DrawBackgrounds(cairo_t* cr, const ScreenBuffer& screen, const CellSize& cell) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenColumns; ++col) {
      // Three bits give the background, and the top bit is dropped: attribute 0x9F shifts to 9 and
      // is masked to colour 1.
      SetColour(cr, (screen.At(col, row).attr >> 4) & 0x07);
      cairo_rectangle(cr, col * cell.width, row * cell.height, cell.width, cell.height);
      cairo_fill(cr);
    }
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void DrawCharacters(cairo_t* cr, const ScreenBuffer& screen, const CellSize& cell) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenColumns; ++col) {
      const Cell& c = screen.At(col, row);
      // The cast comes first because a char above 127 may be negative.
      const char32_t glyph = cp737::ToScreenGlyph(static_cast<std::uint8_t>(c.ch));
      // Both kinds of blank show nothing but the background, which is already painted.
      if (glyph == U' ' || glyph == U'\u00A0') continue;
      SetColour(cr, c.attr & 0x0F);
      // cairo places text by its baseline, so the ascent is added to the top edge of the row.
      cairo_move_to(cr, col * cell.width, row * cell.height + cell.ascent);
      cairo_show_text(cr, RowText(screen, row + 1, col + 1, col + 1).c_str());
    }
}

}  // namespace

std::string ScreenPng(const ScreenBuffer& screen, const std::string& fontFile) {
  const FontFace face = LoadFontFace(fontFile);
  // Font metrics need a context, and the final surface cannot be sized before they are known; one
  // pixel is enough to measure on.
  const Surface measuring(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  const Context measure(cairo_create(measuring.get()));
  cairo_set_font_face(measure.get(), face.get());
  cairo_set_font_size(measure.get(), kFontPixels);
  const CellSize cell = CellSizeOf(measure.get());

  // Rounded up so that a fractional cell size cannot cut off the last column or row: 80 columns of
  // 9.63 pixels make 770.4 and need 771.
  const Surface surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(kScreenColumns * cell.width)),
      static_cast<int>(std::ceil(kScreenRows * cell.height))));
  const Context cr(cairo_create(surface.get()));
  cairo_set_font_face(cr.get(), face.get());
  cairo_set_font_size(cr.get(), kFontPixels);
  DrawBackgrounds(cr.get(), screen, cell);
  DrawCharacters(cr.get(), screen, cell);
  // A cairo context keeps its first error and ignores later drawing, so one check here covers all
  // the calls made on it.
  ThrowIfFailed(cairo_status(cr.get()));
  std::string png;
  // cairo delivers the PNG in pieces; the address of png is handed to AppendToString with each of
  // them.
  ThrowIfFailed(cairo_surface_write_to_png_stream(surface.get(), AppendToString, &png));
  return png;
}

// Unlike the picture, the text keeps the whole attribute, top bit included: 0x9F is written as
// "9f", background digit first.
std::string ScreenCells(const ScreenBuffer& screen) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += RowText(screen, row) + "\n";
  text += "\n";
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenColumns; ++col) {
      const std::uint8_t attr = screen.At(col, row).attr;
      text += kHex[attr >> 4];
      text += kHex[attr & 0x0F];
    }
    text += "\n";
  }
  return text;
}

}  // namespace payroll
