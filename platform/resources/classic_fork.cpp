// Reading a classic resource fork through its map, bare or inside an
// AppleDouble or AppleSingle file (see classic_fork.h for the layout).

#include "platform/resources/classic_fork.h"

#include <algorithm>
#include <limits>

#include "platform/bytes/big_endian.h"

namespace res {
namespace {

constexpr uint64_t kForkHeaderSize = 16;
constexpr uint64_t kMapHeaderSize = 28;  // the header copy, 8 bytes, two offsets
constexpr uint64_t kContainerHeaderSize = 26;
constexpr uint64_t kReferenceSize = 12, kTypeEntrySize = 8;

struct ContainerEntry {
  uint32_t id;
  uint64_t offset;
  uint64_t length;
};

enum class Container { kNone, kGood, kDamaged };

// The entries of an AppleDouble or AppleSingle file, each within the file.
Container ReadContainer(const char* bytes, size_t size, std::vector<ContainerEntry>* out) {
  be::Reader in(bytes, size);
  const uint32_t magic = in.U32();
  if (in.Overrun() || (magic != kAppleSingleMagic && magic != kAppleDoubleMagic)) return Container::kNone;
  const uint32_t version = in.U32();
  in.Skip(16);
  const uint64_t count = in.U16();
  if (in.Overrun() || (version != 0x00010000u && version != 0x00020000u) ||
      kContainerHeaderSize + count * 12 > size)
    return Container::kDamaged;
  out->clear();
  for (uint64_t i = 0; i < count; i++) {
    ContainerEntry e;
    e.id = in.U32();
    e.offset = in.U32();
    e.length = in.U32();
    if (e.offset > size || e.length > size - e.offset) return Container::kDamaged;
    for (const ContainerEntry& seen : *out)
      if (seen.id == e.id) return Container::kDamaged;  // which one would hold?
    out->push_back(e);
  }
  return Container::kGood;
}

const ContainerEntry* FindEntry(const std::vector<ContainerEntry>& entries, uint32_t id) {
  for (const ContainerEntry& e : entries)
    if (e.id == id) return &e;
  return nullptr;
}

bool Refuse(std::vector<StoredResource>* out, std::string* reason, const char* why) {
  out->clear();
  *reason = why;
  return false;
}

// The fork of forkSize bytes at bytes + base.
bool ParseFork(const char* bytes, uint64_t base, uint64_t forkSize, std::vector<StoredResource>* out,
               std::string* reason) {
  out->clear();
  const char* fork = bytes + base;
  be::Reader header(fork, size_t(forkSize));
  const uint64_t dataOffset = header.U32(), mapOffset = header.U32();
  const uint64_t dataLength = header.U32(), mapLength = header.U32();
  if (header.Overrun()) return Refuse(out, reason, "resource fork header is truncated");
  if (dataOffset < kForkHeaderSize || dataOffset + dataLength > forkSize)
    return Refuse(out, reason, "resource data lies outside the fork");
  if (mapOffset < kForkHeaderSize || mapOffset + mapLength > forkSize || mapLength < kMapHeaderSize)
    return Refuse(out, reason, "resource map lies outside the fork");
  if (dataLength > 0 && dataOffset < mapOffset + mapLength && mapOffset < dataOffset + dataLength)
    return Refuse(out, reason, "resource data and map overlap");

  be::Reader map(fork + mapOffset, size_t(mapLength));
  map.Seek(24);
  const uint64_t typeList = map.U16(), nameList = map.U16();
  if (nameList > mapLength) return Refuse(out, reason, "resource name list lies outside the map");
  map.Seek(size_t(typeList));
  const uint64_t types = uint16_t(map.U16() + 1);  // stored less one: 0xFFFF is none
  if (map.Overrun() || !map.Need(size_t(types * kTypeEntrySize)))
    return Refuse(out, reason, "resource type list runs past the map");

  // Each type's references lie after the type list, within the map, and
  // apart from every other type's, so that the counts cannot claim more
  // resources than the map holds.
  struct Span {
    uint64_t from, to;
  };
  std::vector<Span> spans;
  spans.reserve(size_t(types));
  const uint64_t typesEnd = typeList + 2 + types * kTypeEntrySize;
  const uint8_t* mapBytes = reinterpret_cast<const uint8_t*>(fork + mapOffset);
  for (uint64_t t = 0; t < types; t++) {
    map.Skip(4);  // the type, read below
    const uint64_t count = uint64_t(map.U16()) + 1;
    const uint64_t references = typeList + map.U16();
    be::Reader ref(mapBytes, size_t(mapLength), size_t(std::min(references, mapLength + 1)));
    if (!ref.Need(size_t(count * kReferenceSize)))
      return Refuse(out, reason, "resource reference list runs past the map");
    if (references < typesEnd) return Refuse(out, reason, "resource reference list lies over the type list");
    spans.push_back({references, references + count * kReferenceSize});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  for (size_t i = 1; i < spans.size(); i++)
    if (spans[i].from < spans[i - 1].to) return Refuse(out, reason, "two types share resource references");

  map.Seek(size_t(typeList + 2));
  for (uint64_t t = 0; t < types; t++) {
    const uint32_t type = map.U32();
    const uint64_t count = uint64_t(map.U16()) + 1;
    const uint64_t references = typeList + map.U16();
    be::Reader ref(mapBytes, size_t(mapLength), size_t(references));
    for (uint64_t r = 0; r < count; r++) {
      StoredResource s;
      s.type = type;
      s.id = ref.I16();
      const uint16_t nameAt = ref.U16();
      s.attributes = ref.U8();
      const uint64_t dataAt = dataOffset + ((uint64_t(ref.U8()) << 16) | ref.U16());
      ref.Skip(4);
      be::Reader data(fork, size_t(dataOffset + dataLength), size_t(std::min(dataAt, dataOffset + dataLength + 1)));
      const uint64_t length = data.U32();
      if (data.Overrun() || !data.Need(size_t(length)) || length > uint64_t(std::numeric_limits<int32_t>::max()))
        return Refuse(out, reason, "a resource lies outside the data");
      if (nameAt != 0xFFFF) {
        be::Reader name(mapBytes, size_t(mapLength), size_t(std::min(nameList + nameAt, mapLength + 1)));
        const uint8_t n = name.U8();
        const uint8_t* text = name.Bytes(n);
        if (!text) return Refuse(out, reason, "a resource name lies outside the map");
        s.name.assign(reinterpret_cast<const char*>(text), n);
      }
      s.offset = uint32_t(base + dataAt + 4);
      s.length = uint32_t(length);
      out->push_back(std::move(s));
    }
  }
  std::sort(out->begin(), out->end(), [](const StoredResource& a, const StoredResource& b) {
    return a.type != b.type ? a.type < b.type : a.id < b.id;
  });
  for (size_t i = 1; i < out->size(); i++)
    if ((*out)[i].type == (*out)[i - 1].type && (*out)[i].id == (*out)[i - 1].id)
      return Refuse(out, reason, "two resources share a type and id");
  return true;
}

}  // namespace

bool ParseClassicFork(const char* bytes, size_t size, std::vector<StoredResource>* out,
                      std::string* reason) {
  out->clear();
  // Offsets into the file are kept in 32 bits.
  if (uint64_t(size) > std::numeric_limits<uint32_t>::max()) return Refuse(out, reason, "file too large");
  std::vector<ContainerEntry> entries;
  switch (ReadContainer(bytes, size, &entries)) {
    case Container::kNone: return ParseFork(bytes, 0, size, out, reason);
    case Container::kDamaged: return Refuse(out, reason, "damaged AppleDouble or AppleSingle file");
    case Container::kGood: break;
  }
  const ContainerEntry* fork = FindEntry(entries, kResourceForkEntry);
  if (!fork) return Refuse(out, reason, "no resource fork in the file");
  return ParseFork(bytes, fork->offset, fork->length, out, reason);
}

uint32_t ContainerFileType(const char* bytes, size_t size) {
  std::vector<ContainerEntry> entries;
  if (ReadContainer(bytes, size, &entries) != Container::kGood) return 0;
  const ContainerEntry* info = FindEntry(entries, kFinderInfoEntry);
  if (!info || info->length < 4) return 0;
  return be::Reader(bytes + info->offset, 4).U32();
}

}  // namespace res
