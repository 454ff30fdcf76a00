// A pen for drawing lathe profiles: straight points, arcs and beads, smoothed into a
// curve afterwards. Profiles run from the bottom centre (radius 0) to the top centre.
#pragma once

#include <vector>

#include "assets/mesh_builder.h"

namespace chessroom::assets {

class ProfileSketch {
  public:
    // Adds a control point; sharp points become creases, the curve is smooth elsewhere.
    ProfileSketch& to(float radius, float height, bool sharp = false);
    // Control points on a circle around (centreRadius, centreHeight) from angle a0 to a1
    // (degrees, 0 = outwards, 90 = up), `steps` + 1 points including both ends.
    ProfileSketch& arc(float centreRadius, float centreHeight, float radius, float a0, float a1,
                       int steps);
    // Scales everything drawn so far (used to size one design for several pieces).
    ProfileSketch& scale(float radial, float vertical);

    float lastHeight() const { return points_.empty() ? 0.0f : points_.back().height; }
    float lastRadius() const { return points_.empty() ? 0.0f : points_.back().radius; }

    // Catmull-Rom curve through the control points; each span gets as many points as
    // keep them about `spacing` apart (at least one, at most 8).
    std::vector<ProfilePoint> build(float spacing = 0.06f) const;

  private:
    std::vector<ProfilePoint> points_;
};

}  // namespace chessroom::assets
