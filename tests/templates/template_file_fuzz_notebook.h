// The notebook the template file fuzz target and its corpus writer load into
// and save from: the program started headless once, in a home folder of its
// own that is removed at exit, with alerts answered by their default button,
// and a new notebook with a drawing page in front.
#pragma once

#include <string>

namespace templatefuzz {

// Starts the program and opens the first notebook; false when either fails.
bool StartNotebook();
// Closes the notebook in front without a question and opens a new one with
// a drawing page in front; false when that fails.
bool FreshNotebook();
// A file in the private home folder, for the bytes of one input.
const std::string& ScratchFile();

}  // namespace templatefuzz
