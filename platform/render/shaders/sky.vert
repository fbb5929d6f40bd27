#version 330 core
// The sky is a coarse screen grid coloured per vertex (the gradient and the sun's glow are
// smooth), drawn after opaque meshes at the far plane so covered pixels are skipped by the depth
// test. Only the sharp sun disc is worked out per pixel, on a small quad around it (sun.*).
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform int uGradient;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec3 vColor;
void main() {
  vec4 far = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 c = uSky;
  if (uGradient != 0) {
    float t = dir.y;
    c = t >= 0.0 ? mix(uHorizon, uSky, pow(t, 0.55)) : mix(uHorizon, uHorizon * 0.9, clamp(-t * 6.0, 0.0, 1.0));
  }
  c += uLightColor * pow(max(dot(dir, uToLight), 0.0), 12.0) * 0.18;
  vColor = c;
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
