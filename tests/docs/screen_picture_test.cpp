#include "tools/screen_picture/screen_picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/cp737.h"
#include "tools/payroll_print/cairo_handles.h"
#include "tools/payroll_print/font_file.h"

// LeakSanitizer: fontconfig, which finds the font, loses a few bytes while it parses its
// configuration files; they are none of ours.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer looks for this name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace payroll {
namespace {

struct PngReader {
  const std::string& bytes;
  std::size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto& reader = *static_cast<PngReader*>(closure);
  if (reader.bytes.size() - reader.at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader.bytes.data() + reader.at, length);
  reader.at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The picture decoded again, its pixels read at the middle and corner of cells.
class Picture {
 public:
  explicit Picture(const std::string& png) {
    PngReader reader{png};
    surface_.reset(cairo_image_surface_create_from_png_stream(ReadPng, &reader));
    cairo_surface_flush(surface_.get());
  }
  bool Valid() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_.get()); }
  int Height() const { return cairo_image_surface_get_height(surface_.get()); }
  // 0xRRGGBB at the point (fx, fy) of cell (col, row), fx and fy from 0 to 1.
  std::uint32_t At(int col, int row, double fx, double fy) const {
    const double cellWidth = Width() / double(kScreenColumns);
    const double cellHeight = Height() / double(kScreenRows);
    const int x = static_cast<int>((col + fx) * cellWidth);
    const int y = static_cast<int>((row + fy) * cellHeight);
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    std::uint32_t pixel = 0;
    std::memcpy(&pixel,
                data + std::ptrdiff_t{y} * cairo_image_surface_get_stride(surface_.get()) +
                    std::ptrdiff_t{x} * 4,
                4);
    return pixel & 0xFFFFFF;
  }

 private:
  Surface surface_;
};

TEST(ScreenPictureTest, CellsInThePcColoursWithTheirGlyphs) {
  ScreenBuffer screen;
  screen.At(0, 0) = {cp737::FromUtf8("█")[0], 0x1E};  // yellow on blue
  screen.At(1, 0) = {' ', 0x4F};                      // red background
  screen.At(2, 0) = {' ', 0x9E};                      // blinking: the background is still blue
  screen.At(3, 0) = {'\x11', 0x70};                   // a control byte's glyph, black on grey
  const Picture picture(ScreenPng(screen, FindMonospacedFont()));
  ASSERT_TRUE(picture.Valid());
  EXPECT_GT(picture.Width(), 700);
  EXPECT_GT(picture.Height(), 400);
  EXPECT_EQ(picture.At(0, 0, 0.5, 0.5), 0xFFFF55u);
  EXPECT_EQ(picture.At(1, 0, 0.5, 0.5), 0xAA0000u);
  EXPECT_EQ(picture.At(2, 0, 0.5, 0.5), 0x0000AAu);
  EXPECT_EQ(picture.At(3, 0, 0.05, 0.05), 0xAAAAAAu);
  EXPECT_NE(picture.At(3, 0, 0.45, 0.55), 0xAAAAAAu);  // the triangle ◄
  EXPECT_EQ(picture.At(40, 12, 0.5, 0.5), 0x000000u);  // the plain attribute elsewhere
}

TEST(ScreenPictureTest, CellsKeptAsRowsAndAttributes) {
  ScreenBuffer screen;
  screen.At(0, 0) = {cp737::FromUtf8("Σ")[0], 0x1E};
  screen.At(79, 24) = {'\x11', 0x70};
  const std::string cells = ScreenCells(screen);
  const std::string blanks(80, ' ');
  const std::string plain = [] {
    std::string row;
    for (int i = 0; i < 80; ++i) row += "07";
    return row;
  }();
  std::string expected = "Σ" + blanks.substr(1) + "\n";
  for (int row = 1; row < 24; ++row) expected += blanks + "\n";
  expected += blanks.substr(1) + "◄\n\n";
  expected += "1e" + plain.substr(2) + "\n";
  for (int row = 1; row < 24; ++row) expected += plain + "\n";
  expected += plain.substr(2) + "70\n";
  EXPECT_EQ(cells, expected);
}

}  // namespace
}  // namespace payroll
