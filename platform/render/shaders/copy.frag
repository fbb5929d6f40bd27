#version 330 core
// Puts the still scene's saved picture back, pixel for pixel.
uniform sampler2D uImage;
out vec4 frag;
void main() { frag = texelFetch(uImage, ivec2(gl_FragCoord.xy), 0); }
