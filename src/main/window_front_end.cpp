// The window front end and the real-clock loop.
#include "src/main/window_front_end.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/render/crowd_drawer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/world.h"

namespace qv::program {
namespace {

// A frame longer than this (a debugger stop, a window being dragged) counts as this long, so
// the simulation takes one big step rather than a jump.
constexpr double kLongestFrame = 0.1;
// Without vertical sync (offscreen, some drivers) frames are held to this rate, so an idle menu
// does not keep a processor busy.
constexpr double kShortestFrame = 1.0 / 60.0;

}  // namespace

// The window's events as the UI's routing takes them.
class WindowFrontEnd::Events final : public render::EventSink {
public:
    Events(ui::UiInput& ui, render::Surface& surface) : ui_(ui), surface_(surface) {}

    void pointer(const render::PointerEvent& event) override { ui_.pointer(event); }
    void wheel(Vec2 position, float steps) override { ui_.wheel(position, steps); }
    void key(Key key, bool down) override {
        if (key == Key::F11 && down) surface_.setFullscreen(!surface_.fullscreen());
        ui_.key(key, down);
    }
    void text(const std::string& utf8) override { ui_.text(utf8); }
    void quit() override { requestQuit(); }

private:
    ui::UiInput& ui_;
    render::Surface& surface_;
};

WindowFrontEnd::WindowFrontEnd(World& world, ui::UiInput& ui) : world_(world), ui_(ui) {}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(World& world, ui::UiInput& ui, std::string& error,
                                                     const platform::sdl::WindowOptions& options) {
    std::unique_ptr<WindowFrontEnd> self(new WindowFrontEnd(world, ui));
    self->window_ = platform::sdl::SdlWindow::open(options, error);
    if (!self->window_) return nullptr;
    // The drawables of the engine's own that are not the scene renderer's built-in meshes.
    static const bool registered = (render::registerCrowdDrawer(), true);
    (void)registered;
    self->scene_ = std::make_unique<render::SceneRenderer>();
    self->video_ = std::make_unique<render::VideoRenderer>();
    self->video_->attachTo(*self->scene_);
    self->renderer_ = std::make_unique<render::UiRenderer>();
    self->events_ = std::make_unique<Events>(ui, *self->window_);
    ui.setScreen(self->window_->drawableSize());
    ui.setTextInputHandler([window = self->window_.get()](bool on) { window->setTextInput(on); });
    WindowFrontEnd* raw = self.get();
    self->headlessEvents_ = world.hooks.pollEvents;
    world.hooks.pollEvents = [raw] {
        raw->ui_.setScreen(raw->window_->drawableSize());
        raw->window_->pumpEvents(*raw->events_);
        raw->ui_.endEvents();
    };
    world.hooks.draw = [raw] {
        raw->drawFrame();
        // The back buffer is read before it is presented: after the swap it holds nothing.
        if (raw->recording_) raw->recordFrame();
        raw->window_->present();
    };
    return self;
}

WindowFrontEnd::~WindowFrontEnd() {
    stopRecording();
    world_.hooks.pollEvents = headlessEvents_;
    world_.hooks.draw = nullptr;
    ui_.setTextInputHandler(nullptr);
    ui_.setScreen(ui::kDefaultScreen);
    // The renderers' textures and meshes belong to the window's context: they go before it does.
    renderer_.reset();
    scene_.reset();
    video_.reset();
}

void WindowFrontEnd::drawFrame() {
    const render::PixelSize size = window_->drawableSize();
    // The 3D pass clears to the camera's sky itself; clearing again for the UI would wipe it, so
    // the UI clears only when no camera drew (a menu scene).
    const bool drew3d = scene_->draw(world_, size).cameraFound;
    ui_.setScreen(size);
    renderer_->draw(world_.renderInstances(), ui_.tree(), &ui_.interaction(), !drew3d);
}

scenario::Result WindowFrontEnd::screenshot(const std::string& path) {
    drawFrame();
    std::string error;
    if (!render::writePng(path, render::readPixels(window_->drawableSize()), error))
        return scenario::Result::fail("screenshot: " + error);
    log::info("screenshot " + path + " saved");
    return scenario::Result::pass();
}

scenario::Result WindowFrontEnd::startRecording(const std::string& path) {
    stopRecording();
    // A reader at the other end of a pipe that goes away must end the recording with a message,
    // not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code ec;
    if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ec);
    recording_ = std::fopen(path.c_str(), "wb");
    if (!recording_) return scenario::Result::fail("record: cannot write " + path + ": " + std::strerror(errno));
    recordingPath_ = path;
    recordingError_.clear();
    framesRecorded_ = 0;
    return scenario::Result::pass();
}

void WindowFrontEnd::recordFrame() {
    if (!recordingError_.empty()) return;
    const render::Pixels pixels = render::readPixels(window_->drawableSize());
    if (std::fwrite(pixels.rgba.data(), 1, pixels.rgba.size(), recording_) != pixels.rgba.size())
        recordingError_ = "record: " + recordingPath_ + " took " + std::to_string(framesRecorded_) +
                          " frames, then the write failed: " + std::strerror(errno);
    else
        ++framesRecorded_;
}

scenario::Result WindowFrontEnd::recordingState() const {
    if (!recording_) return scenario::Result::fail("record: nothing is being recorded");
    return recordingError_.empty() ? scenario::Result::pass() : scenario::Result::fail(recordingError_);
}

void WindowFrontEnd::stopRecording() {
    if (!recording_) return;
    if (std::fclose(recording_) != 0 && recordingError_.empty())
        log::error("record: " + recordingPath_ + " could not be finished: " + std::strerror(errno));
    recording_ = nullptr;
}

void runOnRealClock(World& world, std::optional<std::int64_t> frames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (std::int64_t n = 0; !quitRequested() && (!frames || n < *frames); ++n) {
        const auto now = Clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        world.frame(static_cast<float>(n == 0 ? 1.0 / 60.0 : dt));
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < kShortestFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - spent));
    }
}

}  // namespace qv::program
