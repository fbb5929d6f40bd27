// Compiled once per variant (sun shadows, texture) with the matching defines put before it: a
// software rasteriser runs every side of a branch, so features a draw does not use must not be
// in its code. The light and the fog come from mesh.vert (and the shadow too, with VERTEX_SHADOW).
#if defined(SHADOW) || defined(TEXTURED)
in vec3 vShade;
in vec3 vSun;
#else
in vec3 vColor;  // nothing is left to do per pixel but to write it
#endif
#ifdef SHADOW
in vec3 vLight;
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vRim;
#endif
flat in float vAlpha;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
out vec4 frag;

void main() {
#ifdef SHADOW
  // One filtered compare: the hardware blends the four nearest texels' results, a soft edge
  // one texel wide. More taps cost more than the whole rest of the shader in software. Outside
  // the map the far side of the depth range reads as lit.
  float sun = texture(uShadow, vec3(vLight.xy, min(vLight.z, 1.0)));
#elif defined(TEXTURED)
  float sun = 1.0;
#endif
#ifdef TEXTURED
  vec4 albedo = texture(uTex, vUv);
  vec3 color = albedo.rgb * (vShade + vSun * sun) + vRim;
  float alpha = vAlpha * albedo.a;
#elif defined(SHADOW)
  vec3 color = vShade + vSun * sun;
  float alpha = vAlpha;
#else
  vec3 color = vColor;
  float alpha = vAlpha;
#endif
  frag = vec4(color, alpha);
}
