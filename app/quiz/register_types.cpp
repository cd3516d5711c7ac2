// Registers the quiz subsystem's records and components: the question assets, the quiz panel and
// its result.
#include "app/register_types.h"

#include "app/quiz/FinishQuiz.h"
#include "app/quiz/QuestionData.h"
#include "app/quiz/QuizPanel.h"
#include "engine/scene/component_registry.h"

namespace qv::app::quiz {
namespace {

// The strings given here are lookup keys: code elsewhere finds types and fields by their
// registered names, and the compiler does not compare a string with the member beside it. A
// renamed member therefore keeps its old key until the string is changed too, and the odd
// spellings have to match on both sides.
void registerQuestions() {
    // Data assets: a level, a language or a question without its parts is refused where it is
    // written, before any quiz opens.
    registerRecord<Question>("Question")
        .field("question", &Question::question)
        .field("Answers", &Question::Answers, Required)
        .field("trueAnswer", &Question::trueAnswer);
    registerRecord<QuestionData>("QuestionData").field("questions", &QuestionData::questions, Required);
    // Required sits on the field that leads to the next part down, so the check covers the chain
    // from levalQuestions through questionsData and questions to Answers.
    registerRecord<ScriptableCreator>("ScriptableCreator")
        .field("questionsData", &ScriptableCreator::questionsData, Required);
    registerRecord<CreateQuestionLevel>("CreateQuestionLevel")
        .field("levalQuestions", &CreateQuestionLevel::levalQuestions, Required);
}

void registerPanels() {
    using Q = QuizPanel;
    // The six Required fields are references and lists, which have no usable default. The colour
    // and the counters may be left out, because the class initialises them. questionPoint is a
    // static constant with no member pointer, so it goes through a getter and can be read (10) but
    // not set. The two coroutines and the private helpers stay unregistered and cannot be called
    // by name.
    registerType<Q>("QuizPanel")
        .field("Quesions", &Q::Quesions, Required)
        .field("textQuestion", &Q::textQuestion, Required)
        .field("answers", &Q::answers, Required)
        .field("buttons", &Q::buttons, Required)
        .field("Imagebuttons", &Q::Imagebuttons, Required)
        .field("mapButton", &Q::mapButton, Required)
        .field("defaultColor", &Q::defaultColor)
        .field("currentLevel", &Q::currentLevel)
        .field("currentIndex", &Q::currentIndex)
        .field("currentAnswer", &Q::currentAnswer)
        .field("points", &Q::points)
        .field("savPoints", &Q::savPoints)
        .readOnly<int>("questionPoint", [](const Q&) { return Q::questionPoint; })
        .method("CheckAnswer", &Q::CheckAnswer)
        .method("NextQuestion", &Q::NextQuestion)
        .method("FillQuestion", &Q::FillQuestion)
        .method("ResetImages", &Q::ResetImages)
        .method("InteracButtons", &Q::InteracButtons)
        .method("FinsishQuiz", &Q::FinsishQuiz)
        .method("OpenMapClickButton", &Q::OpenMapClickButton)
        .method("OpenMap", &Q::OpenMap)
        .method("No", &Q::No)
        .method("SetDirectionText", &Q::SetDirectionText)
        .method("LanguageRight", &Q::LanguageRight)
        .method("LangugeLeft", &Q::LangugeLeft)
        .method("SelectAnsswer", &Q::SelectAnsswer);

    using F = FinishQuiz;
    // As with the quiz panel, the references are Required, while indexLevel may be left out.
    registerType<F>("FinishQuiz")
        .field("restartQuizButton", &F::restartQuizButton, Required)
        .field("homeButton", &F::homeButton, Required)
        .field("mapButton", &F::mapButton, Required)
        .field("statusText", &F::statusText, Required)
        .field("pointText", &F::pointText, Required)
        .field("stars", &F::stars, Required)
        .field("indexLevel", &F::indexLevel)
        .method("SetPointText", &F::SetPointText)
        .method("FillStatus", &F::FillStatus)
        .method("ActiveStars", &F::ActiveStars)
        .method("UnlockNextLevel", &F::UnlockNextLevel)
        .method("RestartQuizButtonClick", &F::RestartQuizButtonClick)
        .method("HomeButtonClick", &F::HomeButtonClick)
        .method("OpenMap", &F::OpenMap);
}

}  // namespace

// The question records come first, since QuizPanel's Quesions field points to a
// CreateQuestionLevel.
void registerTypes() {
    registerQuestions();
    registerPanels();
}

}  // namespace qv::app::quiz
