// The packed rows of the ranking and leaderboard replies, and the values put into addresses.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/ClientRequest.h"
#include "sdk/RankingRows.h"

namespace {

TEST(RankingRowsTest, SplitsAtEveryBarKeepingEmptyParts) {
    EXPECT_EQ(RankingRows::Split("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(RankingRows::Split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(RankingRows::Split("x|"), (std::vector<std::string>{"x", ""}));
}

TEST(RankingRowsTest, LeaderboardRows) {
    struct Case {
        const char* row;
        bool ok;
        int64_t score;
        bool isSelf;
    } cases[] = {
        {"VN|Viet Nam|u1|Ann|av|120|0", true, 120, true},
        {"VN|Viet Nam|u1|Ann|av|120|1", true, 120, false},
        {"VN|Viet Nam|u1|Ann|av|120", true, 120, false},
        {"VN|Viet Nam|u1|Ann|av|lots|0", true, 0, true},
        {"VN|Viet Nam|u1|Ann|av|9000000000", true, 9000000000, false},
        {"VN|Viet Nam|u1|Ann|av|120|0|extra", true, 120, true},
        {"VN|Viet Nam|u1|Ann|av", false, 0, false},
        {"", false, 0, false},
    };
    for (const Case& c : cases) {
        if (!c.ok) {
            EXPECT_THROW(RankingRows::ReadLeaderboardItem(c.row), std::invalid_argument) << c.row;
            continue;
        }
        LeaderboardItem item = RankingRows::ReadLeaderboardItem(c.row);
        EXPECT_EQ(item.score, c.score) << c.row;
        EXPECT_EQ(item.isSelf, c.isSelf) << c.row;
        EXPECT_EQ(item.userName, "Ann") << c.row;
        EXPECT_EQ(item.countryCode, "VN") << c.row;
    }
}

TEST(RankingRowsTest, TopPlayerRowsAndRewardRanges) {
    struct UserCase {
        const char* row;
        bool ok;
        int32_t score;
        bool isSelf;
    } users[] = {
        {"u1|Ann|av|250", true, 250, false},       {"u1|Ann|av|250|", true, 250, true},
        {"u1|Ann|av|250|self", true, 250, true},   {"u1|Ann|av|x", true, 0, false},
        {"u1|Ann|av|99999999999", true, 0, false}, {"u1|Ann|av", false, 0, false},
    };
    for (const UserCase& c : users) {
        if (!c.ok) {
            EXPECT_THROW(RankingRows::ReadUserData(c.row), std::invalid_argument) << c.row;
            continue;
        }
        RankingUserData user = RankingRows::ReadUserData(c.row);
        EXPECT_EQ(user.score, c.score) << c.row;
        EXPECT_EQ(user.isSelf, c.isSelf) << c.row;
    }
    struct RangeCase {
        const char* range;
        bool ok;
        int32_t from, to;
    } ranges[] = {
        {"1|1", true, 1, 1},   {"2|10", true, 2, 10}, {"a|10", true, 0, 10}, {"3|", true, 3, 0},
        {"1|2|3", true, 1, 2}, {"10", false, 0, 0},   {"", false, 0, 0},
    };
    for (const RangeCase& c : ranges) {
        RankingRewardTopRawData raw{c.range, "gem:5"};
        if (!c.ok) {
            EXPECT_THROW(RankingRows::ReadRewardRange(raw), std::invalid_argument) << c.range;
            continue;
        }
        RankingRewardTopData data = RankingRows::ReadRewardRange(raw);
        EXPECT_EQ(data.fromTop, c.from) << c.range;
        EXPECT_EQ(data.toTop, c.to) << c.range;
        EXPECT_EQ(data.reward, "gem:5");
    }
}

TEST(ClientRequestTest, FillsPlaceholdersWithEscapedValuesAndPointDecimals) {
    EXPECT_EQ(ClientRequest::Fill("/claim/{0}?score={1}", {"a b/../c?d", "12"}),
              "/claim/a%20b%2F..%2Fc%3Fd?score=12");
    EXPECT_EQ(ClientRequest::DecimalText(20), "20");
    EXPECT_EQ(ClientRequest::DecimalText(20.5), "20.5");
    EXPECT_EQ(ClientRequest::DecimalText(-0.25), "-0.25");
}

}  // namespace
