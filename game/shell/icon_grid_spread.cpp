#include "shell/icon_grid_spread.h"

#include <algorithm>
#include <cmath>

#include "toy/scene/type_registry.h"
#include "toy/ui/rect_layout.h"

TOY_REGISTER(IconGridSpread);

namespace {

// Positions closer than this (canvas units) share a row or a column.
constexpr float kSameLine = 1;

// Where `value` falls among the sorted distinct values, adding it when new.
int lineOf(std::vector<float>& lines, float value) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::abs(lines[i] - value) < kSameLine) return int(i);
    lines.push_back(value);
    return int(lines.size()) - 1;
}

}  // namespace

void IconGridSpread::describe(toy::Describe& d) {
    d.field("grid", grid).field("margin", margin).field("maxScale", maxScale);
}

void IconGridSpread::onStart() {
    if (!grid || !grid->rect() || !transform().rect()) return;
    windowSize_ = transform().rect()->sizeDelta;
    gridSize_ = grid->rect()->sizeDelta;
    std::vector<float> ys, xs;
    for (toy::Transform* icon : grid->children()) {
        if (!icon->rect()) continue;
        const toy::Vec2 at = icon->rect()->anchoredPosition;
        lineOf(ys, at.y);
        lineOf(xs, at.x);
        icons_.push_back({icon, at});
        // The icon and what hangs from it (its caption), seen from its centre.
        const toy::Rect own = toy::RectLayout::localRect(*icon);
        top_ = std::max(top_, own.y + own.height);
        bottom_ = std::min(bottom_, own.y);
        width_ = std::max(width_, own.width);
        for (const toy::Transform* part : icon->children()) {
            if (!part->rect()) continue;
            const toy::Vec2 pivot =
                toy::RectLayout::anchorPoint(*part->rect(), own) + part->rect()->anchoredPosition;
            const toy::Rect r = toy::RectLayout::localRect(*part);
            top_ = std::max(top_, pivot.y + r.y + r.height);
            bottom_ = std::min(bottom_, pivot.y + r.y);
        }
    }
    std::sort(ys.begin(), ys.end(), std::greater<>());
    std::sort(xs.begin(), xs.end());
    for (Placed& p : icons_) {
        p.row = lineOf(ys, p.position.y);
        p.column = lineOf(xs, p.position.x);
    }
    rows_ = int(ys.size());
    columns_ = int(xs.size());
}

void IconGridSpread::onLateUpdate() {
    if (!grid || icons_.empty() || !grid->rect() || width_ <= 0 || top_ <= bottom_) return;
    const auto canvas = toy::RectLayout::parentRect(transform());
    if (!canvas) return;
    const toy::Vec2 window = toy::RectLayout::size(transform());
    const bool tall = window.y > gridSize_.y;
    if (tall) {
        layOut(window, canvas->width);
    } else if (spread_) {
        restore();
    }
    spread_ = tall;
}

void IconGridSpread::layOut(toy::Vec2 window, float canvasWidth) {
    const float wide = std::max(windowSize_.x, canvasWidth - 2 * margin);
    const float cellWidth = wide / float(columns_), cellHeight = window.y / float(rows_);
    const float footprint = top_ - bottom_;
    // As big as the room allows while a caption stays clear of its neighbours': an icon takes
    // at most 70% of its column's width and 80% of its row's height.
    float scale = std::min({maxScale, cellWidth * 0.7f / width_, cellHeight * 0.8f / footprint});
    scale = std::max(scale, 1.0f);
    toy::RectLayout::setSizeDelta(transform(), {wide, windowSize_.y});
    // Scaled around its top middle, the grid covers the window exactly.
    grid->setLocalScale({scale, scale, 1});
    toy::RectLayout::setSizeDelta(*grid, {wide / scale - wide, window.y / scale});
    const float gap = (window.y - float(rows_) * footprint * scale) / float(rows_ + 1);
    for (const Placed& p : icons_) {
        if (!p.icon) continue;
        const float x = (float(p.column) + 0.5f) * cellWidth - wide / 2;
        const float y = -(gap + float(p.row) * (footprint * scale + gap) + top_ * scale);
        toy::RectData& rect = p.icon->makeRect();
        rect.anchoredPosition = toy::Vec2(x, y) / scale;
    }
}

void IconGridSpread::restore() {
    toy::RectLayout::setSizeDelta(transform(), windowSize_);
    grid->setLocalScale({1, 1, 1});
    toy::RectLayout::setSizeDelta(*grid, gridSize_);
    for (const Placed& p : icons_)
        if (p.icon) p.icon->makeRect().anchoredPosition = p.position;
}
