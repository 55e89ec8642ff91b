// The largest block the process can get: what the memory budget leaves,
// bounded by the memory the system reports available and by what the
// address-space limit leaves of this process. See memory.h.
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/memory/memory.h"

namespace mem {

namespace {

size_t gSystemOverride = SIZE_MAX;

// MemAvailable of /proc/meminfo; without it, the free memory sysinfo reports.
size_t AvailableMemory() {
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[128];
    unsigned long long kb = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f))
      found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
    std::fclose(f);
    if (found) return size_t(kb) * 1024;
  }
  struct sysinfo info;
  if (sysinfo(&info) == 0) return size_t(info.freeram + info.bufferram) * info.mem_unit;
  return SIZE_MAX;
}

// What the address-space limit leaves beyond the process's present size.
size_t AddressSpaceLeft() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  unsigned long long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  size_t used = size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
  return used >= limit.rlim_cur ? 0 : size_t(limit.rlim_cur) - used;
}

}  // namespace

int32_t MaxBlock() {
  size_t system = gSystemOverride != SIZE_MAX ? gSystemOverride : std::min(AvailableMemory(), AddressSpaceLeft());
  return int32_t(std::min<size_t>(size_t(FreeBytes()), system));
}

void SetSystemMemoryForTesting(size_t bytes) { gSystemOverride = bytes; }

}  // namespace mem
