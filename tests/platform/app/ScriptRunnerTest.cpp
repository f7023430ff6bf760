/*
 * Checks how script text becomes steps and how those steps run. Parse either gives a script whose
 * steps hold their arguments and source line, or gives nothing and writes a message of the form
 * file:line: reason into the error string. Run then carries the steps out against a host and a
 * scene, and reports a failing step in the same form. Commands of the program itself have to be
 * handed to Parse, which checks their names and argument counts before anything runs.
 */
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
    // Comments and blank lines make no step, so the seven lines give five.
    ASSERT_EQ(script->steps().size(), 5u);
    EXPECT_EQ(script->steps()[0].args[0], "1.5");
    EXPECT_EQ(script->steps()[1].args[0], "Canvas/Footer/Card");
    // The last argument takes the rest of the line, spaces included, so a title needs no quotes.
    EXPECT_EQ(script->steps()[2].args[1], "کارت‌ها و سکه");
    EXPECT_EQ(script->steps()[3].line, 6);
}

TEST(ScriptRunnerTest, BadLinesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expect-text case starts with two blank lines to show that they still count towards the
    // reported line, 3.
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

#include "platform/app/AppHost.h"
#include "platform/core/Scene.h"

namespace {

TEST(ScriptRunnerTest, RepeatsBlocksAndRunsTheProgramsOwnCommands) {
    std::vector<std::string> calls;
    // The 2 is the number of arguments. With "note inner x y" the handler gets "inner" and "x y".
    // The handler holds calls by reference, so calls has to outlive the runs.
    std::vector<engine::ScriptRunner::Command> extra{
        {"note", 2, [&](engine::AppHost&, engine::Scene&, const std::vector<std::string>& args, std::string& error) {
             calls.push_back(args[0] + "|" + args[1]);
             if (args[0] == "fail") error = "asked to fail";
             // Returning false makes Run fail; the handler sets only the reason, and the file and
             // line are put in front of it.
             return args[0] != "fail";
         }}};
    std::string error;
    auto script = engine::ScriptRunner::Parse(
        "repeat 2\n note outer one\n repeat 3\n  note inner x y\n end\nend\nrepeat 0\n note never x\nend\nnote last z",
        "s.txt", error, extra);
    ASSERT_TRUE(script) << error;
    engine::AppOptions options;
    options.headless = true;
    auto host = engine::AppHost::Create(options, error);
    ASSERT_TRUE(host) << error;
    engine::Scene scene;
    ASSERT_TRUE(script->Run(*host, scene, error)) << error;
    // Each outer pass gives one "outer" and three "inner" calls, so 2 x 4 + 1 for "last" makes
    // nine; the block under "repeat 0" is skipped.
    const std::vector<std::string> expected{"outer|one",   "inner|x y", "inner|x y", "inner|x y", "outer|one",
                                            "inner|x y",   "inner|x y", "inner|x y", "last|z"};
    EXPECT_EQ(calls, expected);

    script = engine::ScriptRunner::Parse("wait 0\nnote fail now", "s.txt", error, extra);
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->Run(*host, scene, error));
    EXPECT_EQ(error, "s.txt:2: asked to fail");

    // In order: a block left open, an end without a block, a fractional count, a negative count,
    // and one argument where two are needed.
    for (const char* bad : {"repeat 2\nwait 1", "end", "repeat 1.5\nend", "repeat -1\nend", "note only"}) {
        EXPECT_FALSE(engine::ScriptRunner::Parse(bad, "s.txt", error, extra)) << bad;
    }
    EXPECT_FALSE(engine::ScriptRunner::Parse("note a b", "s.txt", error)) << "unknown without the program's commands";
}

}  // namespace
