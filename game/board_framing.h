// Projections that frame the board into the screen around the HUD (ui/board_frame.h): the
// top view's orthographic projection and the 3D play view's perspective, each zoomed and
// shifted so that the board is as large as the screen allows while every square stays on
// the screen and clear of every HUD control; and the default pitch of the play view, the
// lowest at which the far rank's squares stay large enough to tap.
#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/rect_transform.h"

namespace chessroom::game {

// What the play views are made of: the in-game anchor at the board's centre, the camera
// `distance` behind it and `heightOffset` below its axis, the scene's field of view.
struct BoardViewGeometry {
    float fieldOfView = 40, nearClip = 0.3f, farClip = 1000;
    float distance = 19, heightOffset = -0.11f;
    float boardHeight = 0.502f;  // world height of the board's surface
    float minSquarePixels = 44;  // the smallest square side a finger hits reliably
    float pitchMin = 40, pitchMax = 70;
};

// Where the board must not go: pixel rectangles (bottom-left origin) and the edge margin.
struct ScreenKeepOut {
    platform::Vec2 screen;
    std::vector<platform::Rect> rects;
    float edgeMargin = 0;
};

struct BoardFrame {
    platform::Mat4 projection;
    float pitch = 90;          // the play view's default pitch (90: the top view)
    float smallestSquare = 0;  // pixels: the shorter side of the smallest square's outline
    bool fits = false;         // every square on the screen and clear of the keep-out
};

// The top view looks straight down at the board's centre from `height` above it.
BoardFrame topViewFrame(const ScreenKeepOut& keepOut, float nearZ, float farZ);

// The play view for this screen, from the lowest pitch up in steps of 5 degrees: the first
// at which every square keeps `minSquarePixels`; the steepest when none does.
BoardFrame playViewFrame(const ScreenKeepOut& keepOut, const BoardViewGeometry& geometry);

// The play view framed for one orientation of the camera: looking down at `pitch` from
// `yaw` degrees round the board from White's side (the board looks the same from Black's
// side, so 180 frames like 0). The frame's pitch is `pitch`.
BoardFrame playViewFrameAt(const ScreenKeepOut& keepOut, const BoardViewGeometry& geometry,
                           float pitch, float yaw);

// The bounding rectangle (pixels, bottom-left origin) of the outline of the square on file
// and rank 0..7, seen from White's side at `pitch` through `projection`.
platform::Rect squareOnScreen(platform::Vec2 screen, const platform::Mat4& projection,
                              const BoardViewGeometry& geometry, float pitch, int file, int rank);

}  // namespace chessroom::game
