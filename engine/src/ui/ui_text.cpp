#include "toy/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "toy/render/text_rasterizer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_painter.h"

namespace toy {
namespace {

// DejaVu's line is about this much taller than its nominal size.
constexpr float kLineSpacing = 1.17f;

int lineCount(const std::string& text) { return 1 + int(std::count(text.begin(), text.end(), '\n')); }

// Without a line break rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
std::string lastLine(const std::string& text) { return text.substr(text.rfind('\n') + 1); }

}  // namespace

std::string UiText::wrapped(int pixelSize, float pixelWidth) const {
    auto width = [&](const std::string& line) {
        // Measures by rasterizing, so the widths match what is drawn, at the cost of one render
        // for each word tried.
        return TextRasterizer::render(line, pixelSize, Color::white(), bold_).width();
    };
    std::string out;
    std::istringstream paragraphs(text_);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        // Splitting on whitespace also collapses runs of spaces and drops leading ones.
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            // The first word of a line is taken without measuring, so a word wider than the limit
            // gets its own line and is never split.
            if (line.empty()) {
                line = word;
            } else if (width(line + " " + word) <= pixelWidth) {
                line += " " + word;
            } else {
                out += line + '\n';
                line = word;
            }
        }
        out += line;
    }
    // getline reports no empty paragraph after a final line break, so it is put back here;
    // otherwise the caret would stay on the line above.
    if (!text_.empty() && text_.back() == '\n') out += '\n';
    return out;
}

const UiText::Rendered& UiText::rendered(int pixelSize, float width, int restPixelSize) {
    Rendered& r = rendered_;
    const bool same = r.text == text_ && r.bold == bold_ && r.alignment == alignment_ && r.wrap == wrap_ &&
                      (!wrap_ || r.wrapWidth == width);
    const bool changing = size_.changing(Vec2(float(pixelSize)), world().frameCount());
    // A pixel high it shows nothing: shrunk away, it is about to grow (a pop-in waits so).
    const bool unseen = pixelSize <= 1 && restPixelSize > 1;
    // Within a seventh of the size drawn the text still looks sharp. While the size changes
    // frame after frame, text drawn bigger or up to a sixth smaller (a pulse's swell) serves.
    const bool serves = std::abs(r.pixelSize - pixelSize) * 7 <= r.pixelSize ||
                        ((changing || unseen) && pixelSize * 6 <= r.pixelSize * 7);
    if (same && (r.texture || text_.empty()) && serves) return r;
    // Growing toward its own size, or about to: drawn once at that size, not at every size
    // on the way.
    if (changing || unseen) pixelSize = std::max(pixelSize, restPixelSize);
    r = {text_, text_, pixelSize, bold_, wrap_, alignment_, width, -1, nullptr};
    if (wrap_ && width > 0) r.lines = wrapped(pixelSize, width * float(pixelSize) / fontSize_);
    // White ink: the colour comes from the vertices, so a colour change needs no redraw.
    Image image = TextRasterizer::render(r.lines, pixelSize, Color::white(), bold_, alignment_);
    if (!image.empty()) r.texture = Texture::create(std::move(image));
    return r;
}

void UiText::paint(UiPainter& painter) {
    const Color shown = shownColor();
    if (shown.a <= 0 || fontSize_ <= 0 || (text_.empty() && !caretVisible_)) return;
    const Rect r = RectLayout::localRect(transform());
    const float pixelsPerUnit = std::abs(transform().lossyScale().y) * painter.pixelsPerUnit();
    const int pixelSize = std::clamp(int(std::lround(fontSize_ * pixelsPerUnit)), 1, 512);
    // The size it has at its canvas's scale, its own scale and its parents' taken as one.
    const Canvas* drawnBy = canvas();
    const int restPixelSize =
        drawnBy ? std::clamp(int(std::lround(fontSize_ * std::abs(drawnBy->transform().lossyScale().y) *
                                             painter.pixelsPerUnit())),
                             1, 512)
                : pixelSize;
    const Rendered& text = rendered(pixelSize, r.width, restPixelSize);
    const int lines = lineCount(text.lines);
    // Units per pixel of the texture as it was drawn.
    const float unit = fontSize_ / float(text.pixelSize);
    const Vec2 box = text.texture ? Vec2(text.texture->width(), text.texture->height()) * unit
                                  : Vec2(0, fontSize_ * kLineSpacing);
    float x = r.x;
    if (alignment_ == TextAlign::Center) x = r.x + (r.width - box.x) / 2;
    if (alignment_ == TextAlign::Right) x = r.x + r.width - box.x;
    float y = r.y + (r.height - box.y) / 2;
    if (verticalAlignment_ == VerticalAlign::Top) y = r.y + r.height - box.y;
    if (verticalAlignment_ == VerticalAlign::Bottom) y = r.y;
    const Rect placed{x, y, box.x, box.y};
    const Mat4& m = transform().localToWorld();
    auto at = [&m](float px, float py) { return Vec2(m * Vec4(px, py, 0, 1)); };
    if (text.texture)
        painter.quad(
            text.texture,
            {at(placed.x, placed.y), at(placed.x + placed.width, placed.y),
             at(placed.x + placed.width, placed.y + placed.height), at(placed.x, placed.y + placed.height)},
            UiPainter::fullUvs(), shown);
    if (caretVisible_) paintCaret(painter, placed, lines);
}

void UiText::paintCaret(UiPainter& painter, const Rect& box, int lines) {
    Rendered& text = rendered_;
    // Measured once for each rendering. A single line is as wide as the texture; with several, the
    // texture has the width of the longest, so the last one is rendered alone.
    if (text.lastLineWidth < 0) {
        text.lastLineWidth =
            lines == 1
                ? (text.texture ? text.texture->width() : 0)
                : TextRasterizer::render(lastLine(text.lines), text.pixelSize, Color::white(), bold_).width();
    }
    const float unit = fontSize_ / float(text.pixelSize);
    const float lineWidth = float(text.lastLineWidth) * unit;
    const float lineHeight = box.height / float(lines);
    float x = box.x + lineWidth;
    if (alignment_ == TextAlign::Center) x = box.x + (box.width + lineWidth) / 2;
    if (alignment_ == TextAlign::Right) x = box.x + box.width;
    // At least one texture pixel to each side, so the caret does not vanish at small sizes.
    const float halfWidth = std::max(fontSize_ * 0.04f, unit);
    // y runs up, so the last line is the lowest strip of the box; the caret covers its middle 80
    // percent.
    const float low = box.y + lineHeight * 0.1f, high = box.y + lineHeight * 0.9f;
    const Mat4& m = transform().localToWorld();
    auto at = [&m](float px, float py) { return Vec2(m * Vec4(px, py, 0, 1)); };
    painter.quad(
        UiPainter::whiteTexture(),
        {at(x - halfWidth, low), at(x + halfWidth, low), at(x + halfWidth, high), at(x - halfWidth, high)},
        UiPainter::fullUvs(), shownColor());
}

void UiText::describe(Describe& d) {
    Graphic::describe(d);
    d.field("text", text_)
        .field("fontSize", fontSize_)
        .field("alignment", alignment_)
        .field("verticalAlignment", verticalAlignment_)
        .field("bold", bold_)
        .field("wrap", wrap_)
        .method("SetText", &UiText::setText);
}

TOY_REGISTER(UiText);

}  // namespace toy
