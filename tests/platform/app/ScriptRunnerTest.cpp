#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "platform/app/ScriptRunner.h"

namespace {

TEST(ScriptRunnerTest, ReadsCommandsAndKeepsTheTextOfAnExpectationWhole) {
    std::string error;
    auto script = engine::ScriptRunner::Parse(
        "# a comment\n\nwait 1.5\ntap Canvas/Footer/Card   # trailing comment\n"
        "expect-text Canvas/Title کارت‌ها و سکه\nexpect-active Canvas/Page no\nscreenshot /tmp/x.png\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 5u);
    EXPECT_EQ(script->steps()[0].args[0], "1.5");
    EXPECT_EQ(script->steps()[1].args[0], "Canvas/Footer/Card");
    EXPECT_EQ(script->steps()[2].args[1], "کارت‌ها و سکه");
    EXPECT_EQ(script->steps()[3].line, 6);
}

TEST(ScriptRunnerTest, BadLinesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "s.txt:1: unknown command \"jump\""},
        {"wait", "s.txt:1: wait takes 1 argument(s)"},
        {"wait soon", "s.txt:1: wait takes a number of seconds"},
        {"wait -1", "s.txt:1: wait takes a number of seconds"},
        {"\n\nexpect-text OnlyAPath", "s.txt:3: expect-text takes 2 argument(s)"},
        {"tap", "s.txt:1: tap takes 1 argument(s)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ScriptRunner::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(engine::ScriptRunner::Load("/nonexistent/script.txt", error));
}

TEST(AppOptionsTest, ParsesEveryOptionAndRefusesBadValues) {
    std::string error;
    auto o = engine::ParseAppOptions({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--seconds", "2.5",
                                      "--speed", "4", "--size", "1080x2160", "--screenshot", "a.png"},
                                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->speed, 4);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 2160);
    for (std::vector<std::string> bad : {std::vector<std::string>{"--seconds", "-1"}, {"--speed", "0"}, {"--size", "big"},
                                         {"--seed"}, {"--frobnicate"}, {"--seed", "x"}})
        EXPECT_FALSE(engine::ParseAppOptions(bad, error)) << bad[0];
}

}  // namespace
