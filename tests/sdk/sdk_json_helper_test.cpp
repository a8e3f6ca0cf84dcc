// Bare JSON arrays of records through the wrapper object.
#include <gtest/gtest.h>

#include "sdk/JsonHelper.h"

namespace {

struct Row {
    std::string eventName;
    std::string eventToken;
    int count = 7;

    void FromJson(const nlohmann::json& j) {
        ReadField(j, "eventName", eventName);
        ReadField(j, "eventToken", eventToken);
        ReadField(j, "count", count);
    }
    nlohmann::ordered_json ToJson() const {
        return {{"eventName", eventName}, {"eventToken", eventToken}, {"count", count}};
    }
};

TEST(JsonHelper, ReadsABareArrayOfRecordsInOrder) {
    const auto rows = JsonHelper::ArrayFromJson<Row>(
        R"([{"eventName": "a", "eventToken": "t1"}, {"eventName": "b", "count": 2}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].eventName, "a");
    EXPECT_EQ(rows[0].eventToken, "t1");
    EXPECT_EQ(rows[0].count, 7);  // a missing member keeps its default
    EXPECT_EQ(rows[1].eventName, "b");
    EXPECT_EQ(rows[1].count, 2);
}

TEST(JsonHelper, TextThatIsNotAnArrayGivesNoRows) {
    for (const char* text :
         {"", "not json", "{}", R"({"eventName": "a"})", "[1, 2", R"([] , "Items": 3)", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(JsonHelper::ArrayFromJson<Row>(text).empty());
    }
    EXPECT_TRUE(JsonHelper::ArrayFromJson<Row>("[]").empty());
}

TEST(JsonHelper, AnEntryOfTheWrongKindKeepsItsPlaceWithDefaults) {
    const auto rows = JsonHelper::ArrayFromJson<Row>(R"([3, {"eventName": "b"}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].eventName, "");
    EXPECT_EQ(rows[1].eventName, "b");
}

TEST(JsonHelper, WritesTheWrapperAndReadsItBack) {
    const std::vector<Row> rows{{"a", "t1", 1}, {"b", "t2", 2}};
    const std::string text = JsonHelper::ArrayToJsonString(rows);
    const auto j = nlohmann::json::parse(text);
    ASSERT_TRUE(j.contains("Items"));
    EXPECT_EQ(j.size(), 1u);
    const auto back = JsonHelper::ArrayFromJson<Row>(j["Items"].dump());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].eventToken, "t2");
    EXPECT_EQ(back[1].count, 2);
}

}  // namespace
