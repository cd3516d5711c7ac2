// REF resolution against live scenes: published instances, the only active component, object
// paths, fields of every kind, elements, components by type, the engine's properties (audio
// sources' play state too), and "nothing yet" (wait-until keeps waiting) against an error.
#include "engine/scenario/resolver.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/register_types.h"
#include "tests/engine/scene/scenario/scenario_fixture.h"

using namespace qv;
using namespace qv::scenario;
using namespace qv::test;

namespace {

// Pairs a REF, as a scenario would write it, with the text its value prints as. Printing lets
// numbers, strings, lists, records and handles share one string comparison: strings come out in
// quotes, handles as the path they name.
struct Expected {
    const char* ref;
    const char* value;  // Value::toString of what it names
};

}  // namespace

TEST_F(ScenarioTest, ResolvesRefsToTheValuesTheyName) {
    // Each axis gets its own number, so a mixed-up axis would show: the whole position must print
    // as 1 2 3 and its y alone as 2.
    world->findByPath("/Stage/Walker")->transform().localPosition = Vec3(1, 2, 3);
    // The fixture leaves target empty. Without this line the rows that go on through Probe.target
    // would have no object to lead to.
    walker->target = world->findByPath("/Stage/Panel");
    // The rows that begin with a bare Probe rest on the fixture switching Sitter off: Walker then
    // holds the only active Probe. Sitter is still reached by path and through the partner and
    // probes handles, which do not ask whether it is active.
    const Expected cases[] = {
        // The published instance, and the only active component of a type.
        {"ProbeManager", "/Stage.ProbeManager"},
        {"ProbeManager.level", "1"},
        {"Probe", "/Stage/Walker.Probe"},
        {"Probe.label", "\"walker\""},
        // Fields of every kind.
        {"Probe.count", "0"},
        {"Probe.speed", "1.5"},
        {"Probe.ready", "false"},
        {"Probe.mode", "Idle"},
        {"Probe.target", "/Stage/Panel"},
        {"Probe.partner", "/Stage/Sitter.Probe"},
        {"Probe.numbers", "[10, 20, 30]"},
        {"Probe.numbers[2]", "30"},
        {"Probe.probes[1].label", "\"sitter\""},
        {"Probe.stats", "{hits: 0, tag: \"\"}"},
        {"Probe.stats.hits", "0"},
        {"Probe.partner.label", "\"sitter\""},
        // Handles lead on to the object they name.
        {"Probe.target.Button.interactable", "true"},
        {"Probe.target.name", "\"Panel\""},
        // Paths, components by type, and the engine's properties.
        {"/Stage/Walker", "/Stage/Walker"},
        {"/Stage/Walker.Probe.count", "0"},
        {"/Stage/Walker.label", "\"walker\""},
        {"/Stage/Sitter.activeSelf", "false"},
        {"/Stage/Sitter.Probe.activeInHierarchy", "false"},
        {"/Stage/Walker.activeInHierarchy", "true"},
        {"/Stage/Walker.name", "\"Walker\""},
        {"Probe.name", "\"Walker\""},
        {"/Stage/Walker.position", "1 2 3"},
        {"Probe.position.y", "2"},
        {"/Stage/Panel/Child.name", "\"Child\""},
        {"/Stage/Gate.Button.interactable", "false"},
        {"/Stage/Gate.interactable", "false"},
        {"/Stage/Walker.Probe.Probe.label", "\"walker\""},
    };
    for (const Expected& c : cases) {
        // A failed read is reported with its REF and message, and the loop goes on, so one run
        // shows every broken row.
        Reading r = h->read(c.ref);
        EXPECT_TRUE(r) << c.ref << ": " << r.message;
        EXPECT_EQ(r.value.toString(), c.value) << c.ref;
    }
}

// The dividing rule: what may still come to be while the game runs (an object, a component, a
// handle's target, a longer list) is NotYet; what no amount of waiting can mend (a misspelt type
// or field, a member of a number, bad syntax) is an Error.
TEST_F(ScenarioTest, TellsNothingYetFromAnError) {
    const struct {
        const char* ref;
        Status status;
        const char* why;
    } cases[] = {
        {"/Stage/Nobody", Status::NotYet, "no scene object at /Stage/Nobody"},
        {"/Elsewhere", Status::NotYet, "no scene object at /Elsewhere"},
        {"Slider", Status::NotYet, "no active Slider in the loaded scenes"},
        {"/Stage/Walker.Button", Status::NotYet, "/Stage/Walker has no Button"},
        {"Probe.target.name", Status::NotYet, "Probe.target is none"},
        {"Probe.numbers[3]", Status::NotYet, "has 3 items, no [3]"},
        {"Nonsense", Status::Error, "no component type is named 'Nonsense'"},
        {"Probe.cuont", Status::Error, "has no field or property 'cuont'"},
        {"Probe.cuont", Status::Error, "Probe has the fields count, speed"},
        {"Probe.count.x", Status::Error, "which has no member 'x'"},
        {"Probe.count[0]", Status::Error, "not a list"},
        {"Probe.stats.misses", Status::Error, "has no field 'misses'"},
        {"/Stage/Walker[0]", Status::Error, "not a list"},
        {"/Stage/Panel.label", Status::Error, "/Stage/Panel has no component with a field or property 'label'"},
        {"Probe..x", Status::Error, "a name must follow '.'"},
    };
    for (const auto& c : cases) {
        // This test sets no target, so Probe.target.name stops at an empty handle. Probe.numbers
        // has the items 10, 20 and 30, so [3] is one past the last index.
        Resolution r = h->resolve(c.ref);
        EXPECT_EQ(r.status, c.status) << c.ref << ": " << r.why;
        // Only a piece of the message is looked for, which lets two rows check different parts of
        // the one message for Probe.cuont.
        EXPECT_NE(r.why.find(c.why), std::string::npos) << c.ref << " gave: " << r.why;
    }
}

TEST_F(ScenarioTest, SeveralActiveComponentsAreAnErrorNamingThem) {
    // Switching Sitter on makes two active Probes, so the bare type name no longer picks one.
    world->findByPath("/Stage/Sitter")->SetActive(true);
    Resolution r = h->resolve("Probe.count");
    EXPECT_EQ(r.status, Status::Error);
    EXPECT_NE(r.why.find("several active Probe components: /Stage/Walker.Probe /Stage/Sitter.Probe"), std::string::npos)
        << r.why;
    // A path still names one of them.
    EXPECT_TRUE(h->read("/Stage/Sitter.Probe.label"));
    // Objects kept across loads count as loaded too.
    world->findByPath("/Stage/Sitter")->SetActive(false);
    // Sitter is off again by now, so Kept and Walker hold the two active Probes that the next
    // message must name, the kept object first.
    GameObject* kept = world->createObject("Kept");
    kept->AddComponent<Probe>();
    world->DontDestroyOnLoad(kept);
    r = h->resolve("Probe");
    EXPECT_NE(r.why.find("/Kept.Probe /Stage/Walker.Probe"), std::string::npos) << r.why;
}

TEST_F(ScenarioTest, APublishedInstanceWinsOverTheSearchAndMayBeNone) {
    // A second manager, active: the search would refuse, the published instance decides.
    GameObject* other = world->createObject("OtherStage");
    // Creating the component runs onCreate, which overwrites the static instance that the Stage
    // manager had published.
    ProbeManager* second = other->AddComponent<ProbeManager>();
    // The Stage manager keeps its default level of 1, so reading 7 shows which of the two was
    // chosen.
    second->level = 7;
    EXPECT_EQ(h->read("ProbeManager.level").value.i, 7) << "the newest onCreate published itself";
    // Both managers are still active, but an emptied instance does not bring the search back: the
    // REF reads as none, and that counts as a successful read.
    ProbeManager::instance.reset();
    Reading none = h->read("ProbeManager");
    EXPECT_TRUE(none) << none.message;
    EXPECT_TRUE(passed(h->expect("ProbeManager", "==", Literal::none())));
    // Going on to a member of the empty instance is NotYet rather than an Error, so wait-until can
    // wait for a manager to publish itself.
    EXPECT_EQ(h->resolve("ProbeManager.level").status, Status::NotYet);
}

TEST_F(ScenarioTest, WritesGoBackToWhereTheValueLives) {
    // The rows share one world and their order matters. The partner's label is written before
    // partner is set to none, and setting Probe.name renames the object, so the later paths say
    // /Stage/Runner instead of /Stage/Walker.
    const struct {
        const char* ref;
        // The literal need not have the field's own type: the whole number 2 goes into the float
        // speed, and mode takes either a member's name or its number, 1 giving Walking.
        Literal value;
        const char* after;
    } cases[] = {
        {"Probe.count", 5, "5"},
        {"Probe.speed", 2, "2"},
        {"Probe.mode", Literal::member("Praying"), "Praying"},
        {"Probe.mode", 1, "Walking"},
        {"Probe.numbers[1]", 99, "99"},
        {"Probe.stats.tag", "fast", "\"fast\""},
        {"Probe.partner.label", "renamed", "\"renamed\""},
        {"Probe.target", Literal::objectAt("/Stage/Gate"), "/Stage/Gate"},
        {"Probe.partner", Literal::none(), "none"},
        {"Probe.name", "Runner", "\"Runner\""},
        {"/Stage/Runner.position", Vec3(4, 5, 6), "4 5 6"},
        {"/Stage/Runner.position.x", -1.0, "-1"},
        {"/Stage/Gate.Button.interactable", true, "true"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(passed(h->set(c.ref, c.value))) << c.ref;
        EXPECT_EQ(h->read(c.ref).value.toString(), c.after) << c.ref;
    }
    // The C++ fields are checked directly as well, which shows that the writes reached the
    // components themselves. Setting item 1 left its neighbours 10 and 30 alone, and Sitter keeps
    // its new label though partner is now none.
    EXPECT_EQ(walker->numbers, (std::vector<int>{10, 99, 30}));
    EXPECT_EQ(sitter->label, "renamed");
    EXPECT_EQ(walker->stats.tag, "fast");
}

TEST_F(ScenarioTest, AudioSourcesOfferTheirPlayState) {
    // The fixture's SetUp does not make this call; the REFs below need AudioSource under its name.
    registerSceneTypes();
    // Hands the world's time steps to the mixer, so that time played through the harness also
    // moves the clip on.
    world->hooks.advanceAudio = [](float dt) { audio::mixer().advance(dt); };
    GameObject* speaker = world->createObject("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    // 48000 samples of one channel at 48000 a second make a clip of exactly one second.
    source->clip = audio::AudioClip::create("tone", 48000, 1, 48000);
    EXPECT_TRUE(passed(h->expect("/Speaker.isPlaying", "==", false)));
    EXPECT_TRUE(passed(h->call("/Speaker.Play")));
    EXPECT_TRUE(passed(h->wait(0.5)));
    EXPECT_TRUE(passed(h->expect("/Speaker.AudioSource.isPlaying", "==", true)));
    // After a wait of 0.5 seconds the bound is 0.45, which leaves a little room for time that
    // passes in whole frames.
    EXPECT_TRUE(passed(h->expect("AudioSource.time", ">", 0.45)));
    EXPECT_TRUE(passed(h->set("/Speaker.mute", true)));
    EXPECT_TRUE(passed(h->expect("/Speaker.mute", "==", true)));
    // About half a second of the clip is left, so a timeout of one second is enough to see it
    // stop.
    EXPECT_TRUE(passed(h->waitUntil("/Speaker.isPlaying", "==", false, 1))) << "the clip ends after one second";
    EXPECT_FALSE(h->set("/Speaker.isPlaying", true)) << "read-only";
}
