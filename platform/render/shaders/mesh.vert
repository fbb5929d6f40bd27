// Compiled once per variant with the same defines as mesh.frag. The light and the fog are worked
// out here, per vertex: the shapes are flat-faced or finely tessellated (the ground plane too),
// so per-pixel work would change little, and a software rasteriser pays for every instruction
// and every interpolated value of the fragment stage on every pixel. Only the sun's shadow and
// the texture are left per pixel, and on balls (VERTEX_SHADOW) the shadow is looked up here too:
// their tessellation follows their size on screen, fine enough for a soft shadow, and a shadow
// lookup costs a software rasteriser about as much as the rest of a pixel.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: where the shape stands, how its normals turn, its colour.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMat;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform float uFogSquared;  // 1 / fog distance, squared
#if defined(SHADOW) || defined(TEXTURED)
out vec3 vShade;  // the light that reaches everywhere (ambient, the horizon's rim) and the fog
out vec3 vSun;    // what the sun adds where nothing shades it, faded by the fog
#else
// Without a per-pixel lookup or texture the two add up here: one value to interpolate, not two
// (a software rasteriser pays per interpolated value on every pixel).
out vec3 vColor;
#endif
#ifdef SHADOW
out vec3 vLight;  // in the shadow map: texel coordinates and the biased depth
#endif
#ifdef VERTEX_SHADOW
uniform sampler2DShadow uShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vRim;  // added after the texture: light from the horizon, and the fog
#endif
flat out float vAlpha;
// A box's faces may be drawn by two variants: their shared edges must land on the same pixels.
invariant gl_Position;

void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vec3 n = normalize(aNormalMat * aNormal);
  vec3 toEye = uCameraPos - w.xyz;
  vec3 v = toEye / max(length(toEye), 1e-4);
  float ndl = max(dot(n, uToLight), 0.0);
  // Hemisphere ambient: full from the sky above, less from the ground below.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 h = normalize(uToLight + v);
  float spec = ndl > 0.0 ? max(dot(n, h), 0.0) : 0.0;  // no highlight with the sun behind
  spec *= spec; spec *= spec; spec *= spec;        // ^8
  spec = spec * spec * spec * spec * spec * 0.18;  // ^40
  float rim = 1.0 - max(dot(n, v), 0.0);
  vec3 rimLight = uHorizon * (rim * rim * rim) * 0.12;
  vec3 diffuse = aColor.rgb * uLightColor * (ndl * 0.62);
  // Fog by the square of the distance, blended in here: the sun's part fades with the rest.
  float fog = min(dot(toEye, toEye) * uFogSquared, 1.0);
  float clear = 1.0 - fog;
#ifdef TEXTURED
  vec3 shade = aColor.rgb * ambient * clear;
  vec3 sun = diffuse * clear;
  vRim = rimLight * clear + uHorizon * fog;
  vUv = aUv;
#else
  vec3 shade = (aColor.rgb * ambient + rimLight) * clear + uHorizon * fog;
  vec3 sun = (diffuse + uLightColor * spec) * clear;
#endif
#if defined(SHADOW) || defined(VERTEX_SHADOW)
  // The sun's projection is orthographic: the map coordinates are linear across a triangle.
  vec4 l = uLightViewProj * w;
  float bias = mix(0.0025, 0.0006, ndl);
  vec3 light = l.xyz / l.w * 0.5 + 0.5 - vec3(0.0, 0.0, bias);
#endif
#ifdef SHADOW
  vLight = light;
#endif
#ifdef VERTEX_SHADOW
  // As mesh.frag does it: outside the map the far side of the depth range reads as lit.
  sun *= texture(uShadow, vec3(light.xy, min(light.z, 1.0)));
#endif
#if defined(SHADOW) || defined(TEXTURED)
  vShade = shade;
  vSun = sun;
#else
  vColor = shade + sun;
#endif
  vAlpha = aColor.a;
  gl_Position = uViewProj * w;
}
