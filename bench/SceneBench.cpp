// One frame of 5,000 renderables (60,000 triangles) over shared vertex buffers,
// drawn by the scene layer and by a plain GL loop issuing the same draws with
// the same program and buffers. The time measured is the CPU time of issuing
// the frame; the GPU is drained outside the timed part.
#include <benchmark/benchmark.h>

#include <ctime>

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "gfx/Gfx.h"
#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"

namespace {

using namespace gfx;

constexpr int RENDERABLES = 5000;
constexpr int CONTAINERS = 50;
constexpr int MATERIALS = 4;

// 5,000 cubes in one set of vertex buffers; each renderable draws one cube (12 triangles) through its own index buffer.
struct Scene {
    GlTestContext gl{64, 64};
    GlDevice device;
    View view{device};
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<ColorMaterial>> materials;

    Scene() {
        view.setSize(64, 64);
        view.camera().setPosition({0, 0, -400});
        std::vector<float> pos, nrm, uv;
        const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int i = 0; i < RENDERABLES; ++i) {
            glm::vec3 c(float(i % 20) * 10 - 100, float((i / 20) % 25) * 10 - 125, float(i / 500) * 10);
            for (const glm::vec3& n : normals) {
                glm::vec3 a = std::abs(n.y) > 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
                glm::vec3 u = glm::cross(n, a), v = a;
                if (glm::dot(glm::cross(u, v), n) < 0) std::swap(u, v);
                for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                    glm::vec3 p = c + (n + u * k.x + v * k.y) * 3.0f;
                    pos.insert(pos.end(), {p.x, p.y, p.z});
                    nrm.insert(nrm.end(), {n.x, n.y, n.z});
                    uv.insert(uv.end(), {k.x, k.y});
                }
            }
        }
        auto positions = std::make_shared<VertexBuffer>(3, pos);
        auto normalBuffer = std::make_shared<VertexBuffer>(3, nrm);
        auto uvs = std::make_shared<VertexBuffer>(2, uv);
        auto light = std::make_shared<DirectionalLight>(glm::vec3(-1, -2, 1));
        for (int m = 0; m < MATERIALS; ++m) {
            materials.push_back(std::make_shared<ColorMaterial>(0x204060u * uint32_t(m + 1)));
            materials.back()->setLights({light});
        }
        std::vector<std::shared_ptr<Node>> containers;
        for (int k = 0; k < CONTAINERS; ++k) {
            containers.push_back(std::make_shared<Node>());
            containers.back()->appendRotation(float(k), {0, 1, 0});
            view.scene().addChild(containers.back());
        }
        for (int i = 0; i < RENDERABLES; ++i) {
            std::vector<uint32_t> idx;
            uint32_t base = uint32_t(i) * 24;
            for (uint32_t f = 0; f < 6; ++f)
                for (uint32_t t : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + f * 4 + t);
            auto mesh = std::make_shared<Mesh>(positions, normalBuffer, uvs, std::make_shared<IndexBuffer>(idx));
            mesh->setMaterial(materials[size_t(i % MATERIALS)]);
            containers[size_t(i % CONTAINERS)]->addChild(mesh);
            meshes.push_back(mesh);
        }
        view.render(); // makes buffers and programs
        glFinish();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_SceneFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.view.render();
        s.gl.endFrame();  // as the stage ends a frame before its swap
    }
    state.counters["triangles"] = double(s.device.contextLost() ? 0 : RENDERABLES * 12);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// The same draws issued by hand: per material its program and constants once, then per renderable
// its model and normal matrices, its index buffer and the draw.
struct PlainLoop {
    struct Item {
        GLuint indexBuffer;
        const glm::mat4* model;
        const glm::mat3* normal;
    };
    Scene& s;
    RenderContext ctx;
    std::vector<std::vector<Item>> perMaterial;
    GLuint vb[3];

    explicit PlainLoop(Scene& scene) : s(scene), ctx{scene.device, scene.view.programs(), scene.view.camera()} {
        GlDevice& d = s.device;
        ctx.view = s.view.camera().viewMatrix();
        ctx.projection = s.view.camera().lens().projectionMatrix();
        ctx.viewProjection = ctx.projection * ctx.view;
        perMaterial.resize(MATERIALS);
        for (int i = 0; i < RENDERABLES; ++i) {
            Mesh& m = *s.meshes[size_t(i)];
            perMaterial[size_t(i % MATERIALS)].push_back(
                {m.indices()->handle(d), &m.parent()->sceneTransform(), &m.parent()->normalMatrix()});
        }
        Mesh& first = *s.meshes[0];
        vb[0] = first.positions()->handle(d);
        vb[1] = first.normals()->handle(d);
        vb[2] = first.uvs()->handle(d);
    }

    void frame() {
        const int comps[3] = {3, 3, 2};
        glViewport(0, 0, 64, 64);
        glClearColor(1, 1, 1, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (GLuint a = 0; a < 3; ++a) {
            glBindBuffer(GL_ARRAY_BUFFER, vb[a]);
            glVertexAttribPointer(a, comps[a], GL_FLOAT, GL_FALSE, 0, nullptr);
            glEnableVertexAttribArray(a);
        }
        for (int m = 0; m < MATERIALS; ++m) {
            s.materials[size_t(m)]->activate(ctx); // the program, its state and constants, once
            Program& p = *s.materials[size_t(m)]->program();
            GLint model = p.standard(StandardUniform::Model), normal = p.standard(StandardUniform::NormalMatrix);
            for (const Item& it : perMaterial[size_t(m)]) {
                glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(*it.model));
                glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(*it.normal));
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it.indexBuffer);
                glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
            }
        }
        s.device.forgetState(); // the loop changed GL state behind the device's back
    }
};

void BM_PlainGlLoop(benchmark::State& state) {
    PlainLoop loop(scene());
    for (auto _ : state) {
        loop.frame();
        scene().gl.endFrame();
    }
}
BENCHMARK(BM_PlainGlLoop)->Unit(benchmark::kMillisecond);

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Both frames in turn, each timed by this thread's CPU time, so that load on a shared machine
// (which descheduled time does not count in) hits both alike. Reports the ratio scene / plain.
void BM_SceneOverPlainRatio(benchmark::State& state) {
    Scene& s = scene();
    PlainLoop loop(s);
    double sceneMs = 0, plainMs = 0;
    for (auto _ : state) {
        double t0 = threadCpuMs();
        s.view.render();
        double t1 = threadCpuMs();
        glFinish();
        double t2 = threadCpuMs();
        loop.frame();
        double t3 = threadCpuMs();
        glFinish();
        sceneMs += t1 - t0;
        plainMs += t3 - t2;
    }
    double n = double(state.iterations());
    state.counters["scene_ms"] = sceneMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["ratio"] = plainMs > 0 ? sceneMs / plainMs : 0;
}
BENCHMARK(BM_SceneOverPlainRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
