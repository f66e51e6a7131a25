/*
 * Holds the GLSL sources of four programs as string constants, a vertex and a fragment stage for
 * each. The two stages of a pair meet through their `out` and `in` names, so a renamed varying
 * must change in both strings or the program will not link. uLightDirection points the way the
 * light travels, so the fragment stages that use it turn it round to face the sun. The sky's
 * vertex stage reads no attributes: gl_VertexID 0, 1 and 2 become the corners (-1, -1), (3, -1)
 * and (-1, 3), at the far depth of 1.
 */
#pragma once

namespace engine::shaders {

// Lit (or unlit) surfaces: meshes, particles and trails.
inline constexpr const char* surfaceVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTextureScale;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Fog sits inside the lit branch, so an unlit surface gets neither light nor fog. The normal is
// normalised again because interpolation shortens it. Ambient is scaled from 0.8 for a face
// looking down to 1.1 for one looking up. Fog rises linearly: with uFogRange (10, 50) a point 30
// away is half fog, and the 0.001 floor avoids a division by zero when both ends are equal.
inline constexpr const char* surfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 c = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        // Light from the sky above keeps the shaded sides from going flat; the sun is kept
        // below full strength so sunny tops do not burn out to white.
        float sky = 0.5 + 0.5 * n.y;
        c *= uAmbient * (0.8 + 0.3 * sky) + uLightColor * (diffuse * 0.75);
        if (uFog == 1) {
            float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) /
                            max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
            c = mix(c, uFogColor, f);
        }
    }
    fragColor = vec4(c, base.a);
}
)";

// The sky: a full-screen triangle behind everything, a gradient by view direction.
inline constexpr const char* skyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The unprojected far point is itself used as the direction, so the matrix must leave out the
// camera's translation or the horizon moves with the camera. Exponents below 1 make the colour
// leave the horizon fast: at dir.y = 0.1 the upper mix is already about 0.28.
inline constexpr const char* skyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55))
                          : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    float sun = max(dot(dir, -uLightDirection), 0.0);
    c += uLightColor * (pow(sun, 900.0) * 0.9 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// The water surface: small travelling waves in world space, a brighter rim at grazing angles and
// the sun's glint.
inline constexpr const char* waterVertex = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform vec3 uWave; // height, 2 pi / length, speed
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float k = uWave.y, t = uTime * uWave.z;
    float a = k * world.x + t;
    float b = k * 0.7 * (0.8 * world.z + 0.6 * world.x) - 1.3 * t;
    world.y += uWave.x * 0.5 * (sin(a) + sin(b));
    float dx = uWave.x * 0.5 * (k * cos(a) + k * 0.7 * 0.6 * cos(b));
    float dz = uWave.x * 0.5 * (k * 0.7 * 0.8 * cos(b));
    vWorld = world.xyz;
    vNormal = normalize(vec3(-dx, 1.0, -dz));
    gl_Position = uViewProj * world;
}
)";

// Looking straight down, fresnel is 0 and the water shows its own colour and alpha; at grazing
// angles it nears 1, giving 60% sky colour and more opacity. At facing 0.5 it is 0.125. The ripple
// adds light only where the product of its sines passes 0.6.
inline constexpr const char* waterFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyColor;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    float facing = max(dot(n, v), 0.0);
    float fresnel = pow(1.0 - facing, 3.0);
    // Faint moving bands of light, like light through ripples.
    float ripple = sin(vWorld.x * 2.3 + uTime * 0.9) * sin(vWorld.z * 2.1 - uTime * 0.7);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0));
    vec3 c = mix(lit, uSkyColor, fresnel * 0.6) + vec3(0.05) * smoothstep(0.6, 1.0, ripple);
    vec3 h = normalize(v - uLightDirection);
    c += uLightColor * pow(max(dot(n, h), 0.0), 120.0) * 0.8;
    fragColor = vec4(c, mix(uColor.a, 1.0, fresnel * 0.7));
}
)";

// The canvas: screen pixels, textured and tinted.
inline constexpr const char* uiVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A white texel takes exactly the vertex colour. The colour is written without being multiplied by
// alpha.
inline constexpr const char* uiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::shaders
