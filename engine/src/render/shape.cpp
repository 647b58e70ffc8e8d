/*
 * Builds a Shape from JSON and turns it into an image. Shape::fromJson checks the description and
 * gives nullopt for one it cannot use. Shape::rasterize then asks polygon() for the outline in
 * pixels, fills it into a coverage mask, mixes fill and outline colours from that mask and an
 * inset one, and lays the picture and then the label on top. A lone picture has an empty outline;
 * when it cannot be drawn, its fallback, itself a Shape, goes through the same rasterize path.
 */
#include "toy/render/shape.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "coverage_mask.h"
#include "toy/core/json_values.h"
#include "toy/core/log.h"
#include "toy/render/picture_font.h"
#include "toy/render/text_rasterizer.h"

namespace toy {
namespace {

// Upper limit for each side of a rasterized image. The sides are clamped separately, so 10000x1000
// pixels become 2048x1000 and the proportions change.
constexpr int kMaxPixels = 2048;

// The match is exact and case-sensitive, and several names may lead to one kind. An unknown or
// empty name gives nullopt.
std::optional<ShapeKind> kindFromName(const std::string& name) {
    static const std::pair<const char*, ShapeKind> names[] = {
        {"rectangle", ShapeKind::Rectangle},
        {"rect", ShapeKind::Rectangle},
        {"roundedRectangle", ShapeKind::RoundedRectangle},
        {"roundedRect", ShapeKind::RoundedRectangle},
        {"ellipse", ShapeKind::Ellipse},
        {"circle", ShapeKind::Ellipse},
        {"polygon", ShapeKind::Polygon},
        {"star", ShapeKind::Star},
        {"heart", ShapeKind::Heart},
        {"blob", ShapeKind::Blob},
        {"picture", ShapeKind::Picture},
    };
    for (const auto& [text, kind] : names)
        if (name == text) return kind;
    return std::nullopt;
}

// Points around a centre at the given radii, `count` of them, starting straight up.
std::vector<Vec2> ring(Vec2 centre, Vec2 radii, int count, float startDegrees = -90) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        // Image y grows downward, so -90 degrees is straight up and rising angles run clockwise:
        // four points land at the top, right, bottom and left. The loop stops before a full turn,
        // which would repeat the first point.
        const float a = (startDegrees + 360.0f * i / count) * kDegToRad;
        points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radii);
    }
    return points;
}

// Stretches the points so that their bounding box is the image.
std::vector<Vec2> fitToBox(std::vector<Vec2> points, Vec2 pixels) {
    // Needs at least one point, since the first one seeds both limits.
    Vec2 low = points[0], high = points[0];
    for (const Vec2& p : points) low = glm::min(low, p), high = glm::max(high, p);
    // The tiny minimum keeps the division below defined when the points have no extent along an
    // axis.
    const Vec2 span = glm::max(high - low, Vec2(1e-6f));
    // Each axis is scaled separately, so regular figures stretch with the box. A triangle from
    // ring() spans y from -1 to 0.5; its tip moves to 0 and its base to pixels.y.
    for (Vec2& p : points) p = (p - low) / span * pixels;
    return points;
}

// Walks the four corner arcs clockwise from the top right. The straight sides are not stored: they
// arise where the last point of one arc joins the first of the next.
std::vector<Vec2> roundedRectangle(Vec2 pixels, float radius) {
    // A radius beyond half the shorter side would make the arcs overlap; at that limit the short
    // sides become half circles.
    radius = std::clamp(radius, 0.0f, std::min(pixels.x, pixels.y) / 2);
    // Larger corners get more segments: a radius of 20 pixels gives 14, and from 56 pixels on the
    // count stays at 32.
    const int segments = std::clamp(int(radius / 2) + 4, 4, 32);
    // The order must match the start angles below: corner 0 sweeps from -90 to 0 degrees at the
    // top right, corner 1 from 0 to 90 at the bottom right, and so on.
    const Vec2 centres[4] = {{pixels.x - radius, radius},
                             {pixels.x - radius, pixels.y - radius},
                             {radius, pixels.y - radius},
                             {radius, radius}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const float a = (-90.0f + 90.0f * corner + 90.0f * i / segments) * kDegToRad;
            points.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return points;
}

// The points are in the curve's own units, with x from -16 to 16, so they need fitToBox() before
// use. The y formula is negated because image y grows downward: t = 0 gives y = -5, the notch at
// the top, and t = pi gives y = 17, the tip at the bottom.
std::vector<Vec2> heart() {
    std::vector<Vec2> points;
    const int count = 160;
    for (int i = 0; i < count; ++i) {
        const float t = 2 * kPi * i / count;
        const float s = std::sin(t);
        points.push_back({16 * s * s * s,
                          -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    }
    return points;
}

// Picks black on light fills and white on dark ones, using weighted channels in the range 0 to 1.
// Yellow (1, 1, 0) gives 0.886 and so black, red gives 0.299 and so white. A nearly transparent
// fill gets black whatever its colour.
Color readableOn(const Color& fill) {
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.6f || fill.a < 0.3f ? Color::black() : Color::white();
}

// Renders once at 40% of the image height to learn the width, then again smaller if the text is
// wider than 85% of the image. A text 170 pixels wide at size 40 in an image 100 wide has room for
// 85, so it is rendered again at size 20. The minimum size of 6 wins over the width, so a very
// long label may still stick out on both sides.
void drawLabel(Image& image, const std::string& label, const Color& color) {
    int pixelSize = std::max(6, int(image.height() * 0.4f));
    Image text = TextRasterizer::render(label, pixelSize, color, true);
    const float room = image.width() * 0.85f;
    if (text.width() > room) {
        pixelSize = std::max(6, int(pixelSize * room / text.width()));
        text = TextRasterizer::render(label, pixelSize, color, true);
    }
    image.blend(text, (image.width() - text.width()) / 2, (image.height() - text.height()) / 2);
}

// The picture, its share of the box and the fallback of a lone picture.
bool readPicture(const nlohmann::json& def, Shape& shape) {
    if (def.contains("picture")) {
        if (!def["picture"].is_string() || def["picture"].get<std::string>().empty()) {
            log::warning("\"picture\" is not a character in shape ", def.dump());
            return false;
        }
        shape.picture = def["picture"].get<std::string>();
    }
    if (def.contains("pictureScale")) {
        if (!def["pictureScale"].is_number() || def["pictureScale"].get<float>() <= 0) {
            log::warning("\"pictureScale\" is not a positive number in shape ", def.dump());
            return false;
        }
        shape.pictureScale = def["pictureScale"].get<float>();
    }
    if (def.contains("fallback")) {
        if (!def["fallback"].is_object() || def["fallback"].contains("picture")) {
            log::warning("\"fallback\" is not a plain shape in ", def.dump());
            return false;
        }
        nlohmann::json fallback = def["fallback"];
        // A fallback without its own size takes that of the outer shape, so that proportions such
        // as its outline width are read against the same box.
        if (!fallback.contains("size") && def.contains("size")) fallback["size"] = def["size"];
        // This goes back into fromJson(), so a fallback that is rejected there rejects the outer
        // shape as well.
        auto drawn = Shape::fromJson(fallback);
        if (!drawn) return false;
        shape.fallback = std::make_shared<const Shape>(std::move(*drawn));
    }
    return true;
}

// A soft disc with a darker ring: what a lone picture shows when none is given.
Shape defaultFallback(Vec2 size) {
    Shape disc;
    disc.kind = ShapeKind::Ellipse;
    disc.size = size;
    disc.fill = Color(1.0f, 0.88f, 0.7f);
    disc.outline = Color(0.9f, 0.6f, 0.45f);
    // Outline widths are in shape units, not pixels; rasterize() converts them. A 2x1 disc gets a
    // ring 0.06 units wide.
    disc.outlineWidth = std::min(size.x, size.y) * 0.06f;
    return disc;
}

// The picture in the box above the label (all of the box without one); with no picture to
// draw, a lone picture shows its fallback instead.
void drawPicture(Image& image, const Shape& shape) {
    const bool labelled = !shape.label.empty();
    // The label band of drawSmallLabel() begins at 72% of the height, slightly above the end of
    // this box at 74%.
    const int boxHeight = labelled ? int(image.height() * 0.74f) : image.height();
    // Without a given scale a lone picture takes the whole box, while one on another shape takes
    // three quarters so that the shape stays visible around it.
    const float share = shape.pictureScale.value_or(shape.kind == ShapeKind::Picture ? 1.0f : 0.75f);
    const int w = std::max(1, int(image.width() * share)), h = std::max(1, int(boxHeight * share));
    Image picture = PictureFont::fitted(shape.picture, w, h);
    if (!picture.empty()) {
        image.blend(picture, (image.width() - w) / 2, (boxHeight - h) / 2);
        return;
    }
    // On another shape the fill is already in the image, so a picture that cannot be drawn is
    // simply left out.
    if (shape.kind != ShapeKind::Picture) return;
    // Works on a copy because the shared fallback is const and its size is replaced next. Dividing
    // the image width by the size recovers the scale actually used, so the fallback covers this
    // image from its top left corner.
    Shape drawn = shape.fallback ? *shape.fallback : defaultFallback(shape.size);
    drawn.size = shape.size;
    image.blend(drawn.rasterize(image.width() / shape.size.x), 0, 0);
}

// Sizes the text in two passes like drawLabel(), but starts at 20% of the height and allows 90% of
// the width. The text is centred in the band below the picture: in an image 100 high, a text 20
// high starts at 72 + (28 - 20) / 2 = 76.
void drawSmallLabel(Image& image, const std::string& label, const Color& color) {
    int pixelSize = std::max(6, int(image.height() * 0.2f));
    Image text = TextRasterizer::render(label, pixelSize, color, true);
    const float room = image.width() * 0.9f;
    if (text.width() > room) {
        pixelSize = std::max(6, int(pixelSize * room / text.width()));
        text = TextRasterizer::render(label, pixelSize, color, true);
    }
    const int bandTop = int(image.height() * 0.72f);
    image.blend(text, (image.width() - text.width()) / 2,
                bandTop + (image.height() - bandTop - text.height()) / 2);
}

}  // namespace

// A missing "shape" means a picture if there is a "picture" key, and otherwise an empty name,
// which is rejected as unknown. The JSON value must be an object, and "shape" a string if present,
// because value() throws otherwise.
std::optional<Shape> Shape::fromJson(const nlohmann::json& def) {
    const std::string kindName = def.value("shape", std::string(def.contains("picture") ? "picture" : ""));
    const auto kind = kindFromName(kindName);
    if (!kind) {
        log::warning("unknown shape \"", kindName, "\" in ", def.dump());
        return std::nullopt;
    }
    Shape shape;
    shape.kind = *kind;
    // An absent key counts as success and keeps the default, which lets the readers be chained
    // with &&.
    auto readColor = [&](const char* key, Color& into) {
        if (!def.contains(key)) return true;
        const auto color = json_values::color(def[key]);
        if (!color) log::warning("bad colour \"", key, "\" in shape ", def.dump());
        into = color.value_or(into);
        return color.has_value();
    };
    // The number is read as the type of the destination, so a fraction is cut off for an integer
    // field.
    auto readNumber = [&](const char* key, auto& into) {
        if (!def.contains(key)) return true;
        if (!def[key].is_number()) {
            log::warning("\"", key, "\" is not a number in shape ", def.dump());
            return false;
        }
        into = def[key].get<std::remove_reference_t<decltype(into)>>();
        return true;
    };
    if (def.contains("size")) {
        const auto size = json_values::vec2(def["size"]);
        if (!size || size->x <= 0 || size->y <= 0) {
            log::warning("bad size in shape ", def.dump());
            return std::nullopt;
        }
        shape.size = *size;
    }
    // Read into a local first because the shape's own label colour is optional: left unset, it
    // lets rasterize() choose a readable ink.
    Color labelColor;
    const bool ok = readColor("fill", shape.fill) && readColor("outline", shape.outline) &&
                    readColor("labelColor", labelColor) && readNumber("outlineWidth", shape.outlineWidth) &&
                    readNumber("points", shape.points) && readNumber("innerRadius", shape.innerRadius) &&
                    readNumber("radius", shape.cornerRadius);
    if (!ok) return std::nullopt;
    // Presence is tested rather than value, so an explicit width of 0 stays 0 and draws no
    // outline.
    if (def.contains("outline") && !def.contains("outlineWidth")) shape.outlineWidth = 0.05f;
    if (def.contains("labelColor")) shape.labelColor = labelColor;
    if (def.contains("label") && def["label"].is_string()) shape.label = def["label"].get<std::string>();
    if (!readPicture(def, shape)) return std::nullopt;
    // Too few points are corrected to 5 with a warning instead of rejecting the shape. The check
    // runs for every kind, also those that do not use points.
    const int minimumPoints = shape.kind == ShapeKind::Star ? 2 : 3;
    if (shape.points < minimumPoints) {
        log::warning("a ", kindName, " needs at least ", minimumPoints, " points: ", def.dump());
        shape.points = std::max(minimumPoints, 5);
    }
    shape.innerRadius = std::clamp(shape.innerRadius, 0.05f, 1.0f);
    return shape;
}

// Gives the outline in pixels with the origin at the top left, and nothing for a lone picture. The
// scale for corner radii comes from the width alone: a shape 2 units wide drawn 200 pixels wide
// turns a radius of 0.25 into 25 pixels.
std::vector<Vec2> Shape::polygon(Vec2 pixels) const {
    const float pixelsPerUnit = pixels.x / size.x;
    switch (kind) {
        case ShapeKind::Rectangle:
            return {{0, 0}, {pixels.x, 0}, pixels, {0, pixels.y}};
        case ShapeKind::RoundedRectangle:
            return roundedRectangle(pixels, cornerRadius * pixelsPerUnit);
        case ShapeKind::Ellipse: {
            // The point count grows with the size so that curves look smooth: 100x100 pixels give
            // 320 points, within 24 to 360.
            const int count = std::clamp(int((pixels.x + pixels.y) * 1.6f), 24, 360);
            return ring(pixels / 2.0f, pixels / 2.0f, count);
        }
        case ShapeKind::Polygon:
            return fitToBox(ring({0, 0}, {1, 1}, points), pixels);
        case ShapeKind::Star: {
            std::vector<Vec2> star;
            // Even steps lie on the outer radius 1 and odd ones on innerRadius. Five points make
            // ten corners, 36 degrees apart.
            for (int i = 0; i < 2 * points; ++i) {
                const float a = (-90.0f + 180.0f * i / points) * kDegToRad;
                star.push_back(Vec2(std::cos(a), std::sin(a)) * (i % 2 ? innerRadius : 1.0f));
            }
            return fitToBox(star, pixels);
        }
        case ShapeKind::Heart:
            return fitToBox(heart(), pixels);
        case ShapeKind::Blob: {
            // Round lobes of uneven sizes: the radius swings smoothly between 1 and the depth.
            std::vector<Vec2> blob;
            const int count = std::clamp(int((pixels.x + pixels.y) * 1.6f), 48, 360);
            const float depth = std::clamp(innerRadius, 0.3f, 1.0f);
            for (int i = 0; i < count; ++i) {
                const float a = 2 * kPi * i / count;
                // The first cosine makes one lobe per point, and the slower sine varies their
                // strength between 0.5 and 1. The wave stays within 0 to 1, so the radius stays
                // between depth and 1; a depth of 1 gives a plain ellipse after fitting.
                const float wave = 0.5f + 0.5f * std::cos(points * a) * (0.75f + 0.25f * std::sin(3 * a + 1));
                const float r = depth + (1 - depth) * wave;
                blob.push_back(Vec2(std::cos(a), std::sin(a)) * r);
            }
            return fitToBox(blob, pixels);
        }
        case ShapeKind::Picture:
            return {};
    }
    return {};
}

Image Shape::rasterize(float pixelsPerUnit) const {
    // At least one pixel remains on each side, so a shape 1.5x0.01 units at 100 pixels per unit
    // becomes 150x1.
    const Vec2 pixels = glm::clamp(glm::round(size * pixelsPerUnit), Vec2(1), Vec2(kMaxPixels));
    const int width = int(pixels.x), height = int(pixels.y);
    const std::vector<Vec2> outer = polygon(pixels);
    CoverageMask whole(width, height);
    whole.fillPolygon(outer);
    // Uses the final width rather than pixelsPerUnit, so the outline shrinks along when kMaxPixels
    // limits the image.
    const float outlinePixels = outlineWidth * pixels.x / size.x;
    const bool outlined = outline.a > 0 && outlinePixels > 0;
    // What is covered by the whole mask but not by the inner one is the outline ring. Without an
    // outline both masks are equal and the ring is empty.
    const CoverageMask inner = outlined ? CoverageMask::inset(whole, outer, outlinePixels) : whole;

    Image image(width, height);
    const Color edge = outlined ? outline : fill;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float all = whole.at(x, y);
            const float filled = inner.at(x, y);
            const float fillAlpha = fill.a * filled, ringAlpha = outline.a * (all - filled);
            const float alpha = fillAlpha + ringAlpha;
            if (alpha <= 0) {
                // Transparent texels keep the edge colour so that filtering shows no dark fringe.
                image.set(x, y, edge.withAlpha(0));
                continue;
            }
            // The colours were weighted by their alphas, so the division returns to straight
            // alpha. With a coverage of 1, an inner coverage of 0.25 and opaque colours, the pixel
            // is one quarter fill and three quarters outline.
            image.set(x, y,
                      Color((fill.r * fillAlpha + outline.r * ringAlpha) / alpha,
                            (fill.g * fillAlpha + outline.g * ringAlpha) / alpha,
                            (fill.b * fillAlpha + outline.b * ringAlpha) / alpha, alpha));
        }
    }
    // A lone picture paints no fill behind its label, so the ink is chosen as if on white, which
    // gives black.
    const Color ink = labelColor.value_or(readableOn(kind == ShapeKind::Picture ? Color::white() : fill));
    if (!picture.empty()) drawPicture(image, *this);
    if (!label.empty() && !picture.empty())
        drawSmallLabel(image, label, ink);
    else if (!label.empty())
        drawLabel(image, label, ink);
    return image;
}

}  // namespace toy
