/*
 * Feeds argument lists to GameOptions::Parse, which returns the options, or nothing together with
 * an error text. A table first separates accepted lines from refused ones, and a few accepted
 * lines are then read back field by field. No window or engine is started.
 */
#include <gtest/gtest.h>

#include "game/GameOptions.h"

namespace {
TEST(GameOptionsTest, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // The rows pin rules between options: --headless needs --seconds, and --unpaced is refused
    // with --seconds alone but accepted beside --headless or --screenshot. Seconds must be a
    // number, not negative and not huge: 31536000 passes, 1e300 does not. A seed must be whole,
    // and an empty value counts as missing.
    const Case cases[] = {
        {{}, true},
        {{"--headless", "--seconds", "6"}, true},
        {{"--headless"}, false},
        {{"--seconds", "x"}, false},
        {{"--seconds", "-1"}, false},
        {{"--seconds"}, false},
        {{"--headless", "--seconds", "31536000"}, true},
        {{"--headless", "--seconds", "1e300"}, false},
        {{"--scene", ""}, false},
        {{"--screenshot", "a.png", "--press", ""}, false},
        {{"--data-dir", ""}, false},
        {{"--seed", "12"}, true},
        {{"--seed", "1.5"}, false},
        {{"--bogus"}, false},
        {{"--scene", "battle-test", "--headless", "--seconds", "2"}, true},
        {{"--headless", "--unpaced", "--seconds", "6"}, true},
        {{"--unpaced", "--seconds", "6"}, false},
        {{"--content-dir"}, false},
        {{"--content-dir", ""}, false},
        {{"--services-url", ""}, false},
        {{"--content-dir", "/opt/c", "--services-url", "http://h:1"}, true},
        {{"--screenshot", "home.png"}, true},
        {{"--screenshot", "b.png", "--scene", "battle-test", "--seconds", "20", "--unpaced"}, true},
        {{"--screenshot"}, false},
        {{"--screenshot", ""}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = GameOptions::Parse(c.args, error);
        EXPECT_EQ(parsed.has_value(), c.ok) << (c.args.empty() ? "(none)" : c.args[0]);
        // A refusal must always explain itself. For accepted lines the content of the error text
        // is left open.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    auto o = GameOptions::Parse({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->dataDir, "/tmp/x");
    EXPECT_FALSE(o->unpaced);
    // An option that was not given stays empty instead of getting a default, so the caller can
    // tell the two apart.
    EXPECT_FALSE(o->contentDir);
    o = GameOptions::Parse({"--headless", "--unpaced", "--seconds", "1", "--content-dir", "/opt/c",
                            "--services-url", "http://h:1"},
                           error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->unpaced);
    EXPECT_EQ(*o->contentDir, "/opt/c");
    EXPECT_EQ(*o->servicesUrl, "http://h:1");
    EXPECT_FALSE(o->screenshot);
    o = GameOptions::Parse({"--screenshot", "/tmp/home.png"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o->screenshot, "/tmp/home.png");
    EXPECT_FALSE(o->seconds);
}
}  // namespace
