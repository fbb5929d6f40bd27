#version 330 core
uniform vec4 uCorners[4];  // clip space
void main() {
  vec4 c = uCorners[gl_VertexID];
  gl_Position = vec4(c.xy, c.w, c.w);
}
