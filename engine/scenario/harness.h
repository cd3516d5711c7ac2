// The test harness: the scenario verbs as C++ calls, for tests that drive the app frame by frame
// as a user would and check what the user and the store would see. The scenario runner plays
// scenario files through the same calls, so both speak one language:
//
//   Harness h(world);
//   ASSERT_TRUE(h.click("/Canvas/Menu/Start"));
//   ASSERT_TRUE(h.waitUntil("GameSceneManager.currentScene", "==", "Makka", 5));
//   EXPECT_TRUE(h.expect("UmraSteps.currentStep", ">=", 2)) ;
//   EXPECT_EQ(h.read("/Canvas/Title.text").value.s, "Umrah");
//
// Every verb returns a Result whose message says what was expected and what was found. Time
// moves only through frames of the fixed frame time. Leans on the resolver for REFs, on the
// engine's input, UI controls, preference store, data folder and log.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/literal.h"
#include "engine/scenario/resolver.h"

namespace qv {
class World;
namespace prefs { class Store; }
}  // namespace qv

namespace qv::scenario {

struct Result {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static Result pass() { return {}; }
    static Result fail(std::string why) { return {false, std::move(why)}; }
};

struct Reading {
    bool ok = false;
    Value value;
    std::string message;
    explicit operator bool() const { return ok; }
};

enum class FileCheck { Exists, Absent, Size };

inline constexpr float kDefaultFrameTime = 1.0f / 60.0f;
inline constexpr double kDefaultWaitTimeout = 60.0;

class Harness {
public:
    explicit Harness(World& world, float frameTime = kDefaultFrameTime);

    World& world() { return world_; }
    float frameTime() const { return frameTime_; }
    // The store that pref verbs use: prefs::global() unless set.
    void setPrefs(prefs::Store& store) { prefs_ = &store; }
    // The folder that expect-file looks in: the app's data folder unless set.
    void setDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
    // Builds that draw save screenshots through this; without it a screenshot is a log line.
    void setScreenshotHandler(std::function<Result(const std::string& file)> handler) {
        screenshot_ = std::move(handler);
    }

    // Time. Once the app has asked to quit no more frames run, and these fail.
    Result frames(std::int64_t count);
    Result wait(double seconds);
    // Checks before each frame until REF OP VALUE holds; a REF that names nothing yet keeps
    // the wait going. Fails after `timeoutSeconds` of game time with the last value found.
    Result waitUntil(const std::string& ref, std::string_view op, const Literal& value,
                     double timeoutSeconds = kDefaultWaitTimeout);

    // As a user would. A click goes to a button (or a toggle switch) named by the REF or on
    // the object it names; it fails as a user's would on an inactive or non-interactable one.
    Result click(const std::string& ref);
    // Down in one frame, up in the next.
    Result key(const std::string& name);
    Result type(const std::string& ref, const std::string& text);
    Result axis(const std::string& name, float value, double seconds);

    // As the program would.
    Result call(const std::string& refDotMethod, const std::vector<Literal>& args = {});
    Result set(const std::string& ref, const Literal& value);
    Result place(const std::string& ref, Vec3 position);
    Result prefSet(const std::string& key, int value);
    Result prefSet(const std::string& key, double value);
    Result prefSet(const std::string& key, const std::string& value);
    Result prefDelete(const std::string& key);

    // Checks.
    Result expect(const std::string& ref, std::string_view op, const Literal& value);
    Result expectPref(const std::string& key, std::string_view op, const Literal& value);
    Result expectPrefAbsent(const std::string& key);
    // A line written since the previous expectLog (or since the harness began) contains `text`.
    Result expectLog(const std::string& text);
    Result expectNoLog(const std::string& text);
    // `path` is relative to the data folder; absolute paths and ".." are refused.
    Result expectFile(const std::string& path, FileCheck check, std::int64_t size = 0);
    Result screenshot(const std::string& file);

    // Reading.
    Resolution resolve(const std::string& ref) const;
    Reading read(const std::string& ref) const;
    // The stored value of a preference (int, float or string), or none when absent.
    Value readPref(const std::string& key) const;

    // Frames run since the harness began, and their game time.
    std::int64_t framesRun() const { return framesRun_; }

private:
    bool step();
    Result runFor(double seconds);
    Result compare(const Target& target, std::string_view op, const Literal& value) const;
    // Converts a written value to the declared type of where it goes.
    bool convert(const Literal& value, const FieldType& type, Value& out, std::string& why) const;
    Result userControl(const std::string& ref, std::initializer_list<const char*> kinds, Component*& out) const;
    prefs::Store& store() const;

    World& world_;
    float frameTime_;
    Resolver resolver_;
    prefs::Store* prefs_ = nullptr;
    std::string dataFolder_;
    std::function<Result(const std::string&)> screenshot_;
    std::uint64_t logMark_ = 0;
    std::int64_t framesRun_ = 0;
};

// The whole number of frames that covers `seconds` of game time.
std::int64_t framesFor(double seconds, float frameTime);

}  // namespace qv::scenario
