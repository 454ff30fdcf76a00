#include "assets/lathe_profile.h"

#include <algorithm>
#include <cmath>

namespace chessroom::assets {

ProfileSketch& ProfileSketch::to(float radius, float height, bool sharp) {
    points_.push_back({std::max(radius, 0.0f), height, sharp});
    return *this;
}

ProfileSketch& ProfileSketch::arc(float cr, float ch, float radius, float a0, float a1, int steps) {
    steps = std::max(steps, 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * float(i) / steps) * kPi / 180.0f;
        to(cr + radius * std::cos(a), ch + radius * std::sin(a));
    }
    return *this;
}

ProfileSketch& ProfileSketch::scale(float radial, float vertical) {
    for (ProfilePoint& p : points_) {
        p.radius *= radial;
        p.height *= vertical;
    }
    return *this;
}

std::vector<ProfilePoint> ProfileSketch::build(float spacing) const {
    std::vector<ProfilePoint> out;
    const std::size_t n = points_.size();
    if (n < 2) return out;
    auto pt = [&](std::size_t i) { return Vec2{points_[i].radius, points_[i].height}; };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const bool sharp1 = points_[i].sharp || i == 0;
        const bool sharp2 = points_[i + 1].sharp || i + 2 == n;
        const Vec2 p1 = pt(i), p2 = pt(i + 1);
        // Next to a crease the tangent follows the span itself, so the curve does not
        // bulge past the corner.
        const Vec2 p0 = sharp1 ? p1 - (p2 - p1) : pt(i - 1);
        const Vec2 p3 = sharp2 ? p2 + (p2 - p1) : pt(i + 2);
        const Vec2 m1 = (p2 - p0) * 0.5f, m2 = (p3 - p1) * 0.5f;
        // Skip repeated points: a zero-length span would only add degenerate faces.
        if (length(p2 - p1) < 1e-6f) continue;
        const int samples = std::clamp(int(std::ceil(length(p2 - p1) / spacing)), 1, 8);
        for (int s = 0; s < samples; ++s) {
            const float t = float(s) / samples, t2 = t * t, t3 = t2 * t;
            const Vec2 p = p1 * (2 * t3 - 3 * t2 + 1) + m1 * (t3 - 2 * t2 + t) +
                           p2 * (-2 * t3 + 3 * t2) + m2 * (t3 - t2);
            out.push_back({std::max(p.x, 0.0f), p.y, s == 0 && points_[i].sharp});
        }
    }
    out.push_back({points_[n - 1].radius, points_[n - 1].height, false});
    // The ends sit on the axis exactly, so the shell is closed.
    out.front().radius = points_.front().radius;
    return out;
}

}  // namespace chessroom::assets
