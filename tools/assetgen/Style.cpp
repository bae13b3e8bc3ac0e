/*
 * Wraps a cairo image surface and its context in a canvas, and supplies the brushes that paint on
 * it. Path helpers append an outline to the context's current path; paint helpers fill or stroke
 * that path and leave it empty, so each outline needs its own paint call after it. The path,
 * source and line width live in the shared context, so a path left unpainted would leak into the
 * next shape.
 */
#include "tools/assetgen/Style.h"

#include <cmath>
#include <cstdio>

namespace art {

namespace {
double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

// Clamping k keeps the result between the two colours: k = 1.4 gives b, k = -1 gives a.
Rgb Mix(Rgb a, Rgb b, double k) {
    k = Clamp01(k);
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k};
}
Rgb Lighter(Rgb c, double k) { return Mix(c, pal::White, k); }
Rgb Darker(Rgb c, double k) { return Mix(c, pal::Ink, k); }

// The surface must exist before the context made on it, which holds because the class declares
// surface_ first.
Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::Save(const std::filesystem::path& path) const {
    std::error_code ec;
    // The error code is dropped on purpose of flow: a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(path.parent_path(), ec);
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capped at half the shorter side so corner arcs cannot overlap: 40 x 20 with r = 15 uses 10,
    // a pill.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    // cairo_arc draws a line from the current point to its start, so the four corners also produce
    // the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would put the context into an error state, hence the floor. The scale is undone
    // before any stroke, so outlines keep an even width.
    cairo_scale(cr, std::fmax(rx, 0.01), std::fmax(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double r, int points, double inner) {
    const bool star = inner < 1;
    // Five points with inner 0.5 give ten corners 36 degrees apart, the odd ones at half of r;
    // inner 1 or more gives a plain pentagon.
    const int corners = star ? points * 2 : points;
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / corners;
        const double rr = star && (i % 2) ? r * inner : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void Toon(cairo_t* cr, Rgb base, double line) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb top = Lighter(base, 0.28), bottom = Darker(base, 0.22);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    // The highlight: the top of the shape, lit a little more, clipped to the shape.
    cairo_save(cr);
    // Restoring drops this clip but not the path, so the outline below can still use it and spread
    // outside the shape.
    cairo_clip_preserve(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * 0.45);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    if (line > 0) {
        cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void Flat(cairo_t* cr, Rgb colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
    cairo_fill(cr);
}

void InkedStroke(cairo_t* cr, Rgb colour, double outer, double inner, double inkAlpha) {
    // The ink shows (outer - inner) / 2 on each side: 10 and 6 leave 2.
    cairo_set_source_rgba(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b, inkAlpha);
    cairo_set_line_width(cr, outer);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, inner);
    cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, glow);
    // The path must be empty on entry, or the arc would be joined to the leftover point.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void Orb(cairo_t* cr, double cx, double cy, double r, Rgb colour, double line) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    const Rgb light = Lighter(colour, 0.55), dark = Darker(colour, 0.35);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.6, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    if (line > 0) {
        cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        // Without this, the glint's fill would also cover the whole ball.
        cairo_new_path(cr);
    }
    Ellipse(cr, cx - r * 0.3, cy - r * 0.42, r * 0.32, r * 0.18);
    Flat(cr, pal::White, 0.7);
}

}  // namespace art
