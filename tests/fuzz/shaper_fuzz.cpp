// libFuzzer target for the right-to-left shaper: arbitrary bytes, shaped with the diacritics
// kept and dropped and with both kinds of digits. Whatever comes in, the shaper must return
// well-formed UTF-8 with the same number of lines, and UTF-8 decoding must round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/shaper.h"
#include "engine/text/utf8.h"

namespace {

std::size_t countLines(std::string_view s) {
    std::size_t n = 1;
    for (char c : s) n += c == '\n';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qv::log::setEchoToStderr(false), true);
    (void)quiet;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (bool keep : {false, true}) {
        for (qv::text::DigitForm digits : {qv::text::DigitForm::ArabicIndic, qv::text::DigitForm::ExtendedArabicIndic,
                                           qv::text::DigitForm::AsWritten}) {
            const std::string out = qv::text::shape(input, {.keepDiacritics = keep, .digits = digits});
            if (!qv::text::isValidUtf8(out)) std::abort();
            if (countLines(out) != countLines(input)) std::abort();
        }
    }

    const std::u32string decoded = qv::text::decodeUtf8(input);
    if (qv::text::decodeUtf8(qv::text::encodeUtf8(decoded)) != decoded) std::abort();
    return 0;
}
