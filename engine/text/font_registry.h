// Fonts by name, process-wide. Built in: "Amiri" (Arabic in Naskh, and Latin, from the system's
// fonts-hosny-amiri), "NotoNastaliqUrdu" (Urdu in Nastaliq, from fonts-noto-core), "DejaVuSans"
// (Latin UI text) and "Default", which is the Amiri font under a second name. More fonts are
// added by name and file path; a font file is opened only when its glyphs are first asked for.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace qv::text {

inline constexpr std::string_view kAmiriFont = "Amiri";
inline constexpr std::string_view kNastaliqFont = "NotoNastaliqUrdu";
inline constexpr std::string_view kDejaVuSansFont = "DejaVuSans";
inline constexpr std::string_view kDefaultFont = "Default";

class FontRegistry {
public:
    // The process-wide registry, with the built-in fonts.
    static FontRegistry& instance();

    // A registry holding only the built-in fonts (the process-wide one starts like this).
    FontRegistry();

    // The font registered under `name`; null, with an error line in the log, when there is none.
    std::shared_ptr<const Font> find(std::string_view name) const;

    bool contains(std::string_view name) const;

    // Registers a font file under `name`, replacing a font of the same name (holders of the old
    // one keep it). The file is not opened here.
    std::shared_ptr<const Font> add(std::string name, std::string path, FontTraits traits = {});

    // Registers an existing font under a second name.
    void addAlias(std::string alias, std::shared_ptr<const Font> font);

    std::vector<std::string> names() const;

    // Where the built-in font files are looked for: the first candidate that exists, or a file
    // of the same name found under `fontsDir`, else the first candidate (whose absence is then
    // logged on first use).
    static std::string locateFontFile(const std::vector<std::string>& candidates,
                                      const std::string& fontsDir = "/usr/share/fonts");

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
};

}  // namespace qv::text
