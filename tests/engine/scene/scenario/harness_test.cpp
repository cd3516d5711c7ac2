// The harness verbs one by one: what each does on its main path, and the message each gives
// when it fails.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/scene/scenario/scenario_fixture.h"

using namespace qv;
using namespace qv::scenario;
using namespace qv::test;

namespace {

// Records what the input looked like in each frame.
class KeyWatcher : public Component {
public:
    // Holds one entry for each update, with "-" for a frame in which nothing was seen. The
    // position in the list is therefore the frame's number, and the tests compare the whole list
    // at once.
    std::vector<std::string> seen;
    void onUpdate() override {
        std::string s;
        // The parts are appended in a fixed order, so a frame that saw both a press and a release
        // would read "downup" and fail the comparison with separate frames.
        if (Input::GetKeyDown(Key::Escape)) s += "down";
        if (Input::GetKeyUp(Key::Escape)) s += "up";
        if (Input::GetAxis("Horizontal") != 0) s += "axis";
        seen.push_back(s.empty() ? "-" : s);
    }
};

// Checks both the outcome and the reason. The message is searched for the fragment, so a test may
// quote just the part it cares about, but an empty fragment would match every message.
void expectFailure(const Result& r, const std::string& fragment) {
    EXPECT_FALSE(r) << "expected a failure containing: " << fragment;
    EXPECT_NE(r.message.find(fragment), std::string::npos) << r.message;
}

}  // namespace

TEST_F(ScenarioTest, FramesAndWaitsMoveGameTimeInWholeFrames) {
    EXPECT_TRUE(passed(h->frames(3)));
    // The walker counts its own updates, which shows that each frame really updates the components
    // and that the harness does not merely advance its counter.
    EXPECT_EQ(walker->updates, 3);
    EXPECT_TRUE(passed(h->wait(1.0)));
    // The earlier 3 frames plus 60 make 63. A frame time held as a float is not exactly 1/60, so
    // the count must not gain a frame from rounding.
    EXPECT_EQ(h->framesRun(), 63) << "one second is sixty frames, not sixty-one";
    EXPECT_NEAR(Time::time, 63.0 / 60.0, 1e-6);
    EXPECT_TRUE(passed(h->wait(0)));
    EXPECT_EQ(h->framesRun(), 63);
    // A hundredth of a second is 0.6 of a frame and still takes one whole frame. Half a second in
    // frames of 0.1f divides to just under 5 and gives 5.
    EXPECT_EQ(framesFor(0.01, 1.0f / 60.0f), 1);
    EXPECT_EQ(framesFor(0.5, 0.1f), 5);
    expectFailure(h->wait(-1), "a wait must be from 0 to 86400 seconds");
}

// A count or a time out of bounds fails at once: no frame runs, and nothing is cast out of range.
TEST_F(ScenarioTest, RunsOutOfBoundsFailAtOnce) {
    const double inf = std::numeric_limits<double>::infinity();
    // With frames of a millionth of a second, the limit of 10000000 frames is reached after ten
    // seconds. A wait of 60 seconds would need 60 million, so times well within a day can still be
    // refused.
    Harness fine(*world, 1e-6f);
    // The verbs run while this array is being filled, before the loop looks at any result. The
    // frame counts checked after the loop therefore cover every case together.
    const struct {
        Result result;
        const char* fragment;
    } cases[] = {
        {h->wait(1e300), "a wait must be from 0 to 86400 seconds (a day of game time), not "},
        {h->wait(1e12), "a wait must be from 0 to 86400 seconds"},
        {h->wait(inf), "a wait must be from 0 to 86400 seconds"},
        {h->wait(std::nan("")), "a wait must be from 0 to 86400 seconds"},
        {h->frames(INT64_MAX), "a run of 9223372036854775807 frames is outside 0..10000000"},
        {h->frames(-1), "a run of -1 frames is outside 0..10000000"},
        {h->waitUntil("Probe.count", "==", 99, 1e300), "a timeout must be from 0 to 86400 seconds"},
        {h->axis("Horizontal", 1.0f, 1e12), "the time an axis is held must be from 0 to 86400 seconds"},
        {h->axis("Horizontal", inf, 1), "an axis value must be a finite number"},
        // Within a day, but too many frames at this frame time.
        {fine.wait(86400), "frames, more than the 10000000 that one verb may run"},
        {fine.waitUntil("Probe.count", "==", 99, 60), "frames, more than the 10000000 that one verb may run"},
    };
    for (const auto& c : cases) expectFailure(c.result, c.fragment);
    EXPECT_EQ(h->framesRun(), 0);
    EXPECT_EQ(fine.framesRun(), 0);
    // Converting a double that is too large, or not a number, to an integer is undefined in C++.
    // The answer is the largest integer instead, which any frame limit then refuses.
    EXPECT_EQ(framesFor(1e300, 1.0f / 60.0f), INT64_MAX);
    EXPECT_EQ(framesFor(std::nan(""), 1.0f / 60.0f), INT64_MAX);
}

TEST_F(ScenarioTest, WaitUntilWaitsForTheValueAndForTheThingItself) {
    // The object appears after ten frames: until then the REF names nothing yet.
    struct Spawner : Component {
        // Counts this component's own updates, starting from the frame after it is added, so it
        // matches the harness's count in this test.
        int frames = 0;
        void onUpdate() override {
            // Comparing for equality makes the object once, in the tenth update. Its count is set
            // in the same statement, so the wait never finds the object with another value.
            if (++frames == 10) World::current().createObject("Late")->AddComponent<Probe>()->count = 4;
        }
    };
    world->findByPath("/Stage")->AddComponent<Spawner>();
    EXPECT_TRUE(passed(h->waitUntil("/Late.Probe.count", "==", 4, 1)));
    // The wait looks again after each frame, so it sees the object in the very frame that creates
    // it and no eleventh frame runs.
    EXPECT_EQ(h->framesRun(), 10);
    // The value stays 4, so the strict comparison never holds and the whole timeout is used: 0.5 s
    // is 30 frames, and 10 + 30 gives the 40 checked next.
    expectFailure(h->waitUntil("/Late.Probe.count", ">", 4, 0.5), "still not true after 0.5 s of game time; found 4");
    EXPECT_EQ(h->framesRun(), 40);
    // An object that is not there counts as not there yet, so this wait runs to its timeout and
    // then reports what was missing.
    expectFailure(h->waitUntil("/Never", "==", 1, 0.1), "found nothing: no scene object at /Never");
    // An error does not wait at all.
    const auto before = h->framesRun();
    // The manager is found but has no such field. Waiting could not change that, so the frame
    // count must be the same before and after.
    expectFailure(h->waitUntil("ProbeManager.nofield", "==", 1), "has no field or property 'nofield'");
    EXPECT_EQ(h->framesRun(), before);
    expectFailure(h->waitUntil("Probe.count", "=>", 1), "unknown comparison '=>'");
}

TEST_F(ScenarioTest, ClickGoesThroughTheButtonsGateAsAUsersWould) {
    // The button is looked up once, while its object is active, and the listener below stays on it
    // for the whole test.
    auto* button = world->findByPath("/Stage/Panel")->GetComponent<ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A path to the object and a path to its component reach the same button, so the two calls
    // give two clicks.
    EXPECT_TRUE(passed(h->click("/Stage/Panel")));
    EXPECT_TRUE(passed(h->click("/Stage/Panel.Button")));
    EXPECT_EQ(clicks, 2);
    expectFailure(h->click("/Stage/Gate"), "cannot click /Stage/Gate: it is not interactable");
    world->findByPath("/Stage/Panel")->SetActive(false);
    // The object is still found by its path while it is switched off, so the message names the
    // real reason and does not say that nothing is there.
    expectFailure(h->click("/Stage/Panel"), "its object is not active in the hierarchy");
    // Still two: neither refused click reached the listener.
    EXPECT_EQ(clicks, 2);
    expectFailure(h->click("/Stage/Walker"), "/Stage/Walker has no Button or ToggleSwitch");
    expectFailure(h->click("Probe.count"), "not a scene object");
    expectFailure(h->click("/Gone"), "no scene object at /Gone");
}

TEST_F(ScenarioTest, AClickFailsWhereAUsersTapCouldNotReachTheButtonAndSaysWhy) {
    GameObject* stage = world->findByPath("/Stage");
    // Makes an object under the given parent, with its place and size in the canvas's own units.
    // It returns the object so that the caller can add what the case needs.
    auto place = [&](const std::string& name, GameObject* parent, Vec2 at, Vec2 size = {300, 100}) {
        GameObject* o = world->createObject(name, &parent->transform());
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    };
    int clicks = 0;
    // All buttons made here share one counter, so a click that lands on the wrong one is noticed
    // too.
    auto button = [&](const std::string& name, GameObject* parent, Vec2 at) {
        auto* b = place(name, parent, at)->AddComponent<ui::Button>();
        b->onClick.AddListener([&] { ++clicks; });
        return b;
    };
    GameObject* shelf = place("Shelf", stage, {0, 300});
    button("Hidden", shelf, {0, 0});
    // Switching off the parent leaves the button's own object switched on. The refusal must
    // therefore look up the hierarchy, and its message names the shelf.
    shelf->SetActive(false);
    // Here the object stays active and just the component is off, which is a different reason from
    // the hidden one.
    button("Off", stage, {0, 300})->setEnabled(false);
    // The expected messages show the scale: 1200 units right of the middle lands at 640 + 800 =
    // 1440, so a unit is two thirds of a pixel. That is beyond the 1280 pixels of the screen.
    button("Beyond", stage, {1200, 0});
    // By the same scale, 300 units down is 200 pixels, and the centre lies at (640, 560). That is
    // the point the covered case reports.
    button("Under", stage, {0, -300});
    // A dialog's backdrop: an image over the whole screen, drawn after the button.
    GameObject* backdrop = place("MessageExitPanel", stage, {0, 0});
    auto* fill = backdrop->GetComponent<ui::RectTransform>();
    // With the anchors at opposite corners of the parent and no size of its own, the rectangle
    // stretches over the whole parent, replacing the 300 by 100 that the helper gave it.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    backdrop->AddComponent<ui::Image>();
    // It starts switched off so that the button under it can first be clicked with success. The
    // later refusal is then due to the backdrop alone.
    backdrop->SetActive(false);
    // A list whose fourth row lies below its viewport.
    GameObject* list = place("List", stage, {-700, -200}, {300, 200});
    auto* scroll = list->AddComponent<ui::ScrollRect>();
    GameObject* content = place("Content", list, {0, 0}, {300, 200});
    scroll->content = content->GetComponent<ui::RectTransform>();
    // The rows sit at 50, -50, -150 and -250 around the list's middle, while the list reaches from
    // 100 to -100. The last row is about 660 pixels down the screen, still within its 720, so
    // scrolling is the reason and not the screen's edge.
    for (int i = 0; i < 4; ++i) button("Row" + std::to_string(i), content, {0, 50.0f - 100.0f * float(i)});
    // No parent is given, so there is no canvas above this button.
    GameObject* loose = world->createObject("Loose");
    loose->AddComponent<ui::Button>();
    // A click is judged by what the last frame drew, so a frame must run before the new buttons
    // can be reached.
    ASSERT_TRUE(passed(h->frames(1)));
    // These two clicks show that the list and the covered button work before anything is in the
    // way.
    ASSERT_TRUE(passed(h->click("/Stage/List/Content/Row0")));
    ASSERT_TRUE(passed(h->click("/Stage/Under")));
    backdrop->SetActive(true);
    // The backdrop has to be drawn once before it can count as covering the button.
    ASSERT_TRUE(passed(h->frames(1)));
    // This must come after the last frame that runs before the cases, because its case depends on
    // never having been drawn.
    button("Late", stage, {-400, 300});
    // Clears the two clicks that succeeded above, so any count after the loop comes from a click
    // that should have been refused.
    clicks = 0;

    const struct {
        const char* ref;
        const char* why;
    } cases[] = {
        {"/Stage/Shelf/Hidden",
         "cannot click /Stage/Shelf/Hidden: it is hidden: its object is not active in the "
         "hierarchy (/Stage/Shelf is switched off)"},
        {"/Stage/Off", "cannot click /Stage/Off: the component is disabled"},
        {"/Stage/Gate", "cannot click /Stage/Gate: it is not interactable"},
        {"/Stage/Beyond",
         "cannot click /Stage/Beyond: it is off the screen: its centre (1440, 360) lies outside "
         "the 1280x720 screen"},
        {"/Stage/List/Content/Row3",
         "cannot click /Stage/List/Content/Row3: it is scrolled out of view in the "
         "list /Stage/List"},
        {"/Stage/Under", "cannot click /Stage/Under: /Stage/MessageExitPanel covers it at (640, 560)"},
        {"/Loose", "cannot click /Loose: it is on no canvas, so nothing draws it"},
        {"/Stage/Late",
         "cannot click /Stage/Late: it was not on the screen when the last frame was drawn (it "
         "appeared since: wait a frame)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        // A refused click must not run a frame: the late button is the last case, and a frame run
        // by an earlier one would bring it onto the screen.
        const Result r = h->click(c.ref);
        EXPECT_FALSE(r.ok);
        // The whole message is compared here, not a fragment, because the wording that tells the
        // user why is what this test is about.
        EXPECT_EQ(r.message, c.why);
    }
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(passed(h->frames(1)));
    EXPECT_TRUE(passed(h->click("/Stage/Late"))) << "a frame later it is there to be tapped";
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioTest, KeyGoesDownInOneFrameAndUpInTheNext) {
    auto* watcher = world->findByPath("/Stage")->AddComponent<KeyWatcher>();
    EXPECT_TRUE(passed(h->key("Escape")));
    EXPECT_TRUE(passed(h->frames(1)));
    // The verb itself runs two frames, one for the press and one for the release. The extra frame
    // after it shows that nothing is left over.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up", "-"}));
    expectFailure(h->key("Esc"), "no key is named 'Esc'");
}

TEST_F(ScenarioTest, AxisIsHeldForItsTimeThenReleased) {
    auto* watcher = world->findByPath("/Stage")->AddComponent<KeyWatcher>();
    EXPECT_TRUE(passed(h->axis("Horizontal", 1.0f, 0.05)));
    EXPECT_TRUE(passed(h->frames(1)));
    // At 1/60 s a frame, 0.05 s is three frames. The fourth shows that the axis was released when
    // the verb ended.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"axis", "axis", "axis", "-"}));
    expectFailure(h->axis("Sideways", 1.0f, 1), "no axis is named 'Sideways'");
}

TEST_F(ScenarioTest, TypeEntersTextThenEndsTheEdit) {
    GameObject* field = world->createObject("Field", &world->findByPath("/Stage")->transform());
    field->AddComponent<ui::RectTransform>()->anchoredPosition = {0, 300};
    auto* input = field->AddComponent<ui::InputField>();
    std::string ended;
    // Keeps the text that the end of the edit reports, so the test can tell a finished edit from
    // text that was merely put in the field.
    input->onEndEdit.AddListener([&](std::string s) { ended = s; });
    ASSERT_TRUE(passed(h->frames(1)));
    EXPECT_TRUE(passed(h->type("/Stage/Field", "Ahmad")));
    EXPECT_EQ(ended, "Ahmad");
    EXPECT_FALSE(input->editing());
    EXPECT_TRUE(passed(h->expect("/Stage/Field.text", "==", "Ahmad")));
    // Typing goes through the same kind of gate as a click: a field that a user could not edit is
    // refused.
    input->interactable = false;
    expectFailure(h->type("/Stage/Field", "x"), "cannot type into /Stage/Field: it is not interactable");
    expectFailure(h->type("/Stage/Panel", "x"), "/Stage/Panel has no InputField");
}

TEST_F(ScenarioTest, CallPicksTheOperationByItsArguments) {
    EXPECT_TRUE(passed(h->call("Probe.Add", {3})));
    EXPECT_TRUE(passed(h->call("/Stage/Walker.Add", {2})));
    // The sum 3 + 2 shows that the reference by type and the one by path reached the same
    // component.
    EXPECT_EQ(walker->count, 5);
    EXPECT_TRUE(passed(h->call("Probe.Rename", {"Hajar"})));
    EXPECT_EQ(walker->label, "Hajar");
    EXPECT_TRUE(passed(h->call("Probe.SetMode", {Literal::member("Walking")})));
    EXPECT_EQ(walker->mode, ProbeMode::Walking);
    // A whole number is accepted where the operation takes a float. The call with two arguments
    // below picks the other operation of the same name.
    EXPECT_TRUE(passed(h->call("Probe.Move", {2})));
    EXPECT_FLOAT_EQ(walker->speed, 2.0f);
    EXPECT_TRUE(passed(h->call("Probe.Move", {3.5, true})));
    EXPECT_TRUE(walker->ready);
    EXPECT_TRUE(passed(h->call("Probe.Aim", {Literal::objectAt("/Stage/Gate")})));
    EXPECT_EQ(walker->target.get(), world->findByPath("/Stage/Gate"));
    // Opening the other scene takes the walker out of the loaded scenes. The pointer to it is not
    // used after this line, and the last call finds no Probe.
    EXPECT_TRUE(passed(h->call("ProbeManager.OpenScene", {"Other"})));
    EXPECT_NE(world->findByPath("/Elsewhere"), nullptr);
    expectFailure(h->call("Probe.Add", {1}), "no active Probe in the loaded scenes");
}

TEST_F(ScenarioTest, CallSaysWhichArgumentsAnOperationTakes) {
    expectFailure(h->call("Probe", {}), "names no operation");
    expectFailure(h->call("Probe.Add", {}), "does not take ()");
    expectFailure(h->call("Probe.Add", {"three"}), "it takes Add(an integer)");
    expectFailure(h->call("Probe.SetMode", {Literal::member("Flying")}),
                  "SetMode(a member of ProbeMode (Idle, Walking, Praying))");
    // True is not taken as the number 1, so neither form of the operation fits, and the message
    // lists both.
    expectFailure(h->call("Probe.Move", {true}), "it takes Move(a number), Move(a number, true or false)");
}

TEST_F(ScenarioTest, CallAndSetReportWhatIsMissing) {
    expectFailure(h->call("Probe.Fly", {}), "Probe has no operation 'Fly'");
    expectFailure(h->call("/Stage/Panel.Add", {1}), "/Stage/Panel has no component with an operation 'Add'");
    // The operation exists but takes no argument, so the message is about the arguments and not
    // about a missing name.
    expectFailure(h->call("/Stage/Walker.Shout", {1}), "does not take (1)");
    expectFailure(h->set("Probe.updates", 3), "Probe.updates cannot be written");
    expectFailure(h->set("/Stage/Walker.activeInHierarchy", false), "cannot be written");
    expectFailure(h->set("Probe.count", "many"), "cannot set Probe.count to \"many\": expected an integer");
    // A bare word is read as the name of a member, never as text, so the message reminds the
    // writer of the quotes.
    expectFailure(h->set("Probe.label", Literal::member("bare")), "(strings go in double quotes)");
    expectFailure(h->set("Probe.target", Literal::objectAt("/Nowhere")), "no scene object at /Nowhere");
    // The object exists, but the field holds a Probe and the panel has none. This is told apart
    // from the missing object in the case above.
    expectFailure(h->set("Probe.partner", Literal::objectAt("/Stage/Panel")), "/Stage/Panel has no Probe");
}

// An int field takes no 2^32 and an enumeration field no number outside its members: each is
// refused, never narrowed or cast into a value the C++ type has no name for.
TEST_F(ScenarioTest, IntegersAndMembersOutOfRangeAreRefused) {
    // This is 2^32 + 48, so keeping just the low 32 bits would quietly store 48, a value that
    // looks quite ordinary.
    expectFailure(h->set("Probe.count", std::int64_t{4294967344}),
                  "the integer 4294967344 is out of range (the field holds -2147483648 to 2147483647)");
    // Too large even for a 64-bit integer, so the double must be checked before it is converted.
    expectFailure(h->set("Probe.count", 1e19), "the integer 1e+19 is out of range");
    // The low 32 bits of -2^32 are all zero, so a narrowed value would look the same as the
    // untouched field. Only the refusal itself can show the difference.
    expectFailure(h->set("Probe.stats.hits", std::int64_t{-4294967296}), "is out of range");
    expectFailure(h->call("Probe.Add", {std::int64_t{1} << 40}), "it takes Add(an integer)");
    expectFailure(h->set("Probe.mode", 7), "7 is not a value of ProbeMode (expected one of Idle, Walking, Praying)");
    EXPECT_EQ(walker->count, 0);
    EXPECT_EQ(walker->stats.hits, 0);
    EXPECT_EQ(walker->mode, ProbeMode::Idle);
    // The largest value an int can hold is still accepted, so the limit itself is inside the
    // range.
    EXPECT_TRUE(passed(h->set("Probe.count", std::int64_t{2147483647})));
    EXPECT_EQ(walker->count, 2147483647);
    EXPECT_TRUE(passed(h->set("Probe.mode", 2)));
    EXPECT_EQ(walker->mode, ProbeMode::Praying);
}

TEST_F(ScenarioTest, PlaceMovesTheObjectInTheWorld) {
    // Moving the parent makes local and world positions differ; with the parent at the origin, a
    // mix-up of the two would go unnoticed.
    world->findByPath("/Stage")->transform().localPosition = Vec3(10, 0, 0);
    EXPECT_TRUE(passed(h->place("/Stage/Walker", Vec3(1, 2, 3))));
    EXPECT_TRUE(passed(h->place("Probe", Vec3(1, 2, 3))));
    // World x is 1 and the parent stands at 10, so the local x is 1 - 10 = -9. Placing it a second
    // time by type changes nothing, since the position is absolute.
    EXPECT_EQ(world->findByPath("/Stage/Walker")->transform().localPosition, Vec3(-9, 2, 3));
    EXPECT_TRUE(passed(h->expect("Probe.position", "==", Vec3(1, 2, 3))));
    expectFailure(h->place("Probe.count", Vec3(0, 0, 0)), "not a scene object");
}

TEST_F(ScenarioTest, ExpectComparesAsTheValuesKindWants) {
    walker->target = world->findByPath("/Stage/Gate");
    // Each row must hold for the fixture's starting values. The count 0 is less than 0.5, which
    // would fail if the literal were cut to a whole number, and members compare by their order as
    // well as by name.
    const struct {
        const char* ref;
        const char* op;
        Literal value;
    } holding[] = {
        {"Probe.count", "==", 0},
        {"Probe.count", "<", 0.5},
        {"Probe.speed", "==", 1.5},
        {"Probe.speed", ">=", 1},
        {"Probe.label", "==", "walker"},
        {"Probe.label", "<", "x"},
        {"Probe.mode", "==", Literal::member("Idle")},
        {"Probe.mode", "==", 0},
        {"Probe.mode", "<", Literal::member("Praying")},
        {"Probe.ready", "!=", true},
        {"Probe.target", "==", Literal::objectAt("/Stage/Gate")},
        {"Probe.target", "==", "/Stage/Gate"},
        {"Probe.target", "!=", Literal::none()},
        {"Probe.partner", "==", Literal::objectAt("/Stage/Sitter")},
        {"Probe.partner.target", "==", Literal::none()},
        {"Probe.numbers[0]", ">", 9},
        {"/Stage/Walker.position", "==", Vec3(0, 0, 0)},
    };
    for (const auto& c : holding) EXPECT_TRUE(passed(h->expect(c.ref, c.op, c.value))) << c.ref << " " << c.op;

    expectFailure(h->expect("Probe.count", "==", 3), "found 0");
    expectFailure(h->expect("Probe.label", "==", "Walker"), "found \"walker\"");
    // True and false have no order, so this is an error in the check and not a comparison that
    // fails.
    expectFailure(h->expect("Probe.ready", "<", true), "only compare with == and !=");
    expectFailure(h->expect("Probe.mode", "==", Literal::member("Flying")), "cannot compare with Flying");
    // Text that looks like a number is not converted, so a quoted value in a script cannot match
    // an integer by luck.
    expectFailure(h->expect("Probe.count", "==", "0"), "expected an integer");
    expectFailure(h->expect("/Gone.count", "==", 1), "found nothing: no scene object at /Gone");
    expectFailure(h->expect("Probe.count", "~", 1), "unknown comparison");
}

TEST_F(ScenarioTest, PrefVerbsReadTheStoreWithItsTypes) {
    EXPECT_TRUE(passed(h->prefSet("Visits", 3)));
    EXPECT_TRUE(passed(h->prefSet("Volume", 0.25)));
    EXPECT_TRUE(passed(h->prefSet("Language", std::string("ur"))));
    // The text form shows the type that came back: a whole number, a fraction, or words in quotes.
    EXPECT_EQ(h->readPref("Visits").toString(), "3");
    EXPECT_EQ(h->readPref("Volume").toString(), "0.25");
    EXPECT_EQ(h->readPref("Language").toString(), "\"ur\"");
    EXPECT_TRUE(passed(h->expectPref("Visits", ">", 2)));
    // A quarter is exact in binary, so equality holds whether it is kept as a float or a double.
    EXPECT_TRUE(passed(h->expectPref("Volume", "==", 0.25)));
    EXPECT_TRUE(passed(h->expectPref("Language", "==", "ur")));
    expectFailure(h->expectPref("Visits", "==", "3"), "found 3");
    expectFailure(h->expectPref("Missing", "==", 1), "found no Missing in the store");
    expectFailure(h->expectPrefAbsent("Visits"), "found 3");
    EXPECT_TRUE(passed(h->prefDelete("Visits")));
    EXPECT_TRUE(passed(h->prefDelete("Visits"))) << "deleting an absent key is no error";
    EXPECT_TRUE(passed(h->expectPrefAbsent("Visits")));
    EXPECT_TRUE(passed(h->prefSet("Zero", 0)));
    EXPECT_EQ(h->readPref("Zero").kind, ValueKind::Int) << "0 is an int, not a fallback";
}

TEST_F(ScenarioTest, ExpectLogLooksOnlySinceThePreviousExpectLog) {
    EXPECT_TRUE(passed(h->call("Probe.Shout")));
    // Looking for an absent line does not move the mark: the two checks here come first, and the
    // line is still found by the one after them.
    EXPECT_TRUE(passed(h->expectNoLog("nobody")));
    expectFailure(h->expectNoLog("walker shouts"), "found the line: probe walker shouts");
    // Finding the line moves the mark past it, so the same line cannot satisfy two checks.
    EXPECT_TRUE(passed(h->expectLog("walker shouts")));
    // That line is behind the mark now.
    expectFailure(h->expectLog("walker shouts"), "no log line since the previous expect-log contains it");
    EXPECT_TRUE(passed(h->expectNoLog("walker shouts")));
}

TEST_F(ScenarioTest, ExpectFileLooksInTheDataFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "qv_scenario_files";
    // Clears what an interrupted run may have left, so that the check for an absent file starts
    // from a known folder.
    fs::remove_all(dir);
    fs::create_directories(dir / "recordings");
    // The stream is a temporary, closed at the end of this statement, so all five bytes are in the
    // file before its size is read.
    std::ofstream(dir / "recordings" / "a.wav") << "12345";
    h->setDataFolder(dir.string());
    EXPECT_TRUE(passed(h->expectFile("recordings/a.wav", FileCheck::Exists)));
    EXPECT_TRUE(passed(h->expectFile("recordings/a.wav", FileCheck::Size, 5)));
    EXPECT_TRUE(passed(h->expectFile("recordings/b.wav", FileCheck::Absent)));
    expectFailure(h->expectFile("recordings/a.wav", FileCheck::Size, 4), "found 5 bytes");
    expectFailure(h->expectFile("recordings/a.wav", FileCheck::Absent), "found recordings/a.wav");
    expectFailure(h->expectFile("recordings", FileCheck::Size, 0), "not a plain file");
    expectFailure(h->expectFile("b.wav", FileCheck::Exists), "found no b.wav");
    expectFailure(h->expectFile("/etc/passwd", FileCheck::Exists), "must be relative");
    // Going up twice from one folder leads outside. It is refused even when asking for absence,
    // where a missing file would otherwise make the check pass.
    expectFailure(h->expectFile("recordings/../../x", FileCheck::Absent), "may not leave the data folder");
    fs::remove_all(dir);
}

TEST_F(ScenarioTest, ScreenshotIsALogLineWhenNothingDraws) {
    log::Capture cap;
    EXPECT_TRUE(passed(h->screenshot("menu.png")));
    EXPECT_TRUE(cap.contains("screenshot menu.png skipped"));
    std::string saved;
    // The comma stores the name first and then returns the pass, so the test can see which path
    // reached the handler.
    h->setScreenshotHandler([&](const std::string& f) { return saved = f, Result::pass(); });
    EXPECT_TRUE(passed(h->screenshot("shots/b.png")));
    EXPECT_EQ(saved, "shots/b.png");
    expectFailure(h->screenshot("../b.png"), "may not leave");
}

TEST_F(ScenarioTest, ARecordingTakesEveryFrameOfItsTimeAndStopsAtAFailedOne) {
    log::Capture cap;
    EXPECT_TRUE(passed(h->record("clip.rgba", 0.5)));
    EXPECT_TRUE(cap.contains("record clip.rgba skipped"));
    // Half a second is 30 frames. A scenario therefore keeps the same timing whether or not
    // anything records it.
    EXPECT_EQ(h->framesRun(), 30) << "without a recorder the frames still run";

    std::vector<std::string> calls;
    // The place in the list of calls at which a frame reports failure. With -1 no place matches,
    // since the list already holds the frame when it is compared.
    int failAt = -1;
    // The three functions are called at the start, after each frame and at the end, and all write
    // to one list, so their order can be checked as a whole.
    h->setFrameRecorder({
        [&](const std::string& f) { return calls.push_back("begin " + f), Result::pass(); },
        [&] {
            calls.push_back("frame " + std::to_string(h->framesRun()));
            return int(calls.size()) - 1 == failAt ? Result::fail("the pipe closed") : Result::pass();
        },
        [&] { calls.push_back("end"); },
    });
    // 1/60 s frames: a tenth of a second is six, each taken after it has run.
    EXPECT_TRUE(passed(h->record("clips/a.rgba", 0.1)));
    // The numbers start at 31 because the 30 frames of the skipped recording were counted too.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin clips/a.rgba", "frame 31", "frame 32", "frame 33", "frame 34",
                                               "frame 35", "frame 36", "end"}));
    calls.clear();
    // Place 0 is the beginning and place 1 the first frame, so the second frame fails.
    failAt = 2;
    expectFailure(h->record("b.rgba", 1), "the pipe closed");
    EXPECT_EQ(calls.size(), 4u) << "begin, two frames, end";
    // The end is called even after a failed frame, so a recorder can close what it opened.
    EXPECT_EQ(calls.back(), "end");
    calls.clear();
    expectFailure(h->record("../b.rgba", 1), "may not leave");
    expectFailure(h->record("b.rgba", 1e6), "a day of game time");
    EXPECT_TRUE(calls.empty()) << "nothing opens for a recording refused at once";
}

TEST_F(ScenarioTest, NoFramesRunOnceTheAppHasAskedToQuit) {
    EXPECT_TRUE(passed(h->call("Probe.Quit")));
    expectFailure(h->frames(1), "the app has quit");
    // The value is still read once, so the message can say what it was, but the wait stops without
    // using its timeout.
    expectFailure(h->waitUntil("Probe.count", "==", 1, 1), "the app quit while waiting; found 0");
    EXPECT_TRUE(passed(h->expect("Probe.count", "==", 0))) << "checks still see the last state";
    EXPECT_EQ(h->framesRun(), 0);
}
