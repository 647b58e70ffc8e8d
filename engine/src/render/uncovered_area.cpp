/*
 * Clips the covered rectangles to the screen, then sweeps each band from left to right and puts
 * out a rectangle for each gap.
 */
#include "uncovered_area.h"

#include <algorithm>

namespace toy {

std::vector<PixelRect> uncoveredArea(int width, int height, std::span<const PixelRect> covered) {
    struct Span {
        int x0, y0, x1, y1;
    };
    std::vector<Span> inside;
    std::vector<int> edges{0, height};
    for (const PixelRect& r : covered) {
        const Span s{std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.width, width),
                     std::min(r.y + r.height, height)};
        if (s.x0 >= s.x1 || s.y0 >= s.y1) continue;
        inside.push_back(s);
        edges.push_back(s.y0);
        edges.push_back(s.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<PixelRect> open;
    std::vector<std::pair<int, int>> across;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int y0 = edges[i], y1 = edges[i + 1];
        if (y0 < 0 || y1 > height || y0 >= y1) continue;
        across.clear();
        // Every span's top and bottom is a band edge, so a span crosses a band's full height or
        // misses it.
        for (const Span& s : inside)
            if (s.y0 <= y0 && s.y1 >= y1) across.emplace_back(s.x0, s.x1);
        std::sort(across.begin(), across.end());
        int x = 0;
        for (const auto& [from, to] : across) {
            if (from > x) open.push_back({x, y0, from - x, y1 - y0});
            // The max keeps x from moving back for a span inside an earlier one: at width 100,
            // spans 0-50, 10-20 and 70-80 leave 50-70 and 80-100 open.
            x = std::max(x, to);
        }
        if (x < width) open.push_back({x, y0, width - x, y1 - y0});
    }
    return open;
}

}  // namespace toy
