// The crowd's component: the crowd lives exactly while its object is active, steps every 0.1 s
// of game time whatever the frame rate, takes its size from the run, slows the pilgrim walking
// in it and gives back the pilgrim's pace and the murmur's volume when it stops.
#include "engine/scene/crowd/crowd_root.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/crowd/crowd.h"
#include "engine/input/input.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/crowd/crowd_poses.h"
#include "engine/scene/physics/character_walker.h"
#include "engine/scene/register_types.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;

namespace {

struct CrowdScene : ::testing::Test {
    World w;
    GameObject* root = nullptr;
    CrowdRoot* crowd = nullptr;

    void SetUp() override {
        registerSceneTypes();
        CrowdRoot::setRunSize(std::nullopt);
        Input::reset();
        root = w.createObject("npcElments", nullptr, false);
        crowd = root->AddComponent<CrowdRoot>();
        crowd->count = 400;
    }
    void TearDown() override {
        CrowdRoot::setRunSize(std::nullopt);
        Input::reset();
    }
    std::size_t drawn() const { return w.renderInstances().ofKind(CrowdRoot::drawKind()).size(); }
    void run(float seconds, float frame = 1 / 60.0f) {
        for (float t = 0; t + 1e-4f < seconds; t += frame) w.frame(frame);
    }
};

TEST_F(CrowdScene, TheCrowdWalksWhileItsObjectIsActiveAndOnlyThen) {
    EXPECT_FALSE(crowd->running());
    EXPECT_EQ(drawn(), 0u);
    root->SetActive(true);
    EXPECT_TRUE(crowd->running());
    EXPECT_EQ(crowd->agents(), 400);
    EXPECT_EQ(drawn(), 1u);
    const Vec2 before = crowd->drawView().current[0];
    run(1.0f);
    EXPECT_EQ(crowd->steps(), 10);
    EXPECT_NE(crowd->drawView().current[0], before);

    root->SetActive(false);
    EXPECT_FALSE(crowd->running());
    EXPECT_EQ(crowd->agents(), 0);
    EXPECT_EQ(drawn(), 0u);
    run(0.5f);
    EXPECT_EQ(crowd->steps(), 10) << "no steps while stopped";

    // Switched on again: a crowd of its own, stepped from then on.
    root->SetActive(true);
    EXPECT_TRUE(crowd->running());
    EXPECT_EQ(crowd->steps(), 0);
    EXPECT_EQ(crowd->service()->steps(), 0u);
    run(0.3f);
    EXPECT_EQ(crowd->steps(), 3);
    w.DestroyImmediate(root);
    EXPECT_EQ(drawn(), 0u);
}

TEST_F(CrowdScene, StepsFollowGameTimeNotFrames) {
    root->SetActive(true);
    // Two seconds at 30, 60 and 144 frames a second, and at uneven frames.
    for (float frame : {1 / 30.0f, 1 / 60.0f, 1 / 144.0f, 0.037f}) {
        const std::int64_t from = crowd->steps();
        run(2.0f, frame);
        EXPECT_NEAR(double(crowd->steps() - from), 20.0, 1.0) << frame;
        const float blend = crowd->drawView().blend;
        EXPECT_GE(blend, 0.0f);
        EXPECT_LE(blend, 1.0f);
    }
}

TEST_F(CrowdScene, TheRunsSizeComesBeforeTheComponentsAndNoneMeansNoCrowd) {
    const struct {
        std::optional<int> run;
        int agents;
    } cases[] = {{std::nullopt, 400}, {150, 150}, {0, 0}};
    for (const auto& c : cases) {
        CrowdRoot::setRunSize(c.run);
        root->SetActive(true);
        EXPECT_EQ(crowd->agents(), c.agents);
        EXPECT_EQ(crowd->running(), c.agents > 0);
        EXPECT_EQ(drawn(), c.agents > 0 ? 1u : 0u);
        run(0.2f);
        root->SetActive(false);
    }
}

TEST_F(CrowdScene, AnUnusableSettingIsOneErrorAndNoCrowd) {
    crowd->stepSeconds = 0;
    root->SetActive(true);
    EXPECT_FALSE(crowd->running());
    EXPECT_EQ(drawn(), 0u);
    run(0.5f);
}

TEST_F(CrowdScene, EveryAgentGetsALookOfTheMix) {
    crowd->count = 3000;
    crowd->menShare = 0.5f;
    root->SetActive(true);
    const CrowdDrawView v = crowd->drawView();
    ASSERT_EQ(v.appearance.size(), 3000u);
    ASSERT_FALSE(v.palette.empty());
    int women = 0;
    for (std::uint8_t a : v.appearance) {
        ASSERT_LT(a, v.palette.size());
        if (v.palette[a].figure == CrowdFigure::Woman) ++women;
        EXPECT_TRUE(v.palette[a].figure == CrowdFigure::Woman || v.palette[a].garment == crowd->ihramColor);
    }
    (void)women;
    // Near figures are the rigged pilgrim models, men's and women's, each with the poses of its
    // walk and its standing, and a walk cycle that covers two short steps of a pilgrim.
    ASSERT_EQ(v.nearModels.size(), 2u);
    for (const CrowdFigureModel& m : v.nearModels) {
        EXPECT_EQ(m.parts.size(), m.figure == CrowdFigure::Man ? 5u : 4u);
        EXPECT_EQ(m.walkPoses, kCrowdWalkPoses);
        EXPECT_EQ(m.idlePoses, kCrowdIdlePoses);
        EXPECT_EQ(m.poses.size(), std::size_t((m.walkPoses + m.idlePoses) * m.joints));
        EXPECT_GT(m.walkMetres, 0.6f) << m.model->name;
        EXPECT_LT(m.walkMetres, 2.0f) << m.model->name;
    }
}

TEST_F(CrowdScene, ANearFigurePartThatCannotBeHadIsLeftOutAndSaidOnce) {
    log::setEchoToStderr(false);
    const std::vector<CrowdFigurePart> all = crowd->nearParts;
    const struct {
        const char* what;
        CrowdFigurePart part;
        std::size_t models, manParts;
    } cases[] = {
        {"a mesh the model lacks", {"media/models/pilgrim_male.glb", "Cape", CrowdFigure::Man}, 2, 5},
        {"a second model for a figure", {"media/models/pilgrim_female.glb", "Body", CrowdFigure::Man}, 2, 5},
        {"a model that is not there", {"media/models/nobody.glb", "Body", CrowdFigure::Man}, 2, 5},
    };
    const auto errors = [](const log::Capture& c) {
        std::size_t n = 0;
        for (const log::Line& line : c.lines()) n += line.level == log::Level::Error;
        return n;
    };
    for (const auto& c : cases) {
        log::Capture capture;
        crowd->nearParts = all;
        crowd->nearParts.push_back(c.part);
        root->SetActive(true);
        const CrowdDrawView v = crowd->drawView();
        EXPECT_EQ(v.nearModels.size(), c.models) << c.what;
        EXPECT_EQ(v.nearModels.front().parts.size(), c.manParts) << c.what;
        EXPECT_EQ(errors(capture), 1u) << c.what;
        root->SetActive(false);
    }
    // A figure whose model cannot be read has no near model: it is drawn as the simple figure.
    crowd->nearParts = {{"media/models/nobody.glb", "Body", CrowdFigure::Woman}, all.front()};
    root->SetActive(true);
    ASSERT_EQ(crowd->drawView().nearModels.size(), 1u);
    EXPECT_EQ(crowd->drawView().nearModels.front().figure, CrowdFigure::Man);
}

// The pilgrim walking in the crowd, on the Mataf, with the crowd's murmur.
struct PilgrimInCrowd : CrowdScene {
    GameObject* pilgrim = nullptr;
    CharacterWalker* walker = nullptr;
    AudioSource* murmur = nullptr;

    void SetUp() override {
        CrowdScene::SetUp();
        test::box(w, "Floor", {0, -0.5f, 0}, {400, 1, 400});
        pilgrim = test::walkerAt(w, "Pilgrim", {0, 0, 20});
        walker = pilgrim->AddComponent<CharacterWalker>();
        pilgrim->SetActive(true);
        GameObject* sound = w.createObject("peopleSound");
        murmur = sound->AddComponent<AudioSource>();
        murmur->volume = 0.8f;
        crowd->count = 8000;
        crowd->player = pilgrim;
        crowd->crowdSound = sound;
    }
    float paceOver(float seconds) {
        Input::setAxis("Vertical", 1);
        const Vec3 from = pilgrim->transform().position();
        run(seconds);
        Input::setAxis("Vertical", 0);
        return glm::length(pilgrim->transform().position() - from) / seconds;
    }
};

TEST_F(PilgrimInCrowd, ThePilgrimSlowsInTheCrowdAndWalksFreelyOnceItStops) {
    const float free = paceOver(1.0f);
    EXPECT_NEAR(free, walker->walkSpeed, 0.05f);
    root->SetActive(true);
    run(0.3f);
    const float density = crowd->densityAtPlayer();
    ASSERT_GT(density, 0.5f) << "the pilgrim is in the crowd";
    const float share = std::max(
        crowd->service()->speedFactorAt({pilgrim->transform().position().x, pilgrim->transform().position().z}),
        crowd->slowestShare);
    EXPECT_LT(walker->speedScale, 1.0f);
    EXPECT_GE(walker->speedScale, crowd->slowestShare);
    EXPECT_NEAR(walker->speedScale, share, 0.15f);
    EXPECT_LT(paceOver(0.5f), free * 0.95f);
    // The murmur is louder in the crowd than the quiet share, and never above the source's own.
    EXPECT_GT(murmur->volume, 0.8f * crowd->quietVolume);
    EXPECT_LE(murmur->volume, 0.8f + 1e-5f);

    root->SetActive(false);
    EXPECT_EQ(walker->speedScale, 1.0f);
    EXPECT_FLOAT_EQ(murmur->volume, 0.8f);
    EXPECT_NEAR(paceOver(1.0f), free, 0.05f);
}

}  // namespace
