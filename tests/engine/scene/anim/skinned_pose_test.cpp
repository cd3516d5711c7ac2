// A skinned figure posed by its Animator: the fixture figure's clips (tests/fixtures/models)
// found by name through its SkinnedMeshRenderer, the state machine's bool parameter taking it
// from idle to walk and back with a cross-fade, the pose reaching the joints (and so the
// vertices the skin moves) and the blend shapes, and a timeline's clip taking the figure over.
#include <gtest/gtest.h>

#include "engine/anim/controller.h"
#include "engine/assets/data_root.h"
#include "engine/assets/model_library.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/register_types.h"
#include "engine/scene/skinned_mesh_renderer.h"
#include "engine/scene/world.h"

namespace qv::test {
namespace {

std::shared_ptr<anim::AnimatorController> walking() {
    auto c = std::make_shared<anim::AnimatorController>();
    c->parameters = {{"Walk", false}};
    c->states = {{"idle", "idle"}, {"walk", "walk"}, {"bow", "bow", 1.0, false}};
    c->transitions = {{"idle", "walk", {{"Walk", true}}, -1, 0.25}, {"walk", "idle", {{"Walk", false}}, -1, 0.25}};
    return c;
}

class SkinnedPose : public ::testing::Test {
protected:
    SkinnedPose() {
        registerSceneTypes();
        log::setEchoToStderr(false);
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/models");
        assets::clearModelCache();
        Time::reset();
        GameObject* o = world.createObject("Pilgrim", nullptr, false);
        body = o->AddComponent<SkinnedMeshRenderer>();
        body->modelPath = "figure.glb";
        animator = o->AddComponent<Animator>();
        animator->controller = walking();
        o->SetActive(true);
    }
    ~SkinnedPose() override {
        assets::setDataRoot("");
        assets::clearModelCache();
    }
    void seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // Where the skin puts the top ring's first corner (at rest 0.25, 2, -0.25 in the scenes' space).
    Vec3 top() {
        const auto& joints = body->jointMatrices(0);
        return Vec3(joints[2] * Vec4(0.25f, 2.0f, -0.25f, 1.0f));
    }
    Vec3 node(const char* path) {
        return Vec3(body->nodeMatrices()[std::size_t(body->sharedMesh()->findNode(path))][3]);
    }

    World world;
    SkinnedMeshRenderer* body = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(SkinnedPose, TheBoolParameterTakesTheFigureFromIdleToWalkAndBackWithACrossFade) {
    seconds(0.75);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_NEAR(node("Figure/Armature/Root").y, 0.1f, 1e-4f) << "idle's step has risen";
    EXPECT_NEAR(glm::distance(top(), Vec3(0.25f, 2.1f, -0.25f)), 0.0f, 1e-4f);

    animator->SetBool("Walk", true);
    seconds(0.1);
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_TRUE(animator->isInTransition());
    // One second into walk, the fade long over.
    while (animator->stateMachine()->stateTime() < 1.0 - 1e-9) world.frame(1.0f / 60.0f);
    EXPECT_FALSE(animator->isInTransition());
    // The spine has turned over to +X, and the head with it: the top ring lies on its side.
    const Vec3 head = node("Figure/Armature/Root/Spine/Head");
    EXPECT_NEAR(head.x, 1.0f, 0.03f);
    EXPECT_NEAR(head.y, 1.0f, 0.03f);
    EXPECT_GT(top().x, 0.9f);
    EXPECT_NEAR(body->GetBlendShapeWeight(0), 50.0f, 1.0f) << "the walk widens the middle ring as it goes";
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 0.0f);

    animator->SetBool("Walk", false);
    seconds(0.1);
    EXPECT_TRUE(animator->isInTransition());
    const Vec3 fading = node("Figure/Armature/Root/Spine/Head");
    seconds(0.5);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FALSE(animator->isInTransition());
    // Mid-fade the head was on its way back; now it stands over the spine again.
    EXPECT_LT(fading.x, head.x + 0.05f);
    EXPECT_GT(fading.x, 0.0f);
    EXPECT_NEAR(node("Figure/Armature/Root/Spine/Head").x, 0.0f, 1e-3f);
}

TEST_F(SkinnedPose, CrossFadeToAClipThatDoesNotLoopHoldsItsLastPose) {
    animator->CrossFade("bow", 0.2f);
    seconds(2.0);
    EXPECT_EQ(animator->currentState(), "bow");
    // 45 degrees about X: the head leans over the figure's front or back, not to its side.
    const Vec3 head = node("Figure/Armature/Root/Spine/Head");
    EXPECT_NEAR(std::abs(head.z), std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(head.x, 0.0f, 1e-4f);
}

TEST_F(SkinnedPose, ResetPoseAndBlendShapeWeightsStayInRange) {
    EXPECT_EQ(body->blendShapeCount(), 2);
    EXPECT_EQ(body->GetBlendShapeName(1), "Tall");
    body->SetBlendShapeWeight(1, 250.0f);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 100.0f);
    body->SetBlendShapeWeight(7, 50.0f);  // not one of its shapes: nothing happens
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(7), 0.0f);
    body->ResetPose();
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 0.0f);
    EXPECT_NEAR(glm::distance(top(), Vec3(0.25f, 2.0f, -0.25f)), 0.0f, 1e-5f);
}

TEST_F(SkinnedPose, AFigureWhoseFileIsBrokenStandsStillAndSaysSoOnce) {
    log::Capture capture;
    GameObject* o = world.createObject("Broken", nullptr, false);
    auto* broken = o->AddComponent<SkinnedMeshRenderer>();
    broken->modelPath = "broken/truncated.glb";
    auto* a = o->AddComponent<Animator>();
    a->controller = walking();
    o->SetActive(true);
    seconds(0.5);
    a->SetBool("Walk", true);
    seconds(0.5);
    EXPECT_EQ(broken->blendShapeCount(), 0);
    EXPECT_TRUE(broken->jointMatrices(0).empty());
    int modelLines = 0;
    for (const log::Line& l : capture.lines()) modelLines += l.text.find("broken/truncated.glb") != std::string::npos;
    EXPECT_EQ(modelLines, 1);
}

}  // namespace qv::test
