// Flip-books: frames drawn with cairo as coverage, packed one bit per frame into raw RGBA
// bytes. The PNG is written straight from the bytes: cairo's own writer keeps premultiplied
// colour, which would lose the colour bits of every texel whose alpha bits are not all set.

#include "tools/assetgen/BitwiseArt.h"

#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxFrames = 32;
const std::filesystem::path kFolder = "Sprites/Bitwise";

/// Draws frame `index` (0-based) of `count` as a shape on a canvas of `size` pixels.
using FramePainter = std::function<void(cairo_t*, double size, int index, int count)>;

struct Step {
    int frame;  // 1-based
    double r, g, b, a;
};

struct FlipBook {
    const char* name;
    int size;
    int frames;
    FramePainter paint;
    std::vector<Step> steps;
};

void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

/// An 8-bit RGBA PNG of the bytes as they are (no premultiplying), or empty when zlib fails.
std::string EncodePng(const std::vector<uint8_t>& rgba, int w, int h) {
    std::string raw;
    raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(&rgba[size_t(y) * size_t(w) * 4]), size_t(w) * 4);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string header;
    PutBigEndian(header, uint32_t(w));
    PutBigEndian(header, uint32_t(h));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

/// The frames packed: frame i sets bit i % 8 of byte i / 8 wherever it covers half a texel.
std::vector<uint8_t> Pack(const FlipBook& book) {
    std::vector<uint8_t> rgba(size_t(book.size) * size_t(book.size) * 4, 0);
    for (int i = 0; i < book.frames && i < kMaxFrames; ++i) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, book.size, book.size);
        cairo_t* cr = cairo_create(surface);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        book.paint(cr, book.size, i, book.frames);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < book.size; ++y)
            for (int x = 0; x < book.size; ++x)
                if (data[y * stride + x] >= 128) rgba[(size_t(y) * size_t(book.size) + size_t(x)) * 4 + size_t(i / 8)] |= uint8_t(1u << (i % 8));
        cairo_surface_destroy(surface);
    }
    return rgba;
}

std::string StepFile(const std::vector<Step>& steps) {
    std::string text;
    char line[96];
    for (const Step& s : steps) {
        std::snprintf(line, sizeof line, "%d,%.3f,%.3f,%.3f,%.3f\n", s.frame, s.r, s.g, s.b, s.a);
        text += line;
    }
    return text;
}

// ---- the flip-books ------------------------------------------------------------------------

/// A ring that breathes around a skill button, with four sparks running round it.
void PaintButtonGlow(cairo_t* cr, double size, int index, int count) {
    const double c = size / 2, phase = double(index) / count;
    const double radius = size * (0.36 + 0.04 * std::sin(phase * 2 * kPi));
    cairo_set_line_width(cr, size * (0.05 + 0.02 * std::cos(phase * 2 * kPi)));
    cairo_arc(cr, c, c, radius, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int spark = 0; spark < 4; ++spark) {
        const double angle = (phase + spark / 4.0) * 2 * kPi;
        cairo_arc(cr, c + std::cos(angle) * radius, c + std::sin(angle) * radius, size * 0.045, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

/// A replicated ball that fails: it cracks, then its shards fly apart and thin out.
void PaintCloneError(cairo_t* cr, double size, int index, int count) {
    const double c = size / 2, k = double(index) / (count - 1);
    if (index < 2) {
        cairo_arc(cr, c, c, size * 0.2, 0, 2 * kPi);
        cairo_fill(cr);
        return;
    }
    cairo_set_line_width(cr, size * 0.05 * (1.1 - k));
    for (int shard = 0; shard < 7; ++shard) {
        const double angle = shard * 2 * kPi / 7 + 0.4;
        const double from = size * (0.08 + 0.35 * k), to = from + size * 0.1 * (1 - k * 0.6);
        cairo_move_to(cr, c + std::cos(angle) * from, c + std::sin(angle) * from);
        cairo_line_to(cr, c + std::cos(angle) * to, c + std::sin(angle) * to);
        cairo_stroke(cr);
    }
}

std::vector<Step> GlowSteps() {
    std::vector<Step> steps;
    for (int i = 0; i < 16; ++i) {
        const double pulse = 0.5 + 0.5 * std::sin(i * 2 * kPi / 16);
        steps.push_back({i + 1, 1.0, 0.78 + 0.12 * pulse, 0.32 + 0.2 * pulse, 0.55 + 0.35 * pulse});
    }
    return steps;
}

std::vector<Step> CloneErrorSteps() {
    std::vector<Step> steps;
    for (int i = 0; i < 12; ++i) {
        const double k = i / 11.0;
        steps.push_back({i + 1, 0.55 + 0.45 * (1 - k), 0.85, 1.0, 1.0 - 0.8 * k});
    }
    return steps;
}

}  // namespace

bool PaintBitwiseArt(const std::filesystem::path& root) {
    const FlipBook books[] = {
        {"SkillButtonGlow", 96, 16, PaintButtonGlow, GlowSteps()},
        {"CloneErrorExplode", 64, 12, PaintCloneError, CloneErrorSteps()},
    };
    bool ok = true;
    std::filesystem::create_directories(root / kFolder);
    for (const FlipBook& book : books) {
        const std::string png = EncodePng(Pack(book), book.size, book.size);
        const std::string steps = StepFile(book.steps);
        for (const auto& [file, bytes] : {std::pair{std::string(book.name) + ".png", png},
                                          std::pair{std::string(book.name) + "_steps.txt", steps}}) {
            std::ofstream out(root / kFolder / file, std::ios::binary);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            if (bytes.empty() || !out) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", (root / kFolder / file).c_str());
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace art
