// Test fixtures in the resource fork form of the old platform: a bare fork
// laid out as that platform's resource files are (a 256-byte header area, the
// data, then the map), and the same fork wrapped in an AppleDouble or
// AppleSingle file with the Finder information of the file it stands for.
// Everything is written big-endian. Tests damage the bytes afterwards through
// the offsets ForkLayout answers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bytes/big_endian.h"

namespace classicfork {

struct Resource {
  uint32_t type;
  int16_t id;
  std::string data;
  std::string name;  // empty: no name
};

// Where the parts of a fork made by MakeFork lie (from the fork's start).
struct ForkLayout {
  uint32_t dataOffset;
  uint32_t mapOffset;
  uint32_t typeList;   // of the map's type list (its count)
  uint32_t firstReference;
  uint32_t nameList;
};

inline void PutU16(std::string* bytes, size_t at, uint16_t v) {
  (*bytes)[at] = char(v >> 8);
  (*bytes)[at + 1] = char(v);
}
inline void PutU32(std::string* bytes, size_t at, uint32_t v) {
  PutU16(bytes, at, uint16_t(v >> 16));
  PutU16(bytes, at + 2, uint16_t(v));
}
inline uint32_t GetU32(const std::string& bytes, size_t at) {
  return be::Reader(bytes.data(), bytes.size(), at).U32();
}

// The resources grouped by type in the order their types first come, each
// type's references in the order given (so that a test may give one type and
// id twice).
inline std::string MakeFork(const std::vector<Resource>& resources, ForkLayout* layout = nullptr) {
  std::vector<uint32_t> types;
  for (const Resource& r : resources) {
    bool seen = false;
    for (uint32_t t : types) seen = seen || t == r.type;
    if (!seen) types.push_back(r.type);
  }
  std::string data, names;
  std::vector<uint32_t> dataAt(resources.size()), nameAt(resources.size());
  be::Writer d(&data), n(&names);
  for (size_t i = 0; i < resources.size(); i++) {
    dataAt[i] = uint32_t(data.size());
    d.U32(uint32_t(resources[i].data.size()));
    d.Bytes(resources[i].data.data(), resources[i].data.size());
    nameAt[i] = resources[i].name.empty() ? 0xFFFFu : uint32_t(names.size());
    if (!resources[i].name.empty()) {
      n.U8(uint8_t(resources[i].name.size()));
      n.Bytes(resources[i].name.data(), resources[i].name.size());
    }
  }
  const uint32_t dataOffset = 256, mapOffset = dataOffset + uint32_t(data.size());
  const uint32_t typeList = 28, firstReference = typeList + 2 + 8 * uint32_t(types.size());
  const uint32_t nameList = firstReference + 12 * uint32_t(resources.size());
  std::string map;
  be::Writer m(&map);
  m.Bytes(std::string(24, '\0').data(), 24);  // the header copy and the platform's own words
  m.U16(uint16_t(typeList));
  m.U16(uint16_t(nameList));
  m.U16(uint16_t(types.size() - 1));
  uint32_t references = firstReference;
  for (uint32_t t : types) {
    uint16_t count = 0;
    for (const Resource& r : resources) count = uint16_t(count + (r.type == t));
    m.U32(t);
    m.U16(uint16_t(count - 1));
    m.U16(uint16_t(references - typeList));
    references += 12u * count;
  }
  for (uint32_t t : types)
    for (size_t i = 0; i < resources.size(); i++) {
      if (resources[i].type != t) continue;
      m.I16(resources[i].id);
      m.U16(uint16_t(nameAt[i]));
      m.U8(0);
      m.U8(uint8_t(dataAt[i] >> 16));
      m.U16(uint16_t(dataAt[i]));
      m.U32(0);
    }
  m.Bytes(names.data(), names.size());

  std::string fork;
  be::Writer f(&fork);
  f.U32(dataOffset);
  f.U32(mapOffset);
  f.U32(uint32_t(data.size()));
  f.U32(uint32_t(map.size()));
  fork.resize(dataOffset, '\0');
  fork += data;
  fork += map;
  for (size_t i = 0; i < 16; i++) fork[mapOffset + i] = fork[i];
  if (layout) *layout = ForkLayout{dataOffset, mapOffset, typeList, firstReference, nameList};
  return fork;
}

constexpr uint32_t kAppleDouble = 0x00051607u, kAppleSingle = 0x00051600u;
constexpr uint32_t kContainerHeaderSize = 26 + 2 * 12;  // with its two entries

// The fork in an AppleDouble or AppleSingle file: entry 9, the Finder
// information (32 bytes: type, creator, the rest 0), then entry 2, the fork,
// which thus begins at kContainerHeaderSize + 32.
inline std::string Wrap(const std::string& fork, uint32_t magic, uint32_t fileType, uint32_t creator) {
  std::string out;
  be::Writer w(&out);
  w.U32(magic);
  w.U32(0x00020000u);
  w.Bytes(std::string(16, '\0').data(), 16);
  w.U16(2);
  w.U32(9);
  w.U32(kContainerHeaderSize);
  w.U32(32);
  w.U32(2);
  w.U32(kContainerHeaderSize + 32);
  w.U32(uint32_t(fork.size()));
  w.U32(fileType);
  w.U32(creator);
  w.Bytes(std::string(24, '\0').data(), 24);
  out += fork;
  return out;
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace classicfork
