// One program per UI shading mode: MODE is defined to its number before this source.
in vec2 vUv;
in vec4 vColor;
in vec4 vBorder;
in vec4 vP0;
in vec4 vP1;
uniform sampler2D uFont;
uniform sampler2D uImage;
out vec4 frag;
void main() {
#if MODE == 0
  float r = vP1.x;
  vec2 q = abs(vP0.xy) - vP0.zw + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float aa = clamp(fwidth(d), 0.5, 2.0);
  float soft = vP1.z;
  float cover = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d / aa, 0.0, 1.0);
  vec4 c = vColor;
  if (vP1.y > 0.0) c = mix(vBorder, vColor, clamp(0.5 - (d + vP1.y) / aa, 0.0, 1.0));
  frag = vec4(c.rgb, c.a * cover);
#elif MODE == 1
  frag = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
#elif MODE == 2
  frag = texture(uImage, vUv) * vColor;
#elif MODE == 3
  frag = vColor;
#else
  float a = atan(vP0.x, vP0.y);  // 0 at the top, growing clockwise
  if (a < 0.0) a += 6.28318531;
  if (a > vP0.z * 6.28318531) discard;
  frag = texture(uImage, vUv) * vColor;
#endif
}
