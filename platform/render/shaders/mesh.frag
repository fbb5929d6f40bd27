// Compiled once per variant (sun shadows, texture) with the matching defines put before it: a
// software rasteriser runs every side of a branch, so features a draw does not use must not be
// in its code.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform float uFogDistance;
out vec4 frag;

float sunVisibility(vec3 n) {
#ifdef SHADOW
  // Outside the map the far side of the depth range reads as lit (the border is cleared to 1).
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  float bias = mix(0.0025, 0.0006, clamp(dot(n, uToLight), 0.0, 1.0));
  // One filtered compare: the hardware blends the four nearest texels' results, a soft edge
  // one texel wide. More taps cost more than the whole rest of the shader in software.
  return texture(uShadow, vec3(p.xy, min(p.z - bias, 1.0)));
#else
  return 1.0;
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = vColor;
#ifdef TEXTURED
  albedo *= texture(uTex, vUv);
#endif
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  float ndl = max(dot(n, uToLight), 0.0);
  float sun = sunVisibility(n);
  // Hemisphere ambient: full from the sky above, less from the ground below.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 color = albedo.rgb * (ambient + uLightColor * ndl * sun * 0.62);
  vec3 h = normalize(uToLight + v);
  float spec = max(dot(n, h), 0.0);
  spec *= spec; spec *= spec; spec *= spec;  // ^8
  color += uLightColor * (spec * spec * spec * spec * spec) * 0.18 * sun;  // ^40
  float rim = 1.0 - max(dot(n, v), 0.0);
  color += uHorizon * (rim * rim * rim) * 0.12;
  float f = clamp(dist * uFogDistance, 0.0, 1.0);
  color = mix(color, uHorizon, f * f);
  frag = vec4(color, albedo.a);
}
