#pragma once

#include <string>

#include "tools/payroll_print/cairo_handles.h"

// Fonts and output streams for cairo's surfaces.
namespace payroll {

// The face of a font file; RunError 2 when it is missing, 12 when it is no font.
FontFace LoadFontFace(const std::string& fontFile);
// RunError 12: the file is no font with Greek letters.
[[noreturn]] void ThrowUnusableFont(const std::string& fontFile);

// cairo's writer of a stream: appends to the std::string given as the closure.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);

}  // namespace payroll
