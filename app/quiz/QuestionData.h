// The quiz questions as data assets: a root that lists one asset per rite level (0 Miqat to
// 5 Tawaf), each holding a list of questions per UI language, asked in stored order. The lists of
// one level may differ in length: the quiz asks exactly those of the user's language. The assets
// under data/assets/ are written by tools/make_questions.py from tools/questions/. Plain records.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::app {

struct Question {
    std::string question;
    std::vector<std::string> Answers;  // 2 or 3, in button order
    int trueAnswer = 0;                // index into Answers
};

struct QuestionData {
    std::vector<Question> questions;
};

struct ScriptableCreator {
    std::vector<QuestionData> questionsData;  // by UI language
};

struct CreateQuestionLevel {
    std::vector<std::shared_ptr<ScriptableCreator>> levalQuestions;  // by rite level
};

}  // namespace qv::app
