#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBorder;
layout(location = 4) in vec4 aP0;
layout(location = 5) in vec4 aP1;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vBorder;
out vec4 vP0;
out vec4 vP1;
void main() {
  vUv = aUv;
  vColor = aColor;
  vBorder = aBorder;
  vP0 = aP0;
  vP1 = aP1;
  gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, 0.0, 1.0);
}
