// Particles and world text: TEXT is defined before this source for the text pass, whose quads
// take their coverage from the glyph atlas.
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uGlyphs;
out vec4 frag;
void main() {
#ifdef TEXT
  frag = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
#else
  frag = vColor;
#endif
}
