#include "engine/render/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderComponent.h"

namespace engine {

namespace {
constexpr float kLabelPixels = 12;     // placeholder labels: small, but readable on a phone
constexpr float kMinLabelPixels = 6;   // below this a label is noise

Uint8 ToByte(float channel) { return Uint8(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Records have y up from the bottom; SDL counts from the top.
SDL_FRect ToSdl(Rect r, int height) { return {r.x, float(height) - r.y - r.height, r.width, r.height}; }

SDL_Rect ToSdlPixels(Rect r, int height) {
    SDL_FRect f = ToSdl(r, height);
    int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
    int x1 = int(std::ceil(f.x + f.w)), y1 = int(std::ceil(f.y + f.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SetDrawColor(SDL_Renderer* renderer, Color c) {
    SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

void Tint(SDL_Texture* texture, Color c, bool additive) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

bool HasArea(Rect r) { return r.width > 0 && r.height > 0; }

/// A record faded out to nothing (a hidden cover, an unlit target box): a sprite, placeholder
/// or single-coloured text at zero alpha leaves every pixel as it was, blended or added, and
/// so does the light it adds, which goes through the same alpha.
bool Invisible(const DrawRecord& r) {
    switch (r.kind) {
        case DrawKind::Sprite:
        case DrawKind::Placeholder: return ToByte(r.color.a) == 0;
        case DrawKind::Text: return !r.gradient && ToByte(r.color.a) == 0;
        default: return false;
    }
}

/// Whether an additive colour adds any light (its alpha is ignored).
bool AddsLight(Color add) { return add.r > 0 || add.g > 0 || add.b > 0; }

/// `c` with `add` added to its colour channels, each at most 1.
Color Lit(Color c, Color add) {
    return {std::min(c.r + add.r, 1.0f), std::min(c.g + add.g, 1.0f), std::min(c.b + add.b, 1.0f), c.a};
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, uint32_t layerFormat)
    : renderer_(renderer), sprites_(renderer), texts_(renderer), derived_(renderer), layerFormat_(layerFormat) {}

SdlCanvas::~SdlCanvas() {
    if (layer_) SDL_DestroyTexture(layer_);
}

void SdlCanvas::Begin() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SetDrawColor(renderer_, Color::Black());
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlCanvas::End() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    derived_.EndFrame();
}

void SdlCanvas::Paint(const DrawList& frame) {
    Begin();
    for (const DrawRecord& r : frame.records) DrawClipped(r, frame.height);
    End();
}

void SdlCanvas::Paint(const DrawList& frame, const DrawList& previous) {
    if (layerFormat_ == 0) {
        Paint(frame);
        return;
    }
    const int h = frame.height;
    bounds_.clear();
    for (const DrawRecord& r : frame.records) bounds_.push_back(BoundsOf(r, frame.width, h));
    StillLayer::Use use = still_.Plan(frame, bounds_, &previous);
    if (use == StillLayer::Use::Rebuilt) {
        SDL_Texture* layer = Layer(frame.width, h);
        if (layer && SDL_SetRenderTarget(renderer_, layer) == 0) {
            Begin();
            for (size_t i = 0; i < frame.records.size(); ++i)
                if (still_.Kept(i)) DrawClipped(frame.records[i], h);
            SDL_SetRenderTarget(renderer_, nullptr);  // back to the target, with its viewport
        } else {
            still_.Forget();
            use = StillLayer::Use::None;
        }
    }
    if (use == StillLayer::Use::None) {
        Paint(frame);
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    for (size_t i = 0; i < frame.records.size(); ++i)
        if (!still_.Kept(i) && !bounds_[i].Empty()) DrawClipped(frame.records[i], h);
    End();
}

SDL_Texture* SdlCanvas::Layer(int width, int height) {
    if (layer_ && layerWidth_ == width && layerHeight_ == height) return layer_;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    layerWidth_ = width;
    layerHeight_ = height;
    // A plain copy: the layer covers the whole frame.
    if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    return layer_;
}

PixelBox SdlCanvas::BoundsOf(const DrawRecord& r, int width, int height) {
    if (Invisible(r)) return {};
    // What the record covers, y down, before SDL's rounding of a scaled or turned copy's edges
    // and of a triangle's spans (the margin).
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool unknown = false;  // a coordinate that is not a number: the whole frame, to be safe
    auto cover = [&](float ax, float ay, float bx, float by) {
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) unknown = true;
        x0 = std::min({x0, ax, bx});
        y0 = std::min({y0, ay, by});
        x1 = std::max({x1, ax, bx});
        y1 = std::max({y1, ay, by});
    };
    float margin = 2;
    switch (r.kind) {
        case DrawKind::Clear: cover(0, 0, float(width), float(height)); break;
        case DrawKind::Sprite:
        case DrawKind::Placeholder: {
            // A turned placeholder's label is not cut at its box.
            if (r.kind == DrawKind::Placeholder && r.rotation != 0) {
                cover(0, 0, float(width), float(height));
                break;
            }
            const SDL_FRect box = ToSdl(r.rect, height);
            float halfW = box.w / 2, halfH = box.h / 2;
            if (r.rotation != 0 && !r.sliced) {
                const float turn = r.rotation * 0.017453292519943295f;
                const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
                const float turnedW = halfW * c + halfH * s, turnedH = halfW * s + halfH * c;
                halfW = turnedW;
                halfH = turnedH;
                margin = 3;  // the turned copy is placed by its own rounded size
            }
            const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
            cover(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
            break;
        }
        case DrawKind::Text: {
            const int pixels = int(std::lround(r.fontPixels));
            if (pixels < 1) break;
            for (const DrawTextLine& line : r.lines) {
                if (line.text.empty()) continue;
                const Texture& text = texts_.Get(r.font, pixels, line.text, TextAlign::Left);
                if (!text.handle) continue;
                const float x = line.topLeft.x, y = float(height) - line.topLeft.y;
                cover(x, y, x + float(text.width), y + float(text.height));
            }
            break;
        }
        case DrawKind::Line: {
            if (r.points.size() < 2) break;
            float half = r.width / 2;
            for (float w : r.pointWidths) half = std::max(half, w / 2);
            for (Vec2 p : r.points) {
                const float y = float(height) - p.y;
                cover(p.x - half, y - half, p.x + half, y + half);
            }
            break;
        }
        case DrawKind::Mesh:
            if (r.indices.empty()) break;
            for (const DrawVertex& v : r.vertices) {
                const float y = float(height) - v.position.y;
                cover(v.position.x, y, v.position.x, y);
            }
            break;
    }
    PixelBox box{0, 0, width, height};
    if (!unknown) {
        if (!(x0 <= x1 && y0 <= y1)) return {};
        auto pixel = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
        box = {pixel(std::floor(x0 - margin)), pixel(std::floor(y0 - margin)), pixel(std::ceil(x1 + margin)),
               pixel(std::ceil(y1 + margin))};
    }
    if (r.clip) {
        if (!HasArea(*r.clip)) return {};
        const SDL_Rect clip = ToSdlPixels(*r.clip, height);
        box = {std::max(box.x0, clip.x), std::max(box.y0, clip.y), std::min(box.x1, clip.x + clip.w),
               std::min(box.y1, clip.y + clip.h)};
    }
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width), std::min(box.y1, height)};
    return box.Empty() ? PixelBox{} : box;
}

void SdlCanvas::DrawClipped(const DrawRecord& r, int h) {
    if (Invisible(r)) return;
    if (r.clip) {
        if (!HasArea(*r.clip)) return;
        SDL_Rect clip = ToSdlPixels(*r.clip, h);
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    DrawOne(r, h);
}

void SdlCanvas::DrawOne(const DrawRecord& r, int h) {
    switch (r.kind) {
        case DrawKind::Clear:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SetDrawColor(renderer_, r.color);
            SDL_RenderFillRect(renderer_, nullptr);
            break;
        case DrawKind::Sprite: DrawSprite(r, h); break;
        case DrawKind::Placeholder: DrawPlaceholder(r, Lit(r.color, r.addColor), h); break;
        case DrawKind::Text: DrawText(r, h); break;
        case DrawKind::Line: DrawLine(r, h); break;
        case DrawKind::Mesh: DrawMesh(r, h); break;
    }
}

void SdlCanvas::DrawSprite(const DrawRecord& r, int height) {
    const Texture* masked = r.mask ? &derived_.Masked(r.sprite, *r.mask) : nullptr;
    const Texture* grey = !masked && r.greyscale ? &derived_.Greyscale(r.sprite) : nullptr;
    // A mask that does not load leaves the sprite whole (its failure is logged).
    const Texture& sprite = masked && masked->handle ? *masked
                            : grey && grey->handle   ? *grey
                                                     : sprites_.Get(r.sprite);
    if (!sprite.handle) {
        // The file was there when the frame was recorded but does not load: still show something.
        Color base = SpriteLibrary::PlaceholderColor(r.sprite);
        DrawPlaceholder(r, Lit(Color::Scale(base, r.color), r.addColor), height);
        return;
    }
    Tint(sprite.handle, r.color, r.additive);
    // An opaque texture at full alpha covers what is below whatever the blend: copied, the
    // same pixels come out at a fraction of the software blend's cost.
    if (sprite.opaque && !r.additive && ToByte(r.color.a) == 255 && !r.sliced && r.rotation == 0 &&
        !r.flipX && !r.flipY)
        SDL_SetTextureBlendMode(sprite.handle, SDL_BLENDMODE_NONE);
    DrawSpriteTexture(sprite, r, height);
    if (masked || !AddsLight(r.addColor)) return;
    // The added light goes through the sprite's silhouette, as a mesh's flash does.
    const Texture& shape = derived_.Silhouette(r.sprite);
    if (!shape.handle) return;
    Tint(shape.handle, r.addColor.WithAlpha(r.color.a), true);
    DrawSpriteTexture(shape, r, height);
}

void SdlCanvas::DrawSpriteTexture(const Texture& texture, const DrawRecord& r, int height) {
    if (r.sliced) {
        DrawSliced(texture, r, height);
        return;
    }
    SDL_FRect dst = ToSdl(r.rect, height);
    int flip = (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);
    if (r.rotation == 0 && flip == 0) {
        // The plain copy: a software renderer's turned copy first scales into a surface of its own.
        SDL_RenderCopyF(renderer_, texture.handle, nullptr, &dst);
        return;
    }
    // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise with y up.
    SDL_RenderCopyExF(renderer_, texture.handle, nullptr, &dst, -r.rotation, nullptr, SDL_RendererFlip(flip));
}

void SdlCanvas::DrawSliced(const Texture& texture, const DrawRecord& r, int height) {
    SDL_FRect dst = ToSdl(r.rect, height);
    SpriteBorder s = r.sliceSource, d = r.sliceScreen;
    // Borders wider than the sprite shrink together, as a nine-patch does on a small button.
    float fitX = d.left + d.right > dst.w ? dst.w / (d.left + d.right) : 1;
    float fitY = d.top + d.bottom > dst.h ? dst.h / (d.top + d.bottom) : 1;
    const float tw = float(texture.width), th = float(texture.height);
    const float srcX[4] = {0, s.left, tw - s.right, tw};
    const float srcY[4] = {0, s.top, th - s.bottom, th};
    // Whole-pixel edges, shared by neighbouring parts, so that no seam shows between them.
    const float dstX[4] = {std::round(dst.x), std::round(dst.x + d.left * fitX),
                           std::round(dst.x + dst.w - d.right * fitX), std::round(dst.x + dst.w)};
    const float dstY[4] = {std::round(dst.y), std::round(dst.y + d.top * fitY),
                           std::round(dst.y + dst.h - d.bottom * fitY), std::round(dst.y + dst.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{int(srcX[col]), int(srcY[row]), int(srcX[col + 1] - srcX[col]),
                         int(srcY[row + 1] - srcY[row])};
            SDL_FRect part{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (src.w <= 0 || src.h <= 0 || part.w <= 0 || part.h <= 0) continue;
            SDL_RenderCopyF(renderer_, texture.handle, &src, &part);
        }
}

void SdlCanvas::DrawPlaceholder(const DrawRecord& r, Color fill, int height) {
    SDL_FRect box = ToSdl(r.rect, height);
    // The box turns with its object, so a missing sprite still shows how it moves.
    float turn = -r.rotation * 0.017453292519943295f, cs = std::cos(turn), sn = std::sin(turn);
    float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    SDL_FPoint corners[5];
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        float ox = offsets[i][0] * box.w / 2, oy = offsets[i][1] * box.h / 2;
        corners[i] = {cx + ox * cs - oy * sn, cy + ox * sn + oy * cs};
    }
    corners[4] = corners[0];
    SDL_Color c{ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {corners[i], c, {0, 0}};
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, triangles, 6);
    SetDrawColor(renderer_, {fill.r * 0.4f, fill.g * 0.4f, fill.b * 0.4f, fill.a});
    if (r.rotation == 0)
        SDL_RenderDrawRectF(renderer_, &box);
    else
        SDL_RenderDrawLinesF(renderer_, corners, 5);

    float pixels = std::min(kLabelPixels, r.rect.height * 0.5f);
    if (pixels < kMinLabelPixels) return;
    std::string_view label = r.sprite;
    if (auto slash = label.find('/'); slash != std::string_view::npos) label.remove_prefix(slash + 1);
    const Texture& text = texts_.Get(FontFamily::DejaVuSans, int(pixels), label, TextAlign::Center);
    if (!text.handle) return;
    if (r.rotation == 0) {
        // A long name is cut at its box (and at the record's clip) rather than spill over.
        Rect inside = r.clip ? IntersectRects(r.rect, *r.clip) : r.rect;
        if (!HasArea(inside)) return;
        SDL_Rect clip = ToSdlPixels(inside, height);
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    Tint(text.handle, {0, 0, 0, fill.a}, false);
    SDL_FRect dst{cx - float(text.width) / 2, cy - float(text.height) / 2, float(text.width), float(text.height)};
    SDL_RenderCopyExF(renderer_, text.handle, nullptr, &dst, -r.rotation, nullptr, SDL_FLIP_NONE);
}

void SdlCanvas::DrawText(const DrawRecord& r, int height) {
    int pixels = int(std::lround(r.fontPixels));
    if (pixels < 1) return;
    for (const DrawTextLine& line : r.lines) {
        if (line.text.empty()) continue;
        const Texture& text = texts_.Get(r.font, pixels, line.text, TextAlign::Left);
        if (!text.handle) continue;
        SDL_FRect dst{line.topLeft.x, float(height) - line.topLeft.y, float(text.width), float(text.height)};
        if (!r.gradient) {
            Tint(text.handle, r.color, false);
            SDL_RenderCopyF(renderer_, text.handle, nullptr, &dst);
            continue;
        }
        // The corners' colours are the vertices' colours; the white text takes them on.
        Tint(text.handle, Color::White(), false);
        const auto& g = *r.gradient;
        auto vertex = [](float x, float y, Color c, float u, float v) {
            return SDL_Vertex{{x, y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {u, v}};
        };
        SDL_Vertex quad[4] = {vertex(dst.x, dst.y, g[0], 0, 0), vertex(dst.x + dst.w, dst.y, g[1], 1, 0),
                              vertex(dst.x + dst.w, dst.y + dst.h, g[3], 1, 1), vertex(dst.x, dst.y + dst.h, g[2], 0, 1)};
        const int triangles[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, text.handle, quad, 4, triangles, 6);
    }
}

void SdlCanvas::DrawLine(const DrawRecord& r, int height) {
    if (r.points.size() < 2) return;  // a line needs two points; fewer draw nothing
    auto sdlColor = [](Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; };
    // With an end colour, each point takes the colour of the length travelled to it.
    float length = 0;
    for (size_t i = 0; i + 1 < r.points.size(); ++i) length += Vec2::Distance(r.points[i], r.points[i + 1]);
    const Color last = r.endColor.value_or(r.color);
    const bool perPointColor = r.pointColors.size() == r.points.size();
    const bool perPointWidth = r.pointWidths.size() == r.points.size();
    auto colorAt = [&](size_t i, float travelled) {
        if (perPointColor) return sdlColor(r.pointColors[i]);
        return sdlColor(length > 0 ? Color::Lerp(r.color, last, travelled / length) : r.color);
    };
    auto halfAt = [&](size_t i) { return (perPointWidth ? r.pointWidths[i] : r.width) / 2; };
    std::vector<SDL_Vertex>& vertices = vertices_;
    std::vector<int>& indices = indices_;
    vertices.clear();
    indices.clear();
    SDL_Texture* texture = nullptr;
    // A textured line: the sprite, and each point's u in its vertex (LineRenderer).
    if (!r.sprite.empty() && r.vertices.size() == r.points.size()) {
        texture = sprites_.Get(r.sprite).handle;
        if (texture) Tint(texture, Color::White(), false);
    }
    // One quad from a at `from` to b at `to` (shares of the segment) with the texture's u
    // running from `u0` to `u1` across it.
    auto quad = [&](Vec2 a, Vec2 b, Vec2 normal, float halfA, float halfB, SDL_Color ca, SDL_Color cb, float from,
                    float to, float u0, float u1) {
        auto lerp = [](auto x, auto y, float t) { return x + (y - x) * t; };
        auto mix = [&](float t) {
            return SDL_Color{Uint8(lerp(float(ca.r), float(cb.r), t)), Uint8(lerp(float(ca.g), float(cb.g), t)),
                             Uint8(lerp(float(ca.b), float(cb.b), t)), Uint8(lerp(float(ca.a), float(cb.a), t))};
        };
        const Vec2 p = lerp(a, b, from), q = lerp(a, b, to);
        const Vec2 sideP = normal * lerp(halfA, halfB, from), sideQ = normal * lerp(halfA, halfB, to);
        const SDL_Color cp = mix(from), cq = mix(to);
        const int base = int(vertices.size());
        vertices.push_back({{(p + sideP).x, float(height) - (p + sideP).y}, cp, {u0, 0}});
        vertices.push_back({{(p - sideP).x, float(height) - (p - sideP).y}, cp, {u0, 1}});
        vertices.push_back({{(q - sideQ).x, float(height) - (q - sideQ).y}, cq, {u1, 1}});
        vertices.push_back({{(q + sideQ).x, float(height) - (q + sideQ).y}, cq, {u1, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    };
    // The quads of a textured segment, cut where the tile repeats so that each quad's u stays
    // within one tile. A segment of more tiles than the cap is drawn as one stretched tile.
    constexpr float kMaxTiles = 256;
    auto tiled = [&](Vec2 a, Vec2 b, Vec2 normal, float halfA, float halfB, SDL_Color ca, SDL_Color cb, float ua,
                     float ub) {
        if (!(std::abs(ub - ua) <= kMaxTiles)) {
            quad(a, b, normal, halfA, halfB, ca, cb, 0, 1, 0, 1);
            return;
        }
        // Tile by tile, each piece ending at the next whole u: the pieces are found by the tile's
        // index, not by the share reached, which rounding can leave just short of a boundary
        // (the renderer refuses a whole line with a u outside its tile).
        const bool rising = ub >= ua;
        float tile = rising ? std::floor(ua) : std::ceil(ua) - 1;
        float t = 0, u = ua;
        for (;;) {
            const float boundary = rising ? tile + 1 : tile;
            const bool last = rising ? boundary >= ub : boundary <= ub;
            const float next = last ? 1 : (boundary - ua) / (ub - ua);
            const float end = last ? ub : boundary;
            quad(a, b, normal, halfA, halfB, ca, cb, t, next, std::clamp(u - tile, 0.0f, 1.0f),
                 std::clamp(end - tile, 0.0f, 1.0f));
            if (last) break;
            t = next;
            u = boundary;
            tile += rising ? 1 : -1;
        }
    };
    float travelled = 0;
    for (size_t i = 0; i + 1 < r.points.size(); ++i) {
        Vec2 a = r.points[i], b = r.points[i + 1];
        Vec2 along = (b - a).Normalized();
        const SDL_Color ca = colorAt(i, travelled);
        travelled += Vec2::Distance(a, b);
        const SDL_Color cb = colorAt(i + 1, travelled);
        if (along == Vec2{}) continue;
        const Vec2 normal{-along.y, along.x};
        if (texture) {
            tiled(a, b, normal, halfAt(i), halfAt(i + 1), ca, cb, r.vertices[i].uv.x, r.vertices[i + 1].uv.x);
            continue;
        }
        const Vec2 sideA = normal * halfAt(i), sideB = normal * halfAt(i + 1);
        int base = int(vertices.size());
        vertices.push_back({{(a + sideA).x, float(height) - (a + sideA).y}, ca, {0, 0}});
        vertices.push_back({{(a - sideA).x, float(height) - (a - sideA).y}, ca, {0, 0}});
        vertices.push_back({{(b - sideB).x, float(height) - (b - sideB).y}, cb, {0, 0}});
        vertices.push_back({{(b + sideB).x, float(height) - (b + sideB).y}, cb, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void SdlCanvas::DrawMesh(const DrawRecord& r, int height) {
    if (r.vertices.empty() || r.indices.empty()) return;
    const Texture* texture = r.sprite.empty() ? nullptr
                             : r.bitFrame       ? &derived_.BitFrame(r.sprite, *r.bitFrame)
                             : r.alphaCutoff    ? &derived_.CutOut(r.sprite, *r.alphaCutoff)
                                                : &sprites_.Get(r.sprite);
    SDL_Texture* handle = texture ? texture->handle : nullptr;
    // A flip-book or a cut-out that does not load draws nothing rather than the bare mesh.
    if ((r.bitFrame || r.alphaCutoff) && !handle) return;
    auto vertex = [height](const DrawVertex& v, Color c) {
        return SDL_Vertex{{v.position.x, float(height) - v.position.y},
                          {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                          {v.uv.x, 1 - v.uv.y}};
    };
    const Color sub = r.subtractColor;
    std::vector<SDL_Vertex>& vertices = vertices_;
    vertices.clear();
    for (const DrawVertex& v : r.vertices)
        vertices.push_back(vertex(v, {v.color.r - sub.r, v.color.g - sub.g, v.color.b - sub.b, v.color.a}));
    if (handle) Tint(handle, Color::White(), false);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, handle, vertices.data(), int(vertices.size()), r.indices.data(), int(r.indices.size()));

    const Color add = r.addColor;
    if (add.r <= 0 && add.g <= 0 && add.b <= 0) return;
    // The flash goes through the texture's silhouette, so it adds the same colour to every
    // covered pixel, dark or bright, and nothing where the texture is transparent.
    SDL_Texture* shape = nullptr;
    if (handle) {
        shape = derived_.Silhouette(r.sprite).handle;
        if (!shape) return;
        Tint(shape, Color::White(), true);
    }
    vertices.clear();
    for (const DrawVertex& v : r.vertices) vertices.push_back(vertex(v, add.WithAlpha(v.color.a)));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_, shape, vertices.data(), int(vertices.size()), r.indices.data(), int(r.indices.size()));
}

OffscreenCanvas::OffscreenCanvas(int width, int height, bool keepsStillLayer) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot create the surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, keepsStillLayer ? surface_->format->format : 0);
}

OffscreenCanvas::~OffscreenCanvas() {
    canvas_.reset();  // the canvas (and its textures) goes before the renderer that made them
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Paint(const DrawList& frame) {
    if (!Ready()) return;
    canvas_->Paint(frame);
    SDL_RenderFlush(renderer_);
}

void OffscreenCanvas::Paint(const DrawList& frame, const DrawList& previous) {
    if (!Ready()) return;
    canvas_->Paint(frame, previous);
    SDL_RenderFlush(renderer_);
}

Result<void> SaveFramePng(const DrawList& frame, const std::filesystem::path& path) {
    if (frame.width <= 0 || frame.height <= 0)
        return Result<void>::Fail("Failed to save screenshot " + path.string() + ": no frame was drawn");
    OffscreenCanvas target(frame.width, frame.height);
    if (!target.Ready()) return Result<void>::Fail("Failed to save screenshot " + path.string() + ": " + target.Error());
    target.Paint(frame);
    std::string unloaded;
    const ImageLibrary* images = ImageLibrary::Get(unloaded);
    if (!images) return Result<void>::Fail("Failed to save screenshot " + path.string() + ": " + unloaded);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file)
        return Result<void>::Fail("Failed to save screenshot " + path.string() + ": cannot write the PNG: " + SDL_GetError());
    // The close flushes the last buffered bytes: a full disk shows only there, and IMG_SavePNG
    // closing the file itself would not say so.
    const bool written = images->SavePNG_RW(target.Surface(), file, 0) == 0;
    const std::string writeError = written ? std::string() : SDL_GetError();
    const bool closed = SDL_RWclose(file) == 0;
    if (!written || !closed)
        return Result<void>::Fail("Failed to save screenshot " + path.string() + ": cannot write the PNG: " +
                                  (written ? std::string(SDL_GetError()) : writeError));
    return {};
}

Result<std::vector<uint8_t>> EncodeFrameJpeg(const DrawList& frame, int quality) {
    using Encoded = Result<std::vector<uint8_t>>;
    if (frame.width <= 0 || frame.height <= 0) return Encoded::Fail("Failed to encode the screenshot: no frame was drawn");
    OffscreenCanvas target(frame.width, frame.height);
    if (!target.Ready()) return Encoded::Fail("Failed to encode the screenshot: " + target.Error());
    target.Paint(frame);
    std::string unloaded;
    const ImageLibrary* images = ImageLibrary::Get(unloaded);
    if (!images) return Encoded::Fail("Failed to encode the screenshot: " + unloaded);
    // A JPEG is far smaller than the pixels it holds; a buffer of their size and a header's
    // room more cannot overflow, and a write past it would fail rather than overrun.
    std::vector<uint8_t> bytes(size_t(frame.width) * size_t(frame.height) * 4 + 64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    if (!out) return Encoded::Fail(std::string("Failed to encode the screenshot: ") + SDL_GetError());
    const int saved = images->SaveJPG_RW(target.Surface(), out, 0, std::clamp(quality, 1, 100));
    const Sint64 written = SDL_RWtell(out);
    SDL_RWclose(out);
    if (saved != 0 || written <= 0)
        return Encoded::Fail(std::string("Failed to encode the screenshot: cannot write the JPEG: ") + SDL_GetError());
    bytes.resize(size_t(written));
    return bytes;
}

}  // namespace engine
