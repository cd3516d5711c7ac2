// The gameplay HUD and its panels in the real scene, as a user meets them: numbers in the digits
// of each language (the lap display, the recorder's time, the quiz score); rows of buttons that
// read from the right in Arabic and Urdu, so that the right-most button in Arabic is the
// left-most in English and Yes comes first in reading order; the skip button at the end of the
// line and the information card's close button at the start of its top edge in each reading
// direction, with the stick put away while a skip row shows; the wrong-way banner under the HUD
// buttons, clear of them, of the lap display, of the Kaaba's middle high in the view and of the
// pilgrim in its middle; and the on-screen stick, whose drag walks the pilgrim while the keys and the stick walk nobody
// behind an open card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/localisation/Languages.h"
#include "app/quiz/FinishQuiz.h"
#include "app/recording/SoundRecorederPanel.h"
#include "app/tawaf/CounterTwaf.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tree.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::PlayType;
using ui::PointerPhase;

const std::string kCanvas = "/HaramCanvas/";
constexpr int kArabic = 0, kEnglish = 1, kIndonesian = 2, kUrdu = 3;

class GameplayHudTest : public ShellTest {
protected:
    GameplayHudTest() {
        startManagers();
        // The window's and the program's frame loop hand the UI its end of events; so does this one.
        world.hooks.pollEvents = [this] { h.ui().endEvents(); };
        // The settings read the store on their first frame: that frame is over before a test
        // picks its language.
        frames(1);
    }
    ~GameplayHudTest() override { world.hooks.pollEvents = nullptr; }

    GameObject* object(const std::string& path) {
        GameObject* o = world.findByPath(kCanvas + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    std::string text(const std::string& path) { return object(path)->GetComponent<ui::Text>()->text(); }

    // Walking: the map put away, the walking HUD up.
    void walk() {
        for (const auto& map : object("Maps")->children()) map->SetActive(false);
        object("ControlsPanel")->SetActive(true);
        object("ButtonsPanel")->SetActive(true);
        frames(1);
    }

    // The buttons drawn under `root`, by name, with the middles of their boxes across the screen.
    std::vector<std::pair<std::string, float>> buttonsAcross(const std::string& root) {
        const ui::UiTree tree = ui::buildUiTree(world, ui::kDefaultScreen);
        const GameObject* top = object(root);
        std::vector<std::pair<std::string, float>> found;
        for (const ui::UiNode& n : tree.nodes) {
            if (!n.object->GetComponent<ui::Button>()) continue;
            for (const GameObject* o = n.object; o; o = o->parent())
                if (o == top) {
                    found.emplace_back(n.object->name, n.box.center().x);
                    break;
                }
        }
        return found;
    }
    static std::string leftMost(const std::vector<std::pair<std::string, float>>& row) {
        return std::min_element(row.begin(), row.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    }
    static std::string rightMost(const std::vector<std::pair<std::string, float>>& row) {
        return std::max_element(row.begin(), row.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    }

    Vec2 centreOf(const std::string& path) {
        const ui::UiTree& tree = h.ui().tree();
        const std::size_t at = ui::nodeOf(tree, object(path));
        return at == ui::kNoNode ? Vec2(-1, -1) : tree.nodes[at].box.center();
    }
    float canvasScale() { return h.ui().tree().views.at(0).scale; }
    ui::PixelRect boxOf(const std::string& path) {
        const ui::UiTree& tree = h.ui().tree();
        const std::size_t at = ui::nodeOf(tree, object(path));
        EXPECT_NE(at, ui::kNoNode) << path << " is not drawn";
        return at == ui::kNoNode ? ui::PixelRect{} : tree.nodes[at].box;
    }
    Vec3 pilgrimAt() { return world.findByPath("/Pilgrims/TpsCharacter")->transform().position(); }
};

TEST_F(GameplayHudTest, NumbersShowInTheDigitsOfEachLanguage) {
    // The lap display starts with a right-to-left mark in Arabic and Urdu, so that the lap
    // walked is read first.
    const struct {
        int language;
        const char* none;
        const char* lap;
        const char* time;
        const char* score;
    } cases[] = {
        {kArabic, "\u200F٠ / ٧", "\u200F٣ / ٧", "٠١:٠٥", "٣٠"},
        {kEnglish, "0 / 7", "3 / 7", "01:05", "30"},
        {kIndonesian, "0 / 7", "3 / 7", "01:05", "30"},
        {kUrdu, "\u200F۰ / ۷", "\u200F۳ / ۷", "۰۱:۰۵", "۳۰"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        openMakka(PlayType::Umraa, 0, c.language);
        EXPECT_EQ(text("counter/Card/counterText"), c.none) << "no lap yet";
        app::CounterTwaf::instance->SetCounter(3);
        EXPECT_EQ(text("counter/Card/counterText"), c.lap);

        GameObject* recorder = object("RecoredPanel");
        recorder->GetComponent<app::SoundRecorederPanel>()->timeRecording = 65;
        recorder->SetActive(true);
        frames(1);
        EXPECT_EQ(text("RecoredPanel/RecordTime"), c.time);
        recorder->SetActive(false);

        GameObject* result = object("FinishExam");
        result->SetActive(true);
        frames(1);
        result->GetComponent<app::FinishQuiz>()->SetPointText(30, 1);
        EXPECT_EQ(text("FinishExam/pointText"), c.score);
        result->SetActive(false);
    }
}

TEST_F(GameplayHudTest, RowsReadFromTheRightInArabicAndUrduAndYesComesFirst) {
    // The recorder's own row (record, play) has a test of its own; here the recorder's card
    // with record and next.
    const char* const rows[] = {"ButtonsPanel", "Suna1Panel", "Suna2Panel", "RecoredPanel",
                                "QuizPanel",    "FinishExam", "TwaffPanel", "SettingsPanel/Panel"};
    auto show = [&](const std::string& row) {
        walk();
        const std::string panel = row.substr(0, row.find('/'));
        object(panel)->SetActive(true);
        if (row == "SettingsPanel/Panel") object(row)->SetActive(true);
        frames(1);
    };
    std::vector<std::vector<std::pair<std::string, float>>> english;
    openMakka(PlayType::Umraa, 0, kEnglish);
    for (const char* row : rows) {
        show(row);
        english.push_back(buttonsAcross(row));
        EXPECT_GE(english.back().size(), 2u) << row;
        object(std::string(row).substr(0, std::string(row).find('/')))->SetActive(false);
    }
    // Yes, the main action, at the start of the line in English; home where reading starts.
    EXPECT_EQ(leftMost(english[1]), "yesButton");
    EXPECT_EQ(leftMost(english[0]), "HomeSeneButton");
    const float width = float(ui::kDefaultScreen.width);
    for (int language : {kArabic, kUrdu}) {
        SCOPED_TRACE(language);
        openMakka(PlayType::Umraa, 0, language);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE(rows[i]);
            show(rows[i]);
            const auto mirrored = buttonsAcross(rows[i]);
            ASSERT_EQ(mirrored.size(), english[i].size());
            EXPECT_EQ(rightMost(mirrored), leftMost(english[i]));
            EXPECT_EQ(leftMost(mirrored), rightMost(english[i]));
            // Every button stands where its English one would in a mirror.
            for (const auto& [name, x] : mirrored) {
                const auto en =
                    std::find_if(english[i].begin(), english[i].end(), [&](auto& e) { return e.first == name; });
                ASSERT_NE(en, english[i].end()) << name;
                EXPECT_NEAR(x, width - en->second, 2.0f) << name;
            }
            object(std::string(rows[i]).substr(0, std::string(rows[i]).find('/')))->SetActive(false);
        }
    }
}

TEST_F(GameplayHudTest, SkipCloseAndTheWrongWayBannerStandWhereEachLanguageReadsThem) {
    const float width = float(ui::kDefaultScreen.width), height = float(ui::kDefaultScreen.height);
    for (int language : {kArabic, kEnglish, kIndonesian, kUrdu}) {
        SCOPED_TRACE(language);
        const bool fromTheRight = language == kArabic || language == kUrdu;
        openMakka(PlayType::Umraa, 0, language);
        walk();

        // Skip ends the line: bottom right in English, bottom left in Arabic, where the stick
        // is, which goes while a skip row shows; the row with the record button keeps skip at
        // the end and record before it.
        for (const char* panel : {"SkipPanel1", "SkipPanel2", "HajerAswadSkip"}) {
            SCOPED_TRACE(panel);
            object("ControlsPanel")->SetActive(true);
            object(panel)->SetActive(true);
            frames(1);
            EXPECT_FALSE(object("ControlsPanel")->activeSelf());
            const Vec2 skip = boxOf(std::string(panel) + "/skipButton").center();
            EXPECT_EQ(skip.x < width / 2, fromTheRight);
            EXPECT_GT(skip.y, height * 0.75f);
            if (std::string(panel) == "SkipPanel2") {
                EXPECT_EQ(boxOf("SkipPanel2/recoredButton").center().x > skip.x, fromTheRight);
            }
            object(panel)->SetActive(false);
        }

        // The card's way out in the top corner where reading starts.
        object("InfoPanel")->SetActive(true);
        frames(1);
        const ui::PixelRect card = boxOf("InfoPanel"), close = boxOf("InfoPanel/closeButton");
        const float margin = 40 * canvasScale();
        EXPECT_LT(close.y - card.y, margin);
        if (fromTheRight)
            EXPECT_LT(card.x + card.width - (close.x + close.width), margin);
        else
            EXPECT_LT(close.x - card.x, margin);
        EXPECT_EQ(boxOf("InfoPanel/titleText").intersect(close).height > 0, false) << "the title clears the button";
        object("InfoPanel")->SetActive(false);

        // The banner under the row of HUD buttons: below the Kaaba's middle, which stands high
        // in the follow camera's view, above the pilgrim in the middle of it, and touching no
        // HUD button, caption or hint, nor the lap display. Drawn as it is set up: the Tawaf's
        // watch would take it down again on the next frame, since nobody walks the wrong way here.
        object("AlertWrongWayPanel")->SetActive(true);
        app::CounterTwaf::instance->SetTawafUnderWay(true);
        const ui::UiTree tree = ui::buildUiTree(world, ui::kDefaultScreen);
        const std::size_t at = ui::nodeOf(tree, object("AlertWrongWayPanel"));
        ASSERT_NE(at, ui::kNoNode);
        ASSERT_NE(ui::nodeOf(tree, object("counter/Card")), ui::kNoNode) << "the lap display shows";
        const ui::PixelRect banner = tree.nodes[at].box;
        EXPECT_GT(banner.y, height * 0.2f);
        EXPECT_LT(banner.y + banner.height, height * 0.38f);
        EXPECT_LT(std::abs(banner.center().x - width / 2), 1.0f);
        const GameObject* hud = object("ButtonsPanel");
        const GameObject* laps = object("counter");
        for (const ui::UiNode& n : tree.nodes)
            for (const GameObject* o = n.object->parent(); o; o = o->parent())
                if (o == hud || o == laps) {
                    const ui::PixelRect both = n.box.intersect(banner);
                    EXPECT_FALSE(both.width > 0 && both.height > 0) << n.object->path() << " under the banner";
                    break;
                }
        app::CounterTwaf::instance->SetTawafUnderWay(false);
        object("AlertWrongWayPanel")->SetActive(false);
    }
}

TEST_F(GameplayHudTest, AStickDragWalksThePilgrimAndNothingWalksBehindAnOpenCard) {
    openMakka(PlayType::FreePlay, 0, kEnglish);
    walk();
    frames(2);
    const Vec2 stick = centreOf("ControlsPanel/Joystick");
    ASSERT_GT(stick.x, 0);
    const float reach = 95 * canvasScale();

    // Pulled all the way up: full ahead while it is held, and the pilgrim walks.
    const Vec3 before = pilgrimAt();
    h.ui().pointer({PointerPhase::Down, stick, 0, true});
    h.ui().pointer({PointerPhase::Move, stick + Vec2(0, -reach), 0, true});
    frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    runFor(1.5);
    const Vec3 walked = pilgrimAt() - before;
    EXPECT_GT(std::hypot(walked.x, walked.z), 0.8f) << "a second and a half at a pilgrim's pace";
    h.ui().pointer({PointerPhase::Up, stick + Vec2(0, -reach), 0, false});
    frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "letting go stops the walk";

    // A drag on the look area turns the view and walks nobody.
    const Vec2 look{ui::kDefaultScreen.width * 0.75f, ui::kDefaultScreen.height * 0.5f};
    h.ui().pointer({PointerPhase::Down, look, 0, true});
    h.ui().pointer({PointerPhase::Move, look + Vec2(120, 0), 0, true});
    frames(1);
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    h.ui().pointer({PointerPhase::Up, look + Vec2(120, 0), 0, false});
    frames(1);

    // W held with a card open over the view: nothing walks, and the stick is not drawn there to
    // be dragged; the card gone, the key held walks again.
    object("Suna1Panel")->SetActive(true);
    frames(1);
    h.ui().key(Key::W, true);
    frames(1);
    const Vec3 atCard = pilgrimAt();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    h.ui().pointer({PointerPhase::Down, stick, 0, true});
    h.ui().pointer({PointerPhase::Move, stick + Vec2(0, -reach), 0, true});
    runFor(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "the card's backdrop takes the drag";
    const Vec3 still = pilgrimAt() - atCard;
    EXPECT_LT(std::hypot(still.x, still.z), 0.05f);
    h.ui().pointer({PointerPhase::Up, stick + Vec2(0, -reach), 0, false});
    object("Suna1Panel")->SetActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    h.ui().key(Key::W, false);
    frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace qv::apptest
