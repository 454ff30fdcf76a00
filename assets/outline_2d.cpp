#include "assets/outline_2d.h"

#include <algorithm>
#include <cmath>

#include "assets/vec_math.h"

namespace chessroom::assets {

float signedArea2(const std::vector<Vec2>& outline) {
    float area = 0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<Vec2> smoothOutline(const std::vector<OutlinePoint>& controls, int samples) {
    std::vector<Vec2> out;
    const std::size_t n = controls.size();
    if (n < 3) return out;
    samples = std::max(samples, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const OutlinePoint& p1 = controls[i];
        const OutlinePoint& p2 = controls[(i + 1) % n];
        // A corner at either end pins that end's tangent to the span itself, which keeps
        // the span from overshooting past the corner.
        const Vec2 p0 = p1.sharp ? p1.p - (p2.p - p1.p) : controls[(i + n - 1) % n].p;
        const Vec2 p3 = p2.sharp ? p2.p + (p2.p - p1.p) : controls[(i + 2) % n].p;
        const Vec2 m1 = (p2.p - p0) * 0.5f;
        const Vec2 m2 = (p3 - p1.p) * 0.5f;
        for (int s = 0; s < samples; ++s) {
            const float t = float(s) / samples, t2 = t * t, t3 = t2 * t;
            const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
            const float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
            out.push_back(p1.p * h00 + m1 * h10 + p2.p * h01 + m2 * h11);
        }
    }
    return out;
}

std::vector<Vec2> insetOutline(const std::vector<Vec2>& outline, float distance) {
    const std::size_t n = outline.size();
    std::vector<Vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
        const Vec2 e0 = normalize(cur - prev), e1 = normalize(next - cur);
        // Inward normal of a counter-clockwise edge is the edge turned left.
        const Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};
        const Vec2 mitre = normalize(n0 + n1);
        const float cosHalf = std::max(dot(mitre, n1), 0.5f);
        out[i] = cur + mitre * (distance / cosHalf);
    }
    return out;
}

namespace {

float cross2(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross2(a, b, p) > 0 && cross2(b, c, p) > 0 && cross2(c, a, p) > 0;
}

}  // namespace

std::vector<std::uint32_t> triangulateOutline(const std::vector<Vec2>& poly) {
    std::vector<std::uint32_t> tris;
    std::vector<std::uint32_t> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<std::uint32_t>(i);

    // Clip the best ear (the fattest convex corner with no other point inside) each round;
    //    preferring fat ears avoids slivers along the long smooth stretches of an outline.
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t best = n;
        float bestScore = -1;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = poly[left[(i + n - 1) % n]], b = poly[left[i]],
                       c = poly[left[(i + 1) % n]];
            const float area = cross2(a, b, c);
            if (area <= 1e-9f) continue;
            bool clear = true;
            for (std::size_t j = 0; j < n && clear; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                clear = !insideTriangle(poly[left[j]], a, b, c);
            }
            if (!clear) continue;
            const float perimeter2 = dot(b - a, b - a) + dot(c - b, c - b) + dot(a - c, a - c);
            const float score = area / perimeter2;
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best == n) break;
        tris.push_back(left[(best + n - 1) % n]);
        tris.push_back(left[best]);
        tris.push_back(left[(best + 1) % n]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    }
    // Whatever is left (a triangle, or a knot no ear could cut) becomes a fan.
    for (std::size_t i = 1; i + 1 < left.size(); ++i) {
        tris.push_back(left[0]);
        tris.push_back(left[i]);
        tris.push_back(left[i + 1]);
    }
    return tris;
}

}  // namespace chessroom::assets
