// SDL backend: frames drawn by SDL's renderer, into a window (resizable, fullscreen
// toggle, vsync, drawable size in real pixels on high-DPI screens; under xvfb or SDL's
// offscreen video driver too) or into a surface in memory with SDL's software renderer,
// which needs no video driver at all. Opening logs what failed and returns null.
// Without an accelerated renderer (asked for software, none found, or a surface) it draws
// on the CPU with a canvas of its own into the window's surface or the memory surface.
// Triangles too big for a fixed-point rasterizer are cut into pieces it draws right (or,
// upright rectangles, copied whole). In software a frame is drawn again only where it
// differs from the last one (see retained_frame.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toy/render/changed_tiles.h"
#include "toy/render/render_backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace toy {

class RetainedFrame;
class SoftwareCanvas;
class TriangleTiler;

struct WindowOptions {
    std::string title = "Toy Computer";
    int width = 1280, height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    bool software = false;            // SDL's software renderer even when an accelerated one exists
    int minWidth = 0, minHeight = 0;  // in screen units; 0: any
    bool fitScreen = false;           // a size bigger than the screen's free area shrinks to it
};

class SdlBackend : public RenderBackend {
public:
    static std::unique_ptr<SdlBackend> openWindow(const WindowOptions& options);
    static std::unique_ptr<SdlBackend> openSurface(int width, int height);
    ~SdlBackend() override;

    glm::ivec2 drawableSize() const override;
    void setClip(const std::optional<PixelRect>& rect) override;
    std::optional<Image> readPixels() override;
    void prepareCopy(const Texture& texture, Vec2 low, Vec2 high) override;

    // Null for a surface backend.
    SDL_Window* window() const { return window_; }
    // Null when drawing in software.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    const std::string& rendererName() const { return rendererName_; }
    // Stretched copies of pictures the software canvas has made (none on the accelerated path).
    uint64_t stretchedCopiesMade() const;
    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    // The window's size in screen units (a new surface for a surface backend).
    void setSize(int width, int height);
    // The window's size in screen units (the surface's for a surface backend).
    glm::ivec2 size() const;
    // The picture the desktop shows for the window (title bar, task switcher).
    void setIcon(const Image& icon);
    // Drawing in software: the rectangles the last frame drew again, the rest being as the
    // frame before left them; none when nothing changed.
    std::span<const PixelRect> redrawn() const;

protected:
    void startFrame(std::span<const PixelRect> covered) override;
    void fill(const PixelRect& rect, const Color& color) override;
    void draw(const Texture* texture, std::span<const Vertex> vertices,
              std::span<const int> indices) override;
    void finish() override;
    void present() override;

private:
    struct Uploaded {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    SdlBackend() = default;
    bool makeRenderer(bool software, bool vsync);
    // Points the canvas at this frame's pixels (a window's surface changes with its size).
    bool bindCanvas();
    // Sends the window what changed since the last frame (all of it when uncovered).
    void presentCanvas();
    static int watchWindow(void* backend, SDL_Event* event);
    SDL_Texture* upload(const Texture& texture);
    void releaseDropped();

    uint64_t id_ = 0;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::unique_ptr<TriangleTiler> tiler_;    // for drawing in software only
    std::unique_ptr<SoftwareCanvas> canvas_;  // drawing in software
    std::unique_ptr<RetainedFrame> frame_;    // the frame's steps, drawn where they changed
    struct Prepare {
        std::weak_ptr<const Texture> texture;
        Vec2 low, high;
    };
    std::vector<Prepare> prepares_;        // asked in this frame, made once it is drawn
    SDL_Surface* windowPixels_ = nullptr;  // the window's surface the canvas draws into
    bool windowAlpha_ = false;             // whether that surface keeps alpha
    bool watching_ = false;                // window events watched for uncovering
    ChangedTiles changed_;
    std::vector<Uploaded> uploaded_;
    std::vector<int> freeSlots_;
};

}  // namespace toy
