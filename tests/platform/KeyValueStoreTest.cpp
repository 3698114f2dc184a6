// The behaviour every key-value store shares, run against each of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TempFolder.h"

namespace {

using platform::KeyValueStore;
using platform::StoreEntry;
using platform::StoredValue;

// Each holder only has to be default-constructible and expose a member called `store`; the fixture
// relies on nothing else, so another store joins these tests by getting a holder like this one.
struct MemoryStore {
    platform::MemoryKeyValueStore store;
};

// The order of the members matters: `folder` is built first because the database path comes from
// it, and members are destroyed in reverse, so the store goes before the folder that holds its
// file.
struct SqliteStore {
    garagem_test::TempFolder folder;
    platform::SqliteKeyValueStore store{folder / "prefs.db"};
};

template <typename Holder>
class KeyValueStoreTest : public ::testing::Test {
protected:
    Holder holder;
    // Bound to the shared interface, so the tests can only call what every store offers. It comes
    // after `holder` so that it refers to an object already built.
    KeyValueStore& store = holder.store;
};

struct StoreNames {
    // The index is ignored and the name comes from the type alone. Every holder other than
    // MemoryStore is called "Sqlite", so a third one needs its own branch here.
    template <typename Holder>
    static std::string GetName(int) {
        return std::is_same_v<Holder, MemoryStore> ? "Memory" : "Sqlite";
    }
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, Stores, StoreNames);

// Picks the setter from the kind the value holds: `get_if` gives null for a kind that is not held,
// so at most one of the three lines writes.
void Set(KeyValueStore& store, const std::string& key, const StoredValue& value) {
    if (auto* number = std::get_if<std::int32_t>(&value)) store.setInt(key, *number);
    if (auto* number = std::get_if<float>(&value)) store.setFloat(key, *number);
    if (auto* text = std::get_if<std::string>(&value)) store.setText(key, *text);
}

TYPED_TEST(KeyValueStoreTest, ReadsEachEntryBackOnlyAsItsOwnKind) {
    // The lengths given to `std::string` keep the bytes after an embedded NUL: "key\0with nul" is
    // 3 + 1 + 8 = 12 bytes, and without the 12 the key would end at "key".
    const std::vector<StoreEntry> cases = {
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.huge", -std::numeric_limits<float>::max()},
        {"text.empty", std::string()},
        {"text.utf8", std::string("Jo\xC3\xA3o da Garagem")},
        {"text.nul", std::string("a\0b", 3)},
        {std::string("key\0with nul", 12), std::string("x")},
    };
    // Everything is written before anything is read, so a key cut short or confused with another
    // shows up in the second loop.
    for (const auto& entry : cases) Set(this->store, entry.key, entry.value);

    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(this->store.has(entry.key));
        // At most one of these pointers is set, so one getter must return the value and the others
        // nothing. For "int.zero" that means getInt gives 0 while getFloat and getText give
        // nullopt: no kind is converted to another.
        const auto* number = std::get_if<std::int32_t>(&entry.value);
        const auto* real = std::get_if<float>(&entry.value);
        const auto* text = std::get_if<std::string>(&entry.value);
        EXPECT_EQ(this->store.getInt(entry.key), number ? std::optional(*number) : std::nullopt);
        EXPECT_EQ(this->store.getFloat(entry.key), real ? std::optional(*real) : std::nullopt);
        EXPECT_EQ(this->store.getText(entry.key), text ? std::optional(*text) : std::nullopt);
    }
    // The fallback is returned for an entry of another kind just as it is for a key that is
    // absent.
    EXPECT_EQ(this->store.getInt("text.utf8", 7), 7);
    EXPECT_EQ(this->store.getText("int.zero", "fallback"), "fallback");
    EXPECT_FALSE(this->store.has("absent"));
    EXPECT_EQ(this->store.getFloat("absent", 0.5f), 0.5f);
}

TYPED_TEST(KeyValueStoreTest, ASetOfAnotherKindReplacesTheEntry) {
    this->store.setInt("volume", 5);
    this->store.setText("volume", "alto");
    EXPECT_EQ(this->store.getInt("volume"), std::nullopt);
    EXPECT_EQ(this->store.getText("volume"), "alto");

    this->store.setFloat("volume", 0.75f);
    EXPECT_EQ(this->store.getText("volume"), std::nullopt);
    EXPECT_EQ(this->store.getFloat("volume"), 0.75f);
    // One entry after three sets shows that all kinds share one set of keys. The assertion stops
    // the test here if the list is empty, before the next line indexes it.
    ASSERT_EQ(this->store.entries().size(), 1u);
    EXPECT_EQ(this->store.entries()[0].value, StoredValue(0.75f));
}

TYPED_TEST(KeyValueStoreTest, RemoveDropsOneEntryAndRemoveAllEveryEntry) {
    this->store.setInt("a", 1);
    this->store.setFloat("b", 2.0f);
    this->store.setText("c", "3");

    this->store.remove("b");
    // Removing a key that was never set must pass quietly: an exception would fail the test, and
    // "a" and "c" must still be there below.
    this->store.remove("never-set");
    EXPECT_FALSE(this->store.has("b"));
    EXPECT_EQ(this->store.getFloat("b"), std::nullopt);
    EXPECT_EQ(this->store.getInt("a"), 1);
    EXPECT_EQ(this->store.getText("c"), "3");

    this->store.removeAll();
    EXPECT_FALSE(this->store.has("a"));
    EXPECT_FALSE(this->store.has("c"));
    EXPECT_TRUE(this->store.entries().empty());

    // A store that has been emptied must still take new entries.
    this->store.setInt("a", 4);
    EXPECT_EQ(this->store.getInt("a"), 4);
}

TYPED_TEST(KeyValueStoreTest, EntriesAreOrderedByKeyBytes) {
    // Listed in the order of unsigned bytes: 0x42, 0x61, then "a.b" after its own prefix "a", 0x62
    // and 0xC3. Comparing as signed char would put the last key first, and ignoring case would
    // move "B" behind "a".
    const std::vector<StoreEntry> expected = {
        {"B", 1}, {"a", 2.5f}, {"a.b", std::string("x")}, {"b", 3}, {"\xC3\xA9", 4},
    };
    // Written backwards, so a store that merely kept the order of insertion would fail.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) Set(this->store, it->key, it->value);

    const auto entries = this->store.entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].value, expected[i].value) << entries[i].key;
    }
}

}  // namespace
