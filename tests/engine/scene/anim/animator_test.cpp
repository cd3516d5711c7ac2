// The Animator on a garment: its "Play" parameter moves the state machine from folded to draped
// with a cross-fade, the blend-shape weights follow on the 0-100 scale, and a parameter the
// controller does not have is told once.
#include "tests/engine/scene/anim/anim_fixture.h"

namespace qv {
namespace {

anim::ClipPtr weightClip(const std::string& name, float from, float to) {
    auto clip = std::make_shared<anim::KeyframeClip>(name);
    clip->weights({"", anim::Property::Weight, 2}, {{0, from}, {1, to}});
    return clip;
}

TEST(Animator, APlayParameterDrapesTheGarmentWithACrossFade) {
    test::AnimData data;
    Time::reset();
    World world;
    GameObject* rida = world.createObject("redda");
    auto* garment = rida->AddComponent<test::Garment>();
    auto* animator = rida->AddComponent<Animator>();
    animator->controller = Resources::Load<anim::AnimatorController>("anim/garments");
    ASSERT_TRUE(animator->controller);
    animator->addClip(weightClip("folded", 100, 100));
    animator->addClip(weightClip("draped", 0, 0));

    world.frame(1 / 60.f);
    EXPECT_EQ(animator->currentState(), "Folded");
    EXPECT_FLOAT_EQ(garment->weights[2], 100);
    EXPECT_FALSE(animator->GetBool("Play"));

    animator->SetBool("Play", true);
    EXPECT_TRUE(animator->GetBool("Play"));
    world.frame(1 / 60.f);
    EXPECT_EQ(animator->currentState(), "Draped");
    EXPECT_TRUE(animator->isInTransition());
    // Half-way through the one-second fade the weight is half-way down.
    for (int i = 0; i < 30; ++i) world.frame(1 / 60.f);
    EXPECT_NEAR(garment->weights[2], 50, 0.5);
    ASSERT_TRUE(animator->stateMachine());
    EXPECT_NEAR(animator->stateMachine()->weights()[1].weight, 0.5, 0.01);
    for (int i = 0; i < 31; ++i) world.frame(1 / 60.f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_FLOAT_EQ(garment->weights[2], 0);
    EXPECT_FLOAT_EQ(garment->weights[0], -1) << "other blend shapes untouched";

    // Back without a fade.
    animator->SetBool("Play", false);
    world.frame(1 / 60.f);
    EXPECT_EQ(animator->currentState(), "Folded");
    EXPECT_FLOAT_EQ(garment->weights[2], 100);
}

TEST(Animator, WhatItCannotDoIsToldOnce) {
    test::AnimData data;
    World world;
    auto* animator = world.createObject("Pilgrim")->AddComponent<Animator>();
    log::Capture capture;
    animator->SetBool("Play", true);
    animator->SetBool("Play", true);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.containsError("Animator on '/Pilgrim': it has no controller"));

    capture.clear();
    animator->controller = Resources::Load<anim::AnimatorController>("anim/garments");
    animator->SetBool("play", true);
    animator->SetBool("play", false);
    EXPECT_FALSE(animator->GetBool("play"));
    animator->Play("Walking");
    // The states name clips the figure does not have, told when the machine is made.
    const auto lines = capture.lines();
    EXPECT_TRUE(capture.containsError("its controller has no parameter 'play'"));
    EXPECT_TRUE(capture.containsError("its controller has no state 'Walking'"));
    EXPECT_TRUE(capture.containsError("the state 'Folded' plays a clip that this figure does not have"));
    EXPECT_EQ(lines.size(), 4u);

    capture.clear();
    EXPECT_FALSE(Resources::Load<anim::AnimatorController>("anim/loose_transition"));
    EXPECT_TRUE(capture.containsError(
        "assets/anim/loose_transition.json: $.fields.transitions[0]: a transition needs a condition or an exit time"));

    // The empty controller a scene is given in place of that file has been told already.
    capture.clear();
    animator->controller = std::make_shared<anim::AnimatorController>();
    animator->SetBool("Play", true);
    EXPECT_FALSE(animator->GetBool("Play"));
    animator->Play("Draped");
    world.frame(1.0f / 60.0f);
    EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
}

}  // namespace
}  // namespace qv
