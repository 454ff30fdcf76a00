// GLSL sources of the renderer, in the subset shared by GLSL 3.30 core and GLSL ES 3.00
// (no version line: ShaderProgram prepends it). Colours arrive as sRGB; lighting is done in
// linear light and converted back on output.
#pragma once

namespace chessroom::platform::window::shaders {

// Lit meshes: diffuse texture times
// colour times vertex colour, hemisphere ambient, a warm lamp over the table (point light), a cool
// window light (directional) as the fill, Blinn-Phong highlights, and for reflective surfaces
// the mirrored scene sampled in screen space. With the shadow map on, the lamp's light is
// shadowed by the pieces and the board; with an exposure set, the linear result is tone-mapped
// (a filmic curve) before the gamma, so the lamp's highlights roll off instead of clipping.
//
// uSurface describes the finish over the base colour, each 0 for "none" (the plain picture
// sends all four as 0):
// - x, coat: a clear varnish or lacquer layer. A sharp white highlight of the lamp and the
//   window, and the room mirrored in it (a cheap environment: floor, walls, the bright
//   window), both weighted by Schlick's Fresnel, so the rims of a piece gleam and the glints
//   travel as the camera moves. On a mirroring surface (the table top) the coat is its gloss:
//   it weighs the mirror image by the same Fresnel, so the image sits in the varnish.
// - y, depth: light that enters the surface (marble). The diffuse term wraps round past the
//   terminator, the shadow side keeps a glow of the stone's own colour, and the texture is
//   read a second time a little deeper along the view, so the veins shift under the surface.
// - z, sheen: a satin finish: the light caught at grazing angles along the outline.
// - w, metal: the highlights take the colour of the surface, and the softly mirrored room
//   stands in for much of the diffuse light.
//
// The program is built in variants, one per set of the defines below, and each object is drawn
// with the variant that leaves out what its uniforms switch off anyway. The result is the same
// as with the whole shader, but a software rasteriser runs both sides of every branch on each
// block of pixels, so a plain object would otherwise pay for the shadow taps, the finishes and
// the mirror it does not have:
// - ALPHA_TEST: the blended pass (discards transparent texels);
// - UNLIT: texture times colour, nothing else;
// - SHADOWS: the lamp's shadow map (uShadowStrength may still be 0);
// - TONE_MAP: the film curve (uExposure may still be 0);
// - FINISHES: uSurface (without it, all four are 0);
// - MIRROR: the table's mirror image in uReflection (without it, uReflectionStrength is 0).
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
out vec3 vWorldPos;
out vec4 vShadowPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColour = aColour;
#ifdef SHADOWS
    vShadowPos = uShadowMatrix * world;
#else
    vShadowPos = vec4(0.0);
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vShadowPos;
uniform sampler2D uTexture;
uniform sampler2D uReflection;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength; // 0: no shadow map
uniform float uShadowTexel;    // one texel of the map
uniform float uExposure;       // 0: no tone mapping
uniform vec4 uColour;
uniform float uSpecular;
uniform float uShininess;
uniform vec4 uSurface;         // coat, depth, sheen, metal (see above)
uniform int uUnlit;
uniform float uReflectionStrength;
uniform vec4 uViewport;        // x, y, width, height of the target in pixels
uniform vec3 uCameraPos;
uniform vec3 uLampPos;
uniform vec3 uLampColour;
uniform vec3 uWindowDir;       // towards the light
uniform vec3 uWindowColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uOpacity;        // the whole object's alpha (fades)
out vec4 fragColour;

// Gamma 2 instead of 2.2: a square and a square root cost far less than pow() on a
// software rasteriser, and the difference is hard to see.
vec3 toLinear(vec3 c) { return c * c; }
// Schlick's rational stand-in for pow(x, n) in highlights: no exp2/log2 per pixel.
float highlight(float x, float n) { return x / (n - n * x + x); }
// x to the 32nd by five squarings: the tight, tail-free lobe of a polished coat's glint.
float glint(float x) {
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    return x * x;
}
vec3 toSrgb(vec3 c) { return sqrt(max(c, vec3(0.0))); }
// Narkowicz's fit of the ACES film curve: a toe that deepens the darks, a shoulder that
// keeps highlights from clipping.
vec3 toneMap(vec3 c) {
    c *= uExposure;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}
// How much of the lamp reaches this pixel: four filtered taps of the shadow map (each a
// 2 x 2 comparison blend), so shadow edges are soft. Outside the map is lit.
float lampVisibility() {
#ifndef SHADOWS
    return 1.0;
#else
    if (uShadowStrength <= 0.0 || vShadowPos.w <= 0.0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float d = uShadowTexel * 1.2;
    float s = textureLod(uShadowMap, vec3(p.x - d, p.y - d, p.z), 0.0) +
              textureLod(uShadowMap, vec3(p.x + d, p.y - d, p.z), 0.0) +
              textureLod(uShadowMap, vec3(p.x - d, p.y + d, p.z), 0.0) +
              textureLod(uShadowMap, vec3(p.x + d, p.y + d, p.z), 0.0);
    return mix(1.0, s * 0.25, uShadowStrength);
#endif
}
// The room as a coat mirrors it, by the direction r: the dark floor below, the lit walls
// above, and the window's bright pane.
vec3 roomSeenIn(vec3 r) {
    vec3 room = mix(uGroundAmbient * 0.7, uSkyAmbient * 1.3, clamp(r.y * 0.7 + 0.35, 0.0, 1.0));
    return room + uWindowColour * (4.0 * highlight(max(dot(r, uWindowDir), 0.0), 40.0));
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 base = texel * uColour * vColour;
    base.a *= uOpacity;
#ifdef ALPHA_TEST
    // Only the blended pass discards: a shader without discard keeps early depth testing,
    // which spares the shading of everything hidden behind the opaque objects.
    if (base.a < 0.004) discard;
#endif
#ifdef UNLIT
    fragColour = base;
#else
    if (uUnlit != 0) {
        fragColour = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
#ifdef FINISHES
    vec4 surface = uSurface;
#else
    const vec4 surface = vec4(0.0);
#endif
#ifdef MIRROR
    float reflectionStrength = uReflectionStrength;
#else
    const float reflectionStrength = 0.0;
#endif
    float coat = surface.x;
    float depth = surface.y;
    vec3 albedo = toLinear(base.rgb);
    if (depth > 0.0) {
        // The same stone a little deeper: the veins below the polish move against the
        // surface as the view turns.
        vec3 deeper = toLinear((texture(uTexture, vUv - v.xz * (0.035 * depth)) * uColour * vColour).rgb);
        albedo = mix(albedo, deeper, 0.45 * depth);
    }
    // Under a clear coat the colour is deeper, as wood is when wet, so the glints stand out.
    albedo *= 1.0 - 0.15 * coat;
    float ndv = max(dot(n, v), 0.0);
    float edge = 1.0 - ndv;
    float edge2 = edge * edge;
    float fresnel = 0.04 + 0.96 * edge2 * edge2 * edge;

    vec3 toLamp = uLampPos - vWorldPos;
    float lampDist = length(toLamp);
    vec3 l = toLamp / max(lampDist, 0.0001);
    float attenuation = 1.0 / (1.0 + 0.0009 * lampDist * lampDist);
    float lit = lampVisibility();
    float ndl = dot(n, l);
    float lampDiffuse = max((ndl + depth * 0.5) / (1.0 + depth * 0.5), 0.0) * attenuation * lit;
    float windowDiffuse = max(dot(n, uWindowDir), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // Marble's shadow side: light scattered through the stone, tinted by it.
    ambient += depth * 0.35 * sqrt(albedo) * uLampColour * attenuation * max(0.4 - ndl, 0.0);

    float shininess = max(uShininess, 1.0);
    vec3 h = normalize(l + v);
    float ndh = max(dot(n, h), 0.0);
    float specLamp = highlight(ndh, shininess) * uSpecular * attenuation * lit;
    vec3 hw = normalize(uWindowDir + v);
    float ndhw = max(dot(n, hw), 0.0);
    float specWindow = highlight(ndhw, shininess) * uSpecular * 0.35;
#ifdef FINISHES
    // A metal's hue at full strength, so that dark metals still shine.
    vec3 hue = albedo / max(max(albedo.r, albedo.g), max(albedo.b, 0.02));
    vec3 specTint = mix(vec3(1.0), hue, surface.w);
#else
    const vec3 specTint = vec3(1.0);
#endif

    vec3 colour = albedo * (ambient + uLampColour * lampDiffuse + uWindowColour * windowDiffuse) +
                  specTint * (uLampColour * specLamp + uWindowColour * specWindow);
#ifdef FINISHES
    if (surface.w > 0.0) {
        // Metal: little diffuse light; the room, soft and in the metal's colour, instead.
        vec3 r = reflect(-v, n);
        colour = mix(colour, albedo * (roomSeenIn(r) * 1.6 + uLampColour * (0.5 * lampDiffuse)),
                     0.6 * surface.w);
    }
    // Satin: the light grazing along the outline.
    colour += surface.z * edge2 * (ambient + uLampColour * attenuation * lit * 0.5) * sqrt(albedo);
#endif
    if (coat > 0.0 || reflectionStrength > 0.0) {
        // What the coat mirrors, and how much of it: the table's mirror image where one was
        // drawn (strongest at grazing views and on a glossy coat, fainter over the darker
        // grain so the wood shows through), else the room by Fresnel.
        vec3 seen;
        float k;
        if (reflectionStrength > 0.0) {
            vec2 screenUv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
            seen = toLinear(texture(uReflection, screenUv).rgb);
            float grain = clamp(dot(base.rgb, vec3(0.6, 0.3, 0.1)) * 1.6, 0.55, 1.0);
            k = reflectionStrength * grain * (0.35 + 0.65 * coat) * (0.6 + 0.4 * edge2 + fresnel);
        } else {
            // A thin coat (the squares' sheen) glints without mirroring the room.
            seen = roomSeenIn(reflect(-v, n));
            k = coat * coat * fresnel;
        }
        colour = mix(colour, seen, min(k, 0.4));
#ifdef FINISHES
        // The coat's own glints: far sharper than the base's highlight.
        // Far sharper still on the flat, hard finishes (shininess 30 and up: the squares, the
        // table tops, marble), where a wide lobe would spread into a pale patch.
        float lampGlint = glint(ndh);
        float windowGlint = glint(ndhw);
        if (uShininess >= 30.0) {
            lampGlint *= lampGlint;
            lampGlint *= lampGlint;
            lampGlint *= lampGlint;
            lampGlint *= lampGlint;
            windowGlint *= windowGlint;
            windowGlint *= windowGlint;
            windowGlint *= windowGlint;
            windowGlint *= windowGlint;
        }
        lampGlint *= attenuation * lit;
        colour += coat * (uLampColour * (lampGlint * 4.0) + uWindowColour * (windowGlint * 3.0));
#endif
    }
#ifdef TONE_MAP
    if (uExposure > 0.0) colour = toneMap(colour);
#endif
    fragColour = vec4(toSrgb(colour), base.a);
#endif
}
)";

// The shadow map's pass: depth only.
inline constexpr const char* kShadowDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowDepthFragment = R"(
void main() {}
)";

// UI quads in pixels (origin top left), texture times colour. Text glyphs come from an
// atlas with white texels and coverage in alpha, so one shader draws panels, images, text.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = texture(uTexture, vUv) * vColour;
}
)";

// A full-screen triangle from the vertex id alone (no buffers).
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies a texture (with a tint, for the darkened blurred background, and a colour added:
// the solid layers of the UI over it).
inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec4 uAdd;
out vec4 fragColour;
void main() {
    fragColour = texture(uTexture, vUv) * uTint + uAdd;
}
)";

// One direction of a separable Gaussian blur: 9 taps folded into 5 bilinear fetches.
inline constexpr const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uStep;   // one texel along the blur direction, times the spread
out vec4 fragColour;
void main() {
    vec4 sum = texture(uTexture, vUv) * 0.2270270270;
    sum += texture(uTexture, vUv + uStep * 1.3846153846) * 0.3162162162;
    sum += texture(uTexture, vUv - uStep * 1.3846153846) * 0.3162162162;
    sum += texture(uTexture, vUv + uStep * 3.2307692308) * 0.0702702703;
    sum += texture(uTexture, vUv - uStep * 3.2307692308) * 0.0702702703;
    fragColour = sum;
}
)";

// Edge smoothing after Lottes' FXAA: where the four diagonal neighbours differ enough in luma,
// blend along the edge's direction (two and four taps), keeping the two-tap result when the
// wider one overshoots the neighbourhood's range. Flat areas return after five fetches.
inline constexpr const char* kEdgeSmoothingFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTexel;
uniform float uKeep;  // the solid layers of the UI over the view: colour * uKeep + uAdd
uniform vec3 uAdd;
out vec4 fragColour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 centre = texture(uTexture, vUv).rgb;
    float lM = luma(centre);
    float lNW = luma(texture(uTexture, vUv + vec2(-uTexel.x, -uTexel.y)).rgb);
    float lNE = luma(texture(uTexture, vUv + vec2(uTexel.x, -uTexel.y)).rgb);
    float lSW = luma(texture(uTexture, vUv + vec2(-uTexel.x, uTexel.y)).rgb);
    float lSE = luma(texture(uTexture, vUv + vec2(uTexel.x, uTexel.y)).rgb);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.04, lMax * 0.125)) {
        fragColour = vec4(centre * uKeep + uAdd, 1.0);
        return;
    }
    vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 0.0078125);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uTexture, vUv - dir * 0.1666667).rgb +
                       texture(uTexture, vUv + dir * 0.1666667).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(uTexture, vUv - dir * 0.5).rgb +
                                     texture(uTexture, vUv + dir * 0.5).rgb);
    float lWide = luma(wide);
    fragColour = vec4(((lWide < lMin || lWide > lMax) ? near : wide) * uKeep + uAdd, 1.0);
}
)";

}  // namespace chessroom::platform::window::shaders
