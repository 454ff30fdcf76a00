/*
 * Paints round avatar pictures by layering signed-distance shapes on a transparent image.
 * makeAvatar picks a row of a constant look table, wraps a new image in a Portrait and runs the
 * draw passes from back to front, so later passes cover earlier ones. Shapes sent through Portrait
 * are cut to the round frame, while marks drawn straight on its canvas must fit inside by their
 * own coordinates. The last index bypasses the table and gives a pawn emblem.
 */
#include "assets/avatar_images.h"

#include <algorithm>
#include <cmath>

#include "assets/image_canvas.h"
#include "assets/vec_math.h"

namespace chessroom::assets {
namespace {

// A style is drawn in two passes, behind the head by drawBackHair and over it by drawFrontHair. A
// new value needs a case in the front pass, which has no default, and one in the back pass if hair
// shows behind the head.
enum class Hair { Long, Short, Bun, Curly, Ponytail, Bald, Spiky, Bob, Wavy };
enum class Hat { None, Cap, Beret, Bow, Beanie };

// Rows of kLooks fill these fields by position and may stop early, leaving the rest at their
// defaults. New fields therefore belong at the end; inserting one in the middle would shift the
// values of existing rows.
struct Look {
    Colour background;
    Colour skin;
    Colour hair;
    Colour shirt;
    Hair hairStyle;
    Hat hat = Hat::None;
    Colour hatColour{};
    bool glasses = false;
    bool beard = false;
    bool freckles = false;
    bool earrings = false;
    Colour eyes = rgb(70, 50, 36);
};

// A row's position is its avatar index, so reordering rows changes the face behind a given number.
// The size leaves out the last index, which is the emblem. Too many rows fail to compile, but a
// missing one would silently become a default Look: white colours and long hair.
const Look kLooks[kAvatarCount - 1] = {
    // Alice: long golden hair, a red bow.
    {rgb(126, 196, 230), rgb(250, 214, 186), rgb(238, 196, 92), rgb(90, 150, 220), Hair::Long,
     Hat::Bow, rgb(226, 60, 80), false, false, false, false, rgb(60, 110, 170)},
    // Jack: short brown hair, a blue cap.
    {rgb(246, 196, 104), rgb(240, 196, 160), rgb(110, 70, 40), rgb(210, 80, 60), Hair::Short,
     Hat::Cap, rgb(40, 90, 180)},
    // Emily: dark bob, round glasses.
    {rgb(196, 160, 226),
     rgb(238, 200, 170),
     rgb(40, 30, 30),
     rgb(240, 150, 60),
     Hair::Bob,
     Hat::None,
     {},
     true},
    // David: black hair, a full beard.
    {rgb(136, 200, 150),
     rgb(200, 150, 110),
     rgb(30, 24, 22),
     rgb(70, 80, 110),
     Hair::Short,
     Hat::None,
     {},
     false,
     true},
    // Anna: auburn bun, freckles, earrings.
    {rgb(250, 170, 160),
     rgb(250, 220, 200),
     rgb(170, 80, 40),
     rgb(60, 150, 120),
     Hair::Bun,
     Hat::None,
     {},
     false,
     false,
     true,
     true,
     rgb(60, 130, 80)},
    // James: spiky blond, glasses.
    {rgb(120, 150, 220),
     rgb(246, 210, 180),
     rgb(226, 190, 110),
     rgb(50, 60, 70),
     Hair::Spiky,
     Hat::None,
     {},
     true},
    // Ashley: dark curly hair, earrings.
    {rgb(250, 210, 120),
     rgb(150, 100, 70),
     rgb(30, 22, 20),
     rgb(200, 60, 120),
     Hair::Curly,
     Hat::None,
     {},
     false,
     false,
     false,
     true},
    // Will: ginger with a green beanie and freckles.
    {rgb(170, 220, 210), rgb(248, 212, 184), rgb(200, 100, 40), rgb(110, 70, 150), Hair::Short,
     Hat::Beanie, rgb(60, 150, 80), false, false, true},
    // Jennifer: brown ponytail, a beret.
    {rgb(230, 140, 150), rgb(236, 190, 156), rgb(96, 56, 30), rgb(40, 40, 60), Hair::Ponytail,
     Hat::Beret, rgb(160, 30, 50)},
    // Adam: bald, grey beard, glasses: the grandmaster.
    {rgb(210, 200, 170),
     rgb(230, 180, 140),
     rgb(170, 170, 170),
     rgb(110, 40, 40),
     Hair::Bald,
     Hat::None,
     {},
     true,
     true}};

constexpr float kC = kAvatarSize / 2.0f;  // centre
constexpr float kFrame = 124.0f;          // radius of the round picture

// Paints into the image passed in, which must outlive this object; makeAvatar and makeEmblem
// return that image once painting is done.
class Portrait {
  public:
    explicit Portrait(Image& img) : cv_(img) {}

    // Every shape is clipped to the round frame.
    void shape(const Sdf& sdf, Colour c) {
        // Distances are negative inside, so the larger of the two is the intersection. A point 10
        // px inside the shape (-10) but 3 px outside the frame (+3) gives 3 and stays unpainted.
        cv_.paint(
            [&](float x, float y) { return std::max(sdf(x, y), sdCircle(x, y, kC, kC, kFrame)); },
            c, 0, 0, kAvatarSize, kAvatarSize);
    }
    void shaded(const Sdf& sdf, const std::function<Colour(float, float)>& f) {
        cv_.paintShaded(
            [&](float x, float y) { return std::max(sdf(x, y), sdCircle(x, y, kC, kC, kFrame)); },
            f, 0, 0, kAvatarSize, kAvatarSize);
    }
    // Direct access for discs, lines and rings. These skip the frame clip, so callers keep them
    // well within kFrame of the centre.
    Canvas& canvas() { return cv_; }

  private:
    Canvas cv_;
};

// Head geometry shared by the features.
constexpr float kHeadX = kC, kHeadY = 112, kHeadRx = 56, kHeadRy = 64;

float headSdf(float x, float y) {
    return sdEllipse(x, y, kHeadX, kHeadY, kHeadRx, kHeadRy);
}

void drawBackground(Portrait& p, const Look& look) {
    p.shaded([](float x, float y) { return sdCircle(x, y, kC, kC, kFrame); },
             [&](float x, float y) {
                 // The light spot sits up and left of the centre, since y grows downwards. The
                 // tint goes from 1.12 times the background there to 0.82 times at 198.4 px (124 *
                 // 1.6), and the clamp holds it beyond that.
                 const float d = std::hypot(x - kC * 0.8f, y - kC * 0.7f) / (kFrame * 1.6f);
                 return mix(scaled(look.background, 1.12f), scaled(look.background, 0.82f),
                            clamp01(d));
             });
}

// Runs before drawBody, so the neck and head cover the middle of these shapes and just the outer
// parts remain visible. The darker tint sets them behind the front hair.
void drawBackHair(Portrait& p, const Look& look) {
    switch (look.hairStyle) {
        case Hair::Long:
        case Hair::Wavy:
            p.shape([](float x, float y) { return sdBox(x, y, kHeadX, 150, 70, 70, 40); },
                    scaled(look.hair, 0.85f));
            break;
        case Hair::Curly:
            for (int i = 0; i < 9; ++i) {
                // The angle runs from 0.9 pi to 2.1 pi in eight steps, and odd discs drop 40 px to
                // make two rows. For i = 0 the disc lies 63 px left of the head centre at y = 128,
                // for i = 1 65 px left at y = 174.
                const float a = kPi * (0.9f + 1.2f * float(i) / 8);
                p.canvas().disc(kHeadX + 66 * std::cos(a),
                                kHeadY + 20 - 60 * std::sin(a) * 0.2f + 40 * (i % 2), 30,
                                scaled(look.hair, 0.9f));
            }
            break;
        case Hair::Ponytail:
            p.shape(
                [](float x, float y) { return sdEllipse(x, y, kHeadX + 62, kHeadY + 30, 20, 44); },
                scaled(look.hair, 0.85f));
            break;
        case Hair::Bob:
            p.shape([](float x, float y) { return sdBox(x, y, kHeadX, 128, 66, 46, 30); },
                    scaled(look.hair, 0.85f));
            break;
        // Short, Spiky, Bun and Bald show nothing behind the head.
        default:
            break;
    }
}

void drawBody(Portrait& p, const Look& look) {
    // The ellipse starts at y = 184 and is far wider and deeper than the shoulders need; the round
    // frame trims it.
    p.shape([](float x, float y) { return sdEllipse(x, y, kC, 262, 100, 78); }, look.shirt);
    p.shape([](float x, float y) { return sdEllipse(x, y, kC, 200, 30, 12); },
            scaled(look.shirt, 0.8f));
    p.shape([](float x, float y) { return sdBox(x, y, kC, 176, 20, 24, 8); },
            scaled(look.skin, 0.9f));
    // Ears, then the head with a little shade along its lower edge.
    for (int side = -1; side <= 1; side += 2) {
        // Ears span 44 to 66 px from the middle and the head reaches 56, so drawing the head
        // afterwards leaves about 10 px of each showing.
        p.shape([=](float x,
                    float y) { return sdEllipse(x, y, kHeadX + side * 55, kHeadY + 8, 11, 16); },
                scaled(look.skin, 0.94f));
        if (look.earrings) p.canvas().disc(kHeadX + side * 56, kHeadY + 28, 5, rgb(250, 210, 70));
    }
    p.shaded(headSdf, [&](float, float y) {
        // Full skin tone down to y = 120, then darkening from 1.02 to 0.92 at y = 176, which is
        // the chin (112 + 64).
        return scaled(look.skin, 1.02f - 0.1f * smoothstep(120, 176, y));
    });
}

void drawFrontHair(Portrait& p, const Look& look) {
    const Colour h = look.hair;
    auto cap = [](float drop) {
        // The top of the head down to `drop` px above the head centre, a little wider.
        return [drop](float x, float y) {
            // The second term is negative above the hairline, so max keeps the upper part of the
            // ellipse. With drop = 30 the hair spans y = 40 to 82, 8 px above the skull's top at
            // 48; a smaller drop brings the hairline lower.
            return std::max(sdEllipse(x, y, kHeadX, kHeadY - 6, kHeadRx + 5, kHeadRy + 2),
                            y - (kHeadY - drop));
        };
    };
    switch (look.hairStyle) {
        case Hair::Bald:
            // A fringe of hair round the sides only.
            for (int side = -1; side <= 1; side += 2) {
                p.shape(
                    [=](float x, float y) {
                        return sdEllipse(x, y, kHeadX + side * 50, kHeadY - 4, 12, 24);
                    },
                    h);
            }
            break;
        case Hair::Spiky:
            p.shape(cap(26), h);
            for (int i = 0; i < 7; ++i) {
                // Seven strokes 16 px apart, from 48 px left to 48 px right, each leaning 6 px to
                // the right with tips alternating by 4 px.
                const float x0 = kHeadX - 48 + 16 * i;
                p.canvas().line(x0, kHeadY - 50, x0 + 6, kHeadY - 78 + 4 * (i % 2), 14, h);
            }
            break;
        case Hair::Curly:
            p.shape(cap(24), h);
            for (int i = 0; i < 7; ++i) {
                p.canvas().disc(kHeadX - 48 + 16 * i, kHeadY - 48 - 6 * (i % 2), 14, h);
            }
            break;
        case Hair::Bun:
            // The bun goes first so that the cap of hair covers its lower part.
            p.canvas().disc(kHeadX, kHeadY - 70, 24, h);
            p.shape(cap(30), h);
            break;
        case Hair::Long:
        case Hair::Bob:
        case Hair::Wavy:
            p.shape(cap(22), h);
            // Side locks framing the face.
            for (int side = -1; side <= 1; side += 2) {
                // The locks reach inwards to 36 px from the middle, while the eye whites end at
                // 32, so they frame the eyes without covering them.
                p.shape(
                    [=](float x, float y) {
                        return sdEllipse(x, y, kHeadX + side * 50, kHeadY + 6, 14, 40);
                    },
                    h);
            }
            break;
        case Hair::Ponytail:
            p.shape(cap(28), h);
            break;
        case Hair::Short:
            p.shape(cap(30), h);
            // A fringe swept to one side: it reaches y = 88, 6 px below the cap's hairline at 82.
            p.shape(
                [](float x, float y) { return sdEllipse(x, y, kHeadX - 18, kHeadY - 36, 34, 12); },
                h);
            break;
    }
}

void drawFace(Portrait& p, const Look& look) {
    Canvas& cv = p.canvas();
    const float eyeY = kHeadY + 4;
    for (int side = -1; side <= 1; side += 2) {
        const float ex = kHeadX + side * 22;
        cv.ellipse(ex, eyeY, 10, 11, rgb(255, 255, 255));
        // The pupil and glint offsets are not multiplied by side, so both eyes look the same way
        // and catch the same light.
        cv.disc(ex + 1, eyeY + 1, 7, look.eyes);
        cv.disc(ex + 1, eyeY + 1, 3.5f, rgb(20, 16, 14));
        cv.disc(ex + 3, eyeY - 2, 2, rgb(255, 255, 255));
        // Brows follow the hair colour (darkened for very light hair).
        const Colour brow = scaled(look.hair, look.hair.r > 0.8f ? 0.7f : 0.9f);
        cv.line(ex - 9, eyeY - 19 + side * 0.0f, ex + 9, eyeY - 21, 4.5f, brow);
        // Rosy cheeks.
        cv.disc(kHeadX + side * 34, kHeadY + 26, 10, rgb(240, 120, 120, 70));
        if (look.freckles) {
            for (int f = 0; f < 4; ++f) {
                cv.disc(kHeadX + side * (22 + 6 * f), kHeadY + 20 + 3 * (f % 2), 1.6f,
                        scaled(look.skin, 0.7f));
            }
        }
    }
    // Nose and smile.
    cv.line(kHeadX, kHeadY + 10, kHeadX - 3, kHeadY + 24, 3, scaled(look.skin, 0.8f));
    cv.paint(
        [](float x, float y) {
            // Taking the absolute distance to a circle and subtracting 2.5 leaves a band 5 px
            // wide; the next line keeps the part below kHeadY + 34, which is the smile. The band's
            // lowest point is kHeadY + 46.5, so the paint rectangle ending at kHeadY + 48 must
            // grow if the radius does.
            const float ring = std::abs(sdCircle(x, y, kHeadX, kHeadY + 22, 22)) - 2.5f;
            return std::max(ring, (kHeadY + 34) - y);
        },
        rgb(150, 50, 50), kHeadX - 26, kHeadY + 30, kHeadX + 26, kHeadY + 48);
    if (look.beard) {
        p.shape(
            [](float x, float y) {
                // The beard is the head outline grown by about 3 px and cut off above kHeadY + 20.
                // Taking the maximum with -mouth subtracts an opening, without which the beard
                // would hide the smile painted earlier.
                const float jaw = std::max(headSdf(x, y) - 3, (kHeadY + 20) - y);
                const float mouth = sdEllipse(x, y, kHeadX, kHeadY + 40, 16, 7);
                return std::max(jaw, -mouth);
            },
            look.hair);
        cv.line(kHeadX - 14, kHeadY + 32, kHeadX + 14, kHeadY + 32, 5, look.hair);  // moustache
    }
    if (look.glasses) {
        for (int side = -1; side <= 1; side += 2)
            cv.ring(kHeadX + side * 22, eyeY, 15, 3.5f, rgb(40, 40, 44));
        // The lenses have radius 15 around centres 22 px out, so their inner sides lie 7 px from
        // the middle, exactly where this bridge ends.
        cv.line(kHeadX - 7, eyeY - 2, kHeadX + 7, eyeY - 2, 3, rgb(40, 40, 44));
    }
}

void drawHat(Portrait& p, const Look& look) {
    const Colour c = look.hatColour;
    switch (look.hat) {
        case Hat::Cap:
            p.shape(
                [](float x, float y) {
                    return std::max(sdEllipse(x, y, kHeadX, kHeadY - 30, 60, 44),
                                    y - (kHeadY - 36));
                },
                c);
            // The peak is shifted 30 px to one side, so the cap looks turned, and it overlaps the
            // crown's straight lower edge.
            p.shape(
                [](float x, float y) { return sdEllipse(x, y, kHeadX + 30, kHeadY - 36, 48, 9); },
                scaled(c, 0.8f));
            p.canvas().disc(kHeadX, kHeadY - 73, 5, scaled(c, 0.8f));
            break;
        case Hat::Beret:
            p.shape(
                [](float x, float y) { return sdEllipse(x, y, kHeadX - 10, kHeadY - 52, 62, 22); },
                c);
            p.canvas().disc(kHeadX - 10, kHeadY - 76, 5, scaled(c, 0.8f));
            break;
        case Hat::Beanie:
            p.shape(
                [](float x, float y) {
                    return std::max(sdEllipse(x, y, kHeadX, kHeadY - 28, 60, 50),
                                    y - (kHeadY - 30));
                },
                c);
            p.shape([](float x, float y) { return sdBox(x, y, kHeadX, kHeadY - 32, 60, 8, 6); },
                    scaled(c, 0.8f));
            p.canvas().disc(kHeadX, kHeadY - 80, 11, scaled(c, 1.15f));
            break;
        case Hat::Bow:
            for (int side = -1; side <= 1; side += 2) {
                p.shape(
                    [=](float x, float y) {
                        return sdEllipse(x, y, kHeadX + 34 + side * 14, kHeadY - 56, 14, 10);
                    },
                    c);
            }
            // The knot comes last to cover the place where the two loops meet.
            p.canvas().disc(kHeadX + 34, kHeadY - 56, 6, scaled(c, 0.8f));
            break;
        case Hat::None:
            break;
    }
}

// "Player": a pawn emblem on slate blue, for the player who has not picked a face.
Image makeEmblem() {
    Image img = makeImage(kAvatarSize, kAvatarSize, {0, 0, 0, 0});
    Portrait p(img);
    // drawBackground reads nothing but the background colour, so the other values are mere
    // fillers.
    drawBackground(p, Look{rgb(96, 120, 150), {}, {}, {}, Hair::Bald});
    const Colour pawn = rgb(240, 236, 226);
    p.canvas().disc(kC, 80, 30, pawn);
    p.shape([](float x, float y) { return sdBox(x, y, kC, 116, 30, 8, 6); }, pawn);
    p.shape(
        [](float x, float y) {
            // Body: a trapezoid from the collar to the base.
            const float t = clamp01((y - 120) / 70);
            // Squaring t keeps the body slim and flares it near the base: at y = 155, t is 0.5 and
            // the half width 26.5, against 20 at the top and 46 from y = 190.
            const float half = lerp(20, 46, t * t);
            return std::max({std::abs(x - kC) - half, 120 - y, y - 192});
        },
        pawn);
    p.shape([](float x, float y) { return sdBox(x, y, kC, 198, 62, 12, 8); }, pawn);
    p.canvas().ring(kC, kC, kFrame - 6, 4, rgb(255, 255, 255, 120));
    return img;
}

}  // namespace

// Out-of-range indices are clamped rather than refused: -3 gives the first face, and a number that
// is too large gives the emblem.
Image makeAvatar(int index) {
    index = std::clamp(index, 0, kAvatarCount - 1);
    // Must come before the table lookup, because this index is one past the last row of kLooks.
    if (index == kAvatarCount - 1) return makeEmblem();
    const Look& look = kLooks[index];
    Image img = makeImage(kAvatarSize, kAvatarSize, {0, 0, 0, 0});
    Portrait p(img);
    // The order matters: back hair under the body and head, front hair before the face so that
    // brows and glasses stay on top, and the hat over all hair.
    drawBackground(p, look);
    drawBackHair(p, look);
    drawBody(p, look);
    drawFrontHair(p, look);
    drawFace(p, look);
    drawHat(p, look);
    p.canvas().ring(kC, kC, kFrame - 3, 5, rgb(255, 255, 255, 150));
    return img;
}

}  // namespace chessroom::assets
