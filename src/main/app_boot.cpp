// The app's boot: backends, data folder, log file, store, types, scenes.
#include "src/main/app_boot.h"

#include "app/common/AppSettings.h"
#include "app/register_types.h"
#include "engine/assets/data_root.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/files/data_folder.h"
#include "engine/input/input.h"
#include "engine/mic/microphone.h"
#include "engine/net/messaging.h"
#include "engine/net/open_url.h"
#include "engine/prefs/store.h"
#include "engine/scenario/load_scene_on_start.h"
#include "engine/scene/crowd/crowd_root.h"
#include "engine/scene/register_types.h"
#include "engine/scene/scene_file_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_input.h"
#include "engine/video/decode_mode.h"
#include "src/main/audio_output.h"
#include "src/main/mic_input.h"

namespace qv::program {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerSceneTypes();
    ui::registerTypes();
    scenario::registerTypes();
    app::registerTypes();
}

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
    // The scenes go first, so that their sources leave the mixer before the output closes, and
    // so that what they save as they go reaches the store before it closes.
    world_.reset();
    ui_.reset();
    if (audioStarted_) {
        stopMic();
        stopAudio();
    }
    if (dataFolder_.empty()) return;
    // The store's last attempt to save what it holds unsaved; what is lost goes into the log
    // file too.
    prefs::global().close();
    log::setFile("");
}

bool App::openDataFolder(std::string& error) {
    dataFolder_ = files::resolveDataFolder(options_.dataDir);
    if (dataFolder_.empty()) {
        error = "no data folder: give --data-dir DIR, or set HOME or XDG_DATA_HOME";
        return false;
    }
    if (!files::initDataFolder(dataFolder_)) {
        error = "the data folder " + dataFolder_ + " cannot be used (see the line above)";
        return false;
    }
    dataFolder_ = files::dataFolder();
    // Without a log file the run still goes on: the lines still reach stderr.
    const std::string logPath = dataFolder_ + "/qorvath.log";
    if (!log::setFile(logPath)) log::error("cannot open the log file " + logPath + "; logging to stderr only");
    prefs::openGlobal(dataFolder_);
    return true;
}

bool App::readScenes(std::string& error) {
    // Every scene is read and checked now, so that a broken one stops the app at start-up
    // rather than in the middle of a session. What was read is kept: loading a scene later
    // makes its objects from it without reading and checking its file a second time.
    SceneManager& scenes = world_->scenes();
    const std::shared_ptr<SceneFileLoader> loader = makeSceneFileLoader();
    scenes.setFileLoader(loader);
    for (const SceneEntry& s : kScenes) {
        std::string why;
        std::shared_ptr<const PreparedScene> read = loader->read(s.file, why);
        if (!read) {
            error = "the scene '" + std::string(s.name) + "' does not load: " + why;
            return false;
        }
        scenes.addScene(s.name, s.buildIndex, [loader, read](Scene& into, std::string& problem) {
            return loader->instantiate(*read, into, problem);
        });
    }
    return true;
}

bool App::boot(std::string& error) {
    clearQuitRequest();
    Input::reset();
    if (!openDataFolder(error)) return false;
    log::info("Qorvath starting (data folder " + dataFolder_ + ", data root " + assets::dataRoot() + ")");
    // No setting is needed to start, but a broken file is said now, not when a setting is used.
    app::checkAppSettings();
    // The crowd's size: the command line's; else none headless, so that tests and scenarios
    // walk the pilgrim through the Haram at the pace they were written for unless they ask for
    // a crowd; else the settings file's (unreadable: the crowd component's own).
    if (options_.crowd)
        CrowdRoot::setRunSize(*options_.crowd);
    else if (options_.headless)
        CrowdRoot::setRunSize(0);
    else
        CrowdRoot::setRunSize(app::appWholeSetting("crowdSize"));

    // Headless runs and scenarios play silent audio timed by the frames, so that they give the
    // same result on every machine; a window on the real clock plays sound.
    const bool realTime = !options_.headless && !options_.scenario;
    startAudio(realTime ? AudioBackend::Sdl : AudioBackend::Null);
    audioStarted_ = true;
    // The microphone follows the same split unless the command line chose one.
    if (!startMic(options_.mic.value_or(defaultMic(realTime)), error)) return false;
    // Videos follow the same split: a window decodes without ever holding up a frame; a drawn
    // scenario waits for each picture, so its screenshots show the frame the clock reached;
    // headless, players only count frames.
    video::setDecodeMode(options_.headless ? video::DecodeMode::CountOnly
                         : realTime        ? video::DecodeMode::RealTime
                                           : video::DecodeMode::FrameExact);

    registerAllTypes();
    world_ = std::make_unique<World>();
    world_->hooks.advanceAudio = [](float dt) {
        audio::mixer().advance(dt);
        mic::microphone().advance(dt);
    };
    // The UI's routing runs headless as in the window; a window, when one opens, feeds it.
    ui_ = std::make_unique<ui::UiInput>(*world_);
    // Push events reach the app with the platform's, at the start of a frame.
    world_->hooks.pollEvents = [ui = ui_.get()] {
        ui->endEvents();
        net::messaging().dispatchPending();
    };
    // No one sees a browser that a headless run would open: it records the address instead.
    net::setRecordOnly(options_.headless);
    world_->scenes().setDeterministic(true);
    return readScenes(error);
}

bool App::loadStartScene(std::string& error) {
    if (!world_->scenes().LoadScene(kScenes[0].buildIndex)) {
        error = "the start scene did not load (see the line above)";
        return false;
    }
    return true;
}

void App::frame() {
    world_->frame(options_.frameTime);
}

}  // namespace qv::program
