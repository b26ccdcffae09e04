/*
 * Draws planned views, their shadows and the UI with OpenGL, and keeps the GPU copies of meshes,
 * textures and render targets. RenderView has DrawBatcher plan the view, uploads what the plan
 * names, then draws opaque groups, sky and transparent groups, with the shadow map before or after
 * them. A frame runs BeginFrame, the views, BindScreenTarget, DrawUi and BlitScreenToWindow;
 * BindScreenTarget also scales up a view drawn at fewer pixels. GPU copies are cached by id and
 * remade when the version differs; BeginFrame frees those whose ids were handed over. The GL
 * context must be current for all of this, the destructor included.
 */
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <epoxy/gl.h>
#include <imgui.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/GpuGraveyard.h"

namespace engine {

namespace {

// The surface shaders are built once per variant (see SurfaceVariant): the software
// rasterizer runs both sides of a branch for every pixel, uniform condition or not, so
// water, texture and shadow code that a draw does not use is left out by the preprocessor.
const char* kSurfaceVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTime;
uniform vec3 uCamPos;
out vec3 vWorld;
out float vFogDistance;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vec3 n = aNormal;
#if MODE == 2
    w.y += sin(w.x * 0.35 + uTime * 1.3) * 0.04 + cos(w.z * 0.3 + uTime) * 0.04;
#endif
    vWorld = w.xyz;
    // Per vertex: across a triangle of a few metres the error is centimetres, and fog only
    // starts tens of metres away. The water's few big triangles keep the exact distance.
    vFogDistance = length(w.xyz - uCamPos);
    vNormal = mat3(iModel) * n;
    vColor = aColor * iTint;
    vUv = aUv;
#if SHADOW_TAPS > 0
    vLight = uLightViewProj * w;
#else
    vLight = vec4(0.0);
#endif
    gl_Position = uViewProj * w;
}
)";

const char* kSurfaceFs = R"(
in vec3 vWorld;
in float vFogDistance;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uHorizon;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
out vec4 frag;
#if SHADOW_TAPS > 0
float Shadow(vec3 n) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - abs(dot(n, uSunDir)));
#if SHADOW_TAPS >= 4
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
    return s * 0.25;
#else
    // One filtered tap still blends the four nearest texels.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
}
#endif
void main() {
    vec4 base = vColor * uColor;
#if HAS_TEX
    base *= texture(uTex, vUv);
#endif
#if SOFT
    float d = length(vUv * 2.0 - 1.0);
    base.a *= clamp(1.0 - d, 0.0, 1.0) * 1.6;
#endif
    vec3 c;
#if MODE == 0
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uSunDir), 0.0);
#if SHADOW_TAPS > 0
    float sh = mix(1.0, Shadow(n), uShadowStrength);
#else
    float sh = 1.0;
#endif
    vec3 amb = uAmbient * (0.7 + 0.3 * n.y);
    c = base.rgb * (amb + uSunColor * ndl * sh) + uEmission;
#elif MODE == 2
    vec3 v = normalize(uCamPos - vWorld);
    float fres = pow(1.0 - clamp(v.y, 0.0, 1.0), 3.0);
    vec3 water = mix(base.rgb, uHorizon.rgb, fres);
    vec3 h = normalize(v - uSunDir);
    float spec = pow(max(h.y, 0.0), 120.0);
    c = water * (uAmbient + uSunColor * 0.6) + uSunColor * spec * 0.6;
    base.a = mix(base.a, 1.0, fres * 0.7);
#else
    c = base.rgb + uEmission;
#endif
#if FOG
#if MODE == 2
    float fd = length(vWorld - uCamPos);
#else
    float fd = vFogDistance;
#endif
    float f = clamp((fd - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
#endif
    frag = vec4(c, base.a);
}
)";

// Uses the same attribute slots as the surface shader, so one vertex array per mesh serves both
// the shadow and the main pass.
const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0)); }
)";

// Writes no colour: the shadow framebuffers have a depth attachment and nothing else.
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// Builds one triangle from the vertex number, without a buffer: ids 0, 1 and 2 become (-1,-1),
// (3,-1) and (-1,3), which covers the whole screen. Depth 1 puts it on the far plane, where
// DrawSky's depth test needs it.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds the view ray by unprojecting the pixel on the near and far planes, then colours it by t,
// the ray's upward part. Above the horizon the sky tint takes over from the horizon colour; below
// it the ground colour is reached at t = -0.2. uSunDir points the way the light travels, hence the
// minus: the high power draws the disc, the low one the glow around it. Fog fades out at |t| =
// 1/6.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTint;
uniform vec3 uGround;
uniform vec3 uHorizon;
uniform float uThickness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uFog;
uniform vec3 uFogColor;
out vec4 frag;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = dir.y;
    float day = clamp(uThickness, 0.0, 2.0);
    vec3 sky = mix(uHorizon, uSkyTint, pow(clamp(t, 0.0, 1.0), 0.55)) * min(day, 1.0);
    vec3 ground = mix(uHorizon * min(day, 1.0), uGround * min(day, 1.0), clamp(-t * 5.0, 0.0, 1.0));
    vec3 c = t >= 0.0 ? sky : ground;
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 4.0 + pow(s, 12.0) * 0.18) * min(day, 1.0);
    if (uFog == 1) c = mix(c, uFogColor, clamp(1.0 - abs(t) * 6.0, 0.0, 1.0) * 0.85);
    frag = vec4(c, 1.0);
}
)";

// The sky's vertex shader already covers the screen; kBlitFs turns its -1..1 position into texture
// coordinates.
const char* kBlitVs = kSkyVs;
const char* kBlitFs = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vec4(texture(uTex, vNdc * 0.5 + 0.5).rgb, 1.0); }
)";

// The UI's triangles. Flat panels (the font's white pixel) skip the texture fetch, and those
// with no see-through corner skip blending: per pixel, both cost the software rasterizer more
// than the rest of the shader, and the UI covers much of the screen at the window's pixels.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uOrigin;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4((aPos - uOrigin) * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vColor * texture(uTex, vUv); }
)";

// Gives what kUiFs would for triangles that sample a white texel; Classify decides where that
// holds.
const char* kUiFlatFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; }
)";

// Returns 0 on failure, which GL does not use as a shader name, so callers can test the result
// like a flag.
GLuint Compile(GLenum type, const char* src, const char* what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log::Error(std::string("GraphicsDevice: shader ") + what + " failed: " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, const char* what) {
    // Both stages compile before the test, so errors in either one reach the log in a single run.
    GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs, what);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Shaders attached to a program are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Log::Error(std::string("GraphicsDevice: program ") + what + " failed: " + buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// One mesh on the GPU. The vertex array remembers the attribute layout and the index buffer, so a
// draw binds the array and sets the instance pointers.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    // The Mesh version the buffers hold; Upload takes 0 to mean that nothing was uploaded yet.
    uint64_t version = 0;
    size_t indexCount = 0;
    const Mesh* mesh = nullptr;
};

struct GpuTexture {
    GLuint tex = 0;
    uint64_t version = 0;
};

// A framebuffer with its attachments. Colour is a texture so that materials and the UI can sample
// it; depth is a renderbuffer, which is drawn against but not sampled. An fbo of 0 means not made,
// or, for the screen, the window itself.
struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    uint64_t version = 0;
};

// What one build of the surface shaders leaves in.
struct SurfaceVariant {
    int mode = 0;         // 0 lit, 1 unlit, 2 water
    int shadowTaps = 0;   // 0 none, 1 or 4 filtered taps (lit only)
    bool fog = false;
    bool texture = false;
    bool soft = false;
    // Gives each variant its own number: mode takes bits 0 and 1, taps bits 2 to 4, and the flags
    // one bit each. Lit with 4 taps and fog is 16 | 32 = 48. A new mode or tap count must still
    // fit its bits.
    int Key() const { return mode | shadowTaps << 2 | int(fog) << 5 | int(texture) << 6 | int(soft) << 7; }
    // The head of both shader sources. GLSL wants #version before anything else, which is why the
    // surface sources carry none themselves.
    std::string Defines() const {
        return "#version 330 core\n#define MODE " + std::to_string(mode) + "\n#define SHADOW_TAPS " +
               std::to_string(shadowTaps) + "\n#define FOG " + std::to_string(int(fog)) + "\n#define HAS_TEX " +
               std::to_string(int(texture)) + "\n#define SOFT " + std::to_string(int(soft)) + "\n";
    }
};

struct SurfaceProgram {
    GLuint prog = 0;
    // Keeps a variant that does not build from being compiled and logged again at every draw.
    bool failed = false;
    // Compared with the number RenderView gives each view; uniforms belong to the program, so they
    // hold until another view uses it.
    uint64_t view = 0;  // the view whose uniforms it holds
    // GL ignores writes to location -1, so a uniform the preprocessor left out of a variant needs
    // no test where it is set.
    GLint viewProj = -1, lightViewProj = -1, time = -1, sunDir = -1, sunColor = -1, ambient = -1,
          shadowStrength = -1, shadowTexel = -1, fogColor = -1, fogRange = -1, camPos = -1, color = -1,
          emission = -1, horizon = -1;
};

void Vec3Uniform(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void ColorUniform3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

} // namespace

struct GraphicsDevice::Impl {
    GLuint depth = 0, sky = 0, blit = 0, ui = 0, uiFlat = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    // Keyed by SurfaceVariant::Key.
    std::unordered_map<int, SurfaceProgram> surfaces;
    // Raised before use, so the 0 in a fresh SurfaceProgram matches no view.
    uint64_t viewCount = 0;
    // The core profile refuses to draw without a vertex array, even when the shader reads no
    // attributes, as with the sky.
    GLuint emptyVao = 0;
    // Shared by all meshes: it holds the instances of the view being drawn, and BindInstances
    // points into it.
    GLuint instanceVbo = 0;
    // Two shadow maps: the screen view samples the one drawn last frame while the next one is
    // drawn after it, so the software rasterizer never waits for a map before the main pass.
    GLuint shadowFbos[2] = {}, shadowTexs[2] = {};
    // Copies of the entry at shadowCurrent, not owners; the destructor deletes through the arrays
    // alone.
    GLuint shadowFbo = 0, shadowTex = 0;  // the one drawn into next
    int shadowSize = 0;
    int shadowCurrent = 0;
    // True while shadowTex holds the map of the latest screen view and no view has started since.
    bool previousMapValid = false;
    // The light matrix that map was drawn with. Sampling it with any other matrix would shift the
    // shadows.
    Mat4 previousMapViewProj{1};
    GLuint whiteTex = 0;
    // The finished frame: the window's own framebuffer (fbo 0), or a texture of the window's
    // size copied to it when frames must stay readable after they are shown.
    GpuTarget screen;
    bool keepFrames = true;
    // The 3D view of the screen when it is drawn at fewer pixels than the window; scaled
    // into `screen` before the UI is drawn over it.
    GpuTarget scene;
    // True from the moment a reduced view is bound until ResolveScene copies it.
    bool scenePending = false;
    // Callers hold pointers to the values: adding entries does not move them, and erasing happens
    // in BeginFrame, between frames.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, GpuTarget> targets;
    // Uniform locations by program number and name, filled by U; surface programs keep theirs in
    // SurfaceProgram instead.
    std::unordered_map<std::string, GLint> locs;
    std::string renderer;
    DrawBatcher batcher;

    // The program of a variant, built on first use; null (logged once) if it does not build.
    SurfaceProgram* Surface(const SurfaceVariant& variant) {
        // The first request creates a blank entry, which then ends as either built or failed.
        SurfaceProgram& sp = surfaces[variant.Key()];
        if (sp.failed) return nullptr;
        if (sp.prog) return &sp;
        std::string head = variant.Defines();
        std::string vs = head + kSurfaceVs, fs = head + kSurfaceFs;
        sp.prog = Link(vs.c_str(), fs.c_str(), "surface");
        if (!sp.prog) {
            sp.failed = true;
            return nullptr;
        }
        GLuint p = sp.prog;
        sp.viewProj = glGetUniformLocation(p, "uViewProj");
        sp.lightViewProj = glGetUniformLocation(p, "uLightViewProj");
        sp.time = glGetUniformLocation(p, "uTime");
        sp.sunDir = glGetUniformLocation(p, "uSunDir");
        sp.sunColor = glGetUniformLocation(p, "uSunColor");
        sp.ambient = glGetUniformLocation(p, "uAmbient");
        sp.shadowStrength = glGetUniformLocation(p, "uShadowStrength");
        sp.shadowTexel = glGetUniformLocation(p, "uShadowTexel");
        sp.fogColor = glGetUniformLocation(p, "uFogColor");
        sp.fogRange = glGetUniformLocation(p, "uFogRange");
        sp.camPos = glGetUniformLocation(p, "uCamPos");
        sp.color = glGetUniformLocation(p, "uColor");
        sp.emission = glGetUniformLocation(p, "uEmission");
        sp.horizon = glGetUniformLocation(p, "uHorizon");
        // glUniform writes to the program in use. Samplers keep their unit for the program's life,
        // so this is done once: colour on unit 0, shadow map on unit 1, as RenderView binds them.
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uTex"), 0);
        glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);
        return &sp;
    }

    // Looks a location up once per program. The key puts the number first, as in "7uOrigin"; a
    // missing uniform is cached too, as -1.
    GLint U(GLuint prog, const char* name) {
        std::string key = std::to_string(prog) + name;
        auto it = locs.find(key);
        if (it != locs.end()) return it->second;
        GLint l = glGetUniformLocation(prog, name);
        locs[key] = l;
        return l;
    }

    // Returns the GPU copy of a mesh, making or refreshing it when its version changed. An
    // unchanged mesh costs one lookup, so RenderView uploads everything up front and the draw
    // loops call this again just to find the entry.
    GpuMesh* Upload(const Mesh& m) {
        GpuMesh& g = meshes[m.id()];
        if (g.vao && g.version == m.version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // Twelve floats a vertex, 48 bytes: position at 0, normal at 3, colour at 6, texture
            // coordinates at 10. The packing loop and the pointers set on a refresh must agree
            // with this.
            const GLsizei stride = 12 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)(10 * sizeof(float)));
            // This binding is stored in the vertex array, so the array must be bound first. The
            // GL_ARRAY_BUFFER binding is not stored; each attribute pointer captures it when it is
            // set.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // Slots 4 to 7 take the model matrix by columns and slot 8 the tint. Divisor 1 moves
            // them on once per instance instead of once per vertex; BindInstances supplies their
            // pointers before each draw.
            for (int i = 0; i < 5; ++i) {
                glEnableVertexAttribArray(4 + i);
                glVertexAttribDivisor(4 + i, 1);
            }
            glBindVertexArray(0);
        }
        size_t n = m.positions.size();
        std::vector<float> v(n * 12);
        Mesh tmp;
        const std::vector<Vec3>* normals = &m.normals;
        // Missing or mismatched normals are computed on a copy, since the mesh is const. tmp lives
        // outside the block because the packing loop still reads its normals.
        if (m.normals.size() != n) {
            tmp.positions = m.positions;
            tmp.indices = m.indices;
            tmp.RecalculateNormals();
            normals = &tmp.normals;
        }
        for (size_t i = 0; i < n; ++i) {
            float* o = &v[i * 12];
            o[0] = m.positions[i].x;
            o[1] = m.positions[i].y;
            o[2] = m.positions[i].z;
            o[3] = (*normals)[i].x;
            o[4] = (*normals)[i].y;
            o[5] = (*normals)[i].z;
            // A colour or coordinate list shorter than the positions is filled up with white and
            // zero.
            Color c = i < m.colors.size() ? m.colors[i] : Color::White();
            o[6] = c.r;
            o[7] = c.g;
            o[8] = c.b;
            o[9] = c.a;
            Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
            o[10] = uv.x;
            o[11] = uv.y;
        }
        glBindVertexArray(g.vao);
        bool reupload = g.version != 0;
        if (reupload) {
            // A mesh that changes (skinned bodies) gets new storage each time: refilling the
            // old buffer would make the driver wait for the frame still drawing from it.
            glDeleteBuffers(1, &g.vbo);
            glGenBuffers(1, &g.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            const GLsizei stride = 12 * sizeof(float);
            // Attribute pointers refer to the buffer bound when they were set, so the new buffer
            // needs them set again.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)(10 * sizeof(float)));
        }
        // Needed on a first upload as well: the setup above left the instance buffer bound here,
        // and the vertices would go into it.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        if (!reupload || g.indexCount != m.indices.size())
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                         GL_STATIC_DRAW);
        g.indexCount = m.indices.size();
        // Unbound so that a later index buffer binding does not change this mesh's array.
        glBindVertexArray(0);
        g.version = m.version();
        g.mesh = &m;
        return &g;
    }

    // Returns the framebuffer of a render texture, remade when its version or size differs.
    // Remaking loses the old picture and leaves framebuffer 0 bound, so callers bind the result
    // afterwards.
    GpuTarget* Target(RenderTexture& rt) {
        GpuTarget& t = targets[rt.id()];
        if (t.fbo && t.version == rt.version() && t.w == rt.width() && t.h == rt.height()) return &t;
        FreeTarget(t);
        MakeTarget(t, rt.width(), rt.height(), rt.depth() > 0);
        t.version = rt.version();
        return &t;
    }

    static void FreeTarget(GpuTarget& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        // Zeroes the names, so freeing a target twice does no harm and tests of fbo see it as
        // gone.
        t = {};
    }

    static void MakeTarget(GpuTarget& t, int w, int h, bool withDepth) {
        t.w = w;
        t.h = h;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only mip level 0 exists, and GL's default filter expects the full chain; without this
        // setting the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        // Without a depth attachment the depth test passes everything, so draw order alone decides
        // what is seen.
        if (withDepth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GraphicsDevice: render target " + std::to_string(w) + "x" + std::to_string(h) + " incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Returns the GL name for any texture, uploading it if its version changed. A cached texture
    // is not bound here, so the caller binds the name itself. A render texture gives its colour
    // attachment, and a kind that is neither falls back to whiteTex.
    GLuint TextureOf(const Texture& tex) {
        if (auto* rt = dynamic_cast<const RenderTexture*>(&tex)) return Target(const_cast<RenderTexture&>(*rt))->color;
        auto* t2 = dynamic_cast<const Texture2D*>(&tex);
        if (!t2) return whiteTex;
        GpuTexture& g = textures[tex.id()];
        if (g.tex && g.version == tex.version()) return g.tex;
        if (!g.tex) glGenTextures(1, &g.tex);
        glBindTexture(GL_TEXTURE_2D, g.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t2->pixels().data());
        // Read together with the pixels: a change of filter or wrap mode shows once the version
        // has changed too.
        GLint filter = tex.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = tex.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = tex.version();
        return g.tex;
    }

    // Makes both maps at the asked size, or does nothing if they have it. A new size replaces the
    // textures and keeps the framebuffers, which are then attached anew.
    void EnsureShadowMap(int size) {
        if (shadowTexs[0] && shadowSize == size) return;
        for (int i = 0; i < 2; ++i) {
            if (shadowTexs[i]) glDeleteTextures(1, &shadowTexs[i]);
            if (!shadowFbos[i]) glGenFramebuffers(1, &shadowFbos[i]);
            glGenTextures(1, &shadowTexs[i]);
            glBindTexture(GL_TEXTURE_2D, shadowTexs[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Makes a lookup through sampler2DShadow return the result of a depth comparison. With
            // linear filtering GL blends four such results, which softens the edge.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            // The lookup gives 1, lit, where the pixel's depth is no greater than the stored one.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbos[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexs[i], 0);
            // There is no colour attachment; telling GL so keeps the framebuffer complete.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadowSize = size;
        // The new textures hold no shadows yet, so the next view has to draw its map before
        // sampling.
        previousMapValid = false;
        shadowCurrent = 0;
        shadowFbo = shadowFbos[0];
        shadowTex = shadowTexs[0];
    }

    void EnsureScreen(int width, int height) {
        if (!keepFrames) {
            // The software rasterizer pays a full-screen pass for the copy into the window.
            if (screen.fbo) FreeTarget(screen);
            // fbo stays 0 here, so code that binds screen.fbo draws straight into the window.
            screen.w = width;
            screen.h = height;
            return;
        }
        if (screen.fbo && screen.w == width && screen.h == height) return;
        // A change of size starts with a new, undefined picture; the old frame is not carried
        // over.
        FreeTarget(screen);
        MakeTarget(screen, width, height, true);
    }

    // Binds where the screen's 3D view is drawn: the screen itself, or at `scale` of its pixels
    // a smaller target that ResolveScene scales up.
    void BindSceneTarget(int width, int height, float scale) {
        width = std::max(1, width);
        height = std::max(1, height);
        // NaN and infinity mean full size; other values are held between a quarter and full size.
        scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
        // A 1280x720 window at 0.5 gives 640x360; the lower limit of 1 keeps tiny windows from
        // asking for an empty texture.
        const int w = std::max(1, int(std::lround(float(width) * scale)));
        const int h = std::max(1, int(std::lround(float(height) * scale)));
        EnsureScreen(width, height);
        // Compares pixels rather than the scale, so a scale that rounds to the full size also
        // skips the extra target.
        if (w == width && h == height) {
            // A full-size view after a scaled one covers it: the stale smaller picture must not.
            scenePending = false;
            glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
            glViewport(0, 0, width, height);
            return;
        }
        if (!scene.fbo || scene.w != w || scene.h != h) {
            FreeTarget(scene);
            MakeTarget(scene, w, h, true);
        }
        scenePending = true;
        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        glViewport(0, 0, w, h);
    }

    // Scales a 3D view drawn at fewer pixels up into the screen (filtered, so edges stay smooth).
    void ResolveScene() {
        if (!scenePending) return;
        // Cleared first, so the second of two calls, say from BindScreenTarget and then
        // ReadPixels, copies nothing and leaves the UI drawn in between alone.
        scenePending = false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen.fbo);
        // Copies colour without depth: GL allows linear filtering for colour alone, so later draws
        // cannot test against the scene's depth.
        glBlitFramebuffer(0, 0, scene.w, scene.h, 0, 0, screen.w, screen.h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    }

    void SwapShadowMaps() {
        // Flips between 0 and 1; the two copies below must follow, since drawing and sampling go
        // through them.
        shadowCurrent ^= 1;
        shadowFbo = shadowFbos[shadowCurrent];
        shadowTex = shadowTexs[shadowCurrent];
    }

    // One upload per view: rewriting a buffer the rasterizer still reads would make the
    // driver wait for it (software renderers serialise on that).
    // Draws the planned shadow casters into the map drawn next.
    void DrawShadowMap(DeviceStats& stats) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glEnable(GL_DEPTH_TEST);
        // glClear obeys the depth mask, and an earlier pass may have switched it off, so the mask
        // comes before the clear.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Thin, one-sided meshes cast shadows whichever side faces the sun.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(depth);
        // The matrix of the current plan, whose batches are drawn below. RenderView stores the
        // same one beside the map for the next frame.
        glUniformMatrix4fv(U(depth, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(batcher.lightViewProj()));
        for (const ShadowBatch& b : batcher.shadowBatches()) {
            GpuMesh* gm = Upload(*b.mesh);
            SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
            if (!sm.indexCount) continue;
            // Batch offsets count from the start of the view's instance buffer, so UploadInstances
            // must have run for this plan.
            BindInstances(*gm, b.offset);
            // The start is given in bytes: index 300 is byte 1200.
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                                    (void*)(size_t(sm.indexStart) * sizeof(uint32_t)), GLsizei(b.count));
            ++stats.drawCalls;
        }
    }

    // The sky after the opaque pass at the far plane: only pixels nothing covers run its shader.
    void DrawSky(const Material& m, const RenderSettingsData& rs, const Mat4& viewProj, const Vec3& sunDir,
                 const Color& sunColor, bool fog, DeviceStats& stats) {
        glEnable(GL_DEPTH_TEST);
        // The triangle's depth equals the cleared value of 1, so a plain less-than test would
        // reject it everywhere.
        glDepthFunc(GL_LEQUAL);
        // The sky leaves depth as it is; transparent groups drawn next test against the opaque
        // ones alone.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(sky);
        // The shader unprojects with this, so it must be the matrix the meshes were drawn with, or
        // the sky would slide against the world.
        Mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(U(sky, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        ColorUniform3(U(sky, "uSkyTint"), m.GetColor("_SkyTint"));
        ColorUniform3(U(sky, "uGround"), m.GetColor("_GroundColor"));
        // A sky material without its own horizon colour meets the fog colour there; without a
        // thickness it uses 1, full brightness.
        ColorUniform3(U(sky, "uHorizon"), m.HasProperty("_HorizonColor") ? m.GetColor("_HorizonColor") : rs.fogColor);
        glUniform1f(U(sky, "uThickness"), m.HasProperty("_AtmosphereThickness") ? m.GetFloat("_AtmosphereThickness") : 1.0f);
        Vec3Uniform(U(sky, "uSunDir"), sunDir);
        ColorUniform3(U(sky, "uSunColor"), sunColor);
        glUniform1i(U(sky, "uFog"), fog ? 1 : 0);
        ColorUniform3(U(sky, "uFogColor"), rs.fogColor);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    void UploadInstances(const std::vector<DrawInstance>& all) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Reserves room for at least one instance, so the buffer has storage even when the view
        // draws nothing. New storage each time also lets draws in flight finish with the old one.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<size_t>(1, all.size()) * sizeof(DrawInstance)),
                     all.empty() ? nullptr : all.data(), GL_STREAM_DRAW);
    }

    // Points the mesh's instance attributes at instances starting at `first`.
    void BindInstances(GpuMesh& g, size_t first) {
        // OpenGL 3.3 has no draw call with a first instance, so the offset goes into the attribute
        // pointers instead. They are stored in the mesh's vertex array, which is why each batch
        // sets them again.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = sizeof(DrawInstance);
        // DrawInstance is 20 floats, 80 bytes: first = 3 starts at byte 240, with the tint at 304.
        // Changing the struct means changing the pointers below.
        size_t base = first * sizeof(DrawInstance);
        for (int i = 0; i < 4; ++i)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + i * 4 * sizeof(float)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + 16 * sizeof(float)));
    }
};

GraphicsDevice::GraphicsDevice() : impl_(std::make_unique<Impl>()) {}

GraphicsDevice::~GraphicsDevice() {
    // Names that were never made are 0, and GL ignores deleting those, so this also cleans up
    // after a Create that stopped halfway.
    auto& I = *impl_;
    for (auto& [id, g] : I.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    for (auto& [id, t] : I.textures) glDeleteTextures(1, &t.tex);
    for (auto& [id, t] : I.targets) Impl::FreeTarget(t);
    Impl::FreeTarget(I.screen);
    Impl::FreeTarget(I.scene);
    for (int i = 0; i < 2; ++i) {
        if (I.shadowTexs[i]) glDeleteTextures(1, &I.shadowTexs[i]);
        if (I.shadowFbos[i]) glDeleteFramebuffers(1, &I.shadowFbos[i]);
    }
    glDeleteTextures(1, &I.whiteTex);
    glDeleteBuffers(1, &I.instanceVbo);
    glDeleteVertexArrays(1, &I.emptyVao);
    glDeleteVertexArrays(1, &I.uiVao);
    glDeleteBuffers(1, &I.uiVbo);
    glDeleteBuffers(1, &I.uiEbo);
    for (GLuint p : {I.depth, I.sky, I.blit, I.ui, I.uiFlat})
        if (p) glDeleteProgram(p);
    for (auto& [key, sp] : I.surfaces)
        if (sp.prog) glDeleteProgram(sp.prog);
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create() {
    // epoxy gives the version as major times ten plus minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        Log::Error("GraphicsDevice: OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version()));
        return nullptr;
    }
    std::unique_ptr<GraphicsDevice> d(new GraphicsDevice());
    auto& I = *d->impl_;
    // The world's usual variant proves the surface shaders build on this driver.
    const bool surfaceBuilds = I.Surface({0, 4, true, false, false}) != nullptr;
    I.depth = Link(kDepthVs, kDepthFs, "depth");
    I.sky = Link(kSkyVs, kSkyFs, "sky");
    I.blit = Link(kBlitVs, kBlitFs, "blit");
    I.ui = Link(kUiVs, kUiFs, "ui");
    I.uiFlat = Link(kUiVs, kUiFlatFs, "flat ui");
    // Tested after everything was built, so one run logs each program that fails. Returning null
    // destroys d, and with it what was made so far.
    if (!surfaceBuilds || !I.depth || !I.sky || !I.blit || !I.ui || !I.uiFlat) return nullptr;
    glUseProgram(I.ui);
    glUniform1i(glGetUniformLocation(I.ui, "uTex"), 0);
    glGenVertexArrays(1, &I.uiVao);
    glGenBuffers(1, &I.uiVbo);
    glGenBuffers(1, &I.uiEbo);
    glBindVertexArray(I.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
    // Recorded in the UI's vertex array: DrawUi fills this buffer through GL_ELEMENT_ARRAY_BUFFER
    // with just the array bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.uiEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, uv));
    glEnableVertexAttribArray(2);
    // Four bytes, scaled by GL to 0..1; the offsets follow ImDrawVert, so ImGui's own layout is
    // used without conversion.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, col));
    glBindVertexArray(0);
    glGenVertexArrays(1, &I.emptyVao);
    glGenBuffers(1, &I.instanceVbo);
    glGenTextures(1, &I.whiteTex);
    glBindTexture(GL_TEXTURE_2D, I.whiteTex);
    uint32_t white = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, hence the question marks below.
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    I.renderer = std::string(r ? r : "?") + " (" + (v ? v : "?") + ")";
    return d;
}

std::string GraphicsDevice::rendererName() const { return impl_->renderer; }

// Starts a frame: frees the GPU copies of ids in the graveyard and resets the counters, which add
// up over all views until the next call. Pointers from Upload or Target to erased entries are dead
// after this.
void GraphicsDevice::BeginFrame() {
    auto& I = *impl_;
    for (auto id : detail::GpuGraveyard::TakeMeshes()) {
        auto it = I.meshes.find(id);
        // An object that was never drawn has no GPU copy.
        if (it == I.meshes.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        I.meshes.erase(it);
    }
    for (auto id : detail::GpuGraveyard::TakeTextures()) {
        if (auto it = I.textures.find(id); it != I.textures.end()) {
            glDeleteTextures(1, &it->second.tex);
            I.textures.erase(it);
        }
        // Images and render textures share one id list but live in separate maps, so each id is
        // looked up in both.
        if (auto it = I.targets.find(id); it != I.targets.end()) {
            Impl::FreeTarget(it->second);
            I.targets.erase(it);
        }
    }
    stats_ = {};
}

// Call after the 3D view and before the UI. The screen must exist before ResolveScene scales into
// it, and binding again ends with the full window size as viewport, so the UI is drawn at the
// window's own pixels.
void GraphicsDevice::BindScreenTarget(int width, int height) {
    auto& I = *impl_;
    I.EnsureScreen(std::max(1, width), std::max(1, height));
    I.ResolveScene();
    glBindFramebuffer(GL_FRAMEBUFFER, I.screen.fbo);
    glViewport(0, 0, I.screen.w, I.screen.h);
}

void GraphicsDevice::BlitScreenToWindow(int width, int height) {
    auto& I = *impl_;
    // Without a kept texture the frame was drawn into the window already.
    if (!I.screen.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, I.screen.w, I.screen.h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Takes effect when the screen is next bound; turning it off frees the texture there.
void GraphicsDevice::SetKeepFrames(bool keep) { impl_->keepFrames = keep; }

// The name DrawUi expects inside an ImTextureID. A render texture that is resized gets a new name,
// so ask again rather than store it.
unsigned GraphicsDevice::TextureHandle(const Texture& texture) { return impl_->TextureOf(texture); }

// Draws one camera's view into a render texture, or into the screen when target is null. All
// uploads come first, then shadows, opaque groups, sky and transparent groups; for the screen, the
// shadow map may move to the end. The settings pointer in v must be set. GL state is left partly
// changed, including the bound framebuffer, so callers bind their own target afterwards.
void GraphicsDevice::RenderView(const ViewDesc& v, const DrawCollector& draws, RenderTexture* target) {
    auto& I = *impl_;
    const RenderSettingsData& rs = *v.settings;

    DrawBatcher& B = I.batcher;
    B.Plan(v, draws);
    const bool shadows = B.shadows();
    // Refers into the batcher and holds until the next Plan.
    const Mat4& lightViewProj = B.lightViewProj();
    for (const DrawGroup& g : B.groups()) I.Upload(*g.mesh);
    for (const ShadowBatch& b : B.shadowBatches()) I.Upload(*b.mesh);
    I.UploadInstances(B.instances());

    // The screen samples last frame's map (one frame behind: casters moved a few centimetres) and
    // draws this frame's after the main pass; other views draw theirs first and sample it at once.
    Mat4 sampleViewProj = lightViewProj;
    bool deferShadows = false;
    GLuint sampledMap = 0;
    if (shadows) {
        // Must come before previousMapValid is read, since a new map size clears it.
        I.EnsureShadowMap(v.quality.shadowMapSize);
        deferShadows = !target && I.previousMapValid;
        if (deferShadows)
            sampleViewProj = I.previousMapViewProj;
        else
            I.DrawShadowMap(stats_);
        // Taken now because the swap at the end changes shadowTex. The first screen frame draws
        // and samples map 0; the second samples 0, then draws 1; the third samples 1, then draws
        // 0.
        sampledMap = I.shadowTex;
    }
    // A view into a texture draws over the current map, so the next screen view must not take it
    // for its own. The end of a shadowed screen view sets it again.
    I.previousMapValid = false;

    // Main pass.
    if (target) {
        // Fetched before binding, since making a target leaves framebuffer 0 bound.
        GpuTarget* t = I.Target(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glViewport(0, 0, t->w, t->h);
    } else {
        I.BindSceneTarget(v.width, v.height, v.quality.renderScale);
    }
    // glClear skips depth while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Skybox clears colour as well, so without a sky material the background shows. Other clear
    // modes keep what earlier views drew.
    if (v.clear == CameraClearFlags::SolidColor || v.clear == CameraClearFlags::Skybox) {
        glClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (v.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    Vec3 sunDir = v.hasSun ? glm::normalize(v.sunDirection) : Vec3(0, -1, 0);
    Color sunColor = v.hasSun ? Color{v.sunColor.r * v.sunIntensity, v.sunColor.g * v.sunIntensity,
                                      v.sunColor.b * v.sunIntensity, 1}
                              : Color::Black();
    bool fog = rs.fog && v.quality.fog && v.fog;
    Mat4 viewProj = v.projection * v.view;

    // The sky waits until the opaque groups are done; whichever comes first, a transparent group
    // or the end of the loop, draws it.
    bool skyPending = v.clear == CameraClearFlags::Skybox && rs.skybox;
    auto drawSky = [&] {
        skyPending = false;
        I.DrawSky(*rs.skybox, rs, viewProj, sunDir, sunColor, fog, stats_);
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world, clockwise front faces; the projection keeps the handedness.
    glFrontFace(GL_CW);

    const uint64_t viewId = ++I.viewCount;
    // Two sampling qualities are built: settings of 2 or 3 fall to 1 tap, 4 and more give 4.
    const int taps = shadows ? (v.quality.shadowFilterTaps >= 4 ? 4 : 1) : 0;
    // A program takes this view's uniforms the first time the view uses it.
    auto useSurface = [&](const SurfaceVariant& variant) -> SurfaceProgram* {
        SurfaceProgram* sp = I.Surface(variant);
        if (!sp) return nullptr;
        glUseProgram(sp->prog);
        // Programs are shared by many groups, so a repeat within the view skips the uniforms
        // below.
        if (sp->view == viewId) return sp;
        sp->view = viewId;
        glUniformMatrix4fv(sp->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        // Must match the sampled map: for a deferred view this is last frame's matrix, not the one
        // just planned.
        glUniformMatrix4fv(sp->lightViewProj, 1, GL_FALSE, glm::value_ptr(sampleViewProj));
        glUniform1f(sp->time, v.time);
        Vec3Uniform(sp->sunDir, sunDir);
        ColorUniform3(sp->sunColor, sunColor);
        ColorUniform3(sp->ambient, rs.ambientSkyColor);
        glUniform1f(sp->shadowStrength, std::clamp(v.shadowStrength, 0.0f, 1.0f));
        // One texel in texture coordinates, the step between the four taps: 1/2048 for a map of
        // 2048.
        glUniform1f(sp->shadowTexel, shadows ? 1.0f / float(I.shadowSize) : 0.0f);
        ColorUniform3(sp->fogColor, rs.fogColor);
        glUniform2f(sp->fogRange, rs.fogStartDistance, rs.fogEndDistance);
        Vec3Uniform(sp->camPos, v.cameraPosition);
        return sp;
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? sampledMap : 0);
    // Back to unit 0, because TextureOf and the bindings in the loop act on the active unit.
    glActiveTexture(GL_TEXTURE0);

    bool blending = false;
    for (const DrawGroup& g : B.groups()) {
        const Material& m = *g.material;
        // Sky materials are drawn by drawSky, not as meshes.
        if (m.shader == ShaderKind::Sky) continue;
        SubMesh sm = g.mesh->GetSubMesh(g.subMesh);
        if (!sm.indexCount) continue;
        bool transparent = DrawBatcher::IsTransparent(m);
        // Comes before the blend switch: DrawSky turns blending off, and the lines below then turn
        // it on for this group.
        if (transparent && skyPending) drawSky();
        // Opaque groups come first in the plan, so this changes state once per view at most.
        if (transparent != blending) {
            blending = transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent surfaces are hidden by opaque ones but do not hide each other; their
                // farthest-first order does the rest.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (m.doubleSided || transparent)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        auto tex = m.mainTexture();
        SurfaceVariant variant;
        variant.mode = m.shader == ShaderKind::Lit ? 0 : m.shader == ShaderKind::Water ? 2 : 1;
        // Other modes read no shadows, so asking for taps there would build extra programs with
        // the same result.
        variant.shadowTaps = variant.mode == 0 ? taps : 0;
        variant.fog = fog;
        variant.texture = tex != nullptr;
        variant.soft = m.GetFloat("_SoftParticle") > 0;
        SurfaceProgram* sp = useSurface(variant);
        // A variant that did not build costs its groups, not the whole view.
        if (!sp) continue;
        Color c = m.color();
        // Material uniforms are set for each group, since the next group may use the same program
        // with another material.
        glUniform4f(sp->color, c.r, c.g, c.b, c.a);
        Color e = m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black();
        glUniform3f(sp->emission, e.r, e.g, e.b);
        Color h = m.GetColor("_HorizonColor");
        glUniform4f(sp->horizon, h.r, h.g, h.b, h.a);
        // With no texture the variant does not sample unit 0; binding white replaces whatever the
        // last group left there.
        glBindTexture(GL_TEXTURE_2D, tex ? I.TextureOf(*tex) : I.whiteTex);
        GpuMesh* gm = I.Upload(*g.mesh);
        I.BindInstances(*gm, g.offset);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                                (void*)(size_t(sm.indexStart) * sizeof(uint32_t)), GLsizei(g.instances.size()));
        ++stats_.drawCalls;
        stats_.instances += int(g.instances.size());
        // A cube of 36 indices drawn 10 times counts 12 * 10 = 120 triangles.
        stats_.triangles += int(sm.indexCount / 3 * g.instances.size());
    }
    // Reached when the view had no transparent group to trigger it.
    if (skyPending) drawSky();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Leaves the mask on, as the next clear of a depth buffer needs it.
    glDepthMask(GL_TRUE);
    if (shadows && !target) {
        if (deferShadows) {
            // Next frame's map goes into the one not sampled now.
            I.SwapShadowMaps();
            // Leaves the shadow framebuffer bound; BindScreenTarget binds the screen again before
            // the UI.
            I.DrawShadowMap(stats_);
        }
        // Holds for both paths: a map drawn before the main pass is last frame's map to the next
        // screen view just as a deferred one is.
        I.previousMapValid = true;
        I.previousMapViewProj = lightViewProj;
    }
}

namespace {
// What a run of UI triangles needs: a texture at all, and blending.
struct UiRun {
    // The defaults draw anything correctly; clearing a flag is an optimisation that Classify has
    // to prove.
    bool textured = true, blended = true;
};

// Looks at each vertex a command uses. An opaque panel ends as flat and unblended, a see-through
// panel as flat and blended, and text or images as textured and blended.
UiRun Classify(const ImDrawList& list, const ImDrawCmd& cmd, ImTextureID fontTexture, ImVec2 white) {
    UiRun run;
    bool flat = cmd.TextureId == fontTexture, opaque = true;
    // Stops once both answers are no, so text usually costs a few vertices rather than its full
    // length.
    for (unsigned i = 0; i < cmd.ElemCount && (flat || opaque); ++i) {
        const ImDrawVert& v = list.VtxBuffer[int(cmd.VtxOffset + list.IdxBuffer[int(cmd.IdxOffset + i)])];
        // Exact comparison is enough: ImGui copies this very coordinate into untextured shapes. A
        // near miss merely takes the slower path.
        flat = flat && v.uv.x == white.x && v.uv.y == white.y;
        opaque = opaque && (v.col >> IM_COL32_A_SHIFT & 0xff) == 0xff;
    }
    run.textured = !flat;
    // A texture may have see-through texels of its own.
    run.blended = !(flat && opaque);
    return run;
}
} // namespace

// Draws ImGui's lists over whatever framebuffer is bound, so BindScreenTarget comes first. Each
// list is uploaded whole, then its commands run in order, with program and blending switched only
// where they change.
void GraphicsDevice::DrawUi(const ImDrawData* data) {
    auto& I = *impl_;
    if (!data || data->CmdListsCount == 0) return;
    const ImVec2 scale = data->FramebufferScale;
    const int fbW = int(data->DisplaySize.x * scale.x), fbH = int(data->DisplaySize.y * scale.y);
    // A minimised window has no pixels; this also keeps the divisions by the display size below
    // from dividing by zero.
    if (fbW <= 0 || fbH <= 0) return;
    glViewport(0, 0, fbW, fbH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const ImVec2 origin = data->DisplayPos;
    // Maps the display to -1..1 and turns y over, since ImGui counts down from the top: in a width
    // of 800, x = 400 lands at 0.
    const float sx = 2.0f / data->DisplaySize.x, sy = -2.0f / data->DisplaySize.y;
    for (GLuint p : {I.ui, I.uiFlat}) {
        glUseProgram(p);
        glUniform2f(I.U(p, "uOrigin"), origin.x, origin.y);
        glUniform2f(I.U(p, "uScale"), sx, sy);
    }
    const ImTextureID font = ImGui::GetIO().Fonts->TexID;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    glBindVertexArray(I.uiVao);
    GLuint program = 0;
    // Neither this nor program 0 matches a real state, so the first command sets both.
    int blend = -1;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size * sizeof(ImDrawVert)), list.VtxBuffer.Data,
                     GL_STREAM_DRAW);
        // Goes into the UI's index buffer through the vertex array bound above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size * sizeof(ImDrawIdx)), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Callbacks are not used by the game's UI; none is run.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // Clip rectangles are in display units with the top left at DisplayPos; the scissor
            // needs framebuffer pixels.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // Nothing would show, and glScissor raises an error for a negative size.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor from the bottom: in a height of 600, a clip from 100 to 150
            // starts at 450 and is 50 high.
            glScissor(int(x0), int(float(fbH) - y1), int(x1 - x0), int(y1 - y0));
            const UiRun run = Classify(list, cmd, font, white);
            GLuint want = run.textured ? I.ui : I.uiFlat;
            if (want != program) glUseProgram(program = want);
            if (int(run.blended) != blend) {
                blend = int(run.blended);
                if (run.blended)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            if (run.textured)
                glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<intptr_t>(cmd.TextureId)));
            // GL adds VtxOffset to each index, so 16-bit indices can reach beyond vertex 65535 in
            // a long list.
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     (void*)(size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)), GLint(cmd.VtxOffset));
        }
    }
    glBindVertexArray(0);
    // A scissor left on would also cut the clears and copies of the next frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Copies a rectangle as RGBA bytes into out, sized w * h * 4 with the bottom row first, as GL
// counts. Pixels outside the target are 0. False means the screen was asked for while no frame is
// kept.
bool GraphicsDevice::ReadPixels(RenderTexture* target, int x, int y, int w, int h, std::vector<uint8_t>& out,
                                int) {
    auto& I = *impl_;
    GLuint fbo = 0;
    int tw = 0, th = 0;
    if (target) {
        GpuTarget* t = I.Target(*target);
        fbo = t->fbo;
        tw = t->w;
        th = t->h;
    } else {
        if (!I.screen.fbo) return false;
        // A reduced view may still wait in scene; without this the read would miss it.
        I.ResolveScene();
        fbo = I.screen.fbo;
        tw = I.screen.w;
        th = I.screen.h;
    }
    out.assign(size_t(w) * h * 4, 0);
    // The part that overlaps the target: x = -10 and w = 30 on a target 100 wide read columns 0 to
    // 19, which land in out from column 10.
    int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(tw, x + w), y1 = std::min(th, y + h);
    // A rectangle wholly outside is a success with the zeroes already filled in.
    if (x1 <= x0 || y1 <= y0) return true;
    std::vector<uint8_t> part(size_t(x1 - x0) * (y1 - y0) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // part is packed at its own width and out at w, so rows are copied one at a time, each moved
    // by the cut-off left and bottom margins.
    for (int row = y0; row < y1; ++row)
        std::memcpy(&out[(size_t(row - y) * w + (x0 - x)) * 4], &part[size_t(row - y0) * (x1 - x0) * 4],
                    size_t(x1 - x0) * 4);
    return true;
}

} // namespace engine
