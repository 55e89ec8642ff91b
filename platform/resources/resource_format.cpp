// Reading and writing the index of the compiled resource file (see
// resource_format.h for the layout).

#include "platform/resources/resource_format.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/bytes/big_endian.h"

namespace res {
namespace {

const char kMagic[4] = {'Q', 'P', 'R', 'S'};

// True when [offset, offset + length) lies within [low, size).
bool Within(uint64_t offset, uint64_t length, uint64_t low, uint64_t size) {
  return offset >= low && offset <= size && length <= size - offset;
}

bool Before(uint32_t typeA, int16_t idA, uint32_t typeB, int16_t idB) {
  return typeA != typeB ? typeA < typeB : idA < idB;
}

}  // namespace

bool ParseResourceFile(const char* bytes, size_t size, std::vector<StoredResource>* out,
                       std::string* reason) {
  out->clear();
  if (size < kHeaderSize || memcmp(bytes, kMagic, 4) != 0) {
    *reason = "not a resource file";
    return false;
  }
  // The header after the magic, then the index entries one after the other.
  be::Reader in(bytes, size, 4);
  uint16_t version = in.U16();
  in.Skip(2);
  uint64_t count = in.U32();
  uint32_t total = in.U32();
  if (version != kFormatVersion) {
    *reason = "unknown resource file version";
    return false;
  }
  if (total != size) {
    *reason = "resource file is truncated or has trailing bytes";
    return false;
  }
  uint64_t dataStart = kHeaderSize + count * kIndexEntrySize;
  if (dataStart > size) {
    *reason = "resource index runs past the end of the file";
    return false;
  }
  out->reserve(size_t(count));
  for (uint64_t i = 0; i < count; i++) {
    StoredResource r;
    r.type = in.U32();
    r.id = in.I16();
    r.attributes = in.U8();
    uint8_t nameLength = in.U8();
    uint32_t nameOffset = in.U32();
    r.offset = in.U32();
    r.length = in.U32();
    if ((nameLength > 0 && !Within(nameOffset, nameLength, dataStart, size)) ||
        !Within(r.offset, r.length, dataStart, size) ||
        r.length > uint32_t(std::numeric_limits<int32_t>::max())) {
      *reason = "a resource lies outside the file";
      out->clear();
      return false;
    }
    if (nameLength > 0) r.name.assign(bytes + nameOffset, nameLength);
    if (!out->empty() && !Before(out->back().type, out->back().id, r.type, r.id)) {
      *reason = "resource index is not sorted or holds a duplicate";
      out->clear();
      return false;
    }
    out->push_back(std::move(r));
  }
  return true;
}

bool BuildResourceFile(std::vector<ResourceToWrite> resources, std::string* out,
                       std::string* reason) {
  std::sort(resources.begin(), resources.end(),
            [](const ResourceToWrite& a, const ResourceToWrite& b) {
              return Before(a.type, a.id, b.type, b.id);
            });
  for (size_t i = 0; i < resources.size(); i++) {
    if (i > 0 && resources[i].type == resources[i - 1].type &&
        resources[i].id == resources[i - 1].id) {
      *reason = "two resources share a type and id";
      return false;
    }
    if (resources[i].name.size() > 255) {
      *reason = "a resource name is longer than 255 bytes";
      return false;
    }
  }
  uint64_t total = kHeaderSize + uint64_t(resources.size()) * kIndexEntrySize;
  for (const ResourceToWrite& r : resources) total += r.name.size() + r.data.size();
  if (total > uint64_t(std::numeric_limits<int32_t>::max())) {
    *reason = "resource file too large";
    return false;
  }
  out->clear();
  out->reserve(size_t(total));
  be::Writer w(out);
  w.Bytes(kMagic, 4);
  w.U16(kFormatVersion);
  w.U16(0);
  w.U32(uint32_t(resources.size()));
  w.U32(uint32_t(total));
  uint32_t at = uint32_t(kHeaderSize + resources.size() * kIndexEntrySize);
  for (const ResourceToWrite& r : resources) {
    w.U32(r.type);
    w.I16(r.id);
    w.U8(0);
    w.U8(uint8_t(r.name.size()));
    w.U32(r.name.empty() ? 0 : at);
    at += uint32_t(r.name.size());
    w.U32(at);
    w.U32(uint32_t(r.data.size()));
    at += uint32_t(r.data.size());
  }
  for (const ResourceToWrite& r : resources) {
    out->append(r.name);
    out->append(r.data);
  }
  return true;
}

}  // namespace res
