// The machine-translation service that fills the word database, as the authoring tools reach
// it: the address of one request, the first segment of its reply, and the rule on the host
// (a setting with no built-in value: without one nothing is sent; https only).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::app::LanguageTranslator {

// https://HOST/translate_a/single?client=gtx&sl=SL&tl=TL&dt=t&q=TEXT, TEXT URL-escaped.
std::string translationUrl(std::string_view host, std::string_view sl, std::string_view tl, std::string_view text);

// The string at [0][0][0] of the reply, or nothing when the reply is not of that shape.
std::optional<std::string> firstSegment(std::string_view reply);

// The host as the requests will use it, or nothing with the reason: none set, or it names a
// scheme other than https, a path or a port of its own.
std::optional<std::string> checkServiceHost(std::string_view host, std::string& why);

// The translationHost setting of data/settings.json; empty when it is not set.
std::string serviceHostSetting();

}  // namespace qv::app::LanguageTranslator
