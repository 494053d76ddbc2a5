/*
 * Pins down how a string store keeps its entries in memory and passes them on to its backing
 * storage. The basic case runs on MemoryStore; the others use FailingStore, where writes() counts
 * writes, persisted() shows what reached the storage and failWrites() makes writing fail on
 * demand. A set, a remove or a batch shows in memory at once, and is written when it alters
 * something. A false result has two meanings here: a failed write keeps the change in memory,
 * while a refusal at the size cap leaves everything as it was.
 */
#include "platform/LocalStore.h"
#include "platform/MemoryStore.h"
#include "support/FailingStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::FailingStore;
using platform::LocalStore;
using platform::MemoryStore;

using Entries = std::map<std::string, std::string>;

TEST(LocalStore, GetSetRemoveKeysClear) {
    MemoryStore store("quadrel/settings");
    EXPECT_EQ(store.name(), "quadrel/settings");
    EXPECT_FALSE(store.get("data").has_value());
    EXPECT_TRUE(store.set("data", "1/0.5/1/0.5/0/1/0"));
    EXPECT_TRUE(store.set("b", ""));
    EXPECT_TRUE(store.set("A", "x"));
    EXPECT_TRUE(store.set("data", "0/0.5/1/0.5/0/1/0"));
    EXPECT_EQ(store.get("data"), "0/0.5/1/0.5/0/1/0");
    EXPECT_EQ(store.get("b"), "") << "an empty value is a value, not a missing key";
    // Keys come back in byte order, not in the order they were set, so the capital A stands before
    // b and data.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"A", "b", "data"}));
    EXPECT_TRUE(store.remove("b"));
    // True does not mean that something was deleted: removing a key that is not there succeeds
    // too.
    EXPECT_TRUE(store.remove("missing"));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"A", "data"}));
    EXPECT_TRUE(store.clear());
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(store.bytes(), 0u);
}

TEST(LocalStore, WritesThroughOnlyOnChange) {
    FailingStore store;
    store.set("~items~", "a/b");
    store.set("a", "3/1/950/6/2");
    EXPECT_EQ(store.writes(), 2);
    EXPECT_EQ(store.persisted(), (Entries{{"~items~", "a/b"}, {"a", "3/1/950/6/2"}}));
    store.set("a", "3/1/950/6/2");   // a caller rewriting every key changes nothing
    store.remove("missing");
    EXPECT_EQ(store.writes(), 2);
    store.remove("a");
    EXPECT_EQ(store.writes(), 3);
    EXPECT_EQ(store.persisted(), (Entries{{"~items~", "a/b"}}));
}

TEST(LocalStore, FailedWriteKeepsTheChangeForTheRunAndTheNextWriteCarriesIt) {
    FailingStore store;
    store.set("keep", "1");
    store.failWrites(true);
    EXPECT_FALSE(store.set("lost?", "2"));
    EXPECT_FALSE(store.remove("keep"));
    EXPECT_EQ(store.get("lost?"), "2");
    EXPECT_FALSE(store.get("keep").has_value());
    EXPECT_EQ(store.persisted(), (Entries{{"keep", "1"}}));
    store.failWrites(false);
    EXPECT_TRUE(store.set("later", "3"));
    // A write carries the full set of entries, so this one also delivers the earlier set of
    // "lost?" and the removal of "keep".
    EXPECT_EQ(store.persisted(), (Entries{{"lost?", "2"}, {"later", "3"}}));
}

TEST(LocalStore, RefusesToGrowPastItsCap) {
    FailingStore store;
    // entryBytes with an empty value is the cost of the entry without its value, so this value
    // fills the store to exactly MAX_BYTES. The cap itself still fits; one byte more, as in big +
    // "y" below, does not.
    const std::string big(LocalStore::MAX_BYTES - LocalStore::entryBytes("big", "") , 'x');
    ASSERT_TRUE(store.set("big", big));
    EXPECT_EQ(store.bytes(), LocalStore::MAX_BYTES);
    const int writes = store.writes();
    EXPECT_FALSE(store.set("one", "more")) << "the file would no longer load";
    EXPECT_FALSE(store.get("one").has_value());
    EXPECT_FALSE(store.set("big", big + "y"));
    EXPECT_EQ(store.get("big")->size(), big.size()) << "a refused set leaves the old value";
    EXPECT_EQ(store.writes(), writes);
    EXPECT_TRUE(store.set("big", "small")) << "replacing a value frees its old size";
    EXPECT_TRUE(store.set("one", "more"));
    EXPECT_EQ(store.bytes(), LocalStore::entryBytes("big", "small") + LocalStore::entryBytes("one", "more"));
}

TEST(LocalStore, SetManyWritesOnceAndAllOrNothing) {
    FailingStore store;
    ASSERT_TRUE(store.setMany({{"~experience~", "3"}, {"a", "3/1/950/6/2"}, {"~items~", "a"}}));
    EXPECT_EQ(store.writes(), 1) << "three keys, one write";
    EXPECT_EQ(store.persisted(), (Entries{{"~experience~", "3"}, {"a", "3/1/950/6/2"}, {"~items~", "a"}}));

    EXPECT_TRUE(store.setMany({{"~experience~", "3"}, {"a", "3/1/950/6/2"}}));
    EXPECT_EQ(store.writes(), 1) << "nothing new, nothing written";
    EXPECT_TRUE(store.setMany({{"~experience~", "5"}, {"a", "3/1/950/6/2"}, {"b", "2/0/10/0/0"}, {"~items~", "a/b"}}));
    EXPECT_EQ(store.writes(), 2);
    EXPECT_EQ(store.persisted().at("b"), "2/0/10/0/0");

    // Over the cap the whole batch is refused, the values that would fit included.
    const std::string big(LocalStore::MAX_BYTES, 'x');
    // The value alone is as long as the cap, so its key pushes the batch over it.
    EXPECT_FALSE(store.setMany({{"~experience~", "9"}, {"big", big}}));
    EXPECT_EQ(store.get("~experience~"), "5");
    EXPECT_FALSE(store.get("big").has_value());
    EXPECT_EQ(store.writes(), 2);

    // A failed write keeps the whole batch for the run; the next write carries all of it.
    store.failWrites(true);
    EXPECT_FALSE(store.setMany({{"~experience~", "7"}, {"c", "1/0/1/0/0"}}));
    EXPECT_EQ(store.get("~experience~"), "7");
    EXPECT_EQ(store.get("c"), "1/0/1/0/0");
    store.failWrites(false);
    EXPECT_TRUE(store.set("other", "x"));
    EXPECT_EQ(store.persisted().at("~experience~"), "7");
    EXPECT_EQ(store.persisted().at("c"), "1/0/1/0/0");
}
