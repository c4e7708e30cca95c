/*
 * Draws a frame through OpenGL 3.3: shadow map, meshes, sky, effects and UI, each with its own
 * small GLSL program. A frame starts in BeginFrame, which picks the window or a smaller scene
 * target; the shadow map comes before the cameras that sample it, ResolveScene stretches the scene
 * onto the window, and the UI follows at full size before EndFrame. Meshes and textures are copied
 * to the GPU on first use, keyed by id and version, and dropped after long idleness. The passes
 * share GL state and the target_ and scale_ fields, so each sets what it needs.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UiBatch.h"

namespace {

// GLSL text cannot see the C++ constant. Raising the limit means resizing the three uSpot arrays
// in kLitFragment as well, and this check stops the build until both are looked at.
static_assert(SpotLight::kMaxPerFrame == 8, "the lit shader's spot arrays hold 8");

// Indexed by the same constants that index Program::loc, so the order here has to match theirs and
// there must be at least kUniformCount entries. A swapped pair would compile and quietly send
// values to the wrong uniform.
const char* const kUniformNames[] = {
    "uViewProj", "uLightViewProj", "uUvST", "uColor", "uTex", "uShadowMap", "uLightDir", "uLightColor",
    "uAmbient", "uCameraPos", "uUnlit", "uReceiveShadows", "uShadowStrength", "uShadowBias", "uFogMode",
    "uFogParams", "uFogColor", "uInvViewProj", "uTopColor", "uHorizonColor", "uBottomColor", "uSunColor", "uSunSize",
    "uStars", "uScreenSize", "uSpotCount", "uSpotPos", "uSpotDir", "uSpotColor", "uVertexGlow"};

// Shared by the lit and effect programs: fog mode 0 off, 1 linear, 2 exp, 3 exp2; params = density, start, end.
const char* const kFogGlsl = R"(
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 c, float d) {
    if (uFogMode == 0) return c;
    float f;
    if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
    else if (uFogMode == 2) f = exp(-uFogParams.x * d);
    else { float k = uFogParams.x * d; f = exp(-k * k); }
    return mix(uFogColor, c, clamp(f, 0.0, 1.0));
}
)";

// Locations 0 to 3 advance per vertex and 4 to 9 per instance; the mat4 at 4 takes up 4, 5, 6 and
// 7. Use and PointInstances hard-code these numbers. For the normal, take a scale of (2, 1, 1) and
// a normal along (1, 1, 0): dividing by (4, 1, 1) gives (0.25, 1, 0), and the matrix turns that
// into (0.5, 1, 0), leaning away from the stretched axis as it should.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aLookColor;
layout(location = 9) in vec4 aLookEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvST;
uniform float uShadowBias;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vLookColor;
flat out vec3 vEmission;
flat out float vSpecular;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without building it: divide by scale squared.
    vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz), dot(aModel[2].xyz, aModel[2].xyz));
    vec3 n = normalize(mat3(aModel) * (aNormal / max(s2, vec3(1e-12))));
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor;
    vLookColor = aLookColor;
    vEmission = aLookEmission.rgb;
    vSpecular = aLookEmission.a;
    vUv = aUv * uUvST.xy + uUvST.zw;
    // Pushing the lookup out along the normal keeps flat surfaces from shadowing themselves.
    vShadow = uLightViewProj * vec4(world.xyz + n * uShadowBias, 1.0);
    gl_Position = uViewProj * world;
}
)";

// A spot's reach is uSpotPos.w: at half of it the falloff is 0.5 squared, 0.25. uSpotDir.w is the
// cosine at the cone's edge: with 0.5 the light is zero there and full from mix(0.5, 1.0, 0.4) =
// 0.7 inwards. Points outside the shadow map count as lit. With vertex glow on, a vertex alpha of
// 0.25 adds 0.75 of the base colour as emission; lit surfaces add emission after the fog, so lamps
// stay bright at a distance, while unlit ones fog it too.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vLookColor;
flat in vec3 vEmission;
flat in float vSpecular;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uUnlit;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform int uSpotCount;
// Opaque draws: a vertex colour's alpha below one makes that part glow in its own colour
// (lamp heads merged into the city's meshes), instead of making it see-through.
uniform int uVertexGlow;
uniform vec4 uSpotPos[8];
uniform vec4 uSpotDir[8];
uniform vec3 uSpotColor[8];
out vec4 fragColor;
// Headlights and lamps: fading with distance and softly towards the cone's edge.
vec3 Spots(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 d = uSpotPos[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uSpotPos[i].w, 0.0, 1.0);
        float edge = uSpotDir[i].w;
        float cone = smoothstep(edge, mix(edge, 1.0, 0.4), dot(-l, uSpotDir[i].xyz));
        sum += uSpotColor[i] * max(dot(n, l), 0.0) * fall * fall * cone;
    }
    return sum;
}
float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}
void main() {
    vec4 vertex = vColor;
    vec3 emission = vEmission;
    if (uVertexGlow == 1) vertex.a = 1.0;
    vec4 base = vLookColor * vertex * texture(uTex, vUv);
    if (uVertexGlow == 1) emission += base.rgb * (1.0 - vColor.a);
    float dist = length(uCameraPos - vWorld);
    if (uUnlit == 1) {
        fragColor = vec4(ApplyFog(base.rgb + emission, dist), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDir;
    float diffuse = max(dot(n, toLight), 0.0);
    float shadow = (uReceiveShadows == 1 && diffuse > 0.0) ? Shadow() : 1.0;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float spec = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 32.0) * vSpecular : 0.0;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse * shadow + Spots(n)) + uLightColor * spec * shadow;
    fragColor = vec4(ApplyFog(lit, dist) + emission, base.a);
}
)";

// Reads only locations 0 and 4, which mean the same as in the lit program, so the shadow pass can
// draw from the same vertex arrays.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

// Nothing to output: the depth written by the rasteriser is the whole result, and the framebuffer
// has no colour attachment.
const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle that covers the screen; the view ray of each pixel picks the sky colour.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel's ray runs from its unprojected near point to its far point, so it holds for any
// invertible projection. The sun's disc fades out between 0.85 and 1.0 of uSunSize, an angle in
// radians, with a wider glow around it; a size of zero skips the sun and the division by it. Stars
// come from hashing a grid cell of the direction, so they stay fixed in the sky as the camera
// turns, and only cells with a hash above 0.9975 light up.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uBottomColor;
uniform vec3 uSunColor;
uniform vec3 uLightDir;
uniform float uSunSize;
uniform int uStars;
out vec4 fragColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float y = dir.y;
    // Below the horizon the colour stays near the horizon's for a while, so distant fogged
    // ground meets the sky without a seam.
    vec3 c = y >= 0.0 ? mix(uHorizonColor, uTopColor, pow(y, 0.6)) : mix(uHorizonColor, uBottomColor, smoothstep(0.0, 0.35, -y));
    float toSun = acos(clamp(dot(dir, -uLightDir), -1.0, 1.0));
    if (uSunSize > 0.0) {
        float disc = 1.0 - smoothstep(uSunSize * 0.85, uSunSize, toSun);
        float glow = exp(-toSun / (uSunSize * 4.0)) * 0.35;
        c = mix(c, uSunColor, clamp(disc + glow, 0.0, 1.0));
    }
    if (uStars == 1 && y > 0.0) {
        vec3 cell = floor(dir * 220.0);
        float h = Hash(cell);
        if (h > 0.9975) c += vec3(0.6 + 0.4 * fract(h * 97.0)) * smoothstep(0.0, 0.15, y);
    }
    fragColor = vec4(c, 1.0);
}
)";

// Effect vertices arrive already in world space, so there is no model matrix. Locations 1 and 2
// hold uv and colour here, unlike the mesh layout, which is why effects have their own vertex
// array.
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(uCameraPos - aPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Material tint, vertex colour and texture multiply together. Fog changes only the rgb, so a
// distant effect takes on the fog's colour but keeps its own opacity.
const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor * texture(uTex, vUv);
    fragColor = vec4(ApplyFog(c.rgb, vDist), c.a);
}
)";

// Positions are in window pixels with the origin at the bottom left, as y is not flipped: on a
// 1920 by 1080 screen (0, 0) lands on (-1, -1) and (960, 540) on the centre.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A uv.x below -1000 marks a vertex as untextured. All corners of a plain triangle need such a
// value, since the test runs on the interpolated uv. This lets plain shapes share a draw call with
// textured ones whatever texture is bound.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vUv.x < -1000.0 ? vColor : vColor * texture(uTex, vUv); }
)";

// Interleaved layout that Use fills from the mesh's separate arrays. The attribute pointers take
// their offsets from this struct with offsetof, so fields may move, but a change of type or size
// needs the matching pointer call changed.
struct GpuVertex {
    float position[3];
    float normal[3];
    Color32 color;
    float uv[2];
};

// Returns 0 on failure, after logging the driver's message under the given program name; otherwise
// the caller owns the shader.
unsigned Compile(GLenum kind, const char* name, const char* source) {
    const unsigned shader = glCreateShader(kind);
    // Fragment shaders get the version line and the fog helper in front.
    const char* parts[3] = {"#version 330 core\n", kFogGlsl, source};
    // Vertex sources carry their own version line, which has to be the first thing in a shader, so
    // they go in alone. A fragment source must not have one, because it is joined behind the
    // shared prefix.
    if (kind == GL_VERTEX_SHADER) glShaderSource(shader, 1, &source, nullptr);
    else glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The last byte is kept out of GL's reach, so the text is terminated even when the log is
        // cut short.
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
        Debug::LogError(std::string("Render: the ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                        " shader does not compile: " + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Alpha is dropped. The program that loc belongs to has to be the one in use, as glUniform writes
// to the current program.
void SetColor3(int loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

// Compiles both stages, links them and looks up the uniform locations. The shaders are released on
// every path; on success p holds a program ready for use.
bool GlRenderer::Build(Program& p, const char* name, const char* vertex, const char* fragment) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, name, vertex);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, name, fragment);
    // Tested only after both stages were compiled, so errors in both show up in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(p.id, sizeof(text) - 1, nullptr, text);
        Debug::LogError(std::string("Render: the ") + name + " program does not link: " + text);
        // The id stays in p, so the destructor still deletes the program that failed to link.
        return false;
    }
    // A name the program lacks, or that its compiler dropped as unused, gets -1. GL ignores writes
    // to -1, so every program can carry the full table.
    for (int u = 0; u < kUniformCount; ++u) p.loc[u] = glGetUniformLocation(p.id, kUniformNames[u]);
    return true;
}

// Needs a current GL context on the calling thread, both for the version query and for everything
// Init creates. Returns null, with the reason logged, when the renderer cannot work.
std::unique_ptr<GlRenderer> GlRenderer::Create() {
    const int version = epoxy_gl_version();
    // epoxy reports ten times the major version plus the minor: 3.3 is 33 and 4.6 is 46, which is
    // also how the message takes it apart.
    if (version < 33) {
        Debug::LogError("Render: OpenGL 3.3 is needed, the context offers " + std::to_string(version / 10) + "." +
                        std::to_string(version % 10));
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // Leaving here destroys r, and the destructor releases what Init had made up to that point.
    if (!r->Init()) return nullptr;
    Debug::Log(std::string("Render: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return r;
}

// Creates everything that lives as long as the renderer: programs, fixed textures, the shadow
// framebuffer, streaming buffers and vertex arrays. It stops at the first failure and leaves the
// clean-up to the destructor.
bool GlRenderer::Init() {
    if (!Build(lit_, "lit", kLitVertex, kLitFragment) || !Build(shadow_, "shadow", kShadowVertex, kShadowFragment) ||
        !Build(sky_, "sky", kSkyVertex, kSkyFragment) || !Build(effect_, "effect", kEffectVertex, kEffectFragment) ||
        !Build(ui_, "ui", kUiVertex, kUiFragment))
        return false;

    // White is neutral in the shaders' multiplication, so draws without a texture use this pixel
    // and need no shader variant.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering blends the results of neighbouring
    // depth tests instead of the depths, which softens each of the four lookups in Shadow().
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Required by sampler2DShadow: a lookup returns whether the given depth is less than or equal
    // to the stored one, so 1 means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth only. Without these two calls it would still name a colour buffer
    // for drawing and reading, which desktop GL may report as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogError("Render: the shadow map framebuffer is incomplete");
        return false;
    }
    // The shadow map starts cleared, so frames drawn without shadows sample "lit".
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Only names are made here; UploadInstances gives them storage. Camera and shadow queues keep
    // separate pairs, so filling one leaves the other's data alone.
    for (InstanceBuffers* b : {&cameraInstances_, &shadowInstances_}) {
        glGenBuffers(1, &b->matrices);
        glGenBuffers(1, &b->looks);
    }

    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glEnableVertexAttribArray(0);
    // The pointer call stores the buffer bound at this moment in the vertex array. DrawEffects can
    // therefore replace the buffer's contents each time without setting the attributes again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, color)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));

    // Stays empty, because the sky's corners come from gl_VertexID, but the core profile refuses
    // to draw with no vertex array bound.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);

    // Samplers hold texture unit numbers and keep them for the program's life, so this is done
    // once: unit 0 for the surface texture, unit 1 for the shadow map.
    glUseProgram(lit_.id);
    glUniform1i(lit_.loc[uTex], 0);
    glUniform1i(lit_.loc[uShadowMap], 1);
    glUseProgram(effect_.id);
    glUniform1i(effect_.loc[uTex], 0);
    glUseProgram(ui_.id);
    glUniform1i(ui_.loc[uTex], 0);
    glUseProgram(0);
    // GL keeps an error flag until it is read, so this one test covers all the calls above, and
    // also any error left unread in the context before Init.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Debug::LogError("Render: setting up the GL resources failed (GL error " + std::to_string(error) + ")");
        return false;
    }
    return true;
}

// The context that created the objects has to be current here. GL skips the name 0 in its delete
// calls, so entries that never got their objects do no harm.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [key, p] : pictures_) {
        glDeleteFramebuffers(1, &p.fbo);
        glDeleteRenderbuffers(1, &p.color);
    }
    const unsigned textures[] = {whiteTexture_, shadowTexture_};
    glDeleteTextures(2, textures);
    glDeleteFramebuffers(1, &shadowFbo_);
    FreeSceneTarget();
    const unsigned buffers[] = {cameraInstances_.matrices, cameraInstances_.looks, shadowInstances_.matrices,
                                shadowInstances_.looks, effectVbo_, uiVbo_};
    glDeleteBuffers(6, buffers);
    const unsigned arrays[] = {effectVao_, uiVao_, skyVao_};
    glDeleteVertexArrays(3, arrays);
    for (Program* p : {&lit_, &shadow_, &sky_, &effect_, &ui_})
        if (p->id) glDeleteProgram(p->id);
}

// Starts a frame: clears the window, then chooses where the cameras draw. width and height are the
// window's pixels; renderScale is clamped to 0.25 to 1 and shrinks only the scene, not the UI.
void GlRenderer::BeginFrame(int width, int height, float renderScale) {
    // This counter is the clock for lastUsed and Evict, so it has to advance once per frame,
    // before anything is drawn.
    ++frame_;
    drawCalls_ = 0;
    // A minimised window can report a size of zero; one pixel keeps the divisions by width_ and
    // the target sizes valid.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the write masks, so whatever an earlier frame left set
    // must be undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Defaults for drawing straight to the window. They stay in force if the smaller target cannot
    // be made.
    scale_ = 1;
    target_ = 0;
    renderScale = std::clamp(renderScale, 0.25f, 1.0f);
    // For 1920 by 1080 at 0.5 this asks for a 960 by 540 target, a quarter of the pixels.
    if (renderScale < 1 && PrepareSceneTarget(std::max(1, static_cast<int>(width_ * renderScale)),
                                              std::max(1, static_cast<int>(height_ * renderScale)))) {
        // Taken from the real target width, not from renderScale, since the size was cut to whole
        // pixels: 1001 wide at 0.5 gives 500, a scale of about 0.4995.
        scale_ = static_cast<float>(sceneWidth_) / static_cast<float>(width_);
        target_ = sceneFbo_;
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        glViewport(0, 0, sceneWidth_, sceneHeight_);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (renderScale >= 1 && sceneFbo_) {
        // Back at full size, so the smaller target's memory is returned.
        FreeSceneTarget();
    }
    // Our triangles wind clockwise seen from the front.
    glFrontFace(GL_CW);
}

// Makes sure the reduced target exists in exactly this size, keeping it when it already fits and
// rebuilding it otherwise. On return from a rebuild framebuffer 0 is bound, so the caller binds
// the target itself.
bool GlRenderer::PrepareSceneTarget(int width, int height) {
    if (sceneFbo_ && sceneWidth_ == width && sceneHeight_ == height) return true;
    FreeSceneTarget();
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    // Renderbuffers are enough, because the scene is only blitted from here and never sampled as a
    // texture.
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Full resolution still draws; only the saving is lost.
        Debug::LogWarning("Render: no reduced-resolution target; drawing at full size");
        FreeSceneTarget();
        return false;
    }
    sceneWidth_ = width;
    sceneHeight_ = height;
    return true;
}

// Can be called when there is no target, as zero names are ignored. Clearing the names and sizes
// makes the next PrepareSceneTarget build anew.
void GlRenderer::FreeSceneTarget() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    const unsigned buffers[] = {sceneColor_, sceneDepth_};
    glDeleteRenderbuffers(2, buffers);
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneWidth_ = sceneHeight_ = 0;
}

// Stretches the reduced scene over the window and makes the window the target again. It belongs
// after the last camera and before DrawUi, which would otherwise draw into the small target. At
// full size there is nothing to do.
void GlRenderer::ResolveScene() {
    if (!target_) return;
    // Blits are clipped by the scissor box too; one left on would copy only part of the picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering smooths the enlargement. Only colour is copied, as GL allows depth blits
    // with nearest filtering alone.
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // From here on TargetBox works in window pixels, and a second call in the same frame returns
    // at once.
    target_ = 0;
    scale_ = 1;
}

// Finds or refreshes the GPU copy of a mesh and returns null when it cannot be drawn, which
// callers treat as a skipped batch. An upload leaves the mesh's vertex array bound, but a cache
// hit does not, so callers bind it themselves.
const GlRenderer::GpuMesh* GlRenderer::Use(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    // Stamped for undrawable meshes as well, which keeps the entry, and with it the remembered
    // verdict, from being evicted while the mesh is still in a queue.
    g.lastUsed = frame_;
    if (g.version == mesh.UploadVersion()) return g.valid ? &g : nullptr;
    // Recorded before the checks, so a broken mesh is examined and reported once per version
    // rather than on each draw.
    g.version = mesh.UploadVersion();
    std::string why;
    // A mesh without triangles is simply empty, not wrong, so it is skipped without a warning.
    g.valid = mesh.IsValid(&why) && !mesh.triangles.empty();
    if (!g.valid) {
        if (!mesh.triangles.empty())
            Debug::LogWarning("Render: mesh '" + mesh.name + "' is not drawn: " + why);
        return nullptr;
    }
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        // A divisor of 1 steps these attributes once per instance. Their pointers are missing on
        // purpose: PointInstances sets them before each draw, since they depend on the batch.
        for (int c = 0; c < 6; ++c) {  // the matrix columns, then the look's colour and emission
            glEnableVertexAttribArray(static_cast<GLuint>(4 + c));
            glVertexAttribDivisor(static_cast<GLuint>(4 + c), 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    }
    // The index buffer binding belongs to the vertex array, so this bind also selects g.ebo for
    // the index upload below. With another array bound, that mesh's indices would be overwritten.
    glBindVertexArray(g.vao);
    const size_t n = mesh.vertices.size();
    // One scratch buffer serves all mesh uploads. Its contents matter only until glBufferData has
    // copied them.
    staging_.resize(n * sizeof(GpuVertex));
    auto* out = reinterpret_cast<GpuVertex*>(staging_.data());
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.vertices[i];
        // Missing arrays get neutral values: normals pointing up, uv zero, white. When an array is
        // present it is read at each vertex index, so the IsValid check has to come first.
        const Vector3 nn = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
        const Vector2 uv = mesh.uv.empty() ? Vector2::zero() : mesh.uv[i];
        out[i] = GpuVertex{{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, mesh.colors.empty() ? Color32(255, 255, 255, 255) : mesh.colors[i], {uv.x, uv.y}};
    }
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size()), staging_.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), usage);
    // Counts indices, not triangles: a quad of two triangles gives 6, which is what
    // glDrawElementsInstanced expects.
    g.indexCount = static_cast<int>(mesh.triangles.size());
    return &g;
}

// Returns the GL name for a texture, uploading it first when it is new or its version changed. The
// caller still binds the result, because a cache hit binds nothing.
unsigned GlRenderer::Use(const Texture2D* texture) {
    if (!texture) return whiteTexture_;
    GpuTexture& g = textures_[texture->id()];
    g.lastUsed = frame_;
    // The id is tested as well, because a fresh entry's version could happen to equal the
    // texture's.
    if (g.id != 0 && g.version == texture->version()) return g.id;
    if (g.id == 0) glGenTextures(1, &g.id);
    // Binds on whichever unit is active. Callers keep unit 0 active, or an upload in the middle of
    // a pass would push the shadow map off unit 1.
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With an unchanged size the pixels are replaced inside the existing storage, which is cheaper
    // for textures that change often; any other size needs new storage.
    if (g.width == texture->width() && g.height == texture->height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
    g.width = texture->width();
    g.height = texture->height();
    g.version = texture->version();
    // Wrap and filter settings are read only during an upload, so a change to repeat or
    // pointFilter takes effect with the texture's next version.
    const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture->pointFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // The upload touched level 0 only. Without rebuilding the chain, distant surfaces would go
        // on showing the old picture.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return g.id;
}

// Sends all instances of a queue in one go, ahead of its draws. The batches then pick their part
// by firstInstance, so the buffers must hold the queue in its own order.
void GlRenderer::UploadInstances(const InstanceBuffers& buffers, const RenderQueue& queue) {
    auto upload = [](unsigned buffer, const void* data, size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
        // For an empty queue the storage is just reset to zero bytes.
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    upload(buffers.matrices, queue.instances.data(), queue.instances.size() * sizeof(Matrix4x4));
    upload(buffers.looks, queue.looks.data(), queue.looks.size() * sizeof(InstanceLook));
}

// Changes the vertex array that is bound at the time, so it has to follow glBindVertexArray and
// precede the draw. With a 64-byte matrix, batch start 10 gives a base of 640 and columns at 640,
// 656, 672 and 688.
void GlRenderer::PointInstances(const InstanceBuffers& buffers, int firstInstance) const {
    // GL 3.3 has no base instance: aim the per-instance attributes at this batch's slice.
    const auto first = static_cast<size_t>(firstInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.matrices);
    const size_t base = first * sizeof(Matrix4x4);
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(static_cast<GLuint>(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(base + static_cast<size_t>(c) * 4 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, buffers.looks);
    const size_t look = first * sizeof(InstanceLook);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceLook), reinterpret_cast<void*>(look + offsetof(InstanceLook, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceLook), reinterpret_cast<void*>(look + offsetof(InstanceLook, emission)));
}

// Renders the casters' depth as seen from the light. Call it after BeginFrame, whose target_ it
// binds again at the end, and before the cameras that sample the map. Only the opaque batches
// cast; transparent ones and effects throw no shadow.
void GlRenderer::DrawShadowMap(const RenderQueue& casters, const Matrix4x4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces cast, so open planes and one-sided walls still throw shadows.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so surfaces do not shadow
    // themselves through rounding. It works along with the offset by uShadowBias in the lit vertex
    // shader; more of either detaches shadows from their objects.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadow_.id);
    glUniformMatrix4fv(shadow_.loc[uLightViewProj], 1, GL_FALSE, lightViewProjection.m);
    UploadInstances(shadowInstances_, casters);
    for (const MeshBatch& b : casters.opaque) {
        const GpuMesh* g = Use(*b.mesh);
        if (!g) continue;
        glBindVertexArray(g->vao);
        PointInstances(shadowInstances_, b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, b.instanceCount);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, width_, height_);
}

// Expects p to be in use. Mode 0 is kept for no fog, so the enum shifts up by one. In linear mode
// with start 50 and end 150, a point 100 away keeps (150 - 100) / 100, half of its colour; in exp
// mode with density 0.01 it keeps exp(-1), about 37 percent.
void GlRenderer::SetFogUniforms(const Program& p, const FrameLighting& l) {
    glUniform1i(p.loc[uFogMode], l.fog ? 1 + static_cast<int>(l.fogMode) : 0);
    glUniform3f(p.loc[uFogParams], l.fogDensity, l.fogStart, l.fogEnd);
    SetColor3(p.loc[uFogColor], l.fogColor);
}

// Switches program, vertex array and culling without putting them back, so DrawMeshBatches has to
// restore its own afterwards.
void GlRenderer::DrawSky(const CameraView& camera, const FrameLighting& l) {
    // At the far plane, behind the opaque scene: only the pixels it left uncovered are shaded.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1.0, the value the buffer is cleared to; a strict less-than test
    // would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id);
    // Takes clip space back to world space, which the fragment shader needs to turn each pixel
    // into a view ray.
    const Matrix4x4 inv = (camera.projection * camera.view).inverse();
    glUniformMatrix4fv(sky_.loc[uInvViewProj], 1, GL_FALSE, inv.m);
    SetColor3(sky_.loc[uTopColor], l.sky.topColor);
    SetColor3(sky_.loc[uHorizonColor], l.sky.horizonColor);
    SetColor3(sky_.loc[uBottomColor], l.sky.bottomColor);
    SetColor3(sky_.loc[uSunColor], l.sky.sunColor);
    glUniform3f(sky_.loc[uLightDir], l.lightDirection.x, l.lightDirection.y, l.lightDirection.z);
    glUniform1f(sky_.loc[uSunSize], l.sky.sunSize);
    glUniform1i(sky_.loc[uStars], l.sky.stars ? 1 : 0);
    glBindVertexArray(skyVao_);
    // Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle that contains the
    // whole clip square and so has no diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

// Draws opaque batches, then the sky if wanted, then transparent ones. Opaque depth saves shading
// hidden sky, and the sky has to precede transparent surfaces: they write no depth, so it would
// paint over them.
void GlRenderer::DrawMeshBatches(const RenderQueue& queue, const CameraView& camera, const FrameLighting& l, bool sky) {
    const Matrix4x4 viewProj = camera.projection * camera.view;
    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.loc[uViewProj], 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(lit_.loc[uLightViewProj], 1, GL_FALSE, l.lightViewProjection.m);
    glUniform3f(lit_.loc[uLightDir], l.lightDirection.x, l.lightDirection.y, l.lightDirection.z);
    SetColor3(lit_.loc[uLightColor], l.lightColor);
    SetColor3(lit_.loc[uAmbient], l.ambient);
    glUniform1i(lit_.loc[uSpotCount], l.spotCount);
    // The shader loops up to uSpotCount, so with no spots the stale array contents are never read.
    if (l.spotCount > 0) {
        glUniform4fv(lit_.loc[uSpotPos], l.spotCount, l.spotPosition);
        glUniform4fv(lit_.loc[uSpotDir], l.spotCount, l.spotDirection);
        glUniform3fv(lit_.loc[uSpotColor], l.spotCount, l.spotColor);
    }
    glUniform3f(lit_.loc[uCameraPos], camera.position.x, camera.position.y, camera.position.z);
    // Strength zero makes Shadow() return 1 whatever the map holds, backing up the per-batch
    // switch when shadows are off.
    glUniform1f(lit_.loc[uShadowStrength], l.shadows ? l.shadowStrength : 0.0f);
    glUniform1f(lit_.loc[uShadowBias], l.shadowBias);
    SetFogUniforms(lit_, l);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 has to be active again, since the material and upload binds below go to the active
    // unit.
    glActiveTexture(GL_TEXTURE0);
    UploadInstances(cameraInstances_, queue);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Remembers whose settings are in the GL state, so neighbouring batches with the same material
    // skip them. Anything that alters culling or the texture in between has to reset it to null.
    const Material* current = nullptr;
    auto drawBatch = [&](const MeshBatch& b) {
        const GpuMesh* g = Use(*b.mesh);
        if (!g) return;
        if (b.material != current) {
            const Material& m = *b.material;
            glUniform1i(lit_.loc[uUnlit], m.unlit ? 1 : 0);
            glUniform4f(lit_.loc[uUvST], m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
            glBindTexture(GL_TEXTURE_2D, Use(m.mainTexture()));
            if (m.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            current = b.material;
        }
        // Set for each batch, outside the material check, because batches sharing a material can
        // differ in it.
        glUniform1i(lit_.loc[uReceiveShadows], b.receiveShadows && l.shadows ? 1 : 0);
        glBindVertexArray(g->vao);
        PointInstances(cameraInstances_, b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, b.instanceCount);
        ++drawCalls_;
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque draws do not blend, which leaves vertex alpha free to mean glow. It is switched to 0
    // below, where alpha means opacity again.
    glUniform1i(lit_.loc[uVertexGlow], 1);
    for (const MeshBatch& b : queue.opaque) drawBatch(b);
    if (sky) {
        DrawSky(camera, l);
        glUseProgram(lit_.id);
        current = nullptr;  // the sky changed the face culling
    }
    glUniform1i(lit_.loc[uVertexGlow], 0);
    if (!queue.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are hidden by nearer opaque ones but do not hide each other. They
        // blend in the order the queue gives them, so that order decides how overlaps look.
        glDepthMask(GL_FALSE);
        for (const MeshBatch& b : queue.transparent) drawBatch(b);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
}

// Draws particles and other effect geometry over the finished meshes, blended and without depth
// writes. It relies on unit 0 being active and on the depth function set by DrawMeshBatches.
void GlRenderer::DrawEffects(const RenderQueue& queue, const CameraView& camera, const FrameLighting& l) {
    if (queue.effects.empty()) return;
    const Matrix4x4 viewProj = camera.projection * camera.view;
    glUseProgram(effect_.id);
    glUniformMatrix4fv(effect_.loc[uViewProj], 1, GL_FALSE, viewProj.m);
    glUniform3f(effect_.loc[uCameraPos], camera.position.x, camera.position.y, camera.position.z);
    SetFogUniforms(effect_, l);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const auto bytes = static_cast<GLsizeiptr>(queue.effectVertices.size() * sizeof(EffectVertex));
    // Fresh storage first, then the data, so the driver need not wait for draws still using the
    // old contents. All batches share this upload and select their vertices by firstVertex.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, queue.effectVertices.data());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const EffectBatch& b : queue.effects) {
        const Color c = b.material ? b.material->color : Color::white();
        const Texture2D* tex = b.material ? b.material->mainTexture() : nullptr;
        // Particles without a texture get a soft round dot; other effects pass null on and end up
        // with the white texture, which shows their plain colour.
        if (!tex && b.particles) tex = ProceduralTextures::Get(ProceduralTexture::SoftDot).get();
        glUniform4f(effect_.loc[uColor], c.r, c.g, c.b, c.a);
        glBindTexture(GL_TEXTURE_2D, Use(tex));
        glDrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
        ++drawCalls_;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Converts window pixels to pixels of the current target. Positions are cut and sizes rounded,
// with at least one pixel: at scale 0.5, x 101 becomes 50 and a width of 301 becomes 151.
// KeepPicture and ShowPicture both go through here, so their sizes agree as long as the scale
// does.
GlRenderer::PixelBox GlRenderer::TargetBox(const Rect& r) const {
    return PixelBox{static_cast<int>(r.x * scale_), static_cast<int>(r.y * scale_),
                    std::max(1, static_cast<int>(r.width * scale_ + 0.5f)),
                    std::max(1, static_cast<int>(r.height * scale_ + 0.5f))};
}

// Draws one camera into its rectangle of the current target. Several can share a frame, each
// clearing only its own area according to its clear flags.
void GlRenderer::DrawCamera(const CameraView& camera, const RenderQueue& queue, const FrameLighting& lighting) {
    const PixelBox b = TargetBox(camera.pixelRect);
    glViewport(b.x, b.y, b.width, b.height);
    glScissor(b.x, b.y, b.width, b.height);
    // The viewport does not limit glClear; the scissor box does, and keeps this camera from wiping
    // its neighbours.
    glEnable(GL_SCISSOR_TEST);
    // Depth is cleared only while depth writes are on.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky follows the opaque batches
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already there but forgets their depth, so this camera's objects appear
        // on top of the earlier picture.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    DrawMeshBatches(queue, camera, lighting, camera.clearFlags == CameraClearFlags::Skybox);
    DrawEffects(queue, camera, lighting);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
}

// Copies a camera's finished rectangle aside under a key, so ShowPicture can bring it back in a
// later frame. It reads from target_, so it has to run after that camera's draw and before
// ResolveScene.
void GlRenderer::KeepPicture(int key, const Rect& pixelRect) {
    const PixelBox b = TargetBox(pixelRect);
    KeptPicture& p = pictures_[key];
    p.lastUsed = frame_;
    // Storage is set up again only when the size changes, for instance after a resize or a new
    // render scale.
    if (p.width != b.width || p.height != b.height) {
        if (!p.fbo) {
            glGenFramebuffers(1, &p.fbo);
            glGenRenderbuffers(1, &p.color);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, p.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, b.width, b.height);
        glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p.color);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        // The size is noted even when the framebuffer failed, so the attempt and its warning are
        // not repeated until the size changes.
        p.width = b.width;
        p.height = b.height;
        p.usable = complete;
        // Without a copy the camera simply draws every frame.
        if (!complete) Debug::LogWarning("Render: no target to keep a camera's picture in; it draws every frame");
    }
    if (!p.usable) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.fbo);
    // Source and destination are the same size, so nearest filtering gives an exact copy.
    glBlitFramebuffer(b.x, b.y, b.x + b.width, b.y + b.height, 0, 0, b.width, b.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

// Puts a kept picture back and returns true, or returns false when there is none that fits, in
// which case the caller has to draw the camera. Only colour comes back; the depth buffer is left
// as it is.
bool GlRenderer::ShowPicture(int key, const Rect& pixelRect) {
    // A plain lookup, as indexing would create an empty entry for each unknown key.
    const auto it = pictures_.find(key);
    const PixelBox b = TargetBox(pixelRect);
    // A picture kept at another size or render scale is refused rather than stretched.
    if (it == pictures_.end() || !it->second.usable || it->second.width != b.width || it->second.height != b.height)
        return false;
    it->second.lastUsed = frame_;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    glBlitFramebuffer(0, 0, b.width, b.height, b.x, b.y, b.x + b.width, b.y + b.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    return true;
}

// Draws the UI over the resolved scene in full window pixels, so it stays sharp at a reduced
// render scale. Commands run in the given order, later ones on top, since there is no depth test.
void GlRenderer::DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiDrawCommand>& commands) {
    if (commands.empty()) return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id);
    glUniform2f(ui_.loc[uScreenSize], static_cast<float>(width_), static_cast<float>(height_));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    for (const UiDrawCommand& c : commands) {
        if (c.clipped) {
            // Rounded outwards so that partly covered pixels stay visible: a clip from 10.4 to
            // 20.2 becomes 10 to 21, 11 pixels wide.
            const float x0 = std::floor(c.clipRect.xMin()), y0 = std::floor(c.clipRect.yMin());
            const float x1 = std::ceil(c.clipRect.xMax()), y1 = std::ceil(c.clipRect.yMax());
            // Nothing can show through an empty clip, and a negative width or height would be a GL
            // error.
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        } else {
            // The previous command may have left its clip on.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Use(c.texture));
        glDrawArrays(GL_TRIANGLES, c.firstVertex, c.vertexCount);
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Unbinds the vertex array and program so that later GL calls cannot alter them by accident, and
// sweeps the caches every 256th frame, as walking them each time would be wasted work.
void GlRenderer::EndFrame() {
    glBindVertexArray(0);
    glUseProgram(0);
    if (frame_ % 256 == 0) Evict();
}

// Frees GPU copies idle for more than 600 frames. With a sweep every 256 frames an entry goes 601
// to 856 frames after its last use. Nothing is lost for good: Use uploads a returning mesh or
// texture again, and ShowPicture answers false for a dropped picture.
void GlRenderer::Evict() {
    // Copies not drawn for a while belong to meshes and textures that are gone or out of use.
    constexpr uint64_t kIdleFrames = 600;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            // erase hands back the following entry, so the loop must not advance a second time.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteRenderbuffers(1, &it->second.color);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the window's picture into out, resized to fit, with the bottom row first as GL delivers
// it. Call it after ResolveScene, or a reduced scene will not be in it yet, and before the buffers
// are swapped, since the back buffer's contents are undefined afterwards.
bool GlRenderer::ReadPixels(std::vector<Color32>& out, int& width, int& height) const {
    width = width_;
    height = height_;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Also false when an earlier GL call left an error unread, as the flag stays until someone
    // asks for it.
    return glGetError() == GL_NO_ERROR;
}
