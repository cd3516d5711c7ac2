// Fills the word database by machine translation: for one key, one request per wanted language,
// each waiting for the one before, then on to the database's next entry. Started by the
// authoring tools through LanguageDatabase::Translate; nothing of the running app starts it.
// A failed request or a reply of the wrong shape ends the run where it is; calling Translate
// again starts that entry afresh.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/localisation/LanguageCodes.h"
#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/ProgressBarController.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/net/http_request.h"
#include "engine/scene/component.h"

namespace qv::app::LanguageTranslator {

class Translate : public Component {
public:
    static inline const std::string DATABASE_PATH = "assets/LanguageDatabase.json";

    std::shared_ptr<LanguageDatabase> db;
    Ref<ProgressBarController> _controller;
    std::string translatedText;
    int translatedWord = 0;
    // The service's host (and port); the translationHost setting when left empty.
    std::string host;
    // The client's limits and, for tests only, a certificate to trust. An answer is a few words:
    // anything near a mebibyte, or still coming after half a minute, is not one.
    net::HttpOptions options{.totalTimeout = std::chrono::seconds(30), .maxReplyBytes = std::size_t{1} << 20};

    void Translation(LanguageCodes source, std::vector<LanguageCodes> target, std::string word);
    Routine Process(LanguageCodes sourceLang, std::vector<LanguageCodes> targetLang, std::string sourceText);
    void OnTranslatedWord(LanguageCodes target, const std::string& targetText, const std::string& sourceText);
    void InternetNotWorking() {}

    // Whether the last run ended on a failure (a refused host, a failed request, a bad reply).
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

}  // namespace qv::app::LanguageTranslator
