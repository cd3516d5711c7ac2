// The pictures that the scenes and templates name: each is a PNG file under data/media, and one
// that is missing is said when the scene names it, while the scene still loads and the image
// shows as its colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "tests/app/content/content_files.h"

namespace qv::apptest::content {
namespace {

void collectPictures(const nlohmann::json& node, std::set<std::string>& paths) {
    if (node.is_array() || node.is_object()) {
        for (const auto& item : node) collectPictures(item, paths);
    } else if (node.is_string()) {
        const std::string s = node.get<std::string>();
        if (s.size() > 4 && s.ends_with(".png")) paths.insert(s);
    }
}

TEST(Pictures, EveryPictureTheScenesNameIsAPngUnderMedia) {
    std::set<std::string> pictures;
    for (const char* folder : {"data/scenes", "data/prefabs"})
        for (const auto& e : std::filesystem::directory_iterator(sourcePath(folder)))
            if (e.path().extension() == ".json")
                collectPictures(readJson(std::string(folder) + "/" + e.path().filename().string()), pictures);
    ASSERT_GE(pictures.size(), 3u) << "the stations and the star";
    for (const std::string& p : pictures) {
        const std::string file = readFile(sourcePath("data/media/" + p));
        EXPECT_TRUE(file.starts_with("\x89PNG\r\n\x1a\n")) << p << " is not a PNG file under data/media";
    }
}

TEST(Pictures, AMissingPictureIsSaidAndStillLoads) {
    log::setEchoToStderr(false);
    ui::registerTypes();
    assets::setDataRoot(sourcePath("data"));
    log::Capture cap;
    std::string error;
    auto sprite = assets::loadAsset(typeid(ui::Sprite), "ui/no_such_picture.png", error);
    assets::setDataRoot("");
    assets::clearAssetCache();
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_TRUE(
        cap.containsError("Sprite 'ui/no_such_picture.png': there is no picture data/media/ui/no_such_picture.png"));
}

}  // namespace
}  // namespace qv::apptest::content
