// shot_check FILE.png...: fails when a screenshot is missing, unreadable or blank. A drawn screen
// has text and controls on it: many colours (the anti-aliased edges of one word give dozens) and
// a fair share of pixels off its background. A frame that was only cleared has one colour; a
// frame with nothing on it but one stray word (a panel that drew only a corner label) keeps
// 99.8 % or more of its pixels in one colour. The sparsest real screen, the loading screen with
// its caption and progress bar, has about 0.8 % off its background, so the bar is set at 0.5 %.
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr int kMinColours = 16;
// Of all pixels, the share that must differ from the most common colour.
constexpr double kMinOffBackground = 0.005;

bool check(const char* path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path, &w, &h, &channels, 4);
    if (!data) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", path, stbi_failure_reason());
        return false;
    }
    std::unordered_map<std::uint32_t, std::size_t> counts;
    const std::size_t pixels = std::size_t(w) * std::size_t(h);
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = data + 4 * i;
        ++counts[std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16];
    }
    stbi_image_free(data);
    std::size_t most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    const double off = pixels ? 1.0 - double(most) / double(pixels) : 0.0;
    const bool drawn = counts.size() >= kMinColours && off >= kMinOffBackground;
    std::fprintf(drawn ? stdout : stderr, "%s: %dx%d, %zu colours, %.1f %% off the most common one%s\n", path, w, h,
                 counts.size(), 100.0 * off, drawn ? "" : ": looks blank");
    return drawn;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: shot_check FILE.png...\n");
        return 2;
    }
    bool all = true;
    for (int i = 1; i < argc; ++i) all = check(argv[i]) && all;
    return all ? 0 : 1;
}
