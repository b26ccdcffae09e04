#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"

#ifndef FERNWICK_VERSION
#define FERNWICK_VERSION "dev"
#endif

int main(int argc, char** argv) {
    using namespace Fernwick::App;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fernwick: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("fernwick %s\n", FERNWICK_VERSION);
        return 0;
    }
    engine::Engine eng(engine::EngineConfig{.seed = o.seed});
    long long frames = o.frames.value_or(60);
    eng.StepFrames(int(frames), 1.0f / 60.0f);
    eng.Shutdown();
    std::printf("fernwick: ran %lld frames headless\n", frames);
    return 0;
}
