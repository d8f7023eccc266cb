/*
 * Turns a font file into a cairo font face by way of a fontconfig pattern, and supplies the
 * callback through which cairo writes its output into a string. Failures while loading leave as
 * RunError, failures while writing as a cairo status.
 */
#include "tools/payroll_print/font_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "core/errors.h"

namespace payroll {
namespace {

constexpr int kWrongKindOfFile = 12;

}  // namespace

void ThrowUnusableFont(const std::string& fontFile) {
  throw RunError(kWrongKindOfFile,
                 fontFile +
                     ": δεν είναι γραμματοσειρά με ελληνικά / not a font with Greek "
                     "letters");
}

FontFace LoadFontFace(const std::string& fontFile) {
  // With an error code the file test does not throw; a path that cannot be examined counts as
  // missing.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(fontFile, ignored))
    throw RunError(error_code::kFileNotFound, fontFile +
                                                  ": δε βρίσκω τη γραμματοσειρά / font "
                                                  "file not found");
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) throw RunError(error_code::kHeapOverflow);
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(fontFile.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  FontFace face(cairo_ft_font_face_create_for_pattern(pattern));
  // cairo keeps what it needs of the pattern, so ours is released here, before the throw below
  // could skip it.
  FcPatternDestroy(pattern);
  // cairo reports failure through the status of the object it returns, not through a null pointer.
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) ThrowUnusableFont(fontFile);
  return face;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  // An exception must not pass through cairo's C code, so a failed append becomes a status.
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

}  // namespace payroll
