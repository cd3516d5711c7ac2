// FontRegistry: the built-in font files are found among the paths Debian installs them to.
// Amiri's folder under /usr/share/fonts depends on the package version, so both usual places are
// tried and, failing those, the fonts folder is searched for the file by name.
#include "engine/text/font_registry.h"

#include <filesystem>

#include "engine/core/log.h"

namespace qv::text {
namespace fs = std::filesystem;

std::string FontRegistry::locateFontFile(const std::vector<std::string>& candidates,
                                         const std::string& fontsDir) {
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
    const std::string dejavu = locateFontFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    addAlias(std::string(kDefaultFont), add(std::string(kAmiriFont), amiri));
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

std::shared_ptr<const Font> FontRegistry::add(std::string name, std::string path) {
    auto font = std::make_shared<const Font>(name, std::move(path));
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
