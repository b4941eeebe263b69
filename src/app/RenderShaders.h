// GLSL ES 3.00 sources of the renderer's programs: meshes in the world (built
// twice, lit with LIT defined and unlit without, so an unlit pixel never pays
// for the light), and the flat widget layer.
#pragma once

namespace swish {

inline constexpr const char* MESH_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  // Mesh UVs have v up; texture rows are stored top first.
  vec2 uv = aUv * uUvTransform.xy + uUvTransform.zw;
  vUv = vec2(uv.x, 1.0 - uv.y);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uDoubleSided;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec2 uSpecular;  // strength, shininess
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor;
#ifdef LIT
  {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    if (uDoubleSided == 1 && !gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 h = normalize(uToLight + toEye);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), uSpecular.y) * uSpecular.x : 0.0;
    base.rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight;
  }
#endif
  fragColor = base;
}
)";

inline constexpr const char* UI_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // canvas units
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasHalf;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uCanvasHalf, 0.0, 1.0);
}
)";

inline constexpr const char* UI_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Either layer's stand-in when fragments are counted: one step each. (The
// widget shader stays a plain texture-times-colour, which the software driver
// draws on its fast path.)
inline constexpr const char* COUNT_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0 / 255.0); }
)";

}  // namespace swish
