// The translation chain against a local HTTPS service that the test starts, with certificates
// the test makes with openssl: what is asked for, what is stored, a failed request and a re-run,
// and the servers that must be refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/Translate.h"
#include "engine/net/http_request.h"
#include "tests/app/shell/app_test_world.h"
#include "tests/engine/services/files/temp_folder.h"

// Runs the Translate component over real TLS: certificates are made in a temporary folder, a
// Python child process serves with one of them, and frames run until the chain of requests ends.
// Words go in through Add with a bit mask of target languages, meanings arrive in the database,
// and successfullDownloaded counts the finished entries. The requests the service received are
// read back from a log file and compared with what should have been asked. The service must have
// reported its port before its host is handed to the translator.
extern char** environ;

namespace qv::apptest {
namespace {

using namespace app::LanguageTranslator;
using app::Languages;

// A file that does not exist gives an empty string, which the wait for the port and the check for
// no requests both rely on.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Goes through the shell with all output discarded, so the exit status is the only thing a caller
// learns.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A test authority, a certificate it signs for 127.0.0.1, one it signs for another host, one for
// 127.0.0.1 that ran out yesterday, and one for 127.0.0.1 that signs itself.
struct Certificates {
    explicit Certificates(const std::string& dir) : dir(dir) {
        const std::string o = "openssl ";
        // The authority comes first because sign needs its key and certificate. The chain stops at
        // the first command that fails and leaves ok false.
        ok = run(o + "req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=QvTestAuthority -keyout " + dir +
                 "/ca.key -out " + dir + "/ca.pem") &&
             sign("local", "IP:127.0.0.1") && sign("other", "DNS:elsewhere.example") &&
             sign("expired", "IP:127.0.0.1", "-1") &&
             run(o +
                 "req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
                 "-keyout " +
                 dir + "/self.key -out " + dir + "/self.pem");
    }
    bool sign(const std::string& name, const std::string& san, const std::string& days = "2") {
        const std::string p = dir + "/" + name;
        // The temporary stream closes at the end of this statement, so the extension file is
        // complete on disk before openssl reads it.
        std::ofstream(p + ".ext") << "subjectAltName=" << san << "\n";
        return run("openssl req -newkey rsa:2048 -nodes -subj /CN=" + name + " -keyout " + p + ".key -out " + p +
                   ".csr") &&
               run("openssl x509 -req -days " + days + " -in " + p + ".csr -CA " + dir + "/ca.pem -CAkey " + dir +
                   "/ca.key -CAcreateserial -extfile " + p + ".ext -out " + p + ".pem");
    }
    std::string dir;
    bool ok = false;
};

// The fixture's Python service, on an ephemeral port, for one certificate.
class HttpsService {
public:
    HttpsService(const std::string& dir, const std::string& cert) : log_(dir + "/" + cert + ".requests") {
        const std::string portFile = dir + "/" + cert + ".port";
        const std::string script = std::string(QV_SOURCE_DIR) + "/tests/fixtures/translation/https_server.py";
        std::vector<std::string> argv = {"python3", script, dir + "/" + cert + ".pem", dir + "/" + cert + ".key",
                                         portFile,  log_};
        std::vector<char*> args;
        // args only points into the strings of argv, so argv must stay alive and unchanged until
        // the spawn; the list has to end with a null pointer.
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, args.data(), environ) != 0) pid_ = 0;
        // Waits up to 500 times 10 ms, about 5 s, for the child to write its port. If it never
        // does, port_ stays 0, which the tests check before they go on.
        for (int i = 0; i < 500 && pid_ && port_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string p = readAll(portFile);
            if (!p.empty()) port_ = std::atoi(p.c_str());
        }
    }
    ~HttpsService() {
        // A pid of 0 means the spawn failed. Passing 0 to kill would signal the whole process
        // group, the test itself included.
        if (!pid_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Reaps the child, so none is left as a zombie and it is gone before the next service
        // starts.
        waitpid(pid_, &status, 0);
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    std::string requests() const { return readAll(log_); }

private:
    std::string log_;
    pid_t pid_ = 0;
    int port_ = 0;
};

class TranslationServiceTest : public AppWorldTest {
protected:
    TranslationServiceTest() : certs(folder.path()) {
        db = std::make_shared<LanguageDatabase>();
        db->sourceLanguage = Languages::Arabic;
        GameObject* o = inactive("Translator");
        translator = o->AddComponent<Translate>();
        translator->db = db;
        translator->options.caFile = folder.path() + "/ca.pem";  // trusted for this test only
        translator->options.totalTimeout = std::chrono::milliseconds(10'000);
        o->SetActive(true);
        frames(1);
    }
    // Runs frames until the chain has nothing left (true) or a request failed (false).
    bool translateAll() {
        bool finished = false;
        db->Translate([&] { finished = true; });
        // Each round runs one frame and sleeps 5 ms, so the loop waits at least 5 s before it
        // gives up. Running out of rounds returns false as well.
        for (int i = 0; i < 1000 && !finished && !translator->failed(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Once every entry is counted as done, Translate is called again, so that it finds
            // nothing left and reports the end through the callback.
            if (!finished && !translator->failed() && db->successfullDownloaded == static_cast<int>(db->data.size()))
                db->Translate([&] { finished = true; });
        }
        return finished;
    }
    // Must stay declared before certs: members are built in declaration order, and certs writes
    // its files into this folder.
    testing::TempFolder folder;
    Certificates certs;
    std::shared_ptr<LanguageDatabase> db;
    Translate* translator = nullptr;
};

TEST_F(TranslationServiceTest, FillsEachKeyInTheWantedLanguagesAndTakesUpAFailedRunAgain) {
    ASSERT_TRUE(certs.ok) << "openssl could not make the test certificates";
    HttpsService service(folder.path(), "local");
    ASSERT_NE(service.port(), 0);
    translator->host = service.host();
    // Bit 3 asks for English and bit 8 for Indonesian, so this mask of 8 + 256 = 264 makes two
    // requests, the lower bit first. Bit 1 below is zh-CN.
    db->Add({"Yes_Text", (1 << 3) | (1 << 8)});
    db->Add({"Flaky", 1 << 1});
    db->Add({"قل & = ? # % +", 1 << 1});

    EXPECT_FALSE(translateAll());
    EXPECT_EQ(db->successfullDownloaded, 1);
    // Flaky fails on its first request, so the third word is not asked for in this run.
    EXPECT_EQ(service.requests(),
              "/translate_a/single?client=gtx&sl=ar&tl=en&dt=t&q=Yes_Text\n"
              "/translate_a/single?client=gtx&sl=ar&tl=id&dt=t&q=Yes_Text\n"
              "/translate_a/single?client=gtx&sl=ar&tl=zh-CN&dt=t&q=Flaky\n");
    ASSERT_GE(db->database.size(), 1u);
    const Word& yes = db->database[0];
    ASSERT_EQ(yes.wordTranslation.size(), 2u);
    EXPECT_EQ(yes.wordTranslation[0].country, Languages::English);
    EXPECT_EQ(yes.wordTranslation[0].meaning, "en:Yes_Text");
    EXPECT_EQ(yes.wordTranslation[1].country, Languages::Indonesian);

    // The service is back: the run goes on from the entry that failed, not from the start.
    EXPECT_TRUE(translateAll());
    EXPECT_EQ(db->successfullDownloaded, 3);
    // Three, not four: the second run takes up the entry for Flaky again without adding another.
    ASSERT_EQ(db->database.size(), 3u);
    EXPECT_EQ(db->database[1].word, "Flaky");
    EXPECT_EQ(db->database[1].wordTranslation.size(), 1u);
    EXPECT_EQ(db->database[2].wordTranslation.at(0).meaning, "zh-CN:قل & = ? # % +");
    const std::string asked = service.requests();
    std::size_t yesAsked = 0;
    for (std::size_t at = asked.find("q=Yes_Text"); at != std::string::npos; at = asked.find("q=Yes_Text", at + 1))
        ++yesAsked;
    EXPECT_EQ(yesAsked, 2u) << "an entry done is not asked for again";
    // The log keeps the query as it was sent: the two Arabic letters as two UTF-8 bytes each, a
    // space as %20 and a plus as %2B. An unescaped & or # would have cut the word short.
    EXPECT_NE(service.requests().find("q=%D9%82%D9%84%20%26%20%3D%20%3F%20%23%20%25%20%2B\n"), std::string::npos);
}

TEST_F(TranslationServiceTest, AReplyOfTheWrongShapeEndsTheRun) {
    ASSERT_TRUE(certs.ok) << "openssl could not make the test certificates";
    HttpsService service(folder.path(), "local");
    ASSERT_NE(service.port(), 0);
    translator->host = service.host();
    db->Add({"SHAPE", (1 << 3) | (1 << 8)});
    log::Capture log;
    EXPECT_FALSE(translateAll());
    EXPECT_TRUE(log.containsError("is not a list holding the translation first"));
    EXPECT_EQ(db->successfullDownloaded, 0);
    // Two languages were wanted, but the bad reply to the first ends the run before Indonesian is
    // asked for.
    EXPECT_EQ(service.requests(), "/translate_a/single?client=gtx&sl=ar&tl=en&dt=t&q=SHAPE\n");
}

TEST_F(TranslationServiceTest, AReplyThatIsHugeOrNeverEndsIsCutOff) {
    ASSERT_TRUE(certs.ok) << "openssl could not make the test certificates";
    HttpsService service(folder.path(), "local");
    ASSERT_NE(service.port(), 0);
    translator->host = service.host();
    // Short enough for the endless reply to time out well within the rounds translateAll waits.
    translator->options.totalTimeout = std::chrono::milliseconds(1'500);
    struct Case {
        const char* word;
        const char* error;
    };
    const Case cases[] = {
        {"HUGE", "larger than the limit"},
        {"ENDLESS", "Timeout"},
    };
    for (const Case& c : cases) {
        // A failed word is not counted as done, so without this reset the next run would ask for
        // it again instead of the new word.
        db->data.clear();
        db->database.clear();
        db->successfullDownloaded = 0;
        db->Add({c.word, 1 << 3});
        log::Capture log;
        EXPECT_FALSE(translateAll()) << c.word;
        EXPECT_TRUE(log.containsError(c.error)) << c.word;
        // The word gets its entry before any reply arrives, so after a failure it is there with no
        // meanings.
        EXPECT_TRUE(db->database.at(0).wordTranslation.empty()) << c.word;
    }
}

TEST_F(TranslationServiceTest, AServerThatCannotBeTrustedIsRefused) {
    ASSERT_TRUE(certs.ok) << "openssl could not make the test certificates";
    struct Case {
        const char* cert;
        const char* what;
    };
    // Each differs from the certificate the other tests use in one respect: who signed it, which
    // host it names, or its dates.
    const Case cases[] = {
        {"self", "a certificate that signs itself"},
        {"other", "a certificate for another host"},
        {"expired", "a certificate that has run out"},
    };
    for (const Case& c : cases) {
        HttpsService service(folder.path(), c.cert);
        // A service that never started would leave an empty log too, so the port is checked first
        // to give the last expectation its meaning.
        ASSERT_NE(service.port(), 0) << c.what;
        translator->host = service.host();
        db->data.clear();
        db->database.clear();
        db->successfullDownloaded = 0;
        db->Add({"Yes_Text", 1 << 3});
        EXPECT_FALSE(translateAll()) << c.what;
        EXPECT_TRUE(db->database.at(0).wordTranslation.empty()) << c.what;
        EXPECT_EQ(service.requests(), "") << c.what;  // refused before any request was made
    }
}

}  // namespace
}  // namespace qv::apptest
