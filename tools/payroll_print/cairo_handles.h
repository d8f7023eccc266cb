/*
 * Ties cairo's C objects to unique_ptr, so that each handle gives up its object when it goes out
 * of scope, also when an exception unwinds the stack.
 */
#pragma once

#include <cairo.h>

#include <memory>

// Owning handles of cairo's objects.
namespace payroll {

// The destroy function is a template argument, so the deleter stores nothing and a handle needs no
// function passed at construction.
template <class T, void (*Destroy)(T*)>
struct CairoDeleter {
  void operator()(T* p) const { Destroy(p); }
};
using Surface =
    std::unique_ptr<cairo_surface_t, CairoDeleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, CairoDeleter<cairo_t, cairo_destroy>>;
using FontFace =
    std::unique_ptr<cairo_font_face_t, CairoDeleter<cairo_font_face_t, cairo_font_face_destroy>>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t,
                                   CairoDeleter<cairo_scaled_font_t, cairo_scaled_font_destroy>>;
using FontOptions = std::unique_ptr<cairo_font_options_t,
                                    CairoDeleter<cairo_font_options_t, cairo_font_options_destroy>>;

}  // namespace payroll
