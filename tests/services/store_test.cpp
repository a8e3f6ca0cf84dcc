// The services' SQLite store: bound values of every kind, transactions and documents.
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "services/ServicesStore.h"

namespace {

// Exercises ServicesStore directly, without a server. Values go in through bound parameters and
// come back as typed row fields, transactions follow the result of their callback, and JSON
// documents are kept by collection and id. Each test opens its own store, and the document test
// reopens its file to show that the data lasted.
TEST(ServicesStoreTest, KeepsEveryKindOfValueThroughBoundParameters) {
    ServicesStore store;
    ASSERT_TRUE(store.Open(":memory:"));
    ASSERT_TRUE(store.Script("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB, n TEXT)"));
    // The explicit length is needed because the first byte is zero; without it the string would be
    // empty.
    std::string blob("\x00\x01\xff", 3);
    // A value that would break a statement built from text is just a value here.
    std::string hostile = "x'); DROP TABLE t; --";
    // 1 << 40 does not fit in 32 bits, so a narrowed integer would show. StoreBlob marks the bytes
    // as a blob rather than text.
    ASSERT_TRUE(store.Execute("INSERT INTO t VALUES (?, ?, ?, ?, ?)",
                              {int64_t{1} << 40, 2.5, hostile, StoreBlob{blob}, nullptr}));
    auto rows = store.Query("SELECT * FROM t WHERE s = ?", {hostile});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const StoreRow& row = rows->front();
    EXPECT_EQ(row.Int("i"), int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(row.Real("r"), 2.5);
    EXPECT_EQ(row.Text("s"), hostile);
    EXPECT_EQ(row.Text("b"), blob);
    // Text reads a blob's bytes too, so only the held type tells whether the column stayed a blob.
    EXPECT_TRUE(std::holds_alternative<StoreBlob>(*row.Get("b")));
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(*row.Get("n")));
    // A column that is not in the row gives the caller's fallback.
    EXPECT_EQ(row.Int("missing", 7), 7);

    std::string error;
    // One placeholder with no values is an error here, whereas SQLite itself would treat the
    // unbound parameter as NULL.
    EXPECT_FALSE(store.Execute("INSERT INTO t (i) VALUES (?)", {}, &error));
    EXPECT_NE(error.find("parameters"), std::string::npos) << error;
    EXPECT_FALSE(store.Query("SELECT nope FROM t", {}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(ServicesStoreTest, TransactionsCommitOrRollBackWhole) {
    ServicesStore store;
    ASSERT_TRUE(store.Open(""));
    ASSERT_TRUE(store.Script("CREATE TABLE t (v INTEGER)"));
    EXPECT_TRUE(store.Transaction([&] { return store.Execute("INSERT INTO t VALUES (1)"); }));
    // The insert itself succeeds; returning false is what undoes it.
    EXPECT_FALSE(store.Transaction([&] {
        store.Execute("INSERT INTO t VALUES (2)");
        return false;
    }));
    std::string error;
    EXPECT_FALSE(store.Transaction(
        [&]() -> bool {
            store.Execute("INSERT INTO t VALUES (3)");
            throw std::runtime_error("midway");
        },
        &error));
    EXPECT_NE(error.find("midway"), std::string::npos);
    auto rows = store.Query("SELECT v FROM t");
    ASSERT_TRUE(rows);
    // Of the values 1, 2 and 3, only the committed 1 is left.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().Int("v"), 1);
}

TEST(ServicesStoreTest, DocumentsPersistInAFile) {
    // The test creates neither of the two folders in this path, so Open has to.
    std::string path =
        ::testing::TempDir() + "services-store-" + std::to_string(getpid()) + "/nested/s.db";
    {
        // The inner block destroys this store before the file is opened again.
        ServicesStore store;
        std::string error;
        ASSERT_TRUE(store.Open(path, &error)) << error;
        EXPECT_TRUE(store.PutDocument("users", "b", {{"name", "Bo"}}));
        // "b" is stored before "a", yet the list below starts with "a": the order is by id, not by
        // insertion.
        EXPECT_TRUE(store.PutDocument("users", "a", {{"name", "Al"}}));
        // A second put under the same id replaces the document, so "Ann" is read back and the list
        // has two entries, not three.
        EXPECT_TRUE(store.PutDocument("users", "a", {{"name", "Ann"}}));
        EXPECT_TRUE(store.PutDocument("other", "a", 1));
    }
    ServicesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetDocument("users", "a"), nlohmann::json({{"name", "Ann"}}));
    EXPECT_FALSE(store.GetDocument("users", "zz"));
    auto users = store.ListDocuments("users");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].first, "a");
    EXPECT_EQ(users[1].first, "b");
    EXPECT_TRUE(store.DeleteDocument("users", "a"));
    EXPECT_EQ(store.ListDocuments("users").size(), 1u);

    // A store that was never opened reports failure from its calls.
    ServicesStore closed;
    EXPECT_FALSE(closed.Execute("SELECT 1"));
    EXPECT_FALSE(closed.GetDocument("users", "b"));
}

}  // namespace
