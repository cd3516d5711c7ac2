// QuizPanel: a run of questions, the answer colours and points, the result and leaving early.
#include "app/quiz/QuizPanel.h"

#include <string>

#include "app/common/GameConstant.h"
#include "app/localisation/LanguageManager.h"
#include "app/localisation/Languages.h"
#include "app/quiz/FinishQuiz.h"
#include "app/rites/SceneManagers.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

using AutoLocalization::LanguageManager;

constexpr Color kRightAnswer{0, 1, 0, 1};
constexpr Color kWrongAnswer{1, 0, 0, 1};

// Question and answer texts shaped for the user's language; as written without a manager.
std::string forQuiz(const std::string& text) {
    LanguageManager* languages = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
    return languages ? languages->ArabicTranslationQuiz(text) : text;
}

// Falls back to the key itself when there is no LanguageManager, so the dialog still has some text
// to show.
std::string meaning(const std::string& key) {
    LanguageManager* languages = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
    return languages ? languages->GetMeaning(key) : key;
}

}  // namespace

// Starts a new run each time the panel is shown. savPoints takes the number of stars held, not
// points, and must be read now: the result panel overwrites that preference before FinsishQuiz
// works out the gain. currentIndex goes to 0 before FillQuestion, which reads it. The map button
// is unlocked because the end of the last run locked it.
void QuizPanel::onEnable() {
    savPoints = prefs::global().getInt(GameConstant::KeyStarsCount + std::to_string(currentLevel), 0);
    currentIndex = 0;
    FillQuestion();
    ResetImages();
    points = 0;
    InteracButtons(true);
    if (mapButton) mapButton->interactable = true;
}

// The listeners are added here and not in onEnable, which runs at every showing; there they would
// pile up and one tap would count several times.
void QuizPanel::onStart() {
    SetDirectionText();
    if (mapButton) {
        // The listener keeps a Ref and asks it again at each click, so a panel that has gone in
        // the meantime is skipped.
        Ref<QuizPanel> self(this);
        mapButton->onClick.AddListener([self] {
            if (QuizPanel* p = self.get()) p->OpenMapClickButton();
        });
    } else {
        log::error("QuizPanel on " + gameObject()->path() + ": the slot mapButton is empty");
    }
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        if (!buttons[k]) continue;
        // Locked after a tap, the answers show which was right: they must stay readable.
        buttons[k]->fadesWhenLocked = false;
        Ref<QuizPanel> self(this);
        // k is captured by value, which gives each button its own answer number. currentAnswer
        // must be set before CheckAnswer reads it. The buttons are locked straight after, so a
        // second tap during the pause cannot score again or move the index on; NextQuestion
        // unlocks them.
        buttons[k]->onClick.AddListener([self, k] {
            QuizPanel* p = self.get();
            if (!p) return;
            p->currentAnswer = static_cast<int>(k);
            p->CheckAnswer();
            p->InteracButtons(false);
        });
    }
}

// Finds the list for the current level and language, or logs what is missing and returns null. The
// pointer leads into the question asset itself, so it is not to be kept beyond the asset. The
// language is asked for at each call, not remembered from the start of the run.
const std::vector<Question>* QuizPanel::questionList() {
    const std::string what = "QuizPanel: quiz level " + std::to_string(currentLevel);
    if (!Quesions) {
        log::error("QuizPanel on " + gameObject()->path() + ": the slot Quesions is empty");
        return nullptr;
    }
    const auto& levels = Quesions->levalQuestions;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge number. A
    // level may also be present in the list but empty, hence the last test.
    if (currentLevel < 0 || static_cast<std::size_t>(currentLevel) >= levels.size() || !levels[currentLevel]) {
        log::error(what + " does not exist: the question asset holds " + std::to_string(levels.size()) + " levels");
        return nullptr;
    }
    // The language's number is the index into the lists: Arabic, 0, reads the first and English,
    // 1, the second. The order of the lists in the asset must follow the enumeration.
    const int language = static_cast<int>(currentUiLanguage("QuizPanel"));
    const auto& lists = levels[currentLevel]->questionsData;
    if (language < 0 || static_cast<std::size_t>(language) >= lists.size()) {
        log::error(what + " has no questions in language " + std::to_string(language));
        return nullptr;
    }
    return &lists[language].questions;
}

// Returns null once currentIndex has reached the length of the list, as it has after the last
// answer, so call it while a question is open.
const Question* QuizPanel::currentQuestion() {
    const std::vector<Question>* list = questionList();
    if (!list) return nullptr;
    if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= list->size()) {
        log::error("QuizPanel: quiz level " + std::to_string(currentLevel) + " has no question " +
                   std::to_string(currentIndex) + ": its list holds " + std::to_string(list->size()));
        return nullptr;
    }
    return &(*list)[currentIndex];
}

// All checks come before the first label is changed, so a faulty question does not end up half
// shown over the one before.
void QuizPanel::FillQuestion() {
    const Question* q = currentQuestion();
    if (!q) return;
    const std::string what =
        "QuizPanel: question " + std::to_string(currentIndex) + " of quiz level " + std::to_string(currentLevel);
    if (q->Answers.size() < 2 || q->Answers.size() > 3)
        return log::error(what + " has " + std::to_string(q->Answers.size()) + " answers, not 2 or 3");
    // The labels need to cover this question's answers, but three buttons are needed even for two
    // answers, because the third is then hidden through buttons[2].
    if (answers.size() < q->Answers.size() || buttons.size() < 3)
        return log::error("QuizPanel on " + gameObject()->path() + ": the answer labels and buttons are not 3 each");
    if (textQuestion) textQuestion->setText(forQuiz(q->question));
    for (std::size_t k = 0; k < 2; ++k)
        if (answers[k]) answers[k]->setText(forQuiz(q->Answers[k]));
    if (!buttons[2]) return;
    // A question with two answers hides the third button. The next one with three must show it
    // again, which is why the code below activates it each time.
    if (q->Answers.size() == 2) {
        buttons[2]->gameObject()->SetActive(false);
        return;
    }
    buttons[2]->gameObject()->SetActive(true);
    if (answers[2]) answers[2]->setText(forQuiz(q->Answers[2]));
}

void QuizPanel::ResetImages() {
    for (const Ref<ui::Image>& image : Imagebuttons)
        if (image) image->color = defaultColor;
}

void QuizPanel::InteracButtons(bool value) {
    for (const Ref<ui::Button>& button : buttons)
        if (button) button->interactable = value;
}

// A number without an image is logged rather than indexed, as Imagebuttons is filled apart from
// the buttons and may be shorter.
void QuizPanel::colour(int answer, Color color) {
    if (answer >= 0 && static_cast<std::size_t>(answer) < Imagebuttons.size() && Imagebuttons[answer])
        Imagebuttons[answer]->color = color;
    else
        log::error("QuizPanel on " + gameObject()->path() + ": answer " + std::to_string(answer) + " has no image");
}

// Scores currentAnswer, colours the buttons and starts the pause before the next question or the
// result. A right answer adds questionPoint and turns green; a wrong one turns red, adds nothing,
// and the right one turns green beside it.
void QuizPanel::CheckAnswer() {
    const Question* q = currentQuestion();
    if (!q) return;
    // Not tested for null: currentQuestion has just found its question in this same list.
    const std::vector<Question>* list = questionList();
    // The right answer comes from the asset, so it is checked before it is used as an index. With
    // two answers, a trueAnswer of 2 is refused here.
    if (q->trueAnswer < 0 || static_cast<std::size_t>(q->trueAnswer) >= q->Answers.size() ||
        static_cast<std::size_t>(q->trueAnswer) >= buttons.size())
        return log::error("QuizPanel: question " + std::to_string(currentIndex) + " of quiz level " +
                          std::to_string(currentLevel) + " gives the right answer as " + std::to_string(q->trueAnswer) +
                          ", which is not one of its answers");
    if (currentAnswer == q->trueAnswer) {
        points += questionPoint;
        colour(currentAnswer, kRightAnswer);
    } else {
        colour(currentAnswer, kWrongAnswer);
        colour(q->trueAnswer, kRightAnswer);
    }
    // Moved on before the comparison. With three questions, the first answer gives 1, which is
    // below 3, so another follows; the third gives 3 and the run finishes.
    currentIndex += 1;
    if (static_cast<std::size_t>(currentIndex) < list->size())
        StartCoroutine(NextQustionAfter(kNextQuestionPause));
    else
        finishAfterPause();
}

// Waits so that the colours of the last answer can be seen, then shows the result.
void QuizPanel::finishAfterPause() {
    // The run is decided: leaving now would put the map and then the result on screen.
    if (mapButton) mapButton->interactable = false;
    StartCoroutine(FinshQuizAfter(kResultPause));
}

// The colours go back before the new text appears, so that the old verdict is not seen on the new
// answers, and the buttons are unlocked last.
void QuizPanel::NextQuestion() {
    ResetImages();
    FillQuestion();
    InteracButtons(true);
}

// The buttons stay locked and coloured during the wait, which gives the user time to see the right
// answer.
Routine QuizPanel::NextQustionAfter(float time) {
    co_await WaitForSeconds{time};
    NextQuestion();
    InteracButtons(true);
}

Routine QuizPanel::FinshQuizAfter(float time) {
    co_await WaitForSeconds{time};
    FinsishQuiz();
}

// Hands the points to the result panel, hides the quiz and adds to the overall total. SetPointText
// replaces the stored stars on the way, so the gain below relies on savPoints from onEnable and
// not on the preference.
void QuizPanel::FinsishQuiz() {
    if (GameObject* result = rites::panelSlot("QuizPanel", "FinishExam")) {
        result->SetActive(true);
        if (FinishQuiz* finish = result->GetComponent<FinishQuiz>())
            finish->SetPointText(points, currentLevel);
        else
            log::error("QuizPanel: " + result->path() + " has no FinishQuiz; the result is not shown or saved");
    }
    if (GameObject* quiz = rites::panelSlot("QuizPanel", "QuizPanel")) quiz->SetActive(false);
    // Only what this run scored beyond the stars already held counts towards the total.
    const int gain = points - savPoints * questionPoint;
    if (gain >= 0) {
        prefs::Store& store = prefs::global();
        store.setInt(GameConstant::KeyQuizPoints, store.getInt(GameConstant::KeyQuizPoints, 0) + gain);
    }
}

// Asks before leaving. The answer comes later, so both callbacks hold a Ref and check that the
// panel still exists before they call it.
void QuizPanel::OpenMapClickButton() {
    ConfirmationPanel* dialog = ConfirmationPanel::Instance();
    if (!dialog) return;
    Ref<QuizPanel> self(this);
    dialog->ShowConfirmationPanel(
        meaning("ExitQuiz_Text"), meaning("Yes_Text"), meaning("No_Text"),
        [self] {
            if (QuizPanel* p = self.get()) p->OpenMap();
        },
        [self] {
            if (QuizPanel* p = self.get()) p->No();
        });
}

// An abandoned run saves nothing: stars, locks and the total are written on the way through
// FinsishQuiz, which is not called here.
void QuizPanel::OpenMap() {
    points = 0;
    if (GameObject* map = rites::CurrentMapPanel("QuizPanel")) map->SetActive(true);
    gameObject()->SetActive(false);
}

// Asks the LanguageManager first and falls back to currentUiLanguage without one. Languages
// outside the four named keep the line spacing the labels already have.
void QuizPanel::SetDirectionText() {
    LanguageManager* languages = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
    const Languages language = languages ? languages->CurrentLanguage() : currentUiLanguage("QuizPanel");
    switch (language) {
        case Languages::Arabic:
        case Languages::Urdu:
            LanguageRight();
            break;
        case Languages::English:
        case Languages::Indonesian:
            LangugeLeft();
            break;
        default:
            break;
    }
}

// Sets the question and the answer labels together, so that they do not differ in spacing.
void QuizPanel::setLineSpacing(float spacing) {
    if (textQuestion) textQuestion->lineSpacing = spacing;
    for (const Ref<ui::Text>& label : answers)
        if (label) label->lineSpacing = spacing;
}

// The labels lay Arabic and Urdu lines out in reading order themselves, so those lines stack
// downwards as the others do. A negative spacing, which text reversed as a whole would need,
// puts a question's second line above its first.
void QuizPanel::LanguageRight() {
    setLineSpacing(1.0f);
}

// Set outright rather than left alone, so the result does not depend on the spacing the labels had
// before.
void QuizPanel::LangugeLeft() {
    setLineSpacing(1.0f);
}

}  // namespace qv::app
