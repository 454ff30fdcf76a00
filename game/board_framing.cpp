#include "game/board_framing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chessroom::game {
namespace {

using platform::Mat4;
using platform::Quat;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

// The height of the tallest piece (a king with a margin): the far rank's heads stay on the
// screen.
constexpr float kTallestPiece = 1.7f;
// The frame keeps this share of the needed square size in hand: the camera settles by a
// damped approach and the layout report rounds outwards.
constexpr float kSizeReserve = 1.06f;
constexpr float kPitchStep = 5;
constexpr int kZoomSteps = 28;
constexpr int kShiftSteps = 48;
// Pixels a square keeps from a control beyond touching: the projection through the zoomed
// matrix rounds a little differently from the fit's, and the board never rests exactly on an
// edge that a check through the matrix may see as met.
constexpr float kTouchSlack = 0.5f;

// A rectangle in normalised screen coordinates (-1..1 on both axes).
struct NdcBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// The board through an unzoomed projection: each square's outline, the same outline with a
// piece of the tallest kind standing on it (what a control must not cover), the whole board
// and the top of the far rank's heads.
struct BoardShape {
    std::array<NdcBox, 64> squares;
    std::array<NdcBox, 64> standing;
    NdcBox whole;
    float headsTop = -1e9f;
};

// Camera-space position (right-handed, looking along -z) of a world point, seen from White's
// side turned round the board by `yaw`: the anchor at the origin turned down by `pitch`, the
// camera behind it.
Vec3 toView(Vec3 world, float pitch, float yaw, const BoardViewGeometry& g) {
    const Quat turn = Quat::euler(pitch, yaw, 0);
    const Vec3 eye = turn * Vec3{0, g.heightOffset, -g.distance};
    const Vec3 local = turn.inverse() * (world - eye);
    return {local.x, local.y, -local.z};
}

Vec2 toNdc(const Mat4& projection, Vec3 view) {
    const Vec4 clip = projection.multiply({view.x, view.y, view.z, 1});
    if (clip.w == 0) return {};
    return {clip.x / clip.w, clip.y / clip.w};
}

// The projection `base` followed by a zoom `s` and a shift `t` of the normalised screen.
Mat4 zoomed(const Mat4& base, float s, Vec2 t) {
    Mat4 m = Mat4::identity();
    m.at(0, 0) = s;
    m.at(1, 1) = s;
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    return m * base;
}

Rect toPixels(const NdcBox& b, float s, Vec2 t, Vec2 screen) {
    const float x0 = (s * b.x0 + t.x + 1) / 2 * screen.x, x1 = (s * b.x1 + t.x + 1) / 2 * screen.x;
    const float y0 = (s * b.y0 + t.y + 1) / 2 * screen.y, y1 = (s * b.y1 + t.y + 1) / 2 * screen.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool meets(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width + kTouchSlack && b.x < a.x + a.width + kTouchSlack &&
           a.y < b.y + b.height + kTouchSlack && b.y < a.y + a.height + kTouchSlack;
}

// Whether the board zoomed by `s` and shifted by `t` keeps every square on the screen and
// clear of the keep-out, and its heads on the screen.
bool fitsAt(const BoardShape& shape, float s, Vec2 t, const ScreenKeepOut& k) {
    const float m = k.edgeMargin;
    for (std::size_t i = 0; i < shape.squares.size(); ++i) {
        const Rect r = toPixels(shape.squares[i], s, t, k.screen);
        if (r.x < m || r.y < m || r.x + r.width > k.screen.x - m || r.y + r.height > k.screen.y - m)
            return false;
        const Rect piece = toPixels(shape.standing[i], s, t, k.screen);
        for (const Rect& c : k.rects)
            if (meets(piece, c)) return false;
    }
    return (s * shape.headsTop + t.y + 1) / 2 * k.screen.y <= k.screen.y;
}

// The shift for zoom `s`: the board centred across the screen, and up or down to the place
// nearest the screen's middle where it fits. False when it fits nowhere.
bool shiftFor(const BoardShape& shape, float s, const ScreenKeepOut& k, Vec2& t) {
    t.x = -s * (shape.whole.x0 + shape.whole.x1) / 2;
    const float centred = -s * (shape.whole.y0 + shape.whole.y1) / 2;
    const float lo = -1 - s * shape.whole.y0, hi = 1 - s * shape.whole.y1;
    if (lo > hi) return false;
    bool found = false;
    for (int i = 0; i <= kShiftSteps; ++i) {
        const float ty = lo + (hi - lo) * static_cast<float>(i) / kShiftSteps;
        if (!fitsAt(shape, s, {t.x, ty}, k)) continue;
        if (!found || std::fabs(ty - centred) < std::fabs(t.y - centred)) t.y = ty;
        found = true;
    }
    return found;
}

// The largest zoom at which the board fits, with its shift; the frame's projection.
BoardFrame fit(const BoardShape& shape, const Mat4& base, const ScreenKeepOut& k) {
    BoardFrame frame;
    const float width = shape.whole.x1 - shape.whole.x0, height = shape.whole.y1 - shape.whole.y0;
    float lo = 0, hi = std::min(2 / width, 2 / height);
    Vec2 best{-shape.whole.x0 - width / 2, -shape.whole.y0 - height / 2};
    for (int i = 0; i < kZoomSteps; ++i) {
        const float s = (lo + hi) / 2;
        Vec2 t;
        if (shiftFor(shape, s, k, t)) {
            lo = s;
            best = t;
            frame.fits = true;
        } else {
            hi = s;
        }
    }
    const float s = frame.fits ? lo : hi;
    if (!frame.fits)
        best = {-s * (shape.whole.x0 + shape.whole.x1) / 2,
                -s * (shape.whole.y0 + shape.whole.y1) / 2};
    frame.projection = zoomed(base, s, best);
    frame.smallestSquare = 1e9f;
    for (const NdcBox& square : shape.squares) {
        const Rect r = toPixels(square, s, best, k.screen);
        frame.smallestSquare = std::min({frame.smallestSquare, r.width, r.height});
    }
    return frame;
}

BoardShape playViewShape(const Mat4& base, const BoardViewGeometry& g, float pitch, float yaw) {
    BoardShape shape;
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const auto i = static_cast<std::size_t>(rank * 8 + file);
            NdcBox& box = shape.squares[i];
            NdcBox& standing = shape.standing[i];
            for (float dx : {0.0f, 1.0f}) {
                for (float dz : {0.0f, 1.0f}) {
                    const Vec3 corner{file - 4 + dx, g.boardHeight, rank - 4 + dz};
                    box.add(toNdc(base, toView(corner, pitch, yaw, g)));
                    standing.add(
                        toNdc(base, toView(corner + Vec3{0, kTallestPiece, 0}, pitch, yaw, g)));
                }
            }
            standing.add({box.x0, box.y0});
            standing.add({box.x1, box.y1});
            shape.whole.add({box.x0, box.y0});
            shape.whole.add({box.x1, box.y1});
        }
    }
    // The heads of the back ranks of all four sides: turned, any side may be the far one.
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        const Vec3 sides[] = {{x, 0, 3.5f}, {3.5f, 0, -x}, {-x, 0, -3.5f}, {-3.5f, 0, x}};
        for (const Vec3& side : sides) {
            const Vec3 at{side.x, g.boardHeight + kTallestPiece, side.z};
            shape.headsTop = std::max(shape.headsTop, toNdc(base, toView(at, pitch, yaw, g)).y);
        }
    }
    return shape;
}

}  // namespace

BoardFrame topViewFrame(const ScreenKeepOut& k, float nearZ, float farZ) {
    // One world unit per normalised unit upwards; the top camera's screen up is +z.
    const float aspect = k.screen.y > 0 ? k.screen.x / k.screen.y : 1;
    const Mat4 base = Mat4::orthographic(-aspect, aspect, -1, 1, nearZ, farZ);
    BoardShape shape;
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            NdcBox& box = shape.squares[static_cast<std::size_t>(rank * 8 + file)];
            box.add({(file - 4) / aspect, static_cast<float>(rank - 4)});
            box.add({(file - 3) / aspect, static_cast<float>(rank - 3)});
            // Seen from above, a piece keeps within its square.
            shape.standing[static_cast<std::size_t>(rank * 8 + file)] = box;
            shape.whole.add({box.x0, box.y0});
            shape.whole.add({box.x1, box.y1});
        }
    }
    shape.headsTop = shape.whole.y1;
    return fit(shape, base, k);
}

Rect squareOnScreen(Vec2 screen, const Mat4& projection, const BoardViewGeometry& g, float pitch,
                    int file, int rank) {
    NdcBox box;
    for (float dx : {0.0f, 1.0f})
        for (float dz : {0.0f, 1.0f})
            box.add(toNdc(projection,
                          toView({file - 4 + dx, g.boardHeight, rank - 4 + dz}, pitch, 0, g)));
    return toPixels(box, 1, {}, screen);
}

BoardFrame playViewFrame(const ScreenKeepOut& k, const BoardViewGeometry& g) {
    BoardFrame frame;
    if (!(k.screen.x > 0 && k.screen.y > 0)) return frame;
    for (float pitch = g.pitchMin; pitch <= g.pitchMax + 0.01f; pitch += kPitchStep) {
        frame = playViewFrameAt(k, g, pitch, 0);
        if (frame.fits && frame.smallestSquare >= g.minSquarePixels * kSizeReserve) break;
    }
    return frame;
}

BoardFrame playViewFrameAt(const ScreenKeepOut& k, const BoardViewGeometry& g, float pitch,
                           float yaw) {
    BoardFrame frame;
    if (!(k.screen.x > 0 && k.screen.y > 0)) return frame;
    const Mat4 base =
        Mat4::perspective(g.fieldOfView, k.screen.x / k.screen.y, g.nearClip, g.farClip);
    frame = fit(playViewShape(base, g, pitch, yaw), base, k);
    frame.pitch = pitch;
    return frame;
}

}  // namespace chessroom::game
