// Local files through the HTTP client, as the recorder's playback fetches "file:///" + a path.
#include "engine/net/audio_clip_from.h"
#include "engine/net/http_request.h"

#include "engine/core/log.h"
#include "test_http_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using qv::net::HttpRequest;
using qv::net::testing::waitDone;

namespace {

// A mono 16-bit PCM WAV with the canonical 44-byte header: a short 440 Hz tone.
std::vector<std::uint8_t> makeWav(int sampleRate, int samples) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + static_cast<std::size_t>(samples) * 2);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(1), u32(sampleRate), u32(sampleRate * 2), u16(2), u16(16);
    tag("data"), u32(dataBytes);
    for (int i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * i / sampleRate))));
    }
    return out;
}

class FileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::log::setEchoToStderr(false);
        dir_ = fs::temp_directory_path() / ("qv_net_file_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path path = dir_ / name;  // bytes as given: the name is UTF-8
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path.string();
    }

    fs::path dir_;
};

TEST_F(FileRequestTest, PresentFileIsReadWhole) {
    const std::vector<std::uint8_t> wav = makeWav(8000, 800);
    // The playback code writes "file:///" before a full path; the usual two-slash form, a space
    // and an Arabic file name must all work too.
    const std::string plain = write("Reored1.wav", wav);
    const std::string spaced = write("صوت 1.wav", wav);
    for (const std::string& url : {"file:///" + plain, "file://" + plain, "file://" + spaced}) {
        auto request = HttpRequest::get(url);
        ASSERT_TRUE(waitDone(*request)) << url;
        EXPECT_FALSE(request->isError()) << url << ": " << request->error();
        // libcurl has no status for file transfers.
        EXPECT_EQ(request->responseCode(), 0) << url;
        EXPECT_EQ(std::vector<std::uint8_t>(request->bytes().begin(), request->bytes().end()), wav) << url;
    }
}

TEST_F(FileRequestTest, FetchedWavBecomesANamedClip) {
    const std::string path = write("Reored2.wav", makeWav(8000, 800));
    auto request = HttpRequest::get("file:///" + path);
    ASSERT_TRUE(waitDone(*request));
    auto clip = qv::net::audioClipFrom(*request, path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), path);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 800);
    // The tone survives: sample 2 of 440 Hz at 8 kHz is 12000 * sin(0.22 pi) / 32768.
    float values[3] = {};
    ASSERT_TRUE(clip->getData(values, 0));
    EXPECT_NEAR(values[2], 12000 * std::sin(2 * M_PI * 440 * 2 / 8000) / 32768, 1e-3);
}

TEST_F(FileRequestTest, NoClipFromAMissingFileOrBytesThatAreNotAudio) {
    const std::string junk = write("Reored3.wav", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    for (const std::string& path : {(dir_ / "Reored9.wav").string(), junk}) {
        qv::log::Capture log;
        auto request = HttpRequest::get("file:///" + path);
        ASSERT_TRUE(waitDone(*request));
        EXPECT_EQ(qv::net::audioClipFrom(*request, "clip"), nullptr) << path;
        EXPECT_FALSE(log.lines().empty()) << path;
    }
    // Asking before the end gives nothing rather than a clip of half a file.
    qv::net::testing::TestHttpServer silent([](const std::string&) { return std::nullopt; });
    qv::log::Capture log;
    EXPECT_EQ(qv::net::audioClipFrom(*HttpRequest::get(silent.url("/Reored4.wav")), "clip"), nullptr);
    EXPECT_TRUE(log.containsError("is still running"));
}

// libcurl would read a folder as an empty file and call it a success.
TEST_F(FileRequestTest, AFolderIsAnErrorNotAnEmptyFile) {
    for (const std::string& url : {"file://" + dir_.string(), "file://" + dir_.string() + "/"}) {
        qv::log::Capture log;
        auto request = HttpRequest::get(url);
        ASSERT_TRUE(waitDone(*request)) << url;
        EXPECT_TRUE(request->isError()) << url;
        EXPECT_EQ(request->error(), "the address names a folder, not a file") << url;
        EXPECT_TRUE(log.containsError("failed: the address names a folder, not a file")) << url;
        EXPECT_EQ(qv::net::audioClipFrom(*request, "clip"), nullptr);
    }
}

TEST_F(FileRequestTest, MissingFileIsAnError) {
    qv::log::Capture log;
    const std::string url = "file:///" + (dir_ / "Reored9.wav").string();
    auto request = HttpRequest::get(url);
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(request->isError());
    EXPECT_NE(request->error().find("(37)"), std::string::npos) << request->error();
    EXPECT_TRUE(request->bytes().empty());
    EXPECT_TRUE(log.containsError("Reored9.wav failed: "));
}

}  // namespace
