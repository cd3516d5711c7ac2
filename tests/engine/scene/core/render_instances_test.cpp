// What drawing reads: a drawable's instance is there exactly while the component is live (its
// own switch, its object's, a parent's, destruction), world instances keep scene order whatever
// order they were switched on in, and a UI object's graphics keep its component order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_instances.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace qv;

namespace {

std::vector<std::string> namesOf(std::span<const RenderInstance> instances) {
    std::vector<std::string> names;
    for (const RenderInstance& i : instances) names.push_back(i.owner->gameObject()->name);
    return names;
}

}  // namespace

TEST(RenderInstances, AnInstanceIsShownExactlyWhileItsComponentIsLive) {
    World w;
    GameObject* parent = w.createObject("Parent");
    GameObject* box = w.createObject("Box", &parent->transform());
    auto* renderer = box->AddComponent<MeshRenderer>();
    const RenderInstances& drawn = w.renderInstances();
    auto shown = [&] {
        const auto all = drawn.ofKind(MeshRenderer::drawKind());
        return all.size() == 1 && all[0].owner == renderer && all[0].transform == &box->transform();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const Step steps[] = {
        {"added to an active object", [] {}, true},
        {"switched off", [&] { renderer->setEnabled(false); }, false},
        {"switched on again", [&] { renderer->setEnabled(true); }, true},
        {"its object deactivated", [&] { box->SetActive(false); }, false},
        {"its object active again", [&] { box->SetActive(true); }, true},
        {"a parent deactivated", [&] { parent->SetActive(false); }, false},
        {"switched on under the inactive parent", [&] { renderer->setEnabled(true); }, false},
        {"the parent active again", [&] { parent->SetActive(true); }, true},
        {"destroyed at the end of the frame", [&] { w.Destroy(renderer); }, true},
        {"the frame ended", [&] { w.frame(1 / 60.f); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(shown(), s.shown) << s.what;
    }
    EXPECT_EQ(drawn.size(), 0u);

    // An object destroyed with its renderer live takes the instance with it.
    auto* other = w.createObject("Other")->AddComponent<MeshRenderer>();
    EXPECT_EQ(drawn.ofKind(MeshRenderer::drawKind()).size(), 1u);
    w.DestroyImmediate(other->gameObject());
    EXPECT_EQ(drawn.size(), 0u);
}

TEST(RenderInstances, WorldInstancesKeepSceneOrderWhateverOrderTheyAreSwitchedOnIn) {
    World w;
    GameObject* a = w.createObject("A", nullptr, false);
    GameObject* a1 = w.createObject("A1", &a->transform(), false);
    GameObject* b = w.createObject("B", nullptr, false);
    GameObject* kept = w.createObject("Kept", nullptr, false);
    for (GameObject* o : {a, a1, b, kept}) o->AddComponent<MeshRenderer>();
    auto* second = b->AddComponent<MeshRenderer>();
    w.DontDestroyOnLoad(kept);
    // Children first, then the roots backwards: the opposite of scene order.
    for (GameObject* o : {a1, b, a, kept}) o->SetActive(true);
    const auto order = [&] { return namesOf(w.renderInstances().ofKind(MeshRenderer::drawKind())); };
    EXPECT_EQ(order(), (std::vector<std::string>{"Kept", "A", "A1", "B", "B"}));
    EXPECT_EQ(w.renderInstances().ofKind(MeshRenderer::drawKind()).back().owner, second);
    // Switched off and on again, an instance goes back to its place.
    a->SetActive(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"Kept", "B", "B"}));
    a->SetActive(true);
    EXPECT_EQ(order(), (std::vector<std::string>{"Kept", "A", "A1", "B", "B"}));
}

TEST(RenderInstances, AnObjectsGraphicsKeepItsComponentOrder) {
    World w;
    GameObject* o = w.createObject("Control");
    auto* image = o->AddComponent<ui::Image>();
    auto* slider = o->AddComponent<ui::Slider>();
    auto* label = o->AddComponent<ui::Text>();
    const auto graphics = [&] {
        std::vector<const Component*> owners;
        for (const RenderInstance& g : w.renderInstances().graphicsOf(*o)) owners.push_back(g.owner);
        return owners;
    };
    image->setEnabled(false);
    label->setEnabled(false);
    label->setEnabled(true);
    image->setEnabled(true);
    EXPECT_EQ(graphics(), (std::vector<const Component*>{image, slider, label}));
    // Not drawn in the world: the UI tree places them.
    EXPECT_TRUE(w.renderInstances().ofKind(ui::Image::drawKind()).empty());
    o->SetActive(false);
    EXPECT_TRUE(graphics().empty());
    EXPECT_EQ(w.renderInstances().size(), 0u);
}
