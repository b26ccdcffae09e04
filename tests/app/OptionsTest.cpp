#include <gtest/gtest.h>

#include "app/Options.h"

using Fernwick::App::ParseOptions;

TEST(Options, ReadsEveryOptionWithItsValue) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "d", "--trace", "t.jsonl",
                           "--autoplay", "--size", "640x480", "--dump-save"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.traceFile, "t.jsonl");
    EXPECT_EQ(r.options.width, 640);
    EXPECT_TRUE(r.options.dumpSave);
    EXPECT_EQ(r.options.dumpSaveFile, "");
}

TEST(Options, RejectsBadInputWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option '--bogus'"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--frames", "ten"}, "whole number"},
                                           {{"--frames", "-3"}, "whole number"},
                                           {{"--seed", "1.5"}, "--seed"},
                                           {{"--size", "big"}, "WIDTHxHEIGHT"},
                                           {{"--data-dir", ""}, "folder"}}) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
