// Recordings survive the app being killed at any moment: the real program, recording and saving
// in the Haram's recorder panel again and again, is killed with SIGKILL while it saves, six
// times over on the same data folder. Every WAV file left is whole (its header's lengths match
// the file), every number the catalogue handed out is either a whole file or no file, and no
// file saved before a kill is written over after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "engine/prefs/store.h"
#include "tests/app/recording/recording_app.h"

namespace qv::apptest {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// Why the file is not a whole recording; empty when it is.
std::string tornOrWhole(const std::string& path) {
    const std::vector<std::uint8_t> b = audio::testing::readBytes(path);
    if (b.size() < 44) return "shorter than its header";
    if (std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return "no RIFF/WAVE header";
    if (le32(b, 4) != b.size() - 8)
        return "RIFF length " + std::to_string(le32(b, 4)) + " for " + std::to_string(b.size());
    if (le32(b, 40) != b.size() - 44)
        return "data length " + std::to_string(le32(b, 40)) + " for " + std::to_string(b.size());
    return {};
}

class KillDuringSaves : public RecordingApp {
protected:
    // The scenario of a user who records a few seconds and saves, over and over.
    std::string writeSaveLoop() {
        const std::string path = (folder / "in" / "saves.scenario").string();
        std::ofstream out(path);
        out << "wait-until UIMainMenueReferene != none 5\nframes 1\n"
               "click /MainCanvas/MainMenuePanel/freePlayButton\nwait-until GamePlayManager != none 5\nframes 1\n"
               "set /HaramCanvas/RecoredPanel.activeSelf true\nframes 1\n";
        for (int i = 0; i < 2000; ++i)
            out << "click /HaramCanvas/RecoredPanel/ButtonRow/recoredButton\nwait 3\n"
                   "click /HaramCanvas/RecoredPanel/ButtonRow/stopButton\nframes 1\n"
                   "click /HaramCanvas/RecoredPanel/saveButton\nframes 1\n";
        return path;
    }

    std::vector<fs::path> recordings() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder / "data"))
            if (e.path().extension() == ".wav") out.push_back(e.path());
        return out;
    }

    // Every name in the data folder.
    std::set<std::string> entries() const {
        std::set<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(folder / "data", ec), end; !ec && it != end; it.increment(ec))
            out.insert(it->path().filename().string());
        return out;
    }

    // Runs the program until it has saved `atLeast` more recordings, then kills it in the middle
    // of the next save: a moment (up to 1.5 ms) after the next new file name shows in the folder.
    void runAndKill(const std::string& scenario, const std::string& mic, std::size_t atLeast, std::mt19937& random) {
        const std::size_t before = recordings().size();
        const std::string data = (folder / "data").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("QORVATH_DATA", QV_SOURCE_DIR "/data", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(QV_QORVATH, QV_QORVATH, "--headless", "--scenario", scenario.c_str(), "--data-dir", data.c_str(),
                    "--mic-file", mic.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (recordings().size() < before + atLeast && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::set<std::string> seen = entries();
        for (bool fresh = false; !fresh && std::chrono::steady_clock::now() < until;) {
            const std::set<std::string> now = entries();
            fresh = std::any_of(now.begin(), now.end(), [&](const std::string& n) {
                return !seen.count(n) && n.find("prefs") == std::string::npos;
            });
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended before it was killed, status " << status;
        ASSERT_GE(recordings().size(), before + atLeast) << "it saved too little in a minute";
    }
};

TEST_F(KillDuringSaves, EverySavedRecordingIsWholeAndNoneIsWrittenOver) {
    // At 48 kHz, half a minute is a file of nearly 3 MB: its writing takes a while to hit.
    const std::string mic = ramp(48000, 2) + ":48000:48000";
    fs::create_directories(folder / "data");
    {
        prefs::Store store;
        ASSERT_TRUE(store.open((folder / "data").string()));
        store.setInt("GL", 3);
        ASSERT_TRUE(store.close());
    }
    const std::string scenario = writeSaveLoop();
    std::mt19937 random(20240614);
    std::map<std::string, std::vector<std::uint8_t>> kept;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        runAndKill(scenario, mic, 4, random);
        for (const fs::path& file : recordings()) EXPECT_EQ(tornOrWhole(file.string()), "") << file.filename();
        // What an earlier round saved is there as it was.
        for (const auto& [name, bytes] : kept) EXPECT_EQ(audio::testing::readBytes(dataFile(name)), bytes) << name;
        for (const fs::path& file : recordings())
            kept[file.filename().string()] = audio::testing::readBytes(file.string());
        prefs::Store store;
        ASSERT_TRUE(store.open((folder / "data").string()));
        const int count = store.getInt("KCV", 0);
        EXPECT_GE(count, 4 * (round + 1) - 1);
        for (int n = 0; n < count; ++n) {
            const std::string file = dataFile("Reored" + std::to_string(n) + ".wav");
            if (fs::exists(file)) EXPECT_EQ(tornOrWhole(file), "") << n;
        }
        ASSERT_TRUE(store.close());
    }
}

}  // namespace
}  // namespace qv::apptest
