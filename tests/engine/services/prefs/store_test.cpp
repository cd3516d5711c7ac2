// The preference store's contract: defaults on read, values that keep their type, deletes,
// and values that survive closing and reopening the store.
#include "engine/prefs/store.h"
#include "engine/core/log.h"
#include "tests/engine/services/files/temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <variant>

namespace {

using qv::prefs::Store;
using qv::testing::TempFolder;
using Value = std::variant<int, float, std::string>;

// Writes through the setter that matches the type `value` holds. A variant holds one alternative
// at a time, so one branch runs and sets `ok`. A failed ASSERT returns from this helper alone; the
// calling test goes on.
void put(Store& store, const std::string& key, const Value& value) {
    bool ok = false;
    if (auto* i = std::get_if<int>(&value)) ok = store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) ok = store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) ok = store.setString(key, *s);
    ASSERT_TRUE(ok) << key;
}

// The value read back with the same type as `like`, `like` itself standing as the default.
Value get(const Store& store, const std::string& key, const Value& like) {
    if (auto* i = std::get_if<int>(&like)) return store.getInt(key, *i);
    if (auto* f = std::get_if<float>(&like)) return store.getFloat(key, *f);
    return store.getString(key, std::get<std::string>(like));
}

// A few values of each kind that a careless binding or conversion would break.
const std::vector<std::pair<std::string, Value>> kValues = {
    {"GL", 0},
    {"KSccc5", 3},
    {"negative", -42},
    {"int min", INT_MIN},
    {"int max", INT_MAX},
    {"float", 0.25f},
    {"float negative zero", -0.0f},
    {"float infinity", std::numeric_limits<float>::infinity()},
    {"float smallest", std::numeric_limits<float>::denorm_min()},
    {"KeN", std::string("أحمد")},
    {"empty string", std::string()},
    {"string with NUL", std::string("a\0b", 3)},
    {"looks like an int", std::string("5")},
    {"'; DROP TABLE prefs; --", std::string("\"); DELETE FROM prefs; --")},
    {"", std::string("the empty key")},
    {"long", std::string(100000, 'z')},
};

// A read does not create the key: after getInt("GV", 1) has given 1, hasKey("GV") is still false.
// With no default passed, getInt falls back to 0.
TEST(PrefsStore, MissingKeysReadAsTheirDefault) {
    Store store;  // in memory: the same behaviour as a file store
    EXPECT_EQ(store.getInt("GV", 1), 1);
    EXPECT_EQ(store.getInt("GL", 0), 0);
    EXPECT_EQ(store.getInt("x", -7), -7);
    EXPECT_EQ(store.getInt("x"), 0);
    EXPECT_EQ(store.getFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("KeN", ""), "");
    EXPECT_EQ(store.getString("KeN", "default"), "default");
    EXPECT_FALSE(store.hasKey("GV"));
}

// Crosses each entry with a default of each type; only the matching type may give the stored
// value. "looks like an int" holds the string "5", so reading it as an int with default -99 must
// give -99, not 5.
TEST(PrefsStore, ValuesKeepTheirTypeAndOtherTypesReadAsDefault) {
    Store store;
    for (const auto& [key, value] : kValues) put(store, key, value);
    // None of these defaults occurs in kValues, so a default cannot pass for a stored value. Their
    // variant indexes are 0, 1 and 2.
    const Value otherDefaults[] = {int{-99}, float{-99.5f}, std::string("dflt")};
    for (const auto& [key, value] : kValues) {
        EXPECT_TRUE(store.hasKey(key)) << key;
        for (const Value& fallback : otherDefaults) {
            const bool sameType = fallback.index() == value.index();
            const Value expected = sameType ? value : fallback;
            const Value got = get(store, key, fallback);
            if (auto* f = std::get_if<float>(&expected)) {
                ASSERT_TRUE(std::holds_alternative<float>(got));
                // -0.0f equals 0.0f, so the comparison below would accept a store that lost the
                // sign of zero; signbit tells them apart.
                EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(got))) << key;
            }
            EXPECT_EQ(got, expected) << key << " read as type " << fallback.index();
        }
    }
}

// A key holds one value of one type. Writing "three" over the int 1 removes the int, so getInt
// gives its default 0 rather than 1.
TEST(PrefsStore, OverwritingMayChangeTheType) {
    Store store;
    ASSERT_TRUE(store.setInt("KSccc5", 3));
    ASSERT_TRUE(store.setInt("KSccc5", 1));  // a later, lower result overwrites
    EXPECT_EQ(store.getInt("KSccc5", 0), 1);
    ASSERT_TRUE(store.setString("KSccc5", "three"));
    EXPECT_EQ(store.getInt("KSccc5", 0), 0);
    EXPECT_EQ(store.getString("KSccc5", ""), "three");
}

TEST(PrefsStore, NaNIsRefusedAndKeepsTheOldValue) {
    qv::log::setEchoToStderr(false);
    Store store;
    ASSERT_TRUE(store.setFloat("f", 1.5f));
    // Created after the accepted write and before the refused one, so the message it finds comes
    // from refusing NaN.
    qv::log::Capture capture;
    EXPECT_FALSE(store.setFloat("f", std::nanf("")));
    EXPECT_TRUE(capture.containsError("not a number"));
    EXPECT_EQ(store.getFloat("f", 0.0f), 1.5f);
}

TEST(PrefsStore, DeleteKeyAndDeleteAll) {
    // Declared before the store and so destroyed after it: the store lets go of its file before
    // the folder goes.
    TempFolder dir;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    for (const auto& [key, value] : kValues) put(store, key, value);

    EXPECT_TRUE(store.deleteKey("KeN"));
    EXPECT_FALSE(store.hasKey("KeN"));
    EXPECT_EQ(store.getString("KeN", "gone"), "gone");
    EXPECT_TRUE(store.hasKey("GL")) << "deleting one key leaves the others";
    EXPECT_TRUE(store.deleteKey("never written")) << "nothing to delete is no error";

    EXPECT_TRUE(store.deleteAll());
    for (const auto& [key, value] : kValues) EXPECT_FALSE(store.hasKey(key)) << key;
    ASSERT_TRUE(store.setInt("GL", 1)) << "the store stays usable after deleting everything";
    EXPECT_EQ(store.getInt("GL", 0), 1);
}

TEST(PrefsStore, ValuesSurviveReopening) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    {
        // The inner scope destroys this store before the second one opens the folder. No flush()
        // is called, so closing alone must be enough to keep the values and the delete.
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.path(), dir / "prefs.sqlite3");
        EXPECT_TRUE(store.isPersistent());
        for (const auto& [key, value] : kValues) put(store, key, value);
        ASSERT_TRUE(store.deleteKey("negative"));
    }
    qv::log::Capture capture;
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_TRUE(capture.lines().empty()) << "a healthy store opens without a word";
    for (const auto& [key, value] : kValues) {
        if (key == "negative") {
            EXPECT_FALSE(reopened.hasKey(key));
            continue;
        }
        EXPECT_EQ(get(reopened, key, value), value) << key;
    }
}

// One Store moves from a to b to memory and back to a, and each move swaps the whole set of
// values. GL reads 5 in a and 0 in b; the 9 written in memory must not reach a, which gives 5
// again.
TEST(PrefsStore, OpeningAnotherFolderOrMemoryLeavesTheFileAsItWas) {
    TempFolder a, b;
    Store store;
    ASSERT_TRUE(store.open(a.path()));
    ASSERT_TRUE(store.setInt("GL", 5));
    ASSERT_TRUE(store.open(b.path()));
    EXPECT_EQ(store.getInt("GL", 0), 0);
    store.openInMemory();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.path().empty());
    ASSERT_TRUE(store.setInt("GL", 9));
    ASSERT_TRUE(store.open(a.path()));
    EXPECT_EQ(store.getInt("GL", 0), 5);
}

TEST(PrefsStore, GlobalStoreKeepsValuesInMemoryUntilOpened) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    auto& store = qv::prefs::global();
    // The global store is shared by the whole test process, so it is first put into a known state,
    // whatever an earlier test left open.
    store.openInMemory();
    ASSERT_TRUE(store.setInt("GL", 7));
    EXPECT_EQ(store.getInt("GL", 0), 7);
    ASSERT_TRUE(qv::prefs::openGlobal(dir.path()));
    // openGlobal works on the same object, so references taken before it stay valid.
    EXPECT_EQ(&qv::prefs::global(), &store);
    EXPECT_EQ(store.getInt("GL", 0), 0) << "values written before opening are not carried over";
    ASSERT_TRUE(store.setInt("CI", 1));
    // The global store still has the file open, so the write is flushed before a second Store
    // reads that file.
    ASSERT_TRUE(store.flush());
    {
        Store other;
        ASSERT_TRUE(other.open(dir.path()));
        EXPECT_EQ(other.getInt("CI", 0), 1);
    }
    store.openInMemory();  // leave no file open in a folder that is about to go
}

}  // namespace
