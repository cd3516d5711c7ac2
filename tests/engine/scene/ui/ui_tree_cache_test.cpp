// The cached drawn tree: kept while nothing it was built from changes, and after each kind of
// change (a rect transform's field written directly, activation, sibling order, parenting, a
// component added or switched off, a canvas's order, a list, the screen size, an object
// destroyed) equal to a tree built afresh.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tree_cache.h"
#include "tests/engine/scene/ui/ui_builder.h"

namespace qv::ui {
namespace {

constexpr PixelSize kScreen{1280, 720};

::testing::AssertionResult sameTree(const UiTree& cached, const UiTree& fresh) {
    // Comparing the sizes first keeps the loop inside both vectors, since it indexes the cached
    // nodes by the fresh tree's count.
    if (cached.nodes.size() != fresh.nodes.size())
        return ::testing::AssertionFailure() << cached.nodes.size() << " nodes, afresh " << fresh.nodes.size();
    for (std::size_t i = 0; i < fresh.nodes.size(); ++i) {
        // Objects are compared by pointer, so both trees must come from the same world. Boxes and
        // clips go through their own ==, with no tolerance added here: a cached tree has to match
        // exactly, not nearly.
        const UiNode& a = cached.nodes[i];
        const UiNode& b = fresh.nodes[i];
        if (a.object != b.object || a.parent != b.parent || !(a.box == b.box) || !(a.clip == b.clip))
            return ::testing::AssertionFailure() << "node " << i << " (" << b.object->name << ") differs";
    }
    return ::testing::AssertionSuccess();
}

class UiTreeCacheTest : public ::testing::Test {
protected:
    UiTreeCacheTest() {
        canvas = ui.canvas();
        panel = ui.box("Panel", canvas, {-300, 0}, {600, 600});
        ui.button("A", panel, {0, 100}, {300, 100}, "A");
        ui.button("B", panel, {0, -100}, {300, 100}, "B");
        side = ui.box("Side", canvas, {400, 0}, {400, 400});
        ui.image(side, test::kWhite);
    }

    // The path is looked up at each call, so a case finds the object where the earlier cases left
    // it. The result is used unchecked: the path must exist at that moment.
    RectTransform* rect(const char* path) { return world.findByPath(path)->GetComponent<RectTransform>(); }

    // Declared before the builder, which is initialised from it; members are built in the order
    // they are declared.
    World world;
    test::UiBuilder ui{world};
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* side = nullptr;
    UiTreeCache cache;
};

// The cases share one world and run in order, each building on the last. The panel must go off
// before it comes back on, C must be made under Side before it can move to Panel, and the second
// canvas must exist before its order, resolution and enabled state are changed. Put a new case
// where its objects exist.
TEST_F(UiTreeCacheTest, IsKeptWhileNothingChangesAndFollowsEveryKindOfChange) {
    PixelSize screen = kScreen;
    // Null until the second canvas case fills it; the later lambdas read it through the reference
    // they captured.
    GameObject* other = nullptr;
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a position written directly", [&] { rect("/Canvas/Panel/A")->anchoredPosition.x += 50; }},
        {"a parent's size",
         [&] {
             rect("/Canvas/Panel")->sizeDelta = {800, 700};
         }},
        {"anchors and pivot",
         [&] {
             RectTransform* r = rect("/Canvas/Side");
             r->anchorMin = {0, 0};
             r->pivot = {0, 0};
         }},
        {"a panel switched off", [&] { panel->SetActive(false); }},
        {"the panel back on", [&] { panel->SetActive(true); }},
        {"sibling order", [&] { panel->transform().SetAsLastSibling(); }},
        {"a new object",
         [&] {
             ui.button("C", side, {0, 0}, {100, 100}, "C");
         }},
        {"another parent",
         [&] { world.findByPath("/Canvas/Side/C")->transform().SetParent(&panel->transform(), false); }},
        {"a list's viewport", [&] { panel->AddComponent<ScrollRect>()->content = rect("/Canvas/Panel/A"); }},
        {"the list switched off", [&] { panel->GetComponent<ScrollRect>()->setEnabled(false); }},
        {"a second canvas",
         [&] {
             other = ui.canvas();
             ui.image(ui.box("Cover", other, {0, 0}, {200, 200}), test::kWhite);
         }},
        {"canvas order", [&] { other->GetComponent<Canvas>()->sortOrder = -1; }},
        {"a canvas's resolution",
         [&] {
             other->GetComponent<Canvas>()->setReferenceResolution({1280, 720});
         }},
        {"a canvas switched off", [&] { other->GetComponent<Canvas>()->setEnabled(false); }},
        {"the screen",
         [&] {
             // Only the local is written and nothing in the world changes, so the cache has to
             // notice this from the size passed to it.
             screen = {1920, 1080};
         }},
        {"an object destroyed", [&] { world.DestroyImmediate(world.findByPath("/Canvas/Panel/B")); }},
    };
    // This first call also fills the cache. Without it the first round of the loop would count a
    // build although nothing had changed.
    ASSERT_TRUE(sameTree(cache.get(world, screen), buildUiTree(world, screen)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Taken before the unchanged call, so one number serves both checks: still equal after
        // that call, one higher after the change.
        const std::uint64_t builds = cache.builds();
        cache.get(world, screen);
        EXPECT_EQ(cache.builds(), builds) << "nothing changed: the tree is kept";
        c.make();
        EXPECT_TRUE(sameTree(cache.get(world, screen), buildUiTree(world, screen)));
        // One build per change, even where a case writes several fields. The count also catches a
        // change that was missed but happens to leave the tree looking the same, which the
        // comparison alone would let through.
        EXPECT_EQ(cache.builds(), builds + 1);
    }
}

}  // namespace
}  // namespace qv::ui
