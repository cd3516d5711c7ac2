// The quiz tests' fixture: the quiz panel and its result panel built in code as the gameplay
// scene lays them out (three answer buttons, each with its coloured face and its label), the
// panel registry with the eight rite maps, the pilgrim and the settings, and a question asset
// made in code. Answers are tapped through the harness, as a user taps them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/quiz/FinishQuiz.h"
#include "app/quiz/QuizPanel.h"
#include "app/shell/UIPanelsReference.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scenario/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

// A question whose right answer is `right`, with `count` answers "a0", "a1"...
inline app::Question question(const std::string& text, int count, int right) {
    app::Question q{text, {}, right};
    for (int i = 0; i < count; ++i) q.Answers.push_back("a" + std::to_string(i));
    return q;
}

class QuizTest : public AppWorldTest {
protected:
    QuizTest() {
        spawn<app::SaveManager>("Save");
        settings = spawn<app::SettingDataManeger>("Settings");
        frames(1);
        settings->settingData.language = 1;
        levels = std::make_shared<app::CreateQuestionLevel>();
        for (int level = 0; level < 6; ++level) {
            auto lists = std::make_shared<app::ScriptableCreator>();
            lists->questionsData.assign(
                4, app::QuestionData{{question("q0", 3, 1), question("q1", 2, 0), question("q2", 3, 2)}});
            levels->levalQuestions.push_back(lists);
        }
    }

    // The scene's pieces, made once the questions and the store are as a test wants them.
    void build(int character = 0) {
        prefs::global().setInt("CI", character);
        gender = spawn<app::GenderManager>("GenderManager");
        GameObject* maps = world.createObject("Maps");
        GameObject* r = inactive("UIPanelsReference");
        registry = r->AddComponent<app::UIPanelsReference>();
        registry->mapsUmrra.resize(2);
        for (int g = 0; g < 2; ++g)
            for (int l = 0; l < 4; ++l) {
                GameObject* map =
                    world.createObject("Map" + std::to_string(g) + std::to_string(l), &maps->transform(), false);
                registry->mapsUmrra[g].mapsLanguage.push_back({Ref<GameObject>(map)});
            }

        GameObject* q = inactive("QuizPanel");
        registry->QuizPanel = Ref<GameObject>(q);
        quiz = q->AddComponent<app::QuizPanel>();
        quiz->Quesions = levels;
        quiz->textQuestion = Ref<ui::Text>(world.createObject("question", &q->transform())->AddComponent<ui::Text>());
        for (int k = 0; k < 3; ++k) {
            GameObject* b = world.createObject("answer" + std::to_string(k + 1), &q->transform());
            quiz->buttons.push_back(Ref<ui::Button>(b->AddComponent<ui::Button>()));
            auto* face = world.createObject("Face", &b->transform())->AddComponent<ui::Image>();
            face->color = kPale;
            quiz->Imagebuttons.push_back(Ref<ui::Image>(face));
            quiz->answers.push_back(
                Ref<ui::Text>(world.createObject("text", &b->transform())->AddComponent<ui::Text>()));
        }
        quiz->mapButton = Ref<ui::Button>(world.createObject("mapButton", &q->transform())->AddComponent<ui::Button>());
        quiz->defaultColor = kPale;

        GameObject* f = inactive("FinishExam");
        registry->FinishExam = Ref<GameObject>(f);
        finish = f->AddComponent<app::FinishQuiz>();
        for (const char* name : {"restart", "home", "map"}) {
            auto* b = world.createObject(name, &f->transform())->AddComponent<ui::Button>();
            (std::string(name) == "restart" ? finish->restartQuizButton
             : std::string(name) == "home"  ? finish->homeButton
                                            : finish->mapButton) = Ref<ui::Button>(b);
        }
        finish->statusText = Ref<ui::Text>(world.createObject("status", &f->transform())->AddComponent<ui::Text>());
        finish->pointText = Ref<ui::Text>(world.createObject("points", &f->transform())->AddComponent<ui::Text>());
        for (int i = 0; i < 3; ++i) {
            GameObject* star = world.createObject("star" + std::to_string(i), &f->transform());
            // Small, in a corner: an image without a rect would cover the whole panel.
            auto* rect = star->AddComponent<ui::RectTransform>();
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->sizeDelta = {10, 10};
            finish->stars.push_back(Ref<ui::Image>(star->AddComponent<ui::Image>()));
        }
        r->SetActive(true);
    }

    // The quiz of `level` opened, as the map's rite buttons open it, and shown for a frame.
    void open(int level) {
        quiz->currentLevel = level;
        quiz->gameObject()->SetActive(true);
        frames(1);
    }

    // Taps answer k (0, 1 or 2) and waits out the pause after it.
    void answer(int k, double pause = app::QuizPanel::kNextQuestionPause) {
        ASSERT_TRUE(h.click(quiz->buttons[k]->gameObject()->path()));
        runFor(pause + 0.05);
    }

    // Everything build() made, gone, so that the next build starts afresh.
    void unbuild() {
        for (GameObject* root : {registry->gameObject(), quiz->gameObject(), finish->gameObject(), gender->gameObject(),
                                 world.findByPath("/Maps")})
            world.DestroyImmediate(root);
    }

    GameObject* currentMap() const {
        return registry->mapsUmrra[gender->currentIndex].mapsLanguage[settings->Language()].map.get();
    }

    static constexpr Color kPale{0.96f, 0.94f, 0.89f, 0.0f};

    app::SettingDataManeger* settings = nullptr;
    app::GenderManager* gender = nullptr;
    app::UIPanelsReference* registry = nullptr;
    app::QuizPanel* quiz = nullptr;
    app::FinishQuiz* finish = nullptr;
    std::shared_ptr<app::CreateQuestionLevel> levels;
    scenario::Harness h{world};
};

}  // namespace qv::apptest
