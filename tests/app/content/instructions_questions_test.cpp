// The instruction texts, their timings, the quiz questions and the information cards as shipped,
// read by the app's own strict loader: every instruction, question and card exists in the four UI
// languages, spelled with the letters of its language; each instruction says what the guide voice of its number
// says, and its lines keep pace with that voice; every right answer is one of its question's two
// or three answers; every line, question and answer fits the label that shows it; and the
// wrong-way alert reads in two lines at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/guidance/InstructionData.h"
#include "app/localisation/RightToLeftShaping.h"
#include "app/quiz/QuestionData.h"
#include "app/tawaf/InfoData.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/audio/decode.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"
#include "tests/app/content/content_files.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest::content {
namespace {

constexpr std::size_t kInstructions = 12;  // 0 to 11: every rite step that asks for one
constexpr std::size_t kLevels = 6;         // 0 Miqat to 5 Tawaf
constexpr std::size_t kQuestionsALevel = 4;

template <class T>
std::shared_ptr<T> loadShipped(const std::string& path) {
    registerAllTypes();
    assets::setDataRoot(sourcePath("data"));
    std::shared_ptr<T> asset = Resources::Load<T>(path);
    assets::setDataRoot("");
    return asset;
}

std::vector<std::string> splitAtSpaces(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(' ', from)) != std::string::npos; from = at + 1)
        words.push_back(text.substr(from, at - from));
    words.push_back(text.substr(from));
    return words;
}

// The lines of an instruction as the panel shows them: `perLine` words each, a space before
// each word.
std::vector<std::string> revealedLines(const std::string& text, int perLine) {
    std::vector<std::string> lines;
    const std::vector<std::string> words = splitAtSpaces(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i % static_cast<std::size_t>(perLine) == 0) lines.emplace_back();
        lines.back() += " " + words[i];
    }
    return lines;
}

// The object at `path` ("HaramCanvas/QuizPanel/questionText") of a scene file, found by names.
const nlohmann::json* sceneObject(const nlohmann::json& scene, const std::string& path) {
    const nlohmann::json* list = &scene.at("objects");
    const nlohmann::json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        found = nullptr;
        for (const nlohmann::json& o : *list)
            if (o.value("name", "") == name) found = &o;
        if (!found) return nullptr;
        list = found->contains("children") ? &found->at("children") : nullptr;
        from = slash + 1;
        if (!list && from <= path.size()) return nullptr;
    }
    return found;
}

// The fields of a component as the scene writes them, on an object of its own or, for a
// template instance, in the instance's override of its root.
const nlohmann::json& fieldsOf(const nlohmann::json& object, const std::string& type) {
    if (object.contains("template")) return object.at("overrides").at(".").at("components").at(type).at("fields");
    for (const nlohmann::json& c : object.at("components"))
        if (c.at("type") == type) return c.at("fields");
    throw std::runtime_error("no " + type + " on " + object.value("name", "?"));
}

// A label's box and font size, in canvas units.
struct LabelBox {
    float width, height;
    int fontSize;
};

LabelBox labelIn(const nlohmann::json& scene, const std::string& parent, const std::string& label) {
    const nlohmann::json& outer = fieldsOf(*sceneObject(scene, parent), "RectTransform").at("sizeDelta");
    const nlohmann::json& inner = *sceneObject(scene, parent + "/" + label);
    // The label's anchors span its parent, so its size is the parent's plus its own size delta.
    const nlohmann::json& delta = fieldsOf(inner, "RectTransform").at("sizeDelta");
    const bool spans = fieldsOf(inner, "RectTransform").at("anchorMax")[0] == 1;
    return {spans ? outer[0].get<float>() + delta[0].get<float>() : delta[0].get<float>(),
            spans ? outer[1].get<float>() + delta[1].get<float>() : delta[1].get<float>(),
            fieldsOf(inner, "Text").at("fontSize").get<int>()};
}

// How a label of each UI language lays out `text`: in that language's font, shaped as the
// language manager shapes it for that language.
class Fit {
public:
    Fit() {
        const nlohmann::json start = readJson("data/scenes/start.json");
        const nlohmann::json& fonts =
            fieldsOf(*sceneObject(start, "LanguageManager"), "LanguageManager").at("fontsLanguage");
        fonts_ = {fonts.at("Arabic"), fonts.at("English"), fonts.at("Indonisian"), fonts.at("Urdue")};
    }

    // Empty when `text` keeps inside `box` in at most `maxLines` lines; otherwise what is wrong.
    std::string check(std::size_t language, const std::string& text, const LabelBox& box,
                      std::size_t maxLines = SIZE_MAX) {
        // Arabic drops its diacritics, Urdu keeps them.
        std::string shown = text;
        if (language == 0) shown = app::shapeDroppingDiacritics(text);
        if (language == 3) shown = app::shapeKeepingDiacritics(text);
        const auto font = text::FontRegistry::instance().find(fonts_[language]);
        if (!font) return "no font " + fonts_[language];
        const render::TextLayout laid =
            render::layoutText(cache_, render::labelStyle(font.get(), box.fontSize), shown, {box.width, box.height});
        const float height = float(laid.lines.size()) * laid.metrics.lineHeight;
        if (laid.width > box.width + 0.5f)
            return "a word is wider than the label (" + std::to_string(laid.width) + " > " + std::to_string(box.width) +
                   ")";
        if (height > box.height + 0.5f)
            return std::to_string(laid.lines.size()) + " lines, " + std::to_string(height) + " high in a label of " +
                   std::to_string(box.height);
        if (laid.lines.size() > maxLines) return std::to_string(laid.lines.size()) + " lines";
        return {};
    }

private:
    std::vector<std::string> fonts_;
    render::GlyphCache cache_;
};

TEST(Instructions, EachIsTheGuideTextOfItsNumberInEveryUiLanguageSpelledInItsOwnLetters) {
    const auto texts = loadShipped<app::CreateScriptableInstructions>("Instructions");
    ASSERT_NE(texts, nullptr);
    ASSERT_GE(texts->instructions.size(), kInstructions);
    const char* const folders[] = {"ar", "en", "id", "ur"};
    for (std::size_t language = 0; language < kUiLanguages.size(); ++language) {
        const std::vector<std::string> spoken = readGuideSections(folders[language]);
        ASSERT_EQ(spoken.size(), texts->instructions.size()) << kUiLanguages[language];
        for (std::size_t i = 0; i < texts->instructions.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << kUiLanguages[language] << " instruction " << i);
            const auto& byLanguage = texts->instructions[i].instructionLanguages;
            ASSERT_EQ(byLanguage.size(), kUiLanguages.size());
            std::string shown = byLanguage[language];
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            EXPECT_EQ(shown, spoken[i]) << "the text and the voice differ: run tools/make_instructions.py";
            for (const std::string& fault : spellingFaults(kUiLanguages[language], shown)) ADD_FAILURE() << fault;
        }
    }
}

TEST(Instructions, EveryLanguageTimesEachOneAndItsLinesKeepPaceWithTheVoiceAndFitTheBox) {
    const auto texts = loadShipped<app::CreateScriptableInstructions>("Instructions");
    ASSERT_NE(texts, nullptr);
    const nlohmann::json clips = readJson("data/assets/GuideVoiceClips.json").at("fields");
    const char* const lists[] = {"Clips", "EnglishClips", "IndonisanClips", "UrduClips"};
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    const nlohmann::json& panel = fieldsOf(*sceneObject(scene, "HaramCanvas/InstructionPanel"), "instructionPanel");
    const double startDelay = panel.value("strtDelay", 1.5);
    const LabelBox box = labelIn(scene, "HaramCanvas/InstructionPanel", "Box/instructionText");
    Fit fit;
    for (std::size_t language = 0; language < kUiLanguages.size(); ++language) {
        const auto times = loadShipped<app::FillInstrusctionsData>(panel.at("fillInstrusctions")[language]);
        ASSERT_NE(times, nullptr) << kUiLanguages[language];
        ASSERT_EQ(times->instructionTimeData.size(), texts->instructions.size()) << kUiLanguages[language];
        for (std::size_t i = 0; i < texts->instructions.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << kUiLanguages[language] << " instruction " << i);
            const app::InstructionTimeData& t = times->instructionTimeData[i];
            ASSERT_GE(t.wordsInLine, 1);
            ASSERT_GT(t.timeBetweenLines, 0.0f);
            const std::string& text = texts->instructions[i].instructionLanguages[language];
            const std::vector<std::string> lines = revealedLines(text, t.wordsInLine);
            for (const std::string& line : lines)
                if (const std::string why = fit.check(language, line, box); !why.empty())
                    ADD_FAILURE() << why << ":" << line;

            // When each line shows, against when the voice, at an even pace, reaches its first
            // word: never more than the time one line takes to say.
            const auto clip =
                audio::loadClipFile(sourcePath("data/" + clips.at(lists[language])[i].get<std::string>()));
            ASSERT_NE(clip, nullptr);
            const double words = double(splitAtSpaces(text).size());
            const double perLine = t.wordsInLine * clip->length() / words;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const double shows = lines.size() == 1      ? t.timeBetweenLines
                                     : k + 1 < lines.size() ? startDelay + double(k) * t.timeBetweenLines
                                                            : startDelay + double(k + 1) * t.timeBetweenLines;
                const double said = double(k) * perLine;
                EXPECT_LT(std::abs(shows - said), perLine)
                    << "line " << k << " shows at " << shows << " s, said at " << said;
            }
        }
    }
}

TEST(Questions, EveryLevelAsksAtLeastFourInEachLanguageEachWithOneRightAnswerOfTwoOrThreeThatFit) {
    const auto root = loadShipped<app::CreateQuestionLevel>("QuestionLevels");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->levalQuestions.size(), kLevels);
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    EXPECT_EQ(fieldsOf(*sceneObject(scene, "HaramCanvas/QuizPanel"), "QuizPanel").at("Quesions"), "QuestionLevels");
    const LabelBox questionBox = labelIn(scene, "HaramCanvas/QuizPanel", "questionText");
    const LabelBox answerBox = labelIn(scene, "HaramCanvas/QuizPanel/answer1", "answerText");
    Fit fit;
    for (std::size_t level = 0; level < kLevels; ++level) {
        ASSERT_NE(root->levalQuestions[level], nullptr);
        const auto& lists = root->levalQuestions[level]->questionsData;
        ASSERT_EQ(lists.size(), kUiLanguages.size()) << "level " << level;
        for (std::size_t language = 0; language < kUiLanguages.size(); ++language) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", " << kUiLanguages[language]);
            const auto& questions = lists[language].questions;
            EXPECT_GE(questions.size(), kQuestionsALevel);
            for (const app::Question& q : questions) {
                SCOPED_TRACE(q.question);
                EXPECT_FALSE(q.question.empty());
                EXPECT_GE(q.Answers.size(), 2u);
                EXPECT_LE(q.Answers.size(), 3u);
                EXPECT_GE(q.trueAnswer, 0);
                EXPECT_LT(static_cast<std::size_t>(q.trueAnswer), q.Answers.size());
                for (const std::string& fault : spellingFaults(kUiLanguages[language], q.question))
                    ADD_FAILURE() << fault;
                if (const std::string why = fit.check(language, q.question, questionBox); !why.empty())
                    ADD_FAILURE() << why;
                for (const std::string& a : q.Answers) {
                    EXPECT_FALSE(a.empty());
                    for (const std::string& fault : spellingFaults(kUiLanguages[language], a))
                        ADD_FAILURE() << fault << ": " << a;
                    if (const std::string why = fit.check(language, a, answerBox); !why.empty())
                        ADD_FAILURE() << why << ": " << a;
                }
            }
        }
    }
}

TEST(InfoCards, EveryCardOfTheSceneHasATitleAndATextInEveryUiLanguage) {
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    const nlohmann::json* panel = sceneObject(scene, "Tawaf/TawafManagers/InfoPanel");
    ASSERT_NE(panel, nullptr);
    const auto cards = loadShipped<app::CreateScriptableInfoData>(fieldsOf(*panel, "InfoPanel").at("infoData"));
    ASSERT_NE(cards, nullptr);
    ASSERT_FALSE(cards->infoData.empty());
    for (std::size_t card = 0; card < cards->infoData.size(); ++card) {
        const auto& byLanguage = cards->infoData[card].infoData;
        ASSERT_EQ(byLanguage.size(), kUiLanguages.size()) << "card " << card;
        for (std::size_t language = 0; language < kUiLanguages.size(); ++language) {
            SCOPED_TRACE(::testing::Message() << "card " << card << ", " << kUiLanguages[language]);
            const app::InfoElement& e = byLanguage[language];
            EXPECT_FALSE(e.tittle.empty());
            EXPECT_FALSE(e.infoText.empty());
            for (const std::string* text : {&e.tittle, &e.infoText})
                for (const std::string& fault : spellingFaults(kUiLanguages[language], *text)) ADD_FAILURE() << fault;
        }
    }
}

// An alert read at a glance while walking: one line, two at most, in every language.
TEST(Labels, TheWrongWayBannerReadsInTwoLinesAtMostInEveryUiLanguage) {
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    const LabelBox box = labelIn(scene, "HaramCanvas/AlertWrongWayPanel", "WrongWay_Text");
    const nlohmann::json words = readJson("data/assets/LanguageDatabase.json").at("fields").at("database");
    const auto word = std::find_if(words.begin(), words.end(), [](auto& w) { return w.at("word") == "WrongWay_Text"; });
    ASSERT_NE(word, words.end());
    Fit fit;
    for (std::size_t language = 0; language < kUiLanguages.size(); ++language) {
        const nlohmann::json& meanings = word->at("wordTranslation");
        const auto meaning = std::find_if(meanings.begin(), meanings.end(),
                                          [&](auto& m) { return m.at("country") == kUiLanguages[language]; });
        ASSERT_NE(meaning, meanings.end()) << kUiLanguages[language];
        if (const std::string why = fit.check(language, meaning->at("meaning"), box, 2); !why.empty())
            ADD_FAILURE() << kUiLanguages[language] << ": " << why;
    }
}

}  // namespace
}  // namespace qv::apptest::content
