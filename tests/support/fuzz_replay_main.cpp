// The main of a fuzz target in the ordinary build: each file of the folders
// named (by default the target's own, QP_FUZZ_CORPUS: its seed corpus and
// the crash inputs kept from fuzzing) goes once through the same
// LLVMFuzzerTestOneInput that libFuzzer drives. Options (arguments that
// begin with '-', such as a test runner's shuffle flags) are ignored. A
// reader that crashes, or a target that finds a fault and aborts, fails it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The regular files below the path (the path itself when it is one), in
// name order, so that a run is the same on every machine.
std::vector<std::filesystem::path> Inputs(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  if (std::filesystem::is_regular_file(root, ec)) return {root};
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::string> roots;
  for (int i = 1; i < argc; i++)
    if (argv[i][0] != '-') roots.push_back(argv[i]);
  if (roots.empty()) roots.push_back(QP_FUZZ_CORPUS);
  size_t count = 0;
  for (const std::string& root : roots)
    for (const std::filesystem::path& input : Inputs(root)) {
      std::ifstream in(input, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      count++;
    }
  std::printf("%zu inputs read\n", count);
  if (count == 0) {
    std::fprintf(stderr, "no inputs found in %s\n", roots.front().c_str());
    return 1;
  }
  return 0;
}
