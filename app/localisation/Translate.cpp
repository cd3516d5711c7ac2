// The translation routine: the requests of one key in turn, the answers stored as meanings.
#include "app/localisation/Translate.h"

#include "app/localisation/TranslationService.h"
#include "engine/core/log.h"

namespace qv::app::LanguageTranslator {

void Translate::Translation(LanguageCodes source, std::vector<LanguageCodes> target, std::string word) {
    StartCoroutine(Process(source, std::move(target), std::move(word)));
}

Routine Translate::Process(LanguageCodes sourceLang, std::vector<LanguageCodes> targetLang, std::string sourceText) {
    failed_ = false;
    std::string why;
    const std::optional<std::string> service = checkServiceHost(host.empty() ? serviceHostSetting() : host, why);
    if (!service) {
        failed_ = true;
        log::error("Translate: " + why);
        co_return;
    }
    const std::string source = codeText(sourceLang);
    log::info("Word : " + sourceText);
    for (LanguageCodes target : targetLang) {
        const std::string targetText = codeText(target);
        net::HttpRequestPtr request =
            net::HttpRequest::get(translationUrl(*service, source, targetText, sourceText), options);
        co_await request;
        if (request->isError()) {
            // The request has logged why; the chain stops here and a new run resumes this entry.
            failed_ = true;
            InternetNotWorking();
            co_return;
        }
        const std::optional<std::string> translation = firstSegment(request->text());
        if (!translation) {
            failed_ = true;
            log::error("Translate: the reply for " + targetText + " of \"" + sourceText +
                       "\" is not a list holding the translation first; the run stops here");
            co_return;
        }
        translatedText = *translation;
        log::info(targetText + " : " + translatedText);
        OnTranslatedWord(target, translatedText, sourceText);
    }
    if (!db) co_return;
    // The share of entries done, this one included: the word list may hold words that were never
    // entries, so its length is no measure of the run.
    if (_controller) _controller->ValueChange(db->successfullDownloaded + 1, static_cast<int>(db->data.size()));
    db->successfullDownloaded += 1;
    db->Translate(nullptr);
}

void Translate::OnTranslatedWord(LanguageCodes target, const std::string& targetText, const std::string& sourceText) {
    if (!db) return;
    for (Word& w : db->database)
        if (w.word == sourceText) {
            w.wordTranslation.push_back(WordTranslation{languageOf(target), targetText});
            return;
        }
}

}  // namespace qv::app::LanguageTranslator
