/*
 * Opens a window or an off-screen surface and draws fills and triangles on it along one of two
 * paths, settled when it opens: an SDL renderer, or a software canvas when canvas_ is set. With
 * the renderer, calls go straight to SDL, and textures are sent on first use and kept in numbered
 * slots. With the canvas, startFrame() binds the target's pixels and begins a recorded frame,
 * setClip(), fill() and draw() add to it while it is pending, and finish() draws what changed
 * before readPixels() or present() uses the pixels. An event watch drops what is known of the
 * window's pixels when they may be lost.
 */
#include "toy/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "retained_frame.h"
#include "software_canvas.h"
#include "toy/core/log.h"
#include "triangle_tiler.h"
#include "uncovered_area.h"

namespace toy {
namespace {

// draw() passes the vertices by a pointer cast, without a copy, so a changed layout must stop the
// build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord),
              "batches are handed to SDL as they are");

// A texture remembers this number beside its slot, so upload() can tell a slot of this backend
// from one given by another. An address would not do, since a later backend may be made at the
// same one. Counting is atomic, so two threads cannot get the same number.
uint64_t nextBackendId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// The canvas draws 4-byte pixels with alpha (or nothing) in the last byte, red or blue first.
std::optional<bool> canvasOrder(const SDL_PixelFormat& f) {
    // Green must lie in the second byte and alpha, if there is any, in the top one; then the place
    // of red and blue decides. No value means the canvas cannot draw on such pixels directly, and
    // bindCanvas() gives it a surface of its own.
    if (f.BytesPerPixel != 4 || f.Gmask != 0x0000FF00u || (f.Amask != 0 && f.Amask != 0xFF000000u))
        return std::nullopt;
    if (f.Rmask == 0x000000FFu && f.Bmask == 0x00FF0000u) return false;
    if (f.Rmask == 0x00FF0000u && f.Bmask == 0x000000FFu) return true;
    return std::nullopt;
}

}  // namespace

// Null on failure. The half-made backend is owned from the start, so an early return lets the
// destructor undo just the steps that were reached.
std::unique_ptr<SdlBackend> SdlBackend::openWindow(const WindowOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("cannot start the video system: ", SDL_GetError());
        return nullptr;
    }
    backend->videoStarted_ = true;
    int width = options.width, height = options.height;
    SDL_Rect free{};
    // Each side is cut on its own, so the proportions may change: 1600x700 on a usable area of
    // 1280x720 opens at 1280x700. When the bounds cannot be read, the size stays as asked.
    if (options.fitScreen && SDL_GetDisplayUsableBounds(0, &free) == 0 && free.w > 0 && free.h > 0 &&
        (width > free.w || height > free.h)) {
        width = std::min(width, free.w);
        height = std::min(height, free.h);
        log::info("a ", options.width, "x", options.height, " window does not fit the screen: it opens at ",
                  width, "x", height);
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!backend->window_) {
        log::error("cannot open a window: ", SDL_GetError());
        return nullptr;
    }
    if (options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(backend->window_, options.minWidth, options.minHeight);
    if (!backend->makeRenderer(options.software, options.vsync)) return nullptr;
    return backend;
}

// Needs no window and does not start the video system. A side below 1 is raised to 1, and the RGBA
// layout is one the canvas draws on directly.
std::unique_ptr<SdlBackend> SdlBackend::openSurface(int width, int height) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (!backend->surface_) {
        log::error("cannot make a drawing surface: ", SDL_GetError());
        return nullptr;
    }
    if (!backend->makeRenderer(true, false)) return nullptr;
    return backend;
}

// On success exactly one of renderer_ and canvas_ is set, and the other methods choose their path
// by it. A window without an accelerated renderer falls through to the canvas, so that alone is no
// failure.
bool SdlBackend::makeRenderer(bool software, bool vsync) {
    id_ = nextBackendId();
    if (window_ && !software) {
        const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | present);
        if (!renderer_) log::info("no accelerated renderer (", SDL_GetError(), "), drawing in software");
    }
    if (renderer_) {
        SDL_RendererInfo info{};
        const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
        // A driver forced to SDL's own software renderer (SDL_RENDER_DRIVER) would overflow on
        // big triangles: such a window draws on our canvas like any other software window.
        if (!known || !(info.flags & SDL_RENDERER_SOFTWARE)) {
            if (known) rendererName_ = info.name;
            // Blending is the renderer's resting state, which untextured triangles rely on; fill()
            // turns it off for its rectangle and has to put it back.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return true;
        }
        // SDL does not let a window have a renderer and be drawn through its surface too, so this
        // one must go before bindCanvas() asks for the surface.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    // Drawing in software: the fixed-point rasterizer overflows on big triangles as SDL's does.
    canvas_ = std::make_unique<SoftwareCanvas>();
    tiler_ = std::make_unique<TriangleTiler>();
    frame_ = std::make_unique<RetainedFrame>();
    rendererName_ = "software";
    // The canvas draws straight into the window's own pixels, not through OpenGL.
    if (window_) {
        // SDL reads this hint when it makes the window's surface, which bindCanvas() below brings
        // about, so it has to be set first.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The watch holds a bare pointer to this object; watching_ tells the destructor to take it
        // off.
        SDL_AddEventWatch(&SdlBackend::watchWindow, this);
        watching_ = true;
    }
    if (!bindCanvas()) {
        log::error("cannot draw in software: ", SDL_GetError());
        return false;
    }
    return true;
}

// Called again at each frame start on the canvas: SDL replaces a window's surface when the window
// changes size, and the pixels bound before are then gone.
bool SdlBackend::bindCanvas() {
    if (window_) {
        SDL_Surface* pixels = SDL_GetWindowSurface(window_);
        if (!pixels) return false;
        const auto order = canvasOrder(*pixels->format);
        // Null here sends drawing to surface_, and makes presentCanvas() convert and show the
        // whole window.
        windowPixels_ = order ? pixels : nullptr;
        // Without an alpha mask the top byte carries no meaning, and readPixels() reports 255 in
        // its place.
        windowAlpha_ = order && pixels->format->Amask != 0;
        // Another layout: drawn into memory, then converted onto the window at present.
        if (!order && (!surface_ || surface_->w != pixels->w || surface_->h != pixels->h)) {
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixels->w, pixels->h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!surface_) return false;
        }
    }
    SDL_Surface* target = windowPixels_ ? windowPixels_ : surface_;
    if (!target) return false;
    // SDL's pitch is in bytes and the canvas's in pixels: 3200 bytes a row are 800 pixels, which
    // may be more than the width when rows are padded.
    canvas_->setTarget({static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4,
                        canvasOrder(*target->format).value_or(false)});
    return true;
}

SdlBackend::~SdlBackend() {
    // The order matters: the watch goes first so that no event reaches an object being torn down,
    // then the textures before the renderer that made them, the renderer before its window, and
    // the video system last.
    if (watching_) SDL_DelEventWatch(&SdlBackend::watchWindow, this);
    for (const Uploaded& u : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, where size() gives a window's size in screen units: on a double-density display an
// 800x600 window may have 1600x1200 pixels here.
glm::ivec2 SdlBackend::drawableSize() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    else if (surface_)
        w = surface_->w, h = surface_->h;
    return {w, h};
}

void SdlBackend::setClip(const std::optional<PixelRect>& rect) {
    if (canvas_) {
        // During a recorded frame the clip goes into the recording, to apply to the steps that
        // follow it; outside one it acts on the canvas at once.
        if (frame_->pending())
            frame_->setClip(rect);
        else
            canvas_->setClip(rect);
        return;
    }
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = toSdl(*rect);
    SDL_RenderSetClipRect(renderer_, &r);
}

std::optional<Image> SdlBackend::readPixels() {
    if (canvas_) {
        // Steps still only recorded have to reach the pixels before they are copied.
        finish();
        const SoftwareCanvas::Target& t = canvas_->target();
        Image image(t.width, t.height);
        if (image.empty()) return std::nullopt;
        const bool opaque = windowPixels_ && !windowAlpha_;
        for (int y = 0; y < t.height; ++y) {
            const uint32_t* row = t.pixels + size_t(y) * t.pitch;
            uint8_t* out = image.pixel(0, y);
            for (int x = 0; x < t.width; ++x, out += 4) {
                const uint32_t p = row[x];
                // With p = 0xFF204060, a blue-first target gives red 0x20, green 0x40 and blue
                // 0x60; a red-first one gives red 0x60 and blue 0x20.
                out[0] = uint8_t(t.bgr ? p >> 16 : p);
                out[1] = uint8_t(p >> 8);
                out[2] = uint8_t(t.bgr ? p : p >> 16);
                out[3] = opaque ? 255 : uint8_t(p >> 24);
            }
        }
        return image;
    }
    const glm::ivec2 size = drawableSize();
    Image image(size.x, size.y);
    if (image.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              image.bytes().data(), size.x * 4) != 0) {
        log::error("cannot read the frame's pixels: ", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

bool SdlBackend::fullscreen() const {
    // The desktop flag is made of several bits and shares one with plain fullscreen, so the masked
    // value is compared whole; a test for nonzero would accept the other mode too.
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::setFullscreen(bool fullscreen) {
    if (window_ && SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warning("cannot change to ", fullscreen ? "fullscreen" : "windowed", ": ", SDL_GetError());
}

glm::ivec2 SdlBackend::size() const {
    if (!window_) return {surface_->w, surface_->h};
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void SdlBackend::setIcon(const Image& icon) {
    if (!window_ || icon.empty()) return;
    // The surface borrows the icon's pixels rather than copying them, so the icon must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.bytes().data()), icon.width(),
                                           icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::warning("cannot set the window's icon: ", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

// A window is bound to its new pixels by the next startFrame(). A surface is replaced here, the
// new one made before the old is freed, so a failure leaves the old one in use.
void SdlBackend::setSize(int width, int height) {
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("cannot resize the drawing surface: ", SDL_GetError());
        return;
    }
    SDL_FreeSurface(surface_);
    surface_ = surface;
    // The canvas still points into the freed surface until this binds the new one.
    bindCanvas();
}

uint64_t SdlBackend::stretchedCopiesMade() const { return canvas_ ? canvas_->cache().stretchesMade() : 0; }

void SdlBackend::startFrame(std::span<const PixelRect> covered) {
    if (canvas_) {
        if (!bindCanvas()) log::error("cannot draw this frame: ", SDL_GetError());
        const SoftwareCanvas::Target& target = canvas_->target();
        frame_->begin(target);
        // Black only where no camera paints its own background: a full-screen fill under
        // them would be a whole screen of pixels written for nothing.
        for (const PixelRect& part : uncoveredArea(target.width, target.height, covered))
            frame_->fill(part, {0, 0, 0, 255});
        return;
    }
    // A clip left by the last frame would go on cutting this one's draws.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::fill(const PixelRect& rect, const Color& color) {
    const Rgba8 c = Rgba8::from(color);
    if (canvas_) {
        if (frame_->pending()) {
            frame_->fill(rect, c);
            return;
        }
        frame_->reset();  // drawn outside a frame: the pixels are no longer the last frame's
        canvas_->fill(rect, c);
        return;
    }
    const SDL_Rect r = toSdl(rect);
    // The colour replaces what is there, alpha included, as a fill on the canvas does.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::draw(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) {
    if (canvas_) {
        if (frame_->pending()) {
            frame_->draw(texture, vertices, indices);
            return;
        }
        // As in fill(), pixels changed outside a frame make the record of the last one useless.
        frame_->reset();
        canvas_->drawCut(*tiler_, texture, vertices, indices);
        return;
    }
    SDL_Texture* native = texture ? upload(*texture) : nullptr;
    // A texture that is empty or could not be sent skips the draw; passing null on would paint its
    // triangles in plain vertex colours.
    if (texture && !native) return;
    SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       int(vertices.size()), indices.data(), int(indices.size()));
}

std::span<const PixelRect> SdlBackend::redrawn() const {
    // Empty with an SDL renderer, where no record of changes is kept; it does not mean that
    // nothing was drawn.
    if (!frame_) return {};
    return frame_->redrawn();
}

void SdlBackend::finish() {
    if (!canvas_) return;
    frame_->finish(*canvas_, *tiler_);
    // Requests hold their textures weakly, so one let go since it was asked for is passed over.
    // The list is then emptied, and a second finish() in the same frame, as when readPixels()
    // comes before present(), does not repeat them.
    for (const Prepare& p : prepares_)
        if (const auto texture = p.texture.lock()) canvas_->prepareCopy(*texture, p.low, p.high);
    prepares_.clear();
}

// Made once the frame is drawn, so that a copy made now never pushes out one it draws.
void SdlBackend::prepareCopy(const Texture& texture, Vec2 low, Vec2 high) {
    if (!canvas_) return;
    if (frame_->pending())
        prepares_.push_back({texture.weak_from_this(), low, high});
    else
        canvas_->prepareCopy(texture, low, high);
}

void SdlBackend::present() {
    if (canvas_) {
        finish();
        if (window_) presentCanvas();
        canvas_->endFrame();
        return;
    }
    if (window_) SDL_RenderPresent(renderer_);
    releaseDropped();
}

void SdlBackend::presentCanvas() {
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) return;
    // The blit converts surface_ to the window's layout, and the whole window is sent, without
    // looking for changed parts.
    if (!windowPixels_) {
        if (surface_) SDL_BlitSurface(surface_, nullptr, pixels, nullptr);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const SoftwareCanvas::Target& t = canvas_->target();
    // The flags of the tiles drawn again go in with the pixels, and what comes back is the
    // rectangles to send; with none, the window is left as it is.
    const auto& rects = changed_.update(t.pixels, t.width, t.height, t.pitch, frame_->redrawnTiles());
    static_assert(sizeof(PixelRect) == sizeof(SDL_Rect) &&
                  offsetof(PixelRect, height) == offsetof(SDL_Rect, h));
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, reinterpret_cast<const SDL_Rect*>(rects.data()),
                                     int(rects.size()));
}

// SDL calls this as the event is queued, not when the program polls for it, and ignores the value
// returned.
int SdlBackend::watchWindow(void* backend, SDL_Event* event) {
    auto* self = static_cast<SdlBackend*>(backend);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(self->window_)) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Both records must go together: frame_ would otherwise keep old pixels as still good,
            // and changed_ would hold back parts the window no longer shows.
            self->changed_.reset();
            if (self->frame_) self->frame_->reset();
            break;
        default:
            break;
    }
    return 0;
}

// Gives the SDL texture for this one, sending its pixels if they are new or edited. The texture
// itself remembers backend, slot and version, so an unchanged one is found without a search. Null
// means it cannot be drawn.
SDL_Texture* SdlBackend::upload(const Texture& texture) {
    Texture::Upload& where = texture.upload();
    if (where.backend == id_ && where.slot >= 0 && uploaded_[where.slot].texture) {
        Uploaded& held = uploaded_[where.slot];
        if (where.version == texture.version()) return held.texture;
        // Edited since it was sent: the same size is sent again in place, another is made anew.
        if (held.width == texture.width() && held.height == texture.height()) {
            SDL_UpdateTexture(held.texture, nullptr, texture.image().bytes().data(), texture.width() * 4);
            where.version = texture.version();
            return held.texture;
        }
        // The slot is given back and the texture's note of it cleared, then the code below makes a
        // new one as for a first upload. If that fails, the next draw tries afresh.
        SDL_DestroyTexture(held.texture);
        held = {};
        freeSlots_.push_back(where.slot);
        where = {};
    }
    if (texture.image().empty()) return nullptr;
    SDL_Texture* native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture.width(), texture.height());
    if (!native) {
        log::warning("cannot upload a ", texture.width(), "x", texture.height(),
                     " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(native, nullptr, texture.image().bytes().data(), texture.width() * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    int slot;
    // Slots are emptied in place and reused, never erased, because textures remember them by
    // number and a shift would point them at another's entry.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(uploaded_.size());
        uploaded_.emplace_back();
    }
    uploaded_[slot] = {texture.weak_from_this(), native, texture.width(), texture.height()};
    where = {id_, slot, texture.version()};
    return native;
}

// Frees what was sent for textures that no longer exist; present() calls it once the frame is
// shown. Slots already empty are passed over, or their numbers would enter freeSlots_ twice and
// two textures would share one.
void SdlBackend::releaseDropped() {
    for (size_t slot = 0; slot < uploaded_.size(); ++slot) {
        Uploaded& u = uploaded_[slot];
        if (!u.texture || !u.owner.expired()) continue;
        SDL_DestroyTexture(u.texture);
        u = {};
        freeSlots_.push_back(int(slot));
    }
}

}  // namespace toy
