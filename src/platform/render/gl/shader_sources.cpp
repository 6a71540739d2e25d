/*
 * Holds the GLSL text of the drawing programs as pairs of vertex and fragment bodies. The stage
 * functions return views into static storage, either a literal or a function-local string that
 * joins a fog function to its body on the first call, so callers never own or free the text. The
 * two stages of a pair meet through the names and types of their in and out variables, and vertex
 * buffers meet them through fixed attribute locations, so a change on one side needs its match on
 * the other. Surface text alone varies by build, steered by macros that must agree across both
 * stages.
 */
#include "platform/render/gl/shader_sources.h"

#include <string>

namespace hh::gl::glsl {

namespace {

// Fog as RenderSettings::FogFactor computes it: x = mode (0 off, 1 linear, 2 exp, 3 exp2), y = density,
// z = start, w = end.
constexpr std::string_view kFogFunction = R"(
uniform vec4 uFog;
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 color, float dist) {
  float f = 1.0;
  if (uFog.x > 2.5) { float d = uFog.y * dist; f = exp(-d * d); }
  else if (uFog.x > 1.5) { f = exp(-uFog.y * dist); }
  else if (uFog.x > 0.5) { f = uFog.w > uFog.z ? clamp((uFog.w - dist) / (uFog.w - uFog.z), 0.0, 1.0)
                                              : (dist < uFog.z ? 1.0 : 0.0); }
  return mix(uFogColor, color, f);
}
)";

// The same fog with its mode chosen when the program is built (SURFACE_FOG): the surfaces cover most
// of the screen, and a software rasteriser would work out every mode for every fragment.
constexpr std::string_view kSurfaceFogFunction = R"(
#if SURFACE_FOG == 0
vec3 ApplyFog(vec3 color, float dist) { return color; }
#else
uniform vec4 uFog;
uniform vec2 uFogLinear;  // the linear ramp as scale and offset of the distance (FogLinearRamp)
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 color, float dist) {
#if SURFACE_FOG == 3
  float d = uFog.y * dist;
  float f = exp(-d * d);
#elif SURFACE_FOG == 2
  float f = exp(-uFog.y * dist);
#else
  float f = clamp(dist * uFogLinear.x + uFogLinear.y, 0.0, 1.0);
#endif
  return mix(uFogColor, color, f);
}
#endif
)";

}  // namespace

// The instance's matrix arrives as four column vectors and takes the vertex to world space once,
// for lighting, shadows and the clip position alike. The shadow lookup is shifted along the normal
// by uNormalBias world units, which keeps a surface from shadowing itself through depth rounding;
// the drawn position is not shifted. vShadow is declared under the same SURFACE_SHADOWS test in
// the fragment stage, so building the stages with different defines would break the link.
std::string_view SurfaceVertex() {
  return R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if SURFACE_SHADOWS
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
out vec3 vShadow;
#endif
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv;
  vColor = aColor;
#if SURFACE_SHADOWS
  // The light's projection is orthographic: w stays 1.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uNormalBias, 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";
}

// Lights one fragment from the sun, a sky and horizon ambient term and emission, then applies fog;
// mode 1 skips the lighting and fogs the plain colour. SunVisibility treats points outside the map
// or beyond the reach as lit, and fades towards both limits: at p.x = 0.95 the edge value is 0.9,
// halfway from 0.8 to 1, so half of the shadow is left. Back faces flip their normal so both sides
// are lit. In glass, fresnel is 0 seen head-on and 1 at a grazing angle, moving the reflection's
// share from 0.35 to 0.85.
std::string_view SurfaceFragment() {
  // Static because the returned view points into this string; a plain local would leave the caller
  // with a dangling view. The fog text goes first since GLSL needs ApplyFog declared before main
  // calls it.
  static const std::string body = std::string(kSurfaceFogFunction) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uSurface;      // x glossiness, y metallic, z specular power, w its normalisation
uniform vec3 uCameraPos;
uniform vec3 uSunDir;       // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
out vec4 fragColor;
#if SURFACE_TEXTURED
uniform sampler2D uMainTex;
#endif

#if SURFACE_SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams; // x strength, y texel size, w reach (metres from the camera)
float SunVisibility(float dist) {
  vec3 p = vShadow;
  if (dist >= uShadowParams.w || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
    return 1.0;
#if SURFACE_SHADOWS == 1
  // One bilinear comparison: a 2x2 footprint.
  float lit = texture(uShadowMap, p);
#else
  float t = uShadowParams.y;
  // Four bilinear comparisons (each already a 2x2 filter) give a soft 4x4 footprint.
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
  lit *= 0.25;
#endif
  // Fade out towards the end of the shadowed reach and the map's edge instead of a hard border.
  vec2 edge = abs(p.xy * 2.0 - 1.0);
  float fade = max(smoothstep(0.8, 1.0, max(edge.x, edge.y)), smoothstep(0.8, 1.0, dist / uShadowParams.w));
  return mix(1.0, mix(1.0, lit, uShadowParams.x), 1.0 - fade);
}
#else
float SunVisibility(float dist) { return 1.0; }
#endif

void main() {
  vec4 base = uColor * vColor;
#if SURFACE_TEXTURED
  base *= texture(uMainTex, vUv);
#endif
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
#if SURFACE_MODE == 1
  fragColor = vec4(ApplyFog(base.rgb + uEmission, dist), base.a);
#else
  // One division for the three components.
  vec3 v = toEye * (1.0 / max(dist, 1e-4));
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  float vis = SunVisibility(dist);
  float gloss = uSurface.x;
  float metal = uSurface.y;
  vec3 h = normalize(l + v);
  float spec = pow(max(dot(n, h), 0.0), uSurface.z) * uSurface.w * ndl;
  vec3 specColor = mix(vec3(0.04 + 0.2 * gloss), base.rgb, metal);
  // Sky above, a darker bounce below.
  float up = n.y * 0.5 + 0.5;
  vec3 ambient = uAmbient * mix(0.55, 1.15, up) + uSkyColor * (0.2 * up) + uHorizonColor * 0.08;
  vec3 diffuse = base.rgb * (1.0 - metal * 0.85);
  vec3 color = diffuse * (ambient + uSunColor * ndl * vis) + specColor * uSunColor * spec * vis +
               base.rgb * metal * uSkyColor * 0.25 + uEmission;
  float alpha = base.a;
#if SURFACE_MODE == 2
  float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
  vec3 reflection = mix(uHorizonColor, uSkyColor, clamp(reflect(-v, n).y, 0.0, 1.0));
  color = mix(color, reflection, 0.35 + 0.5 * fresnel) + uSunColor * spec * vis;
  alpha = clamp(alpha + fresnel * 0.5 + spec * 0.5, 0.0, 1.0);
#endif
  fragColor = vec4(ApplyFog(color, dist), alpha);
#endif
}
)";
  return body;
}

// Writes the options as integers because the shader tests them with #if: textured with 4 taps and
// linear fog gives SURFACE_TEXTURED 1, SURFACE_SHADOWS 4 and SURFACE_FOG 1. In the shader any
// non-zero tap count other than 1 takes the four-lookup branch, and any fog value other than 0, 2
// or 3 takes the linear ramp. The closing newline keeps the last define off the first line of
// whatever follows it.
std::string SurfaceDefines(const SurfaceOptions& o) {
  return "#define SURFACE_MODE " + std::to_string(o.mode) + "\n#define SURFACE_TEXTURED " +
         std::to_string(o.textured ? 1 : 0) + "\n#define SURFACE_SHADOWS " + std::to_string(o.shadowTaps) +
         "\n#define SURFACE_FOG " + std::to_string(o.fog) + "\n";
}

// Reads position and instance matrix at the same locations as the surface shader, so the same mesh
// and instance layout serves both. Normals, texture coordinates and colours are not needed for
// depth.
std::string_view DepthVertex() {
  return R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0)); }
)";
}

// The constant colour has nowhere to go in the shadow map's framebuffers, which have no colour
// attachment; what counts there is the depth written by the rasteriser.
std::string_view DepthFragment() {
  return R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
}

// Takes no vertex attributes: gl_VertexID picks the corner, so a draw must start at vertex 0 and
// use at most 8. Each unprojected point is divided by its own w before the subtraction, as the two
// planes have different w under perspective. Depth comes out as exactly 1, so against a buffer
// cleared to 1 the depth test has to accept equal values, or no sky would appear.
std::string_view SkyVertex() {
  return R"(
out vec3 vRay;
uniform vec2 uCorners[8];  // the part of the screen the sky may show through, a convex fan
uniform mat4 uInvViewProj;
void main() {
  vec2 p = uCorners[gl_VertexID];
  // From the near to the far plane through this corner: linear across the screen, so the fan's
  // corners carry it and each pixel only normalises it.
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only pixels nothing covers are shaded
}
)";
}

// Colours a pixel by the height of its ray, dir.y. Upwards the power of 0.6 leaves the horizon
// colour quickly: at a height of 0.25 the sky colour already has about 0.44 of the mix. Downwards
// the darker ground colour is reached in full at -0.25. The sun is a narrow disc plus a wide glow,
// both from the angle to -uSunDir, as uSunDir points the way light travels. With fog on,
// everything at or below the horizon takes the fog colour, and the sky is clear of it from a
// height of 0.3.
std::string_view SkyFragment() {
  static const std::string body = std::string(kFogFunction) + R"(
in vec3 vRay;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float t = dir.y;
  vec3 sky = mix(uHorizonColor, uSkyColor, pow(clamp(t, 0.0, 1.0), 0.6));
  vec3 ground = uHorizonColor * 0.75;
  vec3 color = t >= 0.0 ? sky : mix(uHorizonColor, ground, clamp(-t * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, -uSunDir), 0.0);
  color += uSunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.18);
  // Distant fog melts into the horizon band.
  if (uFog.x > 0.5) color = mix(uFogColor, color, smoothstep(0.0, 0.3, t));
  fragColor = vec4(color, 1.0);
}
)";
  return body;
}

// Builds a quad round the particle's centre, choosing between a streak and a rotated square. Only
// velocity across the line of sight counts, so a particle flying straight at the camera stays a
// square.
std::string_view ParticleVertex() {
  // A streak starts once the distance covered in uStretch seconds exceeds half the size. With size
  // 0.2 and uStretch 0.05, a speed of 4 covers 0.2, more than 0.1, so the length becomes 0.4; a
  // speed of 1 covers 0.05 and keeps the square. With sizes of zero or more the test also rules
  // out a zero speed before the division by it. Rotation applies to the square only.
  return R"(
layout(location = 0) in vec2 aCorner;     // -0.5..0.5
layout(location = 4) in vec4 aPosSize;    // world position, size
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aVelocity;   // world velocity, rotation (radians)
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform float uStretch;                   // seconds of travel a streak shows
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
  vec3 center = aPosSize.xyz;
  float size = aPosSize.w;
  vec3 view = normalize(center - uCameraPos);
  vec3 v = aVelocity.xyz - dot(aVelocity.xyz, view) * view;
  float speed = length(v);
  vec3 side = uCameraRight;
  vec3 along = uCameraUp;
  float len = size;
  if (speed * uStretch > size * 0.5) {
    along = v / speed;
    side = normalize(cross(view, along));
    len = size + speed * uStretch;
  } else {
    float c = cos(aVelocity.w), s = sin(aVelocity.w);
    side = uCameraRight * c + uCameraUp * s;
    along = uCameraUp * c - uCameraRight * s;
  }
  vec3 world = center + side * (aCorner.x * size) + along * (aCorner.y * len);
  vUv = aCorner + 0.5;
  vColor = aColor;
  vDist = length(world - uCameraPos);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

// A tint of 0.5 leaves the particle's colour as it is, because of the doubling. Without a texture
// the quad becomes a soft disc: halfway out, dot(d, d) is 0.25 and alpha is scaled by 0.75,
// reaching 0 at the rim and in the corners. Alpha is clamped since doubling can push it past 1;
// colour is left free to exceed 1.
std::string_view ParticleFragment() {
  static const std::string body = std::string(kFogFunction) + R"(
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform vec4 uColor;     // tint, doubled as particle shaders do
uniform sampler2D uMainTex;
uniform int uHasTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor * uColor * 2.0;
  if (uHasTex != 0) c *= texture(uMainTex, vUv);
  else { vec2 d = vUv * 2.0 - 1.0; c.a *= clamp(1.0 - dot(d, d), 0.0, 1.0); }
  c.a = clamp(c.a, 0.0, 1.0);
  fragColor = vec4(ApplyFog(c.rgb, vDist), c.a);
}
)";
  return body;
}

// Passes the projector's clip position undivided, because w may vary over a triangle and the
// divide is only right per fragment. vDepth measures along the projector's direction, 0 at near
// and 1 at far: with a range of 1 to 11, a point 6 units out gets 0.5. vFacing is 1 where the
// surface faces the projector squarely and negative where it faces away.
std::string_view ProjectorVertex() {
  return R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
uniform mat4 uProjector;
uniform vec3 uProjectorPos;
uniform vec3 uProjectorDir;
uniform vec2 uProjectorRange;  // near, far
out vec4 vProj;
out float vDepth;
out float vFacing;
out vec3 vWorld;
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  vProj = uProjector * world;
  vDepth = (dot(world.xyz - uProjectorPos, uProjectorDir) - uProjectorRange.x) /
           max(uProjectorRange.y - uProjectorRange.x, 1e-4);
  vFacing = -dot(n, uProjectorDir);
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";
}

// Discards what lies outside the projector's volume, behind it or facing away; without the w test,
// points behind a perspective projector would show a mirrored pattern. Missing textures are
// replaced by a round spot and a straight fade with depth. Facing gives full strength from 0.5 up,
// so surfaces tilted by up to 60 degrees are not dimmed.
std::string_view ProjectorFragment() {
  // Subtracting fogged black leaves just the pattern times the fog factor: mix(fog, c, f) -
  // mix(fog, 0, f) = c * f. Added as it stands, the fogged colour would lay the fog colour on the
  // ground a second time.
  static const std::string body = std::string(kFogFunction) + R"(
in vec4 vProj;
in float vDepth;
in float vFacing;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uMainTex;     // _ShadowTex
uniform sampler2D uFalloffTex;
uniform int uHasTex;            // bit 0 pattern, bit 1 falloff
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec3 p = vProj.xyz / vProj.w;
  if (vProj.w <= 0.0 || abs(p.x) > 1.0 || abs(p.y) > 1.0 || vDepth < 0.0 || vDepth > 1.0 || vFacing <= 0.0)
    discard;
  vec2 uv = p.xy * 0.5 + 0.5;
  vec4 pattern = (uHasTex & 1) != 0 ? texture(uMainTex, uv) : vec4(1.0 - smoothstep(0.0, 1.0, length(p.xy)));
  float fall = 1.0 - vDepth;
  if ((uHasTex & 2) != 0) { vec4 f = texture(uFalloffTex, vec2(vDepth, 0.5)); fall = f.r * f.a; }
  vec3 c = uColor.rgb * uColor.a * pattern.rgb * pattern.a * fall * clamp(vFacing * 2.0, 0.0, 1.0);
  // Fog hides the glow as it hides the ground under it.
  fragColor = vec4(ApplyFog(c, length(vWorld - uCameraPos)) - ApplyFog(vec3(0.0), length(vWorld - uCameraPos)), 1.0);
}
)";
  return body;
}

// Modes travel as floats, so they are compared at half steps. For a horizontal fill of half width
// 50 and amount 0.3, the left edge gets 30.5 and the point 30 pixels in gets 0.5; clamped per
// fragment, that is a one-pixel soft edge where the fill ends. A sprite fill of mode 11 is reduced
// to 1 here, while vMode keeps 11 for the fragment stage to see the sprite.
std::string_view UiVertex() {
  return R"(
layout(location = 0) in vec2 aPos;     // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;   // pixels from the rectangle's centre, unrotated
layout(location = 4) in vec4 aShape;   // half width, half height, corner radius, edge softness
layout(location = 5) in vec4 aFill;    // mode, amount, origin, clockwise
uniform vec2 uScreen;
out vec2 vAtlasUv;
out vec2 vSpriteUv;
out vec4 vColor;
out vec2 vLocal;
out float vLinearFill;
flat out vec4 vShape;
flat out float vMode;
flat out vec4 vArc;   // the radial fill's start and end directions
flat out vec2 vTurn;  // its way round (1 anticlockwise, -1 clockwise), 1 when more than half is filled
// Fill modes: 0 none, 1 horizontal, 2 vertical, 3 radial 360; +10 textured by the sprite, 20 a glyph.
// What a fill needs that does not change across the quad, or changes linearly, is worked out here for
// its six corners rather than for each of its pixels.
void main() {
  // The program samples both textures for every pixel; the one a quad does not use is read at a
  // corner, so those reads stay in the cache.
  vAtlasUv = aFill.x >= 19.5 ? aUv : vec2(0.0);
  vSpriteUv = aFill.x >= 9.5 && aFill.x < 19.5 ? aUv : vec2(0.0);
  vColor = aColor;
  vLocal = aLocal;
  vShape = vec4(aShape.xyz, 1.0 / max(aShape.w, 1.0));  // the edge softness as its reciprocal
  float mode = aFill.x >= 19.5 ? 20.0 : aFill.x >= 9.5 ? aFill.x - 10.0 : aFill.x;
  vMode = aFill.x;
  float amount = aFill.y;
  bool fromEnd = aFill.z > 0.5;
  // A straight fill: coverage of the edge pixel, clamped per fragment; 2 (all covered) otherwise.
  vLinearFill = 2.0;
  if (mode > 0.5 && mode < 2.5) {
    int axis = mode < 1.5 ? 0 : 1;
    float half_ = aShape[axis];
    float t = (aLocal[axis] + half_) / max(2.0 * half_, 1e-4);
    if (fromEnd) t = 1.0 - t;
    vLinearFill = (amount - t) * 2.0 * half_ + 0.5;
  }
  // A radial fill from the origin side (0 bottom, 1 right, 2 top, 3 left), turning the chosen way; a
  // full one (or none at all) covers everything.
  float turn = aFill.w > 0.5 ? -1.0 : 1.0;
  float start = -1.5707963 + aFill.z * 1.5707963;
  float end = start + turn * amount * 6.2831853;
  bool radial = mode > 2.5 && mode < 3.5 && amount < 1.0;
  vArc = vec4(cos(start), sin(start), cos(end), sin(end));
  vTurn = vec2(radial ? turn : 0.0, amount > 0.5 ? 1.0 : 0.0);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// RoundBox gives a signed distance to the outline, negative inside, so coverage is 0.5 on the
// outline itself. InArc tells sides by cross products: a quarter turn anticlockwise from the
// bottom runs from (0, -1) to (1, 0), and the point (1, -1) gets 1 from both tests and is kept,
// while (-1, -1) gets -1 from the first and is cut. Glyphs take only coverage from the atlas's red
// channel and skip shape and fill.
std::string_view UiFragment() {
  return R"(
in vec2 vAtlasUv;
in vec2 vSpriteUv;
in vec4 vColor;
in vec2 vLocal;
in float vLinearFill;
flat in vec4 vShape;
flat in float vMode;
flat in vec4 vArc;
flat in vec2 vTurn;
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
out vec4 fragColor;
float RoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Whether p lies within the radial fill's arc: between its start and end directions, the way it turns.
float InArc(vec2 p) {
  if (vTurn.x == 0.0) return 1.0;
  float fromStart = vTurn.x * (vArc.x * p.y - vArc.y * p.x);
  float toEnd = vTurn.x * (p.x * vArc.w - p.y * vArc.z);
  // Up to half a turn the arc is where both agree; beyond it, everywhere but the gap from end to start.
  bool inside = vTurn.y > 0.5 ? !(toEnd < 0.0 && fromStart < 0.0) : (fromStart >= 0.0 && toEnd >= 0.0);
  return inside ? 1.0 : 0.0;
}
void main() {
  vec4 c = vColor;
  if (vMode >= 19.5) {
    c.a *= texture(uAtlas, vAtlasUv).r;
  } else {
    if (vMode >= 9.5) c *= texture(uSprite, vSpriteUv);
    float d = RoundBox(vLocal, vShape.xy, vShape.z);
    c.a *= clamp(0.5 - d * vShape.w, 0.0, 1.0) * clamp(vLinearFill, 0.0, 1.0) * InArc(vLocal);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";
}

}  // namespace hh::gl::glsl
