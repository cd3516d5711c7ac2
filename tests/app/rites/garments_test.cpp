// The garment sweeps on a stand-in mesh that records each blend-shape weight written: a sweep
// writes one weight a frame and stops without writing at its end; each target setter of the
// manager starts its sweep; the draping sequence; the garment panel's walk through its steps
// on its real buttons, and its two video buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/common/Timer.h"
#include "app/rites/AnimationBlendShape.h"
#include "app/rites/AnimationBlendShapeManager.h"
#include "app/rites/BlendAnimPanel.h"
#include "engine/anim/controller.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/assets/model_library.h"
#include "engine/core/log.h"
#include "engine/scene/anim/animated_weights.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "tests/app/rites/rites_test_world.h"

namespace qv::apptest {
namespace {

using app::AnimationBlendShape;
using app::AnimationBlendShapeManager;
using app::BlendAnimPanel;

// A garment mesh with nine blend shapes, as the sweeps index them (0 to 8).
class GarmentMesh : public Component, public AnimatedWeights {
public:
    // Calls are kept in order as (shape, weight), so a test can count the frames that wrote and
    // see which sweep wrote them. The list only grows, so tests clear it before the stretch they
    // measure.
    std::vector<std::pair<int, float>> writes;
    int animatedWeightCount() const override { return 9; }
    void setAnimatedWeight(int index, float weight) override { writes.emplace_back(index, weight); }
};

// Both garments hang under one object with the manager, each with a recording mesh of its own, so
// a write to the wrong garment shows up. The panel is left to the tests that need it.
class GarmentsTest : public RitesTest {
protected:
    GarmentsTest() {
        spawn<app::Timer>("Timer");
        // The object stays inactive until the controller, both garments and the manager's
        // references are in place, so no component starts half wired. The closing frame lets them
        // start before a test acts.
        GameObject* o = inactive("Garments");
        anim = o->AddComponent<Animator>();
        anim->controller = Resources::Load<anim::AnimatorController>("anim/garments");
        manager = o->AddComponent<AnimationBlendShapeManager>();
        std::tie(redda, reddaMesh) = garment("redda", o);
        std::tie(ezar, ezarMesh) = garment("ezar", o);
        manager->redda = Ref<AnimationBlendShape>(redda);
        manager->ezar = Ref<AnimationBlendShape>(ezar);
        o->SetActive(true);
        frames(1);
    }

    // The mesh is added before the sweep that writes to it. Both returned pointers are borrowed
    // from the new object, so they hold only while it lives.
    std::pair<AnimationBlendShape*, GarmentMesh*> garment(const std::string& name, GameObject* parent) {
        GameObject* o = inactive(name, parent);
        GarmentMesh* mesh = o->AddComponent<GarmentMesh>();
        AnimationBlendShape* shape = o->AddComponent<AnimationBlendShape>();
        o->SetActive(true);  // created with its parent
        return {shape, mesh};
    }

    // The panel with its four buttons, created as the scene shows it.
    BlendAnimPanel* garmentPanel() {
        GameObject* o = inactive("GarmentPanel");
        auto* panel = o->AddComponent<BlendAnimPanel>();
        // The loop runs over the addresses of the panel's slots, so each assignment fills the
        // panel's own reference with a separate button.
        for (auto slot : {&panel->EhramButton, &panel->Etba3Button, &panel->nextButton, &panel->previoisButton})
            *slot = Ref<ui::Button>(inactive("Button", o)->AddComponent<ui::Button>());
        // The panel is still inactive here, so the buttons only become active in the scene
        // together with it on the next line.
        for (const auto& child : o->children()) child->SetActive(true);
        o->SetActive(true);
        return panel;
    }

    Animator* anim = nullptr;
    AnimationBlendShapeManager* manager = nullptr;
    AnimationBlendShape* redda = nullptr;
    AnimationBlendShape* ezar = nullptr;
    GarmentMesh* reddaMesh = nullptr;
    GarmentMesh* ezarMesh = nullptr;
};

// The shared mesh and sweep are reused for every case, with the speed set before each start. The
// bound itself is never written: falling from 100 by 1 gives 100, 99, down to 1, which is 100
// writes.
TEST_F(GarmentsTest, ASweepWritesOneWeightAFrameAndStopsWithoutWritingAtItsEnd) {
    EXPECT_EQ(redda->blendShapeCount, 9);
    struct Case {
        bool rising;
        float start;
        float speed;
        float first;
        float last;
        std::size_t count;
    };
    // Rising from 50 by 10 writes 50, 60, 70, 80 and 90, so five weights. Falling by 2.5 takes 100
    // / 2.5 = 40 writes and ends on 2.5. A sweep that starts on its bound writes nothing.
    for (const Case& c : {Case{false, 100, 1, 100, 1, 100}, Case{true, 0, 1, 0, 99, 100}, Case{true, 50, 10, 50, 90, 5},
                          Case{false, 100, 2.5f, 100, 2.5f, 40}, Case{false, 0, 1, 0, 0, 0}}) {
        SCOPED_TRACE(std::string(c.rising ? "rising" : "falling") + " from " + std::to_string(c.start) + " by " +
                     std::to_string(c.speed));
        reddaMesh->writes.clear();
        redda->blendSpeed = c.speed;
        redda->Active(4, true, c.rising, c.start);
        // 150 frames outlast the longest case, which needs 100 writes, so the count also shows
        // that nothing is written after the end.
        frames(150);
        EXPECT_FALSE(redda->activeAnim);
        ASSERT_EQ(reddaMesh->writes.size(), c.count);
        // With no writes there is no front or back to read, so the empty case ends here.
        if (c.count == 0) continue;
        EXPECT_EQ(reddaMesh->writes.front(), std::make_pair(4, c.first));
        EXPECT_EQ(reddaMesh->writes.back(), std::make_pair(4, c.last));
        for (std::size_t i = 1; i < c.count; ++i)
            EXPECT_FLOAT_EQ(reddaMesh->writes[i].second - reddaMesh->writes[i - 1].second,
                            c.rising ? c.speed : -c.speed);
    }
}

// The same sweep on a real skinned mesh (the two blend shapes of tests/fixtures/models), read
// back frame by frame from the renderer as the drawing would read it.
TEST_F(GarmentsTest, AFallingSweepThroughASkinnedMeshRendererWritesAHundredWeights) {
    // The root is switched and the cache emptied before the renderer becomes active, so that
    // figure.glb is looked up among the fixtures and not taken from an earlier load.
    assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/models");
    assets::clearModelCache();
    GameObject* o = inactive("Sheet");
    auto* renderer = o->AddComponent<SkinnedMeshRenderer>();
    renderer->modelPath = "figure.glb";
    auto* sweep = o->AddComponent<AnimationBlendShape>();
    o->SetActive(true);
    frames(1);
    EXPECT_EQ(sweep->blendShapeCount, 2);
    EXPECT_EQ(sweep->skinnedMesh(), renderer->sharedMesh());
    sweep->Active(1, true, false, 100);
    std::vector<float> seen;
    // Only changes are kept, so the ten or so frames after the sweep, where the weight rests at
    // its last value, add nothing to the list.
    for (int i = 0; i < 110; ++i) {
        frames(1);
        if (seen.empty() || seen.back() != renderer->GetBlendShapeWeight(1))
            seen.push_back(renderer->GetBlendShapeWeight(1));
    }
    ASSERT_EQ(seen.size(), 100u);
    // The weights run from 100 at i = 0 down to 1 at i = 99; the step of 1 is the sweep's default
    // speed, which this test doesn't set.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], 100.0f - float(i));
    EXPECT_FALSE(sweep->activeAnim);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.0f) << "the other shape is left alone";
    // The data root and the model cache outlast the test's objects, so both are reset for whatever
    // runs next.
    assets::setDataRoot("");
    assets::clearModelCache();
}

TEST_F(GarmentsTest, EachTargetStartsItsSweepAndReplacesTheOneRunning) {
    using M = AnimationBlendShapeManager;
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so one table can hold
        // setters of both garments.
        void (*set)(M&);
        bool upper;  // redda, else ezar
        int shape;
        bool rising;
    };
    const Case cases[] = {
        {"Redaa1", [](M& m) { m.Redaa1(); }, true, 2, false}, {"Redaa2", [](M& m) { m.Redaa2(); }, true, 0, false},
        {"Redaa3", [](M& m) { m.Redaa3(); }, true, 0, false}, {"Ezar1", [](M& m) { m.Ezar1(); }, false, 8, false},
        {"Ezar2", [](M& m) { m.Ezar2(); }, false, 7, true},   {"Ezar3", [](M& m) { m.Ezar3(); }, false, 7, false},
        {"Ezar4", [](M& m) { m.Ezar4(); }, false, 6, true},   {"Ezar5", [](M& m) { m.Ezar5(); }, false, 6, false},
        {"Ezar6", [](M& m) { m.Ezar6(); }, false, 5, true},   {"Ezar7", [](M& m) { m.Ezar7(); }, false, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationBlendShape* target = c.upper ? redda : ezar;
        GarmentMesh* mesh = c.upper ? reddaMesh : ezarMesh;
        // Something else is under way on the garment.
        target->Active(3, true, true, 40);
        // These frames let the other sweep write first, so the setter has to displace one that is
        // really running.
        frames(5);
        mesh->writes.clear();
        c.set(*manager);
        frames(1);
        // Exactly one write in the frame after the setter shows that the sweep on shape 3 no
        // longer writes beside the new one.
        ASSERT_EQ(mesh->writes.size(), 1u);
        EXPECT_EQ(mesh->writes[0], std::make_pair(c.shape, c.rising ? 0.0f : 100.0f));
        EXPECT_EQ(target->isIncrement, c.rising);
        EXPECT_TRUE(target->activeAnim);
    }
}

// The first garment starts at once on shape 2, while the second waits until about three seconds
// have passed. The test looks just before that moment and just after it.
TEST_F(GarmentsTest, TheDrapingSequenceEndsWithBothGarmentsOnTheirLastTargets) {
    manager->Ehram();
    EXPECT_TRUE(anim->GetBool("Play"));
    frames(1);
    EXPECT_EQ(reddaMesh->writes.back(), std::make_pair(2, 100.0f));
    EXPECT_TRUE(ezarMesh->writes.empty());
    runFor(2.9);
    EXPECT_EQ(anim->currentState(), "Draped");
    // The sweep on shape 2 has run out by now, but its last write is still the newest, so no later
    // step has touched this garment.
    EXPECT_EQ(reddaMesh->writes.back().first, 2);

    // Every step falls due in the same frame, each replacing the one before it on its garment.
    reddaMesh->writes.clear();
    runFor(0.2);
    ASSERT_FALSE(reddaMesh->writes.empty());
    ASSERT_FALSE(ezarMesh->writes.empty());
    EXPECT_EQ(reddaMesh->writes.back().first, 0);
    EXPECT_EQ(ezarMesh->writes.front(), std::make_pair(6, 100.0f));
    // Targets such as Ezar1 (shape 8) or Ezar2 (shape 7) never reach a frame of their own; only
    // the last one's falling sweep on shape 6 writes.
    for (const auto& [shape, weight] : ezarMesh->writes) EXPECT_EQ(shape, 6);
    EXPECT_FALSE(ezar->isIncrement);
}

// The index starts at -1 and stays within 0 to 2 once a button is pressed. "nnnnn" stops at 2, "p"
// goes from -1 to 0, and "ppn" gives 0, 0, 1.
TEST_F(GarmentsTest, TheGarmentPanelWalksItsStepsOnItsButtons) {
    struct Case {
        const char* presses;  // n next, p previous
        int index;
        int shape;
    };
    for (const Case& c : {Case{"n", 0, 2}, Case{"nn", 1, 0}, Case{"nnn", 2, 0}, Case{"nnnp", 1, 0}, Case{"nnnnn", 2, 0},
                          Case{"p", 0, 2}, Case{"ppn", 1, 0}}) {
        SCOPED_TRACE(c.presses);
        // Each case needs a new panel because the index carries over from press to press; the
        // garments are shared, so the writes are cleared before each one.
        BlendAnimPanel* panel = garmentPanel();
        EXPECT_EQ(panel->index, -1);
        for (const char* p = c.presses; *p; ++p) {
            reddaMesh->writes.clear();
            ASSERT_TRUE((*p == 'n' ? panel->nextButton : panel->previoisButton)->click());
            frames(1);
            // Each press starts its step's sweep again, from 100.
            EXPECT_EQ(reddaMesh->writes.front().second, 100.0f);
        }
        // Steps 1 and 2 both sweep shape 0, so the shape alone couldn't tell them apart and the
        // index is checked too.
        EXPECT_EQ(panel->index, c.index);
        EXPECT_EQ(redda->currentIndex, c.shape);
        EXPECT_FALSE(redda->isIncrement);
        world.Destroy(panel->gameObject());
        frames(1);
    }
}

TEST_F(GarmentsTest, TheGarmentPanelsVideoButtonsPlayTheClothingVideosWithTheirGuideVoice) {
    registries();
    // The buttons play numbers 2 and 3 counted from 0, so four videos and four voice clips are the
    // least that cover both.
    app::VediosManager* videos = videosOf({"red_blue.mp4", "red_blue.mp4", "red_blue.mp4", "silent.webm"});
    GuideVoice voice = makeGuideVoice(world, 4, 2.0);
    BlendAnimPanel* panel = garmentPanel();

    for (auto [button, number] : {std::pair{panel->EhramButton, 2}, std::pair{panel->Etba3Button, 3}}) {
        SCOPED_TRACE(number);
        // A new capture for each button makes the count of one line below apply to that press
        // alone.
        log::Capture capture;
        ASSERT_TRUE(button->click());
        frames(1);
        EXPECT_EQ(videos->currentVedio, number);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(vedioCamera->activeSelf());
        // The clip name carries the video's number, so button 2 must start "ar02" and button 3
        // "ar03", replacing the voice of the press before.
        EXPECT_EQ(voice.playing(), "ar0" + std::to_string(number));
        // The instruction text is not part of this build: said once, and the rest goes on.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.containsError("BlendAnimPanel: RemoveInstruction needs the scene's instructionPanel"));
    }
}

}  // namespace
}  // namespace qv::apptest
