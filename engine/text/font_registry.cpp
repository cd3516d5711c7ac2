// FontRegistry: the built-in font files are found among the paths Debian installs them to.
// Amiri's folder under /usr/share/fonts depends on the package version, so both usual places are
// tried and, failing those, the fonts folder is searched for the file by name.
#include "engine/text/font_registry.h"

#include <filesystem>

#include "engine/core/log.h"

namespace qv::text {
namespace fs = std::filesystem;
namespace {

// Nastaliq's words climb from their last letter to their first, and its tall letters reach
// 1.5 to 2 em above the baseline, tails 0.6 em below: its lines must stand further apart than
// Naskh's (1.76 em in Amiri). Its own table (1.9 em up, 0.6 down, 2.5 between lines) keeps
// more room above than UI text needs and puts a one-line label's letters low in their box.
// With these, the lines of the app's Urdu texts do not touch even at 0.85 of the line (the
// spacing of the right-to-left panels' paragraphs), and a short label's ink sits about its
// box's middle.
constexpr LineMetrics kNastaliqLine{.ascender = 1.3f, .descender = -0.5f, .lineHeight = 2.4f};

}  // namespace

std::string FontRegistry::locateFontFile(const std::vector<std::string>& candidates, const std::string& fontsDir) {
    std::error_code ec;
    for (const std::string& path : candidates)
        if (fs::is_regular_file(path, ec)) return path;
    if (candidates.empty()) return {};

    const fs::path wanted = fs::path(candidates.front()).filename();
    fs::recursive_directory_iterator it(fontsDir, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == wanted && it->is_regular_file(ec)) return it->path().string();
    }
    return candidates.front();
}

FontRegistry::FontRegistry() {
    const std::string amiri = locateFontFile({
        "/usr/share/fonts/truetype/fonts-hosny-amiri/Amiri-Regular.ttf",
        "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
    });
    const std::string nastaliq = locateFontFile({"/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Regular.ttf"});
    const std::string dejavu = locateFontFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    addAlias(std::string(kDefaultFont), add(std::string(kAmiriFont), amiri));
    add(std::string(kNastaliqFont), nastaliq, {.lineMetrics = kNastaliqLine});
    add(std::string(kDejaVuSansFont), dejavu);
}

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

std::shared_ptr<const Font> FontRegistry::find(std::string_view name) const {
    {
        std::lock_guard lock(mutex_);
        auto it = fonts_.find(name);
        if (it != fonts_.end()) return it->second;
    }
    log::error("Fonts: no font named \"" + std::string(name) + "\"");
    return nullptr;
}

bool FontRegistry::contains(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return fonts_.find(name) != fonts_.end();
}

std::shared_ptr<const Font> FontRegistry::add(std::string name, std::string path, FontTraits traits) {
    auto font = std::make_shared<const Font>(name, std::move(path), std::move(traits));
    std::lock_guard lock(mutex_);
    fonts_.insert_or_assign(std::move(name), font);
    return font;
}

void FontRegistry::addAlias(std::string alias, std::shared_ptr<const Font> font) {
    if (!font) {
        log::error("Fonts: alias \"" + alias + "\" given no font");
        return;
    }
    std::lock_guard lock(mutex_);
    fonts_.insert_or_assign(std::move(alias), std::move(font));
}

std::vector<std::string> FontRegistry::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, font] : fonts_) out.push_back(name);
    return out;
}

}  // namespace qv::text
