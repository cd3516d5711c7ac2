// The quiz at the end of a rite: every question of the rite's list in the user's language, in
// stored order, with two or three answer buttons. A tap locks the buttons and colours the answer
// green when it is right, red when it is wrong (and the right one green), scores 10 points for a
// right answer, and after a pause shows the next question; after the last one the result panel
// takes the score and the user's total points grow by what this run scored beyond the stars he
// held. Until the last answer is in, the map button leaves after a confirmation, saving nothing;
// after it the result comes first. The locked answers keep a clear face. Each activation is a
// new run of the level its opener set. Leans on the question assets, the settings, the language
// manager, the confirmation dialog, the preference store and the panel registry.
#pragma once

#include <memory>
#include <vector>

#include "app/quiz/QuestionData.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv::app {

class QuizPanel : public Component {
public:
    static constexpr int questionPoint = 10;
    // How long the colours of an answer stay before the next question, and before the result.
    static constexpr float kNextQuestionPause = 2.5f;
    static constexpr float kResultPause = 2.0f;

    std::shared_ptr<CreateQuestionLevel> Quesions;
    Ref<ui::Text> textQuestion;
    std::vector<Ref<ui::Text>> answers;        // 3, in button order
    std::vector<Ref<ui::Button>> buttons;      // 3
    std::vector<Ref<ui::Image>> Imagebuttons;  // the answers' backgrounds, by button
    Ref<ui::Button> mapButton;
    Color defaultColor{0.957f, 0.937f, 0.894f, 1.0f};
    int currentLevel = 0;
    int currentIndex = 0;
    int currentAnswer = 0;
    int points = 0;
    int savPoints = 0;

    void CheckAnswer();
    void NextQuestion();
    void FillQuestion();
    void ResetImages();
    void InteracButtons(bool value);
    void FinsishQuiz();
    void OpenMapClickButton();
    void OpenMap();
    void No() {}
    void SetDirectionText();
    void LanguageRight();
    void LangugeLeft();
    void SelectAnsswer(int index) { currentAnswer = index; }
    Routine NextQustionAfter(float time);
    Routine FinshQuizAfter(float time);

protected:
    void onEnable() override;
    void onStart() override;

private:
    // The list of the current level in the user's language; null after an error line.
    const std::vector<Question>* questionList();
    // Question `currentIndex` of that list; null after an error line.
    const Question* currentQuestion();
    void colour(int answer, Color color);
    void finishAfterPause();
    void setLineSpacing(float spacing);
};

}  // namespace qv::app
