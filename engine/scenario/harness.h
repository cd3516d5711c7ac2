// The test harness: the scenario verbs as C++ calls, for tests that drive the app frame by frame
// as a user would and check what the user and the store would see. The scenario runner plays
// scenario files through the same calls, so both speak one language:
//
//   Harness h(world);
//   ASSERT_TRUE(h.click("/Canvas/Menu/Start"));
//   ASSERT_TRUE(h.waitUntil("GameSceneManager.currentScene", "==", "Makka", 5));
//   EXPECT_TRUE(h.expect("UmraSteps.currentStep", ">=", 2)) ;
//   EXPECT_EQ(h.read("/Canvas/Title.text").value.s, "Umrah");
//   ASSERT_TRUE(h.walkAround(7));   // the Tawaf, walked
//
// Every verb returns a Result whose message says what was expected and what was found. Time
// moves only through frames of the fixed frame time. A user's verbs go through the UI's own
// pointer and key routing, on the screen the window would show: a click is a press and a
// release at the control's drawn centre, so it fails, saying why, where a user's tap could not
// reach the control. Leans on the resolver for REFs, on the UI's routing and hit testing, the
// engine's input, preference store, data folder and log.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scenario/literal.h"
#include "engine/scenario/resolver.h"

namespace qv {
class World;
namespace prefs {
class Store;
}
namespace ui {
class Selectable;
class UiInput;
}  // namespace ui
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
// The circle walk-around walks: clear of Hijr Ismail and outside Maqam Ibrahim. The lap volumes
// of a scene stand across it.
inline constexpr float kTawafRadius = 20.0f;
// How far a walker counts as at its goal, and how far before the Black Stone line a Tawaf starts.
inline constexpr float kArrivedWithin = 0.5f;
inline constexpr float kStepShortOfTheLine = 0.75f;
// The most that one verb may run: a day of game time for a wait, a timeout or a held axis, and
// ten million frames (about 46 hours at 1/60 s) for frames or for what a wait comes to. Anything
// longer is a slip of the pen (1e12 for 1e2), which would otherwise hold the run for ever.
inline constexpr double kMaxWaitSeconds = 86400.0;
inline constexpr std::int64_t kMaxFrames = 10'000'000;

class Harness {
public:
    // `ui` is the routing the window (if any) feeds too; without one the harness has its own,
    // on the default screen.
    explicit Harness(World& world, float frameTime = kDefaultFrameTime, ui::UiInput* ui = nullptr);
    ~Harness();

    World& world() { return world_; }
    ui::UiInput& ui() { return *ui_; }
    float frameTime() const { return frameTime_; }
    // The store that pref verbs use: prefs::global() unless set.
    void setPrefs(prefs::Store& store) { prefs_ = &store; }
    // The folder that expect-file looks in: the app's data folder unless set.
    void setDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
    // Builds that draw save screenshots through this; without it a screenshot is a log line.
    void setScreenshotHandler(std::function<Result(const std::string& file)> handler) {
        screenshot_ = std::move(handler);
    }
    // Builds that draw record frames through this: `begin` opens the file (a named pipe will do),
    // `frame` appends the picture of the frame just drawn, `end` closes the file. Without it a
    // recording runs its frames and says in the log that nothing was saved.
    struct FrameRecorder {
        std::function<Result(const std::string& file)> begin;
        std::function<Result()> frame;
        std::function<void()> end;
    };
    void setFrameRecorder(FrameRecorder recorder) { recorder_ = std::move(recorder); }

    // Time. Once the app has asked to quit no more frames run, and these fail. A count or a time
    // outside 0..kMaxFrames or 0..kMaxWaitSeconds fails at once, without running a frame.
    Result frames(std::int64_t count);
    Result wait(double seconds);
    // Checks before each frame until REF OP VALUE holds; a REF that names nothing yet keeps
    // the wait going. Fails after `timeoutSeconds` of game time with the last value found.
    Result waitUntil(const std::string& ref, std::string_view op, const Literal& value,
                     double timeoutSeconds = kDefaultWaitTimeout);

    // As a user would. A click taps the button (or toggle switch) named by the REF or on the
    // object it names, at its drawn centre. It fails, naming the reason, when the control is
    // hidden, disabled, not interactable, off the screen, scrolled out of its list's view,
    // covered by something drawn over it (named), or was not yet on the screen when the last
    // frame was drawn (a panel that just opened: wait a frame).
    Result click(const std::string& ref);
    // Down in one frame, up in the next, through the UI's key routing (a field being edited
    // takes the keys first).
    Result key(const std::string& name);
    // Taps the input field as a click does, types the text, then Return leaves the field.
    Result type(const std::string& ref, const std::string& text);
    Result axis(const std::string& name, float value, double seconds);
    // Walks the scene's walker (the one active CharacterWalker) as a user steering it would: the
    // axes are fed each frame towards the goal, as its view sees it, and its controller does the
    // rest (no placing). It walks straight at the goal, sliding along what is in the way.
    // walkTo ends within half a metre of the point (x, z); it fails after `timeoutSeconds` of
    // game time with where the walker is.
    Result walkTo(float x, float z, double timeoutSeconds = kDefaultWaitTimeout);
    // The Tawaf: to the Mataf circle (kTawafRadius round the scene's "Kaaba"), a step short of the
    // Black Stone line (from the Kaaba's middle through its "BlackStone"), then `laps` laps
    // (fractions allowed) along that circle, counted from the line; counter-clockwise seen from
    // above (the Kaaba on the left) unless `clockwise`.
    Result walkAround(double laps, bool clockwise = false);

    // As the program would.
    Result call(const std::string& refDotMethod, const std::vector<Literal>& args = {});
    Result set(const std::string& ref, const Literal& value);
    Result place(const std::string& ref, Vec3 position);
    Result prefSet(const std::string& key, int value);
    Result prefSet(const std::string& key, double value);
    Result prefSet(const std::string& key, const std::string& value);
    Result prefDelete(const std::string& key);

    // As the push-messaging service would: a message from `sender` arrives. The program hands
    // it to its messaging backend through the push handler; a run without one fails here.
    Result push(const std::string& sender, const std::string& text);
    void setPushHandler(std::function<Result(const std::string& sender, const std::string& text)> handler) {
        push_ = std::move(handler);
    }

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
    // Runs the frames of `seconds` of game time, each one recorded into `file` (relative to the
    // data folder) as it is drawn: a clip made on the simulated clock, whatever the drawing costs.
    Result record(const std::string& file, double seconds);

    // Reading.
    Resolution resolve(const std::string& ref) const;
    Reading read(const std::string& ref) const;
    // The stored value of a preference (int, float or string), or none when absent.
    Value readPref(const std::string& key) const;

    // Frames run since the harness began, and their game time.
    std::int64_t framesRun() const { return framesRun_; }

private:
    bool step();
    // Feeds the walker's axes each frame towards where `aim` says, until it says the walk is done
    // (true) or `seconds` of game time run out (then `lost` says what went wrong).
    Result steer(double seconds, const std::function<bool(Vec3 at, Vec3& direction)>& aim,
                 const std::function<std::string(Vec3 at)>& lost);
    // Runs the frames of `seconds` of game time, or fails at once with runFault's reason.
    Result runFor(const char* what, double seconds);
    // Empty when `seconds` of game time is a run that one verb may make (0 to kMaxWaitSeconds,
    // and no more than kMaxFrames frames at this frame time); otherwise why not, naming `what`.
    std::string runFault(const char* what, double seconds) const;
    Result compare(const Target& target, std::string_view op, const Literal& value) const;
    // Converts a written value to the declared type of where it goes.
    bool convert(const Literal& value, const FieldType& type, Value& out, std::string& why) const;
    Result userControl(const std::string& ref, std::initializer_list<const char*> kinds, Component*& out) const;
    // Where a user's tap on `control` goes (its drawn centre), or why no tap could reach it.
    Result pointAt(ui::Selectable& control, const std::string& verb, Vec2& at);
    bool tap(ui::Selectable& control, Vec2 at);
    // What the last frame drew, as a user saw it: taken after each frame the harness runs, or
    // afresh when frames ran without it.
    void noteShown();
    bool wasShown(const GameObject& object);
    prefs::Store& store() const;

    World& world_;
    float frameTime_;
    Resolver resolver_;
    std::unique_ptr<ui::UiInput> ownUi_;
    ui::UiInput* ui_;
    std::vector<ObjectHandle> shown_;
    std::int64_t shownFrame_ = -1;
    std::uint64_t shownBuild_ = 0;
    prefs::Store* prefs_ = nullptr;
    std::string dataFolder_;
    std::function<Result(const std::string&)> screenshot_;
    FrameRecorder recorder_;
    std::function<Result(const std::string&, const std::string&)> push_;
    std::uint64_t logMark_ = 0;
    std::int64_t framesRun_ = 0;
};

// The whole number of frames that covers `seconds` of game time; INT64_MAX when that is more
// than an int64 holds (or `seconds` is not a number), so that callers can refuse it.
std::int64_t framesFor(double seconds, float frameTime);

}  // namespace qv::scenario
