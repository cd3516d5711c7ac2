// A window for the 3D pass's tests (SDL's offscreen driver, Mesa llvmpipe) with its renderer,
// the pixels of a drawn frame, the colours the shader makes, and a world of flat-coloured boxes
// in front of a camera at the origin looking along +Z. Colours get a few steps of tolerance,
// since drivers round differently.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/world.h"
#include "tests/engine/render/offscreen_window.h"

namespace qv::render {

constexpr float kTolerance = 4.0f / 255.0f;

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = openOffscreenWindow(error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<SceneRenderer>();
    }
    void TearDown() override { renderer.reset(); }

    Pixels frame(const World& world) {
        renderer->draw(world, window->drawableSize());
        return readPixels(window->drawableSize());
    }
    static Vec3 at(const Pixels& p, int x, int y) {
        const std::size_t i = (std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4;
        return Vec3(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]) / 255.0f;
    }
    static Vec3 centre(const Pixels& p) { return at(p, p.width / 2, p.height / 2); }
    static Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
    // What the shader makes of a lit face turned towards `normal`.
    static Vec3 litColour(Color c, Vec3 normal, const FrameLighting& l) {
        return glm::min(rgb(c) * (l.ambient + l.lightColor * std::max(glm::dot(normal, -l.lightDirection), 0.0f)),
                        Vec3(1));
    }
    static void expectColour(Vec3 seen, Vec3 wanted, const char* where) {
        EXPECT_LE(glm::length(seen - wanted), kTolerance * 1.8f)
            << where << ": saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), wanted (" << wanted.r << ", "
            << wanted.g << ", " << wanted.b << ")";
    }
    static FrameLighting lightingOf(const World& w) {
        DrawList list;
        collectDrawList(w, {640, 360}, list);
        return list.lighting;
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
};

// A camera at the origin looking along +Z at flat-coloured boxes.
struct FlatBoxes {
    FlatBoxes() { world.createObject("Camera")->AddComponent<Camera>()->backgroundColor = kSky; }
    MeshRenderer* add(const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color color) {
        GameObject* o = world.createObject(name);
        o->transform().localPosition = position;
        o->transform().localScale = scale;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = type;
        r->material.color = color;
        r->material.lit = false;
        return r;
    }
    static constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};
    World world;
};

}  // namespace qv::render
