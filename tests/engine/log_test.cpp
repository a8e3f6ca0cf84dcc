// The log's level filter, its sink switch, and that dropped lines are never formatted.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts how often it is formatted, to prove that filtered lines skip formatting.
struct Counted {
    // The formatter gets a const object, so the count is kept through a pointer. The int it points
    // to must outlive the log call.
    int* formats;
};

// Always fails to format.
struct Throwing {};

}  // namespace

// Specialisations of fmt's template can't be declared inside the unnamed namespace, so that
// namespace is closed here and opened again below.
template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    auto format(const Counted& c, fmt::format_context& ctx) const {
        // Counts before printing, so the first formatting prints "1".
        ++*c.formats;
        return fmt::formatter<int>::format(*c.formats, ctx);
    }
};

template <>
struct fmt::formatter<Throwing> : fmt::formatter<int> {
    // The return type is spelled out because the body only throws, and a deduced type would be
    // void.
    auto format(const Throwing&, fmt::format_context& ctx) const -> decltype(ctx.out()) {
        throw std::runtime_error("formatter broke");
    }
};

namespace {

// Collects log lines through a sink instead of the console. Level and sink are shared by the whole
// process, so both are put back after each test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Log::Level();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            // The line is copied into a string, since the view need not stay valid after the call.
            lines_.emplace_back(level, std::string(line));
        });
    }
    void TearDown() override {
        // The sink captures this fixture and must be removed before the fixture is gone.
        Log::SetSink({});
        Log::SetLevel(previous_);
    }

    std::vector<std::pair<LogLevel, std::string>> lines_;
    LogLevel previous_ = LogLevel::Debug;
};

TEST_F(LogTest, LevelDropsLowerMessages) {
    struct Case {
        LogLevel level;
        std::vector<LogLevel> reaching;
    };
    const Case cases[] = {
        {LogLevel::Debug, {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Info, {LogLevel::Info, LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Warning, {LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Error, {LogLevel::Error}},
        {LogLevel::Off, {}},
    };
    for (const Case& c : cases) {
        lines_.clear();
        Log::SetLevel(c.level);
        EXPECT_EQ(Log::Level(), c.level);
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        std::vector<LogLevel> got;
        for (const auto& l : lines_) got.push_back(l.first);
        EXPECT_EQ(got, c.reaching) << "at level " << Log::LevelName(c.level);
    }
}

TEST_F(LogTest, FormatsArgumentsIntoOneLine) {
    Log::SetLevel(LogLevel::Debug);
    // 0.25 lies exactly between 0.2 and 0.3 and rounds to the even digit, hence "0.2" below.
    Log::Info("loaded {} of {} from '{}' in {:.1f} s", 3, 4u, std::string("units.json"), 0.25);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].first, LogLevel::Info);
    EXPECT_EQ(lines_[0].second, "loaded 3 of 4 from 'units.json' in 0.2 s");
}

TEST_F(LogTest, FilteredMessagesAreNotFormatted) {
    int formats = 0;
    Log::SetLevel(LogLevel::Error);
    Log::Debug("{}", Counted{&formats});
    Log::Warning("{}", Counted{&formats});
    EXPECT_EQ(formats, 0);
    EXPECT_TRUE(lines_.empty());
    // At the Error level this line passes the filter, which shows that the counter works and that
    // the zero above means something.
    Log::Error("{}", Counted{&formats});
    EXPECT_EQ(formats, 1);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].second, "1");
}

TEST_F(LogTest, BrokenFormatterDoesNotThrow) {
    Log::SetLevel(LogLevel::Debug);
    EXPECT_NO_THROW(Log::Warning("value {}", Throwing{}));
    ASSERT_EQ(lines_.size(), 1u);
    // The line is still logged, carrying the exception's text and the raw format string.
    EXPECT_NE(lines_[0].second.find("formatter broke"), std::string::npos);
    EXPECT_NE(lines_[0].second.find("value {}"), std::string::npos);
}

TEST_F(LogTest, EmptySinkRestoresConsole) {
    Log::SetLevel(LogLevel::Debug);
    Log::SetSink({});
    // Capturing has to start before the line is logged.
    testing::internal::CaptureStderr();
    Log::Error("to the console {}", 42);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(lines_.empty());
    EXPECT_NE(console.find("to the console 42"), std::string::npos) << console;
}

}  // namespace
