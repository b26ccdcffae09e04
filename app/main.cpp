/*
 * Parses the command line and takes the first branch that applies: a parse error, help, version, a
 * save dump, and otherwise the game itself. Each branch's result is the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/SaveDumpCommand.h"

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
    if (o.dumpSave) return DumpSaveCommand(o);
    // Built only after the early returns, so help, version and a dump never construct the app.
    GameApp app(o);
    return app.Run();
}
