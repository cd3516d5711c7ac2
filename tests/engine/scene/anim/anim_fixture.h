// The animation fixtures: data assets under tests/fixtures/anim (a timeline that walks a pilgrim
// to the Black Stone line, a garment controller with its "Play" parameter), read with the data
// loader as a scene would, and a scene of an animation object built in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/keyframe_clip.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/anim/animated_weights.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/anim/timeline_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/register_types.h"
#include "engine/scene/world.h"

namespace qv::test {

// Loads the fixture assets for the life of a test.
struct AnimData {
    AnimData() {
        registerSceneTypes();
        log::setEchoToStderr(false);
        assets::clearAssetCache();
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/anim");
    }
    ~AnimData() {
        assets::setDataRoot("");
        assets::clearAssetCache();
    }
};

// Blend shapes as a garment mesh would have them.
class Garment : public Component, public AnimatedWeights {
public:
    std::vector<float> weights = std::vector<float>(9, -1.0f);
    int animatedWeightCount() const override { return int(weights.size()); }
    void setAnimatedWeight(int index, float w) override {
        if (index >= 0 && index < int(weights.size())) weights[index] = w;
    }
};

// x along a line over `length` seconds: 0 to `to`, as the clip named `name`.
inline anim::ClipPtr slide(const std::string& name, anim::Property property, Vec3 to, double length) {
    auto clip = std::make_shared<anim::KeyframeClip>(name);
    clip->vectors({"", property}, {{0, {0, 0, 0}}, {length, to}});
    return clip;
}

// /Anim (inactive, with the timeline player) holding Camera, Pilgrim (an Animator with the walk
// and the raised hand) and Line (hidden).
struct AnimScene {
    explicit AnimScene(std::shared_ptr<anim::Timeline> timeline) {
        Time::reset();
        root = world.createObject("Anim", nullptr, false);
        player = root->AddComponent<TimelinePlayer>();
        player->timeline = std::move(timeline);
        camera = world.createObject("Camera", &root->transform());
        pilgrim = world.createObject("Pilgrim", &root->transform());
        animator = pilgrim->AddComponent<Animator>();
        animator->addClip(slide("walk", anim::Property::Position, {1, 0, 0}, 1.0));
        animator->addClip(slide("raise_hand", anim::Property::Position, {0, 1, 0}, 1.0));
        line = world.createObject("Line", &root->transform(), false);
    }
    void seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world.frame(1.0f / 60.0f);
    }
    World world;
    GameObject* root;
    TimelinePlayer* player;
    GameObject* camera;
    GameObject* pilgrim;
    Animator* animator;
    GameObject* line;
};

}  // namespace qv::test
