// Filling the word database by machine translation: the request each key and language makes,
// the replies taken and refused, the bookkeeping of the entries, and a run that fails and is
// taken up again.
#include "app/localisation/LanguageCodes.h"
#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/ProgressBarController.h"
#include "app/localisation/Translate.h"
#include "app/localisation/TranslationService.h"
#include "tests/app/shell/app_test_world.h"

#include <chrono>
#include <thread>

namespace qv::apptest {
namespace {

using namespace app::LanguageTranslator;
using app::Languages;

// The service host, path and parameter order are compared as one exact string, so reordering the
// query breaks every case. Letters and the underscore pass through unescaped, a space becomes %20
// rather than a plus, and a literal plus becomes %2B. Text outside ASCII is escaped byte by byte
// in UTF-8: the three Arabic letters of the last case take two bytes each and give six escapes.
TEST(TranslationRequest, NamesPathAndKeysInOrderWithTheTextEscaped) {
    struct Case {
        LanguageCodes sl, tl;
        const char* text;
        const char* query;
    };
    const Case cases[] = {
        {LanguageCodes::ar, LanguageCodes::en, "Yes_Text", "client=gtx&sl=ar&tl=en&dt=t&q=Yes_Text"},
        {LanguageCodes::ar, LanguageCodes::zh_CN, "a & b = c?",
         "client=gtx&sl=ar&tl=zh-CN&dt=t&q=a%20%26%20b%20%3D%20c%3F"},
        {LanguageCodes::en, LanguageCodes::pt_BR, "#1 % +", "client=gtx&sl=en&tl=pt-BR&dt=t&q=%231%20%25%20%2B"},
        {LanguageCodes::ar, LanguageCodes::ur, "نعم", "client=gtx&sl=ar&tl=ur&dt=t&q=%D9%86%D8%B9%D9%85"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translationUrl("127.0.0.1:8443", codeText(c.sl), codeText(c.tl), c.text),
                  std::string("https://127.0.0.1:8443/translate_a/single?") + c.query);
}

// The translated text sits three arrays deep. The refused replies each miss that in another way:
// the nesting ends early, a number stands where the string belongs, the brackets never close even
// though the text has already been read, or the body is not JSON at all.
TEST(TranslationReply, TakesTheFirstSegmentAndRefusesOtherShapes) {
    EXPECT_EQ(firstSegment(R"([[["Yes","نعم",null,null,1]],null,"ar"])"), "Yes");
    for (const char* bad :
         {"", "{}", "[]", "[[]]", "[[[]]]", "[[[1]]]", R"(["Yes"])", "[[[\"Yes\"]", "<html>busy</html>"})
        EXPECT_FALSE(firstSegment(bad)) << bad;
}

TEST(TranslationHost, NoneSetOrNotHttpsSendsNothing) {
    struct Case {
        const char* host;
        const char* used;  // null when refused
    };
    const Case cases[] = {
        {"", nullptr},
        {"http://translate.example", nullptr},
        {"ftp://translate.example", nullptr},
        {"translate.example/path", nullptr},
        {"user@translate.example", nullptr},
        {"https://translate.example/", "translate.example"},
        {"127.0.0.1:8443", "127.0.0.1:8443"},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<std::string> used = checkServiceHost(c.host, why);
        EXPECT_EQ(used.has_value(), c.used != nullptr) << c.host;
        if (c.used)
            EXPECT_EQ(*used, c.used);
        else
            EXPECT_FALSE(why.empty()) << c.host;
    }
}

TEST(TranslationEntries, AddReplacesTheSameKeyAndRemoveKeepsTheCountInStep) {
    LanguageDatabase db;
    db.Add({"A", 1});
    db.Add({"B", 2});
    // Replacing moves the entry to the end: the list goes from A, B to B, A, which is why index 1
    // holds A with the new value 8.
    db.Add({"A", 8});
    ASSERT_EQ(db.data.size(), 2u);
    EXPECT_EQ(db.data[1].word, "A");
    EXPECT_EQ(db.data[1].translatedTo, 8);

    // Marks B and A as done by hand, in the same order as data; C, added next, is the entry still
    // waiting. The removals then leave A, C with one word done, and after that C alone with none.
    db.database = {{"B", {}}, {"A", {}}};
    db.successfullDownloaded = 2;
    db.Add({"C", 1});
    db.Remove(0);  // two entries left: the first done word goes with it
    EXPECT_EQ(db.data.size(), 2u);
    ASSERT_EQ(db.database.size(), 1u);
    EXPECT_EQ(db.successfullDownloaded, 1);
    db.Remove(0);  // one entry left: the words and the count start again
    EXPECT_TRUE(db.database.empty());
    EXPECT_EQ(db.successfullDownloaded, 0);
    db.Remove(5);  // past both lists: nothing changes, and the count never goes below nothing
    EXPECT_EQ(db.data.size(), 1u);
    EXPECT_EQ(db.successfullDownloaded, 0);
}

class TranslateTest : public AppWorldTest {
protected:
    TranslateTest() {
        db = std::make_shared<LanguageDatabase>();
        db->sourceLanguage = Languages::Arabic;
        // The object stays inactive until the database and controller are assigned, so the
        // component already has both when it is activated and runs its first frame.
        GameObject* o = inactive("Translator");
        translator = o->AddComponent<Translate>();
        translator->db = db;
        translator->_controller = Ref<app::ProgressBarController>(o->AddComponent<app::ProgressBarController>());
        o->SetActive(true);
        frames(1);
    }
    std::shared_ptr<LanguageDatabase> db;
    Translate* translator = nullptr;
};

TEST_F(TranslateTest, ShowsTheShareOfEntriesDone) {
    GameObject* bar = inactive("Bar");
    auto* image = bar->AddComponent<ui::Image>();
    auto* label = bar->AddComponent<ui::Text>();
    bar->SetActive(true);
    translator->_controller->progressbar = Ref<ui::Image>(image);
    translator->_controller->progressValue = Ref<ui::Text>(label);
    log::Capture log;
    translator->_controller->ValueChange(3, 5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
    EXPECT_EQ(label->text(), "60%");
    EXPECT_TRUE(log.contains("Translation progress: 60%"));
    // A total of zero has no share to compute, so the label must keep the 60% from the call
    // before.
    translator->_controller->ValueChange(0, 0);  // nothing to translate: nothing shown
    EXPECT_EQ(label->text(), "60%");
    translator->_controller->ProgressComplete();
    EXPECT_EQ(label->text(), "100%");
}

TEST_F(TranslateTest, WithoutAHostNothingIsSentAndNothingIsCounted) {
    db->Add({"Yes_Text", (1 << 3) | (1 << 8)});
    log::Capture log;
    db->Translate(nullptr);
    // No frame runs between the call and this check, so a missing host has to be refused inside
    // Translate itself.
    EXPECT_TRUE(translator->failed());
    EXPECT_TRUE(log.containsError("no translation host is set"));
    EXPECT_FALSE(log.contains("Word : "));
    EXPECT_EQ(db->successfullDownloaded, 0);
}

TEST_F(TranslateTest, AFailedRequestEndsTheRunAndARunAgainStartsTheEntryAfresh) {
    translator->host = "127.0.0.1:1";  // nothing listens there
    db->Add({"Yes_Text", (1 << 3) | (1 << 8)});
    db->Add({"No_Text", 1 << 3});
    // The second pass shows that a retry does not add a second Yes_Text: the unfinished entry is
    // in the database before it is counted, so the size stays 1 while the count stays 0. No_Text
    // never appears, because the first failure ends the run.
    for (int run = 0; run < 2; ++run) {
        db->Translate(nullptr);
        // The network keeps the wall clock, not the frames'.
        for (int i = 0; i < 1000 && !translator->failed(); ++i) {
            // Each turn gives the translator a frame and the connection 10 ms of real time, so the
            // wait gives up after roughly ten seconds.
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(translator->failed());
        EXPECT_EQ(db->successfullDownloaded, 0);
        ASSERT_EQ(db->database.size(), 1u);
        EXPECT_EQ(db->database[0].word, "Yes_Text");
        EXPECT_TRUE(db->database[0].wordTranslation.empty());
    }
}

// The fixture sets no host, yet this run does not fail: an empty list finishes before the host
// matters. The callback also runs before Translate returns, since no frame passes before the flag
// is read.
TEST_F(TranslateTest, NothingLeftCallsTheCallbackOnly) {
    bool called = false;
    db->Translate([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(translator->failed());
}

}  // namespace
}  // namespace qv::apptest
