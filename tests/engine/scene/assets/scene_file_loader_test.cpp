// The scene file loader against the fixture data: a good scene with templates, overrides,
// records, enums, references and assets; a table of broken files, each with the one message it
// must give; and failed loads that leave nothing behind while the old scene keeps running.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/assets/layers.h"
#include "engine/core/log.h"
#include "engine/scene/scene_file_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "loader_test_types.h"

using namespace qv;
using namespace ldtest;

namespace {

// Loads scene files from the fixtures, or from files written on the spot, and checks the objects
// made or the message given. Loading has two steps: read parses a file and its templates into a
// PreparedScene without making engine objects, and instantiate turns that into objects and loads
// their assets. Tests of broken files call read alone through readError, while the others go
// through a World's scene manager, with or without a background load. The fixture owns the data
// root and registrations that these steps depend on, so it must outlive them. kDt is one frame at
// 60 per second.
constexpr float kDt = 1.0f / 60.0f;

// The fixture's members are built in the order they are declared, so the Ld types are registered
// and the root is set before the loader is made, and they are torn down in the reverse order.
class SceneFileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { log::setEchoToStderr(false); }

    // The error that reading `path` gives, or "" when it reads.
    std::string readError(const std::string& path) {
        std::string error;
        auto prepared = loader->read(path, error);
        // The loader's contract is checked on each use: a null result comes with a message, and a
        // result comes with none. A caller may therefore test either one.
        EXPECT_EQ(prepared == nullptr, !error.empty()) << error;
        return error;
    }

    FixtureDataRoot data;
    std::shared_ptr<SceneFileLoader> loader = makeSceneFileLoader();
};

template <class T>
T* component(World& w, const std::string& path) {
    // Gives null both when the path leads nowhere and when the object lacks the component, so a
    // test that needs to tell the two apart must call findByPath itself.
    GameObject* o = w.findByPath(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// A data root of the test's own in the temporary folder, for files too large or too many to
// keep as fixtures.
class TempDataRoot {
public:
    // The process id in the folder name keeps test programs that run side by side out of each
    // other's files. Making one inside a SceneFileLoaderTest replaces the fixture root for the
    // rest of that test.
    TempDataRoot() : dir_(std::filesystem::temp_directory_path() / ("qv_loader_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        assets::setDataRoot(dir_.string());
    }
    // Removal reports through an error code instead of throwing, since this is a destructor. The
    // data root is not reset here; the fixture's own FixtureDataRoot does that when it is
    // destroyed after the test body.
    ~TempDataRoot() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        // Binary mode keeps the byte count exact, which the size limit test depends on. The stream
        // is a temporary, so it is flushed and closed at the end of this statement, before a
        // loader opens the file.
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    // Error messages show paths from the root's last folder on, so expected texts begin with this
    // name instead of "data".
    std::string folder() const { return dir_.filename().string(); }

private:
    std::filesystem::path dir_;
};

// {"root": {"name": NAME, "children": [COUNT instances of CHILD]}}
std::string fanOut(const std::string& name, const std::string& child, int count) {
    std::string s = "{\"root\": {\"name\": \"" + name + "\", \"children\": [";
    // The names c0, c1 and so on keep siblings distinct. With a count of 2 the array holds two
    // instances with one comma between them, written before each element but the first.
    for (int i = 0; i < count; ++i)
        s += std::string(i ? ", " : "") + "{\"template\": \"" + child + "\", \"name\": \"c" + std::to_string(i) + "\"}";
    return s + "]}}";
}

// A scene that counts its frames, to show that it still runs after a failed load.
void addCountingScene(World& w) {
    w.scenes().addScene("start", 0, [](Scene& into, std::string&) {
        // The scene takes ownership of the object, and addRoot returns it so the counter can be
        // attached in the same expression.
        into.addRoot(std::make_unique<GameObject>("Ticker"))->AddComponent<LdCounter>();
        return true;
    });
}

}  // namespace

TEST_F(SceneFileLoaderTest, TheGoodSceneLoadsWithTemplatesOverridesRecordsAndReferences) {
    World w;
    // This only makes the scene known under a name; the file path is relative to the data root,
    // and a failure in the file appears when the scene is loaded.
    addSceneFile(w.scenes(), "Good", 1, "scenes/good.json");
    ASSERT_TRUE(w.scenes().LoadScene("Good"));

    auto* panels = component<LdPanels>(w, "/Canvas");
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(w.findByPath("/Canvas")->layer, 5) << "layer by name";
    // Comparing addresses, here and below, shows that a reference leads to the very object in this
    // scene and not to a lookalike from another template instance.
    EXPECT_EQ(panels->ControlsPanel.get(), w.findByPath("/Canvas/Controls"));
    EXPECT_FALSE(w.findByPath("/Canvas/Controls")->activeSelf());
    EXPECT_EQ(panels->language, LdLanguage::Urdu);
    EXPECT_EQ(panels->count, 3);
    EXPECT_DOUBLE_EQ(panels->ratio, 2.0) << "an integer widens to a float field";
    EXPECT_EQ(panels->offset, Vec3(1, 2.5f, -3));
    ASSERT_EQ(panels->instanceManager.size(), 2u);
    EXPECT_EQ(panels->instanceManager[1].get(), w.findByPath("/Managers/Counter"));

    // Eight map panels from one template, reached through records in arrays, each with its
    // overrides and with the template's relative references pointing inside its own copy.
    const char* genders[] = {"Male", "Female"};
    const char* languages[] = {"Arabic", "English", "Indonesian", "Urdu"};
    ASSERT_EQ(panels->mapsUmrra.size(), 2u);
    for (int g = 0; g < 2; ++g) {
        ASSERT_EQ(panels->mapsUmrra[g].mapsLanguage.size(), 4u);
        for (int l = 0; l < 4; ++l) {
            const std::string path = std::string("/Canvas/Maps/") + genders[g] + languages[l];
            GameObject* map = panels->mapsUmrra[g].mapsLanguage[l].map.get();
            ASSERT_EQ(map, w.findByPath(path)) << path;
            EXPECT_FALSE(map->activeSelf());
            EXPECT_EQ(map->layer, 5) << "the template's layer";
            auto* m = map->GetComponent<LdMap>();
            ASSERT_NE(m, nullptr);
            // The cast holds because the languages array above lists the names in the order of the
            // enum's values.
            EXPECT_EQ(m->language, static_cast<LdLanguage>(l));
            // Levels run through both genders in turn: FemaleEnglish has g = 1 and l = 1, which
            // gives level 5. Distinct numbers show that no instance received another's overrides.
            EXPECT_EQ(m->level, g * 4 + l);
            ASSERT_TRUE(m->title);
            EXPECT_EQ(m->title->gameObject(), w.findByPath(path + "/Title"));
            EXPECT_EQ(m->title->text, std::string(genders[g]) + " " + languages[l]);
            EXPECT_EQ(m->title->color, (Color{1, 0.8f, 0, 1}));
            EXPECT_EQ(m->closeButton.get(), w.findByPath(path + "/Close"));
            // A template inside a template: the button's caption refers inside the button.
            auto* close = m->closeButton->GetComponent<LdButton>();
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->caption.get(), component<LdLabel>(w, path + "/Close/Label"));
        }
    }
    EXPECT_EQ(panels->firstTitle.get(), component<LdLabel>(w, "/Canvas/Maps/MaleArabic/Title"));
    // A template whose root is an instance of another, overriding it relative to its own root.
    auto* variant = component<LdMap>(w, "/MapVariant");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(w.findByPath("/MapVariant")->tag, "Variant");
    EXPECT_EQ(variant->language, LdLanguage::Urdu);
    // The title leads to the close button's label, not to the panel's own Title, so the override
    // was resolved from the variant's root and took the place of the template's reference.
    EXPECT_EQ(variant->title.get(), component<LdLabel>(w, "/MapVariant/Close/Label"));

    // The list element three times: overrides reach nested templates and base-class fields.
    EXPECT_EQ(component<LdLabel>(w, "/Canvas/List/First")->text, "first");
    // First and Second come from the same template. What is overridden in one is read in the other
    // as well, to show that an override changes its own instance and never the shared template.
    EXPECT_EQ(component<LdLabel>(w, "/Canvas/List/Second")->text, "element");
    EXPECT_FALSE(component<LdButton>(w, "/Canvas/List/Second/Play")->interactable);
    EXPECT_TRUE(component<LdButton>(w, "/Canvas/List/First/Play")->interactable);
    EXPECT_TRUE(w.findByPath("/Canvas/List/Second/Delete")->activeSelf());
    EXPECT_FALSE(w.findByPath("/Canvas/List/First/Delete")->activeSelf());
    EXPECT_EQ(component<LdLabel>(w, "/Canvas/List/Second/Delete/Label")->text, "Remove");
    EXPECT_EQ(component<LdLabel>(w, "/Canvas/List/First/Delete/Label")->text, "OK");
    EXPECT_EQ(panels->selectable.get(), component<LdButton>(w, "/Canvas/List/Second/Play"))
        << "a reference to a base class picks the derived component";
    GameObject* third = w.findByPath("/Canvas/List/Third");
    EXPECT_EQ(third->transform().localPosition, Vec3(0, -40, 0));
    // The size must be settled before the third child is read by index below. The instance's own
    // children come after those of the template.
    ASSERT_EQ(third->children().size(), 3u) << "Play, Delete, then the instance's own child";
    EXPECT_EQ(third->children()[2]->name, "Badge");
    EXPECT_EQ(third->children()[2]->tag, "Badge");
    EXPECT_FALSE(third->children()[2]->GetComponent<LdLabel>()->enabled());

    // Transform and object properties.
    GameObject* managers = w.findByPath("/Managers");
    EXPECT_EQ(managers->tag, "Manager");
    EXPECT_EQ(managers->layer, 4);
    EXPECT_EQ(managers->transform().localPosition, Vec3(1, 2, 3));
    // Compared with a small tolerance because the angle comes back as a float, while the position
    // and the scale are expected exactly as written.
    EXPECT_NEAR(managers->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(managers->transform().localScale, Vec3(2, 2, 2));
    EXPECT_TRUE(managers->activeInHierarchy());
    EXPECT_FALSE(component<LdCounter>(w, "/Managers/Counter")->enabled());

    // Assets through the test loader, each path loaded once; the data asset is the same
    // object that Resources::Load gives.
    auto* voice = component<LdVoice>(w, "/Managers/Voice");
    ASSERT_TRUE(voice->clip);
    EXPECT_EQ(voice->clip->path, "media/adhan.ogg");
    ASSERT_EQ(voice->clips.size(), 3u);
    // The same path in a single slot and in an array gives one shared object.
    EXPECT_EQ(voice->clips[0], voice->clip);
    EXPECT_EQ(voice->clips[1]->path, "media/birds.ogg");
    // A null in an array of assets keeps its place as an empty slot, so the elements around it
    // keep their indices.
    EXPECT_EQ(voice->clips[2], nullptr);
    // Two slots use this clip, yet the loader ran once: the second request was answered from the
    // cache.
    EXPECT_EQ(clipLoads()["media/adhan.ogg"], 1);
    EXPECT_EQ(clipLoads()["media/birds.ogg"], 1);
    ASSERT_TRUE(voice->database);
    // A scene and a direct Resources::Load draw on the same cache, so both hold one database.
    EXPECT_EQ(voice->database, Resources::Load<LdWordDatabase>("LanguageDatabase"));
    ASSERT_EQ(voice->database->database.size(), 2u);
    EXPECT_EQ(voice->database->database[0].wordTranslation[1].meaning, "نعم");
}

TEST_F(SceneFileLoaderTest, ReadingMakesNoEngineObjectAndWorksOffTheMainThread) {
    const int before = Object::liveCount();
    std::shared_ptr<const PreparedScene> prepared;
    std::string error;
    // The thread writes prepared and error by reference. Joining it before they are read is what
    // makes that sound, and it keeps the assertions on the main thread.
    std::thread reader([&] { prepared = loader->read("scenes/good.json", error); });
    reader.join();
    ASSERT_NE(prepared, nullptr) << error;
    // Reading must leave the count of live objects alone, because it can run on a thread where
    // engine objects may not be made.
    EXPECT_EQ(Object::liveCount(), before);
    EXPECT_TRUE(clipLoads().empty()) << "assets load when the objects are made, on the main thread";

    Scene scene("Good", 1);
    // The second step needs only the prepared scene, taken as const, and the empty Scene to fill;
    // the file is not named again.
    ASSERT_TRUE(loader->instantiate(*prepared, scene, error)) << error;
    ASSERT_EQ(scene.roots().size(), 3u);
    // Objects made by instantiate stay inactive until the scene is really loaded, so none of them
    // takes part in frames early.
    for (const auto& root : scene.roots()) EXPECT_FALSE(root->activeInHierarchy()) << "made, not yet loaded";
    EXPECT_GT(Object::liveCount(), before);
}

// Every broken file gives one message with the file, line and column, the JSON path and what
// was expected.
TEST_F(SceneFileLoaderTest, EachBrokenFileGivesItsOneMessage) {
    struct Case {
        const char* file;
        const char* message;
    };
    // Each fixture holds one mistake. When the mistake is in a template, the position names the
    // template's file and not the scene that uses it. The narrowed_int value is 4294967344, which
    // is 4294967296 + 48: cut to 32 bits it would become 48, a believable limit, so it has to be
    // refused by range and not converted. Reference errors give the full path looked for, and for
    // a template also the text as written, because the two differ.
    const Case cases[] = {
        {"syntax.json", "data/broken/syntax.json:4:5: unexpected '{' inside an array; expected ',' or ']'"},
        {"trailing_comma.json",
         "data/broken/trailing_comma.json:3:39: a comma before '}' is not allowed (trailing comma)"},
        {"comment.json", "data/broken/comment.json:2:3: comments are not allowed in JSON"},
        {"deep.json", "data/broken/deep.json:1:145: arrays and objects are nested deeper than 64 levels"},
        {"duplicate_key.json",
         "data/broken/duplicate_key.json:6:7: duplicate key \"name\" (first at line 4, column 7)"},
        {"invalid_utf8.json",
         "data/broken/invalid_utf8.json:3:18: invalid UTF-8 in a string (byte 0xE9 followed by '\"')"},
        {"unknown_key.json",
         "data/broken/unknown_key.json:3:24: $.objects[0].posiiton: unknown key \"posiiton\" in an object node "
         "(expected name, active, tag, layer, position, rotation, scale, components, children) (did you mean "
         "position?)"},
        {"unknown_type.json",
         "data/broken/unknown_type.json:5:31: $.objects[0].components[0].type: unknown component type "
         "\"LdSlidr\" (did you mean LdSlider?)"},
        {"unknown_field.json",
         "data/broken/unknown_field.json:5:54: $.objects[0].components[0].fields.valu: LdSlider has no field "
         "\"valu\" (did you mean value?)"},
        {"wrong_type.json",
         "data/broken/wrong_type.json:6:51: $.objects[0].components[0].fields.limit: expected an integer, found "
         "a string \"three\""},
        {"narrowed_int.json",
         "data/broken/narrowed_int.json:6:51: $.objects[0].components[0].fields.limit: the integer 4294967344 is "
         "out of range (the field holds -2147483648 to 2147483647)"},
        {"wrong_vector.json",
         "data/broken/wrong_vector.json:3:40: $.objects[0].position[1]: expected a number (part of a vector "
         "[x, y, z]), found a string \"up\""},
        {"unknown_enum.json",
         "data/broken/unknown_enum.json:6:50: $.objects[0].components[0].fields.language: unknown member "
         "\"Urdo\" of LdLanguage (expected one of Arabic, English, Indonesian, Urdu) (did you mean Urdu?)"},
        {"unknown_layer.json",
         "data/broken/unknown_layer.json:3:33: $.objects[0].layer: unknown layer \"Interface\" (known layers: "
         "Default (0), TransparentFX (1), Ignore Raycast (2), Water (4), UI (5)"},
        {"missing_reference.json",
         "data/broken/missing_reference.json:6:58: $.objects[0].components[0].fields.ControlsPanel: expected a "
         "reference to GameObject, but no object has the path /Canvas/Controll (did you mean Controls?)"},
        {"lacking_component.json",
         "data/broken/lacking_component.json:9:68: "
         "$.objects[0].children[0].components[0].fields.loadingSlider: expected a reference to LdSlider, but "
         "/Canvas/Loading has no LdSlider"},
        {"ambiguous_reference.json",
         "data/broken/ambiguous_reference.json:5:88: $.objects[2].components[0].fields.ControlsPanel: expected "
         "a reference to GameObject, but several objects have the path /Panel; give them distinct names"},
        {"empty_slot.json",
         "data/broken/empty_slot.json:6:64: $.objects[0].components[0].fields.loadingSlider: the slot "
         "loadingSlider of LdLoadingPanel on /Loading is required, but it is empty (expected a reference to "
         "LdSlider)"},
        {"unset_slot.json",
         "data/broken/unset_slot.json:6:9: $.objects[0].components[0]: the slot loadingSlider of LdLoadingPanel "
         "on /Loading is required, but the data does not set it (expected a reference to LdSlider)"},
        {"empty_array.json",
         "data/broken/empty_array.json:6:82: $.objects[0].components[0].fields.mapsUmrra: the slot mapsUmrra of "
         "LdPanels on /Canvas is required, but the array is empty (expected an array of a LdMapsGender record)"},
        {"null_element.json",
         "data/broken/null_element.json:11:61: $.objects[0].components[0].fields.mapsUmrra[0].mapsLanguage[1]."
         "map: the slot map of the record LdMapsLanguage in LdPanels on /Canvas is required, but it is empty "
         "(expected a reference to GameObject)"},
        {"missing_template.json",
         "data/broken/missing_template.json:3:48: $.objects[0].children[0].template: the template "
         "prefabs/map_pannel.json does not exist (no file data/prefabs/map_pannel.json)"},
        {"template_cycle.json",
         "data/prefabs/cycle_b.json:4:31: $.root.children[0].template: the template prefabs/cycle_a.json "
         "includes itself: prefabs/cycle_a.json -> prefabs/cycle_b.json -> prefabs/cycle_a.json"},
        {"template_self.json",
         "data/prefabs/self.json:2:24: $.root.template: the template prefabs/self.json includes itself: "
         "prefabs/self.json -> prefabs/self.json"},
        {"template_escape.json",
         "data/broken/template_escape.json:3:18: $.objects[0].template: the template path "
         "\"../scenes/good.json\" is refused: the path may not have empty, '.' or '..' parts"},
        {"template_broken.json",
         "data/prefabs/broken_field.json:4:61: $.root.components[0].fields.value: expected a number, found a "
         "string \"half\""},
        {"template_lost_reference.json",
         "data/prefabs/lost_reference.json:4:58: $.root.components[0].fields.title: expected a reference to "
         "LdLabel, but no object has the path /Maps/Lost/Titel (\"Titel\" from the template root) (did you mean "
         "Title?)"},
        {"override_target.json",
         "data/broken/override_target.json:5:21: $.objects[0].overrides.Titel: the instance has no object "
         "\"Titel\": MapPanel has no child \"Titel\" (did you mean Title?)"},
    };
    for (const Case& c : cases) {
        // The unknown_layer message above stops before its closing bracket on purpose: layers such
        // as LdGround (9) may follow UI when other tests ran earlier in the same process, so only
        // the beginning is compared.
        const std::string error = readError(std::string("broken/") + c.file);
        // The list of known layers grows with the layers that other tests name.
        if (std::string(c.file) == "unknown_layer.json")
            EXPECT_TRUE(error.starts_with(c.message)) << error;
        else
            EXPECT_EQ(error, c.message) << c.file;
    }
}

TEST_F(SceneFileLoaderTest, FilesTooLargeOrMissingAreRefusedBeforeParsing) {
    TempDataRoot temp;
    // 16 << 20 is 16777216 spaces, and "{}" makes it 16777218 bytes, two over the limit. Leading
    // spaces are valid JSON, so the size alone can be the reason for the refusal.
    temp.write("scenes/huge.json", std::string(std::size_t{16} << 20, ' ') + "{}");
    EXPECT_EQ(readError("scenes/huge.json"), temp.folder() +
                                                 "/scenes/huge.json: the file is 16777218 bytes, more "
                                                 "than the limit of 16777216");
    EXPECT_EQ(readError("scenes/none.json"), temp.folder() + "/scenes/none.json: the file does not exist");
    // The folder exists because writing huge.json created it, so this is the case of a path that
    // is there but is not a file.
    EXPECT_EQ(readError("scenes"), temp.folder() + "/scenes: not a regular file");
}

// A scene's layer table names layers before its objects use them; a table that clashes with
// the names already given stops the load where the clash is written.
TEST_F(SceneFileLoaderTest, ASceneNamesItsLayersAndCannotRenameOnes) {
    TempDataRoot temp;
    // LdPillar is new, while UI repeats a pair that the engine already has; repeating a name with
    // its own number is no clash. The object uses LdPillar by name, which works only if the table
    // is handled before the objects.
    temp.write(
        "scenes/layers.json",
        "{\"layers\": {\"LdPillar\": 21, \"UI\": 5}, \"objects\": [{\"name\": \"P\", \"layer\": \"LdPillar\"}]}");
    EXPECT_EQ(readError("scenes/layers.json"), "");
    // Reading alone has named the layer, with no instantiate. The name then lasts for the process,
    // which the first clash below relies on.
    EXPECT_EQ(layers::nameToLayer("LdPillar"), 21);
    struct Case {
        const char* table;
        const char* message;
    };
    // The first two clash with names already given, one by name and one by number. The third
    // clashes within itself: 23 is free until LdArch takes it, so LdVault is at fault. The
    // position is that of the number, or of the whole table when it has the wrong kind.
    const Case cases[] = {
        {"{\"LdPillar\": 22}", "1:25: $.layers.LdPillar: \"LdPillar\" is layer 21 already"},
        {"{\"LdArch\": 5}", "1:23: $.layers.LdArch: layer 5 is \"UI\" already"},
        {"{\"LdArch\": 23, \"LdVault\": 23}", "1:38: $.layers.LdVault: layer 23 is \"LdArch\" in this table already"},
        {"{\"LdArch\": 32}", "1:23: $.layers.LdArch: expected a layer number from 0 to 31, found the number 32"},
        {"[\"LdArch\"]",
         "1:12: $.layers: expected an object for the scene's layer table (names and numbers), found an array"},
    };
    for (const Case& c : cases) {
        // The same file is written over for each case, and each read must see the new text, so
        // scene files may not be cached by path.
        temp.write("scenes/clash.json", std::string("{\"layers\": ") + c.table + ", \"objects\": []}");
        const std::string error = readError("scenes/clash.json");
        EXPECT_EQ(error, temp.folder() + "/scenes/clash.json:" + c.message) << c.table;
    }
    // In the third table LdArch with 23 was valid by itself and came before the clash. That it is
    // still unknown shows that names are given after the whole table has passed.
    EXPECT_EQ(layers::nameToLayer("LdArch"), -1) << "a refused table names nothing";
}

// Small files that expand to huge scenes: templates that fan out, and a large value copied
// into every instance.
TEST_F(SceneFileLoaderTest, TemplatesCannotMultiplyASceneBeyondItsLimits) {
    TempDataRoot temp;
    temp.write("prefabs/leaf.json", "{\"root\": {\"name\": \"Leaf\"}}");
    temp.write("prefabs/t1.json", fanOut("T1", "prefabs/leaf.json", 64));
    temp.write("prefabs/t2.json", fanOut("T2", "prefabs/t1.json", 64));
    // Four tiny files stand for 64 * 64 * 64 = 262144 leaves, already more than 250000 before the
    // objects between them are counted. The limit has to be kept while templates expand, not
    // checked on the finished scene.
    temp.write("prefabs/t3.json", fanOut("T3", "prefabs/t2.json", 64));
    temp.write("scenes/fan.json", "{\"objects\": [{\"template\": \"prefabs/t3.json\"}]}");
    const std::string fan = readError("scenes/fan.json");
    // The object that passes the limit is a leaf, so the message points into leaf.json. Only the
    // start and the end are compared; the part between them is left open.
    EXPECT_TRUE(fan.starts_with(temp.folder() + "/prefabs/leaf.json:1:10: $.root: ")) << fan;
    EXPECT_TRUE(fan.ends_with(": the scene holds more than 250000 objects, templates included")) << fan;

    // Strings weigh by their length: a long text copied into many instances adds up.
    temp.write("prefabs/heavy.json",
               "{\"root\": {\"name\": \"Heavy\", \"components\": [{\"type\": \"LdLabel\", "
               "\"fields\": {\"text\": \"" +
                   std::string(1000000, 'x') + "\"}}]}}");
    // Seventy copies of a text of 1000000 characters make 70000000 characters. Counted as one
    // value each they would be 70, far under 2000000, so this is refused only because length adds
    // weight. The file itself stays well below the size limit.
    temp.write("prefabs/heavy_many.json", fanOut("Many", "prefabs/heavy.json", 70));
    temp.write("scenes/heavy.json", "{\"objects\": [{\"template\": \"prefabs/heavy_many.json\"}]}");
    EXPECT_EQ(readError("scenes/heavy.json"),
              temp.folder() +
                  "/prefabs/heavy.json:1:82: $.root.components[0].fields.text: the scene "
                  "holds more than 2000000 field values, templates included");
}

TEST_F(SceneFileLoaderTest, AFailedLoadLeavesNothingAndTheOldSceneRuns) {
    World w;
    addCountingScene(w);
    // The two scenes fail at different steps: the first while its file is read, before an object
    // exists, and the second while its objects are being made, when there is something to clean
    // up.
    addSceneFile(w.scenes(), "Lacking", 2, "broken/lacking_component.json");
    addSceneFile(w.scenes(), "NoClip", 3, "broken/missing_asset.json");
    ASSERT_TRUE(w.scenes().LoadScene("start"));
    w.frame(kDt);
    auto* ticker = component<LdCounter>(w, "/Ticker");
    ASSERT_EQ(ticker->updates, 1);
    // Taken while the start scene is running, so a later match means that the failed scenes left
    // nothing and that the old scene lost nothing.
    const int live = Object::liveCount();

    log::Capture cap;
    EXPECT_FALSE(w.scenes().LoadScene("Lacking"));
    EXPECT_TRUE(cap.containsError("Scene 'Lacking' failed to load: data/broken/lacking_component.json:9:68: "));
    // This one fails only while its objects are being made: its asset cannot be loaded.
    EXPECT_FALSE(w.scenes().LoadScene("NoClip"));
    // The count was raised although the loader returned null, which shows that the failure came
    // from trying the asset and not from reading the file.
    EXPECT_EQ(clipLoads()["media/missing.ogg"], 1);
    EXPECT_TRUE(cap.containsError(
        "Scene 'NoClip' failed to load: data/broken/missing_asset.json:6:61: $.objects[1].components[0].fields.clip: "
        "the LdClip asset \"media/missing.ogg\" could not be loaded: no clip at media/missing.ogg"));
    EXPECT_EQ(Object::liveCount(), live) << "no object of the failed scenes is left";
    // The clip that fails belongs to the second entry of the file's objects, so a root made ahead
    // of it has to disappear as well.
    EXPECT_EQ(w.findByPath("/Before"), nullptr);

    auto op = w.scenes().LoadSceneAsync("NoClip");
    // Frames drive the operation forward. The bound of five turns a load that never finishes into
    // a failed check instead of a hang.
    for (int i = 0; i < 5 && !op->isDone(); ++i) w.frame(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(Object::liveCount(), live);
    EXPECT_EQ(w.activeScene().name(), "start");
    // Read again here because the ticker went on counting during the frames of the failed load.
    // The pointer is still good only because its scene was never replaced.
    const int updates = ticker->updates;
    w.frame(kDt);
    EXPECT_EQ(ticker->updates, updates + 1) << "the old scene keeps running";
}

TEST_F(SceneFileLoaderTest, AsyncLoadReadsInTheBackgroundAndSwapsAtActivation) {
    World w;
    addCountingScene(w);
    addSceneFile(w.scenes(), "Good", 1, "scenes/good.json");
    w.scenes().LoadScene("start");
    auto op = w.scenes().LoadSceneAsync("Good");
    // Three frames must be enough for the read and the swap together; a load still pending after
    // that fails the next check.
    for (int i = 0; i < 3 && !op->isDone(); ++i) w.frame(kDt);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(w.activeScene().name(), "Good");
    EXPECT_NE(component<LdPanels>(w, "/Canvas"), nullptr);
    // The old scene's root can no longer be found, so the new scene took its place and was not
    // added beside it.
    EXPECT_EQ(w.findByPath("/Ticker"), nullptr);
}
