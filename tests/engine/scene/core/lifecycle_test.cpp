// Hook order, activation of objects saved inactive, destruction and handles.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/core/hook_recorder.h"

using namespace qv;
using qv::test::Journal;
using qv::test::Recorder;

namespace {

// Builds an inactive tree first so that the recorders are attached before any hook can run.
struct Tree {
    GameObject* parent;
    GameObject* child;
};

Tree makeTree(World& w, Journal& j, bool childActive = true) {
    GameObject* p = w.createObject("P", nullptr, false);
    GameObject* c = w.createObject("C", &p->transform(), childActive);
    qv::test::addRecorder(p, j, "P");
    qv::test::addRecorder(c, j, "C");
    return {p, c};
}

}  // namespace

TEST(Lifecycle, HooksRunInOrderParentFirstThenChildrenFirstOnTheWayOut) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Tree t = makeTree(w, j);
    t.parent->SetActive(true);
    EXPECT_EQ(j.joined(), "P:create P:enable C:create C:enable");
    j.lines.clear();
    w.frame(1 / 60.f);
    EXPECT_EQ(j.joined(), "P:start C:start P:update C:update P:late C:late");
    j.lines.clear();
    t.parent->SetActive(false);
    EXPECT_EQ(j.joined(), "C:disable P:disable");
    j.lines.clear();
    t.parent->SetActive(true);
    w.frame(1 / 60.f);
    // Creation and first frame happen once in a component's life.
    EXPECT_EQ(j.joined(), "P:enable C:enable P:update C:update P:late C:late");
    j.lines.clear();
    w.DestroyImmediate(t.parent);
    EXPECT_EQ(j.joined(), "C:disable P:disable C:destroy P:destroy");
}

TEST(Lifecycle, ObjectsSavedInactiveAreCreatedWhenFirstShown) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Tree t = makeTree(w, j, /*childActive=*/false);
    t.parent->SetActive(true);
    w.frame(1 / 60.f);
    EXPECT_EQ(j.joined(), "P:create P:enable P:start P:update P:late");
    EXPECT_FALSE(t.child->activeInHierarchy());
    j.lines.clear();
    t.child->SetActive(true);
    EXPECT_EQ(j.joined(), "C:create C:enable");
    // Destroying an object that was never shown runs no hooks at all.
    j.lines.clear();
    GameObject* never = w.createObject("N", nullptr, false);
    qv::test::addRecorder(never, j, "N");
    w.DestroyImmediate(never);
    EXPECT_EQ(j.joined(), "");
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* o = w.createObject("O", nullptr, false);
    Recorder* r = qv::test::addRecorder(o, j, "O");
    r->setEnabled(false);
    o->SetActive(true);
    w.frame(1 / 60.f);
    EXPECT_EQ(j.joined(), "O:create");
    j.lines.clear();
    r->setEnabled(true);
    w.frame(1 / 60.f);
    EXPECT_EQ(j.joined(), "O:enable O:start O:update O:late");
}

TEST(Lifecycle, DestroyAtOnceVersusAtTheEndOfTheFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* a = w.createObject("A");
    GameObject* b = w.createObject("B");
    qv::test::addRecorder(a, j, "A")->recordFrames = false;
    qv::test::addRecorder(b, j, "B")->recordFrames = false;
    Ref<GameObject> ra(a), rb(b);
    j.lines.clear();

    w.DestroyImmediate(a);
    EXPECT_FALSE(ra) << "a handle reads empty as soon as its target is destroyed at once";
    EXPECT_EQ(j.joined(), "A:disable A:destroy");

    j.lines.clear();
    w.Destroy(b);
    EXPECT_TRUE(rb) << "destroying at the end of the frame leaves the object alive until then";
    EXPECT_EQ(j.joined(), "");
    w.frame(1 / 60.f);
    EXPECT_FALSE(rb);
    EXPECT_EQ(j.joined(), "B:start B:disable B:destroy");
    EXPECT_EQ(w.findByPath("/B"), nullptr);
}

TEST(Lifecycle, DestroyingItselfDuringCreationKeepsSiblingsGoing) {
    // The persistent-manager case: a second copy destroys its own object while the tree that
    // holds it is being activated; the next sibling must still come up.
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* root = w.createObject("Root", nullptr, false);
    GameObject* dup = w.createObject("Dup", &root->transform());
    GameObject* next = w.createObject("Next", &root->transform());
    qv::test::addRecorder(dup, j, "Dup")->onCreateDo = [&](Recorder& r) {
        World::current().DestroyImmediate(r.gameObject());
    };
    qv::test::addRecorder(next, j, "Next");
    Ref<GameObject> rd(dup);
    root->SetActive(true);
    EXPECT_FALSE(rd);
    EXPECT_EQ(j.joined(), "Dup:create Dup:destroy Next:create Next:enable");
    w.frame(1 / 60.f);
    EXPECT_EQ(root->transform().childCount(), 1u);
}

TEST(Lifecycle, HandlesToComponentsReadEmptyAfterTheirObjectGoes) {
    World w;
    GameObject* o = w.createObject("O");
    Ref<Recorder> rc(o->AddComponent<Recorder>());
    const int id = rc->instanceId();
    EXPECT_GT(id, 0);
    w.DestroyImmediate(o);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
    EXPECT_FALSE(rc.unset()) << "a handle that was set and lost its target is not the same as none";
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* other = w.createObject("Other");
    other->AddComponent<Recorder>();
    w.frame(1 / 60.f);
    EXPECT_FALSE(rc);
}

TEST(Lifecycle, FindsActiveComponentsAndComponentsInParents) {
    World w;
    GameObject* p = w.createObject("P");
    GameObject* c = w.createObject("C", &p->transform());
    auto* rp = p->AddComponent<Recorder>();
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), rp);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), rp);
    p->SetActive(false);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr) << "only objects active in the hierarchy are found";
    EXPECT_EQ(w.findByPath("/P/C"), c);
}

TEST(Lifecycle, KeptObjectsSurviveASceneChange) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* keep = w.createObject("Keep");
    GameObject* drop = w.createObject("Drop");
    qv::test::addRecorder(keep, j, "Keep")->recordFrames = false;
    qv::test::addRecorder(drop, j, "Drop")->recordFrames = false;
    w.DontDestroyOnLoad(keep);
    Ref<GameObject> rk(keep), rd(drop);
    j.lines.clear();
    w.replaceActiveScene(std::make_unique<Scene>("Next", 1));
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rd);
    EXPECT_EQ(j.joined(), "Drop:disable Drop:destroy");
    EXPECT_EQ(w.findByPath("/Keep"), keep);
}

TEST(Lifecycle, ObjectsShownDuringAFrameStartInTheNextFrame) {
    Journal j;
    World w;
    GameObject* b = w.createObject("B", nullptr, false);
    qv::test::addRecorder(b, j, "B");
    struct Shower : Component {
        GameObject* target = nullptr;
        Journal* journal = nullptr;
        void onUpdate() override {
            journal->add("A:update");
            target->SetActive(true);
            setEnabled(false);
        }
        void onLateUpdate() override { journal->add("A:late"); }
    };
    GameObject* a = w.createObject("A", nullptr, false);
    auto* shower = a->AddComponent<Shower>();
    shower->target = b;
    shower->journal = &j;
    a->SetActive(true);
    w.frame(1 / 60.f);
    EXPECT_EQ(j.joined(), "A:update B:create B:enable") << "no frame hooks before the first-frame hook";
    j.lines.clear();
    w.frame(1 / 60.f);
    EXPECT_EQ(j.joined(), "B:start B:update B:late");
}
