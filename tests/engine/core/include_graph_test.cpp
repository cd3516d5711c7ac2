// The layers as the build promises them: every project #include under engine/, app/ and src/
// must follow the table of allowed edges at the end of docs/architecture.md. A file in a folder
// that the table does not name, or an include of one, fails too, so a new folder gets its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Table = std::map<std::string, std::set<std::string>>;

// Path and text are held in memory, so the checker runs the same on files from disk and on the
// made-up ones of its own test.
struct SourceFile {
    std::string path;  // relative to the source root, with '/'
    std::string text;
};

// Drops every byte that is not visible ASCII, inside the string as well as at its ends: "
// engine/assets ¹ " becomes "engine/assets".
std::string trim(const std::string& s) {
    auto keep = [](unsigned char c) { return c > ' ' && c < 0x80; };  // drops footnote marks too
    std::string out;
    for (unsigned char c : s)
        if (keep(c)) out += static_cast<char>(c);
    return out;
}

// The rows of the "Includes allowed" table: folder → the folders it may include.
Table readTable(const std::string& markdown, std::string& error) {
    Table table;
    std::istringstream in(markdown);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Any other "## " heading closes the section, while a "### " one leaves it as it is, since
        // its third character is not a space.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Includes allowed";
        if (!inSection || line.rfind("|", 0) != 0) continue;
        const std::size_t mid = line.find('|', 1);
        if (mid == std::string::npos) continue;
        const std::string folder = trim(line.substr(1, mid - 1));
        // Skips the header row and the "|---|---|" rule under it, which are no folders.
        if (folder == "folder" || folder.find("---") != std::string::npos || folder.empty()) continue;
        // The row is made here, before its items are read, so a folder with an empty second cell
        // still counts as known: engine/core may then include only itself.
        std::set<std::string>& allowed = table[folder];
        std::string rest = line.substr(mid + 1);
        // trim keeps a '|', so the closing one has to go first or it would stick to the last
        // folder's name.
        if (!rest.empty() && rest.back() == '|') rest.pop_back();
        std::istringstream items(rest);
        std::string item;
        while (std::getline(items, item, ','))
            if (std::string t = trim(item); !t.empty()) allowed.insert(t);
    }
    if (table.empty()) error = "docs/architecture.md has no \"## Includes allowed\" table";
    return table;
}

// The longest folder of the table that holds `path` ("" when none does).
std::string folderOf(const Table& table, const std::string& path) {
    std::string best;
    // The added "/" keeps engine/core from claiming engine/corelib/a.h. With rows for both engine
    // and engine/core, engine/core/log.h belongs to the longer one.
    for (const auto& [folder, allowed] : table)
        if ((path == folder || path.rfind(folder + "/", 0) == 0) && folder.size() > best.size()) best = folder;
    return best;
}

// Every include that breaks the table, as "file:line: what is wrong".
std::vector<std::string> checkIncludes(const Table& table, const std::vector<SourceFile>& files) {
    // Group 1 is the whole quoted path. The match is tied to the start of the line, so an include
    // behind "//" is passed over, while blanks around the '#' are accepted.
    static const std::regex include(R"(^\s*#\s*include\s*"((engine|app|src)/[^"]+)\")");
    std::vector<std::string> problems;
    for (const SourceFile& f : files) {
        const std::string from = folderOf(table, f.path);
        // Without a row there is nothing to hold the includes against, so the file gets this one
        // problem and table.at(from) below is reached only with a folder that exists.
        if (from.empty()) {
            problems.push_back(f.path + ": its folder has no row in the table");
            continue;
        }
        std::istringstream in(f.text);
        std::string line;
        // The count advances on lines that are no includes too, so n is the line's number in the
        // file, from 1.
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            // Include paths start at the source root as file paths do, so the same lookup serves
            // both. A folder may include itself without its row saying so.
            const std::string to = folderOf(table, target);
            const std::string where = f.path + ":" + std::to_string(n) + ": ";
            if (to.empty())
                problems.push_back(where + "includes " + target + ", whose folder has no row in the table");
            else if (to != from && !table.at(from).count(to))
                problems.push_back(where + from + " may not include " + to + " (" + target + ")");
        }
    }
    return problems;
}

// A file that cannot be opened reads as empty text; for the architecture document that ends in
// readTable's error about the missing table.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<SourceFile> projectSources(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const char* top : {"engine", "app", "src"})
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc")) continue;
            // The generic form has '/' on every platform, as the table's folder names do.
            files.push_back({fs::relative(e.path(), root).generic_string(), readAll(e.path())});
        }
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

TEST(Architecture, IncludesFollowTheLayers) {
    const fs::path root = QV_SOURCE_DIR;
    std::string error;
    const Table table = readTable(readAll(root / "docs/architecture.md"), error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<SourceFile> files = projectSources(root);
    // An empty list of files would break no rule and pass, so the test first makes sure that it
    // found a real tree.
    ASSERT_GT(files.size(), 100u) << "the source tree was not found under " << root;
    std::string report;
    for (const std::string& p : checkIncludes(table, files)) report += p + "\n";
    EXPECT_TRUE(report.empty()) << "includes that break the layers of docs/architecture.md:\n" << report;
}

// The checker itself, on edges of the kind that the tree had before it was layered.
TEST(Architecture, TheCheckerReportsWhatTheTableForbids) {
    std::string error;
    const Table table = readTable(R"(
## Includes allowed
| folder | may include |
|---|---|
| engine/core | |
| engine/assets | engine/core |
| engine/scene | engine/core, engine/assets ¹ |
| app/shell | engine/scene |

## Next
| engine/ui | engine/scene |
)",
                                  error);
    ASSERT_TRUE(error.empty());
    EXPECT_EQ(table.count("engine/ui"), 0u) << "a table after the section is not part of it";
    EXPECT_TRUE(table.at("engine/scene").count("engine/assets")) << "footnote marks are not part of a name";

    struct Case {
        SourceFile file;
        std::string problem;  // "" when the file is fine
    };
    // The expected text is compared whole, line number included. The sub folder falls under
    // engine/scene's row, and ui_tree.cpp gets only the problem about its own folder although its
    // include has a row.
    const std::vector<Case> cases = {
        {{"engine/scene/world.cpp", "#include \"engine/scene/x.h\"\n#include \"engine/assets/y.h\"\n"}, ""},
        {{"engine/scene/sub/deep.cpp", "#include \"engine/core/log.h\"\n"}, ""},
        {{"engine/assets/field_reader.h", "#include <vector>\n\n  #  include \"engine/scene/type_registry.h\"\n"},
         "engine/assets/field_reader.h:3: engine/assets may not include engine/scene (engine/scene/type_registry.h)"},
        {{"engine/core/log.cpp", "#include \"app/rites/UmraSteps.h\"\n"},
         "engine/core/log.cpp:1: includes app/rites/UmraSteps.h, whose folder has no row in the table"},
        {{"engine/render/ui_tree.cpp", "#include \"engine/core/log.h\"\n"},
         "engine/render/ui_tree.cpp: its folder has no row in the table"},
        {{"engine/core/log.cpp", "// #include \"engine/scene/world.h\" in a comment is no include\n"}, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = checkIncludes(table, {c.file});
        if (c.problem.empty())
            EXPECT_TRUE(problems.empty()) << c.file.path << ": " << (problems.empty() ? "" : problems[0]);
        else
            EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.file.path;
    }
}

}  // namespace
