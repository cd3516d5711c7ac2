// The gameplay screen as the pointer and the eye meet it, from the real scene data: the 3D view
// shows through the middle of the walking HUD, every button of the HUD, of each rite card and
// of each of the eight rite maps takes the taps on its own drawn centre, an open rite card keeps
// taps from the HUD beneath it, and the settings that the back key opens come out over any card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_tree.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::PlayType;
using ui::PixelRect;
using ui::PixelSize;
using ui::UiTree;

constexpr PixelSize kWindow{1920, 1080};
const std::string kCanvas = "/HaramCanvas/";
const char* const kHud[] = {"ControlsPanel", "ButtonsPanel", "InstructionPanel", "counter", "ShowAnimationButton"};
const char* const kCards[] = {"Lebas",        "TwaffPanel", "FinishPanel", "Suna1Panel",   "Suna2Panel",
                              "RecoredPanel", "QuizPanel",  "FinishExam",  "EndVedioPanel"};

class GameplayLayoutTest : public ShellTest {
protected:
    GameplayLayoutTest() { startManagers(); }

    // A rite chosen: the map put away.
    void leaveMap() {
        for (const auto& map : object("Maps")->children()) map->SetActive(false);
    }

    // Walking: the HUD up as the rites show it.
    void walk() {
        leaveMap();
        for (const char* panel : kHud) object(panel)->SetActive(true);
    }

    GameObject* object(const std::string& name) {
        GameObject* o = world.findByPath(kCanvas + name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    // The buttons drawn under an object, in drawing order.
    static std::vector<const ui::UiNode*> buttonsUnder(const UiTree& tree, const GameObject* root) {
        std::vector<const ui::UiNode*> out;
        for (const ui::UiNode& n : tree.nodes) {
            if (!n.object->GetComponent<ui::Button>()) continue;
            for (const GameObject* o = n.object; o; o = o->parent())
                if (o == root) {
                    out.push_back(&n);
                    break;
                }
        }
        return out;
    }

    static GameObject* tappedAt(const UiTree& tree, Vec2 at) {
        const ui::UiHit hit = ui::hitTest(tree, at);
        return hit.control ? hit.control->gameObject() : nullptr;
    }

    // Each button under root takes a tap on its drawn centre, and lies inside the window.
    static void expectEachButtonTapsItself(const UiTree& tree, const GameObject* root, std::size_t atLeast) {
        const auto buttons = buttonsUnder(tree, root);
        EXPECT_GE(buttons.size(), atLeast) << root->path();
        const PixelRect window{0, 0, float(kWindow.width), float(kWindow.height)};
        for (const ui::UiNode* b : buttons) {
            EXPECT_EQ(tappedAt(tree, b->box.center()), b->object) << b->object->path() << " does not get its taps";
            EXPECT_EQ(b->box.intersect(window), b->box) << b->object->path() << " leaves the screen";
        }
    }
};

TEST_F(GameplayLayoutTest, TheViewShowsThroughTheMiddleOfTheWalkingHud) {
    for (PlayType mode : {PlayType::FreePlay, PlayType::Umraa}) {
        SCOPED_TRACE(static_cast<int>(mode));
        openMakka(mode, 0, 1);
        walk();
        const UiTree tree = ui::buildUiTree(world, kWindow);
        // The middle of the screen, where the pilgrim and the Kaaba are: nothing drawn there may
        // be more than a faint veil.
        for (float fx = 0.35f; fx <= 0.65f; fx += 0.05f)
            for (float fy = 0.3f; fy <= 0.7f; fy += 0.05f) {
                const Vec2 at{fx * float(kWindow.width), fy * float(kWindow.height)};
                for (const ui::UiNode& n : tree.nodes) {
                    const auto* image = n.object->GetComponent<ui::Image>();
                    if (!image || !image->enabled() || !n.box.contains(at)) continue;
                    EXPECT_LT(image->color.a, 0.1f) << n.object->path() << " covers the view at " << fx << ", " << fy;
                }
            }
    }
}

TEST_F(GameplayLayoutTest, TheHudButtonsTakeTheirTapsUntilARiteCardCoversThem) {
    openMakka(PlayType::Umraa, 0, 1);
    walk();
    const UiTree hud = ui::buildUiTree(world, kWindow);
    // Home, settings, camera, map, recorder and the show-me button.
    expectEachButtonTapsItself(hud, object("ButtonsPanel"), 5);
    expectEachButtonTapsItself(hud, object("ShowAnimationButton"), 1);
    std::vector<const ui::UiNode*> hudButtons = buttonsUnder(hud, object("ButtonsPanel"));
    for (const char* card : kCards) {
        SCOPED_TRACE(card);
        object(card)->SetActive(true);
        const UiTree tree = ui::buildUiTree(world, kWindow);
        expectEachButtonTapsItself(tree, object(card), 1);
        for (const ui::UiNode* b : hudButtons) {
            GameObject* tapped = tappedAt(tree, b->box.center());
            EXPECT_NE(tapped, b->object) << b->object->path() << " can be tapped through the card";
        }
        // The back key opens the settings over whatever is open: they must come out on top.
        ASSERT_TRUE(h.key("Escape"));
        const UiTree withSettings = ui::buildUiTree(world, kWindow);
        const ui::UiHit middle = ui::hitTest(withSettings, {kWindow.width / 2.0f, kWindow.height / 2.0f});
        ASSERT_TRUE(middle);
        GameObject* settings = object("SettingsPanel");
        bool inSettings = false;
        for (const GameObject* o = withSettings.nodes[middle.node].object; o; o = o->parent())
            inSettings = inSettings || o == settings;
        EXPECT_TRUE(inSettings) << withSettings.nodes[middle.node].object->path() << " is over the settings";
        settings->SetActive(false);
        object(card)->SetActive(false);
    }
}

TEST_F(GameplayLayoutTest, ASkipButtonStaysUsableBesideWhatIsShownWithIt) {
    // The female clothing rite shows the Ihram panel and a skip panel together; an animation
    // started from the show-me button may run with the button still up.
    const char* const together[][2] = {{"Lebas", "SkipPanel6"}, {"ShowAnimationButton", "HajerAswadSkip"}};
    for (const auto& [shown, skip] : together) {
        SCOPED_TRACE(skip);
        openMakka(PlayType::Umraa, 1, 1);
        leaveMap();
        object(shown)->SetActive(true);
        object(skip)->SetActive(true);
        const UiTree tree = ui::buildUiTree(world, kWindow);
        expectEachButtonTapsItself(tree, object(shown), 1);
        expectEachButtonTapsItself(tree, object(skip), 1);
    }
}

TEST_F(GameplayLayoutTest, EveryRiteOnEachOfTheEightMapsCanBeTapped) {
    const char* const genders[] = {"Male", "Female"};
    const char* const languages[] = {"Arabic", "English", "Indonesian", "Urdu"};
    // Home and the stations: ten for the male pilgrim, eight for the female (no Idtiba', no
    // Ramal).
    const std::size_t buttons[] = {11, 9};
    for (int g = 0; g < 2; ++g)
        for (int l = 0; l < 4; ++l) {
            const std::string map = std::string("Maps/Map") + genders[g] + languages[l];
            SCOPED_TRACE(map);
            openMakka(PlayType::Umraa, g, l);
            ASSERT_TRUE(object(map)->activeInHierarchy());
            const UiTree tree = ui::buildUiTree(world, kWindow);
            expectEachButtonTapsItself(tree, object(map), buttons[g]);
            const auto shown = buttonsUnder(tree, object(map));
            EXPECT_EQ(shown.size(), buttons[g]);
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const PixelRect both = shown[i]->box.intersect(shown[j]->box);
                    EXPECT_FALSE(both.width > 0 && both.height > 0)
                        << shown[i]->object->name << " overlaps " << shown[j]->object->name;
                }
        }
}

}  // namespace
}  // namespace qv::apptest
