#pragma once
#include "app/Options.h"

namespace Fernwick::App {

// `fernwick --dump-save [FILE]`: prints the save as JSON; exit 1 with the reader's message.
int DumpSaveCommand(const Options& options);

} // namespace Fernwick::App
