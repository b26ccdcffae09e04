#include <cstdio>

#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    engine::Engine eng;
    eng.StepFrames(1, 1.0f / 60.0f);
    std::puts("fernwick: engine ran one frame");
    return 0;
}
