#include <gtest/gtest.h>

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

}  // namespace
