// Data assets through Resources::Load and the asset registry, the data root, and the layer
// table: what the scene loader leans on, tested on its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/assets/layers.h"
#include "engine/core/log.h"
#include "loader_test_types.h"

using namespace qv;
using namespace ldtest;

// Checks how data assets are found, built, cached and refused, then the data root they are read
// from and the layer table. A FixtureDataRoot opens each asset test: it registers the Ld types,
// points the root at the fixtures and empties the cache, so a load starts from known state.
// Resources::Load reports a failure as null plus a log line, while assets::loadAsset hands the
// same kind of message back in a string. The root, the environment variable and the layer table
// are shared by the whole process, which is why the order of calls inside these tests matters.
TEST(DataAsset, LoadsTheWordDatabaseByPathAndKeepsIt) {
    FixtureDataRoot data;
    auto db = Resources::Load<LdWordDatabase>("LanguageDatabase");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->database.size(), 2u);
    EXPECT_EQ(db->database[0].word, "Yes_Text");
    ASSERT_EQ(db->database[0].wordTranslation.size(), 2u);
    EXPECT_EQ(db->database[0].wordTranslation[0].country, LdLanguage::English);
    EXPECT_EQ(db->database[0].wordTranslation[0].meaning, "Yes");
    EXPECT_EQ(db->database[1].wordTranslation[0].country, LdLanguage::English) << "an enum member by number";
    EXPECT_EQ(db->successfullDownloaded, 2);
    EXPECT_EQ(db->sourceLanguage, LdLanguage::English);
    EXPECT_EQ(Resources::Load<LdWordDatabase>("LanguageDatabase"), db) << "cached by path";
    // The test still holds db, so the first object stays alive and its address cannot be reused.
    // The pointer comparison that follows therefore proves that a second object was built.
    assets::clearAssetCache();
    EXPECT_NE(Resources::Load<LdWordDatabase>("LanguageDatabase"), db);

    auto end = Resources::Load<LdChain>("chain_end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->name, "end");
    EXPECT_EQ(end->next, nullptr);
}

TEST(DataAsset, AMissingOrBrokenAssetGivesNullAndOneClearErrorLine) {
    FixtureDataRoot data;
    log::setEchoToStderr(false);
    struct Case {
        const char* path;
        const char* line;
    };
    // The cases fail at different depths: no file, a bad value inside the file, a readable file of
    // another type, and a path refused for its form. The last message has no file position, since
    // the path itself is at fault.
    const Case cases[] = {
        {"Nowhere",
         "Resources.Load: 'Nowhere' (LdWordDatabase) could not be loaded: data/assets/Nowhere.json: the file does "
         "not exist"},
        {"BrokenDatabase",
         "Resources.Load: 'BrokenDatabase' (LdWordDatabase) could not be loaded: data/assets/BrokenDatabase.json:"
         "5:60: $.fields.database[0].wordTranslation[0].country: unknown member \"Englsh\" of LdLanguage (expected "
         "one of Arabic, English, Indonesian, Urdu) (did you mean English?)"},
        {"chain_a",
         "Resources.Load: 'chain_a' (LdWordDatabase) could not be loaded: data/assets/chain_a.json:1:10: $.type: "
         "expected a LdWordDatabase asset, found the type \"LdChain\""},
        {"../scenes/good",
         "Resources.Load: '../scenes/good' (LdWordDatabase) could not be loaded: the asset path \"../scenes/good\" "
         "is refused: the path may not have empty, '.' or '..' parts"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one line tied to this path alone.
        log::Capture cap;
        EXPECT_EQ(Resources::Load<LdWordDatabase>(c.path), nullptr) << c.path;
        ASSERT_EQ(cap.lines().size(), 1u) << c.path;
        EXPECT_EQ(cap.lines()[0].level, log::Level::Error);
        EXPECT_EQ(cap.lines()[0].text, c.line);
    }
}

TEST(DataAsset, AssetsThatIncludeOneAnotherAreRefused) {
    FixtureDataRoot data;
    log::setEchoToStderr(false);
    std::string error;
    // chain_a names chain_b, which names chain_a again. Each level puts its own file, position and
    // JSON path in front of the inner message, so the text reads from the asset asked for down to
    // the cycle.
    EXPECT_EQ(assets::loadAsset(typeid(LdChain), "chain_a", error), nullptr);
    EXPECT_EQ(error,
              "data/assets/chain_a.json:1:53: $.fields.next: the LdChain asset \"chain_b\" could not be loaded: "
              "data/assets/chain_b.json:1:53: $.fields.next: the LdChain asset \"chain_a\" could not be loaded: "
              "data assets include one another in a cycle: chain_a -> chain_b -> chain_a");
    error.clear();
    EXPECT_EQ(assets::loadAsset(typeid(LdSlider), "x", error), nullptr);
    EXPECT_EQ(error, "no asset loader is registered for LdSlider") << "a component is no data asset";
}

TEST(DataRoot, ComesFromTheSetterThenTheEnvironmentThenTheSourceTree) {
    // Both higher sources are cleared first; a variable left in the shell would otherwise hide the
    // source tree fallback.
    unsetenv("QORVATH_DATA");
    assets::setDataRoot("");
    EXPECT_EQ(assets::dataRoot(), std::string(QV_SOURCE_DIR) + "/data");
    // The root was already asked for once, so this also shows that the variable is read again on a
    // later call. The trailing slash is dropped from the result.
    setenv("QORVATH_DATA", "/srv/qorvath/data/", 1);
    EXPECT_EQ(assets::dataRoot(), "/srv/qorvath/data");
    // The variable is still set here, which is what proves that the setter wins over it.
    assets::setDataRoot("/tmp/elsewhere");
    EXPECT_EQ(assets::dataRoot(), "/tmp/elsewhere");
    EXPECT_EQ(assets::dataPath("scenes/main.json"), "/tmp/elsewhere/scenes/main.json");
    // A path under the root is shown from the root's last folder on; a path outside it is shown
    // whole.
    EXPECT_EQ(assets::displayPath("/tmp/elsewhere/scenes/main.json"), "elsewhere/scenes/main.json");
    EXPECT_EQ(assets::displayPath("/var/other.json"), "/var/other.json");
    assets::setDataRoot("");
    unsetenv("QORVATH_DATA");

    std::string why;
    EXPECT_TRUE(assets::isSafeDataPath("prefabs/map_panel.json", why));
    for (const char* bad : {"", "/etc/passwd", "a/../b", "../a", "a//b", "./a", "a\\b", "a/"})
        EXPECT_FALSE(assets::isSafeDataPath(bad, why)) << bad;
}

TEST(Layers, HasTheBuiltInLayersAndTakesNamedOnes) {
    log::setEchoToStderr(false);
    EXPECT_EQ(layers::nameToLayer("Default"), 0);
    EXPECT_EQ(layers::nameToLayer("UI"), 5);
    EXPECT_EQ(layers::nameToLayer("Nothing"), -1);
    EXPECT_EQ(layers::layerToName(4), "Water");
    EXPECT_EQ(layers::layerToName(40), "");
    EXPECT_TRUE(layers::registerLayer("LdGround", 9));
    EXPECT_EQ(layers::nameToLayer("LdGround"), 9);
    // The capture starts after the successful registration, so its three lines belong to the three
    // refusals below.
    log::Capture cap;
    EXPECT_FALSE(layers::registerLayer("LdGround", 10)) << "one name, one layer";
    // Layer numbers run from 0 to 31, so 32 is the first one past the end.
    EXPECT_FALSE(layers::registerLayer("LdSky", 32));
    EXPECT_FALSE(layers::registerLayer("", 11));
    EXPECT_EQ(cap.lines().size(), 3u);
    EXPECT_EQ(layers::nameToLayer("LdGround"), 9);
}
