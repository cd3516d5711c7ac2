// The fixture of the rite steps' tests: the real gameplay scene opened as the main menu opens it,
// with its own video and animation players and end-of-video panel, and the persistent managers
// it leans on (store, settings, scene change, and a guide voice with named silent clips of 2 s).
// What a step asks of the instruction text and the quiz is read from the scene's own instruction
// panel and quiz panel. A gate on the main scene's file lets a test keep the gameplay scene in the
// state of being left.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/guidance/instructionPanel.h"
#include "app/quiz/QuizPanel.h"
#include "app/rites/AnimationSceneManager.h"
#include "app/rites/VediosManager.h"
#include "app/shell/GameSceneManager.h"
#include "engine/scene/scene_file_loader.h"
#include "engine/scene/video/video_player.h"
#include "tests/app/guidance/guide_voice_setup.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {

// Reads scenes as the app does, except that the main scene's file waits until the test opens
// the gate (or 10 s of real time have passed).
class GatedSceneLoader : public SceneFileLoader {
public:
    std::shared_ptr<SceneFileLoader> inner = makeSceneFileLoader();
    std::atomic<bool> open{false};

    std::shared_ptr<const PreparedScene> read(const std::string& path, std::string& error) override {
        if (path.find(app::GameConstant::MainSceneName) != std::string::npos)
            for (int waited = 0; !open && waited < 10000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return inner->read(path, error);
    }
    bool instantiate(const PreparedScene& prepared, Scene& into, std::string& error) override {
        return inner->instantiate(prepared, into, error);
    }
};

class RiteStepsTest : public ShellTest {
public:
    RiteStepsTest() {
        audioFollowsFrames(world);
        startManagers();
        spawn<app::GameSceneManager>("GameSceneManager");
        guide = makeGuideVoice(world);
        // The settings load on their first frame; the visit's language is set after it.
        frames(1);
    }

    // The guided visit of this pilgrim, in English unless said.
    void enterUmrah(int character = 0, int language = 1) { openMakka(app::PlayType::Umraa, character, language); }

    GameObject* at(const std::string& path) {
        GameObject* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) {
        GameObject* o = at(path);
        return o && o->activeSelf();
    }
    void on(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) at(p)->SetActive(true);
    }
    void off(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) at(p)->SetActive(false);
    }
    std::string voice() const { return guide.source->isPlaying() ? guide.playing() : "stopped"; }

    app::VediosManager& videos() { return *app::VediosManager::instance; }
    app::AnimationSceneManager& animations() { return *app::AnimationSceneManager::instance; }
    // The video index playing now, or -1.
    int videoPlaying() { return videos().videoPlayer->isPlaying() ? videos().currentVedio : -1; }
    // The animation index started and not yet ended, or -1.
    int animationPlaying() { return animations().isPlaying ? animations().currentIndex : -1; }
    // Frames until `done`, at most `limit` seconds; the seconds taken, or -1.
    double secondsUntil(const std::function<bool()>& done, double limit) {
        for (int f = 1; f <= static_cast<int>(limit / kDt) + 1; ++f) {
            frames(1);
            if (done()) return f * kDt;
        }
        return -1;
    }

    // The instruction last asked for and the quiz level last set, forgotten by forgetAsked().
    app::QuizPanel* quiz() {
        GameObject* q = at("/HaramCanvas/QuizPanel");
        return q ? q->GetComponent<app::QuizPanel>() : nullptr;
    }
    void forgetAsked() {
        if (app::instructionPanel::instance) app::instructionPanel::instance->indexInstruction = -1;
        if (app::QuizPanel* q = quiz()) q->currentLevel = -1;
    }
    std::vector<int> instructionsAsked() const {
        const int i = app::instructionPanel::instance ? app::instructionPanel::instance->indexInstruction : -1;
        return i < 0 ? std::vector<int>{} : std::vector<int>{i};
    }
    int quizLevel() {
        app::QuizPanel* q = quiz();
        return q ? q->currentLevel : -1;
    }

    // Asks for the main scene as the home buttons do, its file held back until openGate.
    void startLeaving() {
        gate = std::make_shared<GatedSceneLoader>();
        world.scenes().setFileLoader(gate);
        world.scenes().setDeterministic(false);
        ASSERT_TRUE(app::GameSceneManager::instance->OpenScene(app::GameConstant::MainSceneName));
    }
    // Lets the main scene in; true once it is the active scene.
    bool openGate() {
        gate->open = true;
        for (int f = 0; f < 600 && activeScene() != app::GameConstant::MainSceneName; ++f) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return activeScene() == app::GameConstant::MainSceneName;
    }

    GuideVoice guide;
    std::shared_ptr<GatedSceneLoader> gate;
};

}  // namespace qv::apptest
