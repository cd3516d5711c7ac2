// The labels the scenes actually hold, and the keys the app's code actually writes, checked
// against the word database: a label takes its text from the database by its object's name, so a
// label named after a missing key would show the bare key to the pilgrim.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "tests/app/content/content_files.h"

namespace qv::apptest::content {
namespace {

namespace fs = std::filesystem;

bool carriesTranslator(const nlohmann::json& node) {
    if (!node.is_object() || !node.contains("components")) return false;
    for (const auto& c : node.at("components"))
        if (c.value("type", "") == "TextTranslator") return true;
    return false;
}

// Template file -> the name of its root when that root is a translated label.
std::map<std::string, std::string> translatedTemplates() {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(sourcePath("data/prefabs"))) {
        const nlohmann::json t = readJson("data/prefabs/" + entry.path().filename().string());
        if (carriesTranslator(t.at("root")))
            out["prefabs/" + entry.path().filename().string()] = t.at("root").value("name", "");
    }
    return out;
}

void collectLabelNames(const nlohmann::json& node, const std::map<std::string, std::string>& templates,
                       std::set<std::string>& names) {
    if (node.is_array()) {
        for (const auto& item : node) collectLabelNames(item, templates, names);
        return;
    }
    if (!node.is_object()) return;
    if (carriesTranslator(node) && node.contains("name")) names.insert(node.at("name").get<std::string>());
    if (node.contains("template")) {
        auto it = templates.find(node.at("template").get<std::string>());
        if (it != templates.end()) names.insert(node.value("name", it->second));
    }
    for (const auto& [key, value] : node.items()) collectLabelNames(value, templates, names);
}

TEST(SceneLabelKeys, EveryTranslatedLabelInTheScenesHasAllFourMeanings) {
    const auto templates = translatedTemplates();
    ASSERT_FALSE(templates.empty()) << "the label templates carry the translator";
    std::set<std::string> names;
    for (const char* folder : {"data/scenes", "data/prefabs"})
        for (const auto& entry : fs::directory_iterator(sourcePath(folder)))
            collectLabelNames(readJson(std::string(folder) + "/" + entry.path().filename().string()), templates, names);
    // The templates' own root names are placeholders that every use renames.
    for (const auto& [file, rootName] : templates) names.erase(rootName);
    ASSERT_GT(names.size(), 20u);
    const std::set<std::string> keys = databaseKeysWithFourMeanings();
    for (const std::string& n : names)
        EXPECT_TRUE(keys.count(n)) << "label \"" << n << "\" has no entry in all four languages";
}

TEST(SceneLabelKeys, EveryKeyTheCodeWritesIsListedAndTranslated) {
    static const std::regex literal(R"re("([A-Za-z][A-Za-z ]*_Text)")re");
    const std::vector<std::string> listed = readCodeKeys();
    const std::set<std::string> keys = databaseKeysWithFourMeanings();
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sourcePath("app"))) {
        if (!entry.is_regular_file()) continue;
        const std::string text = readFile(entry.path().string());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            const std::string key = (*m)[1];
            ++found;
            EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end())
                << key << " (in " << entry.path().filename() << ") is missing from tools/words/code_keys.txt";
            EXPECT_TRUE(keys.count(key)) << key << " has no entry in all four languages";
        }
    }
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace qv::apptest::content
