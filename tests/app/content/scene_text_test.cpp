// What the scene and template files may show by themselves: no text already shaped for display
// (presentation forms would be drawn as stored, whatever the language and font), and no words
// or digits of one language where the other three need theirs. A label's words come from the
// word database by key (its object's name, a switcher's names); its numbers from code, in the
// digits of the UI language. Symbols such as the switchers' arrows may stand as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/text/utf8.h"
#include "tests/app/content/content_files.h"

namespace qv::apptest::content {
namespace {

namespace fs = std::filesystem;

bool isPresentationForm(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Letters and digits of any script the app writes, and every Arabic-script character (its
// punctuation is Arabic's or Urdu's own).
bool belongsToALanguage(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0x00C0 && c <= 0x024F) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           isPresentationForm(c);
}

struct Finding {
    std::string file, where, text;
};

class SceneTexts {
public:
    explicit SceneTexts(std::set<std::string> keys) : keys_(std::move(keys)) {}

    void file(const std::string& name, const nlohmann::json& document) {
        file_ = name;
        walk(document, "");
    }

    std::vector<Finding> shaped, literal, notAKey;

private:
    void walk(const nlohmann::json& node, const std::string& where) {
        if (node.is_string()) {
            for (char32_t c : text::decodeUtf8(node.get<std::string>()))
                if (isPresentationForm(c)) {
                    shaped.push_back({file_, where, node.get<std::string>()});
                    break;
                }
            return;
        }
        if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], where + "[" + std::to_string(i) + "]");
            return;
        }
        if (!node.is_object()) return;
        const std::string here =
            node.contains("name") && node["name"].is_string() ? where + "/" + node["name"].get<std::string>() : where;
        // A component in a list ({"type": ..., "fields": ...}), or overrides keyed by type.
        if (node.contains("type") && node["type"].is_string() && node.contains("fields"))
            fields(node["type"].get<std::string>(), node["fields"], here);
        if (node.contains("components") && node["components"].is_object())
            for (const auto& [type, component] : node["components"].items())
                if (component.is_object() && component.contains("fields")) fields(type, component["fields"], here);
        for (const auto& [key, value] : node.items())
            walk(value, key == "children" || key == "root" ? here : here + "." + key);
    }

    void fields(const std::string& type, const nlohmann::json& f, const std::string& where) {
        if (!f.is_object()) return;
        if ((type == "Text" || type == "ArabicText" || type == "InputField") && f.contains("text") &&
            f["text"].is_string()) {
            const std::string shown = f["text"].get<std::string>();
            for (char32_t c : text::decodeUtf8(shown))
                if (belongsToALanguage(c)) {
                    literal.push_back({file_, where + " " + type, shown});
                    break;
                }
        }
        if (type == "SwitcherElement" && f.contains("switcherNmaes"))
            for (const auto& name : f["switcherNmaes"])
                if (!name.is_string() || !keys_.count(name.get<std::string>()))
                    notAKey.push_back({file_, where + " switcherNmaes", name.dump()});
    }

    std::set<std::string> keys_;
    std::string file_;
};

std::string listed(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += "\n  " + f.file + " " + f.where + ": " + f.text;
    return out;
}

TEST(SceneTexts, NoLabelHoldsShapedTextOrWordsOfOneLanguageAndSwitchersNameWordKeys) {
    SceneTexts check(databaseKeysWithFourMeanings());
    int files = 0;
    for (const char* folder : {"data/scenes", "data/prefabs"})
        for (const auto& entry : fs::directory_iterator(sourcePath(folder)))
            if (entry.path().extension() == ".json") {
                const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
                check.file(relative, readJson(relative));
                ++files;
            }
    ASSERT_GT(files, 3);
    EXPECT_TRUE(check.shaped.empty()) << "text stored already shaped:" << listed(check.shaped);
    EXPECT_TRUE(check.literal.empty()) << "words or digits where a word key or code belongs:" << listed(check.literal);
    EXPECT_TRUE(check.notAKey.empty()) << "switcher names that are no word key with four meanings:"
                                       << listed(check.notAKey);
}

// The check itself, on a small file of each fault: a list that finds nothing would pass above.
TEST(SceneTexts, TheCheckFindsEachFault) {
    const auto faults = nlohmann::json::parse(R"({"root": {"name": "Root", "components": [
            {"type": "Text", "fields": {"text": "On"}},
            {"type": "SwitcherElement", "fields": {"switcherNmaes": ["Off_Text", "تشغيل"]}}],
          "children": [{"template": "prefabs/label.json", "name": "Points",
            "overrides": {".": {"components": {"Text": {"fields": {"text": "0"}}}}}},
            {"name": "Arrow", "components": [{"type": "Text", "fields": {"text": "›"}}]},
            {"name": "Stored", "components": [{"type": "Text", "fields": {"text": "ﻻ"}}]}]}})");
    SceneTexts check({"Off_Text"});
    check.file("faults.json", faults);
    EXPECT_EQ(check.literal.size(), 3u) << listed(check.literal);  // "On", "0" and the stored ligature
    ASSERT_EQ(check.notAKey.size(), 1u);
    EXPECT_EQ(check.notAKey[0].text, "\"تشغيل\"");
    ASSERT_EQ(check.shaped.size(), 1u);
    EXPECT_EQ(check.shaped[0].text, "ﻻ");
}

}  // namespace
}  // namespace qv::apptest::content
