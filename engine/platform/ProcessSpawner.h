#pragma once
// Starts an outside program from an argument vector (argv[0] is looked up on PATH). Never
// goes through a shell, so nothing in an argument is interpreted. Injectable: tests record
// the call instead of starting a browser.
#include <string>
#include <vector>

namespace engine {

class ProcessSpawner {
public:
    virtual ~ProcessSpawner() = default;
    // Returns whether the program was started; does not wait for it.
    virtual bool Spawn(const std::vector<std::string>& argv) = 0;
};

} // namespace engine
