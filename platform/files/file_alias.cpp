// File aliases (see file_alias.h).
#include "platform/files/file_alias.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace files {

namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, uint16_t(v >> 16));
  PutU16(out, uint16_t(v));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  PutU32(out, uint32_t(v >> 32));
  PutU32(out, uint32_t(v));
}
uint64_t GetBE(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// Fixed part behind the head: device, inode, size, time (8 each), user (4),
// the three string lengths (2 each).
constexpr size_t kFixedSize = kAliasHeadSize + 4 * 8 + 4 + 3 * 2;

std::string MachineId() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) return id.substr(0, 64);
  }
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) return host;
  return std::string();
}

// The path of target from folder, when target lies inside it.
std::string RelativePath(const std::string& target, const std::string& folder) {
  if (folder.empty()) return std::string();
  std::string base = folder.back() == '/' ? folder : folder + "/";
  if (target.compare(0, base.size(), base) != 0) return std::string();
  return target.substr(base.size());
}

bool Escapes(const std::string& relative) {
  size_t at = 0;
  while (at <= relative.size()) {
    size_t end = relative.find('/', at);
    if (end == std::string::npos) end = relative.size();
    if (relative.compare(at, end - at, "..") == 0 && end - at == 2) return true;
    at = end + 1;
  }
  return !relative.empty() && relative[0] == '/';
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return std::string();
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::vector<uint8_t> MakeAlias(const std::string& path, const std::string& baseFolder) {
  struct stat st;
  if (path.empty() || path[0] != '/' || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const std::string relative = RelativePath(path, baseFolder);
  const std::string machine = MachineId();
  if (path.size() > kMaxAliasPath || relative.size() > kMaxAliasPath) return {};
  // Even, as every record of a list store is: a pad byte when needed.
  const size_t used = kFixedSize + path.size() + relative.size() + machine.size();
  const size_t total = used + (used & 1);
  if (total > 0xFFFF) return {};
  std::vector<uint8_t> out;
  out.reserve(total);
  PutU32(out, kAliasUserType);
  PutU16(out, uint16_t(total));
  PutU64(out, uint64_t(st.st_dev));
  PutU64(out, uint64_t(st.st_ino));
  PutU64(out, uint64_t(st.st_size));
  PutU64(out, uint64_t(int64_t(st.st_mtim.tv_sec)));
  PutU32(out, uint32_t(getuid()));
  PutU16(out, uint16_t(path.size()));
  PutU16(out, uint16_t(relative.size()));
  PutU16(out, uint16_t(machine.size()));
  out.insert(out.end(), path.begin(), path.end());
  out.insert(out.end(), relative.begin(), relative.end());
  out.insert(out.end(), machine.begin(), machine.end());
  out.resize(total, 0);
  return out;
}

size_t AliasSize(const uint8_t* bytes, size_t count) {
  return count < kAliasHeadSize ? 0 : size_t(GetBE(bytes + 4, 2));
}

bool ReadAlias(const uint8_t* bytes, size_t count, AliasFacts* out) {
  if (!bytes || count < kFixedSize || GetBE(bytes, 4) != kAliasUserType) return false;
  const size_t size = AliasSize(bytes, count);
  if (size < kFixedSize || size > count) return false;
  const uint8_t* p = bytes + kAliasHeadSize;
  AliasFacts facts;
  facts.device = GetBE(p, 8);
  facts.inode = GetBE(p + 8, 8);
  facts.size = GetBE(p + 16, 8);
  facts.modTime = int64_t(GetBE(p + 24, 8));
  facts.user = uint32_t(GetBE(p + 32, 4));
  const size_t pathLength = size_t(GetBE(p + 36, 2)), relativeLength = size_t(GetBE(p + 38, 2)),
               machineLength = size_t(GetBE(p + 40, 2));
  const size_t used = kFixedSize + pathLength + relativeLength + machineLength;
  if (used != size && used + 1 != size) return false;
  const char* text = reinterpret_cast<const char*>(bytes + kFixedSize);
  facts.path.assign(text, pathLength);
  facts.relative.assign(text + pathLength, relativeLength);
  facts.machine.assign(text + pathLength + relativeLength, machineLength);
  // Stored paths are outside data: no zero bytes, an absolute full path, and
  // a relative one that stays inside its folder.
  for (const std::string* s : {&facts.path, &facts.relative, &facts.machine})
    if (s->find('\0') != std::string::npos) return false;
  if (!facts.path.empty() && facts.path[0] != '/') return false;
  if (Escapes(facts.relative)) facts.relative.clear();
  if (out) *out = facts;
  return true;
}

OSErr ResolveAlias(const AliasFacts& alias, const std::string& baseFolder, std::string* found, bool* moved) {
  if (moved) *moved = false;
  if (IsRegularFile(alias.path)) {
    if (found) *found = alias.path;
    return kNoErr;
  }
  std::string name;
  size_t slash = alias.path.rfind('/');
  if (slash != std::string::npos) name = alias.path.substr(slash + 1);
  for (const std::string& candidate : {Join(baseFolder, alias.relative), Join(baseFolder, name)}) {
    if (!IsRegularFile(candidate)) continue;
    if (found) *found = candidate;
    if (moved) *moved = true;
    return kNoErr;
  }
  return kFileNotFoundErr;
}

bool MadeHere(const AliasFacts& alias) { return alias.user == uint32_t(getuid()) && alias.machine == MachineId(); }

}  // namespace files
