#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec2 uViewport;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 frag;
void main() {
  vec2 ndc = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  frag = vec4(uLightColor * (pow(max(dot(dir, uToLight), 0.0), 900.0) * 0.9), 1.0);
}
