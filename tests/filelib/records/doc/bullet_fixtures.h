// Ruler blocks of bulleted texts in Mac memory, laid out by hand at the
// offsets of the memory image: the 22-byte ruler head, the 360-byte bullet
// data head, 10 bytes per bullet, then the pictures.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/filelib/fixtures.h"

namespace bulletfix {

using fixtures::Bytes;
using fixtures::Get;
using fixtures::Put;


// Offsets in the Mac memory block.
constexpr size_t kHead = 22;                 // the bullet data head
constexpr size_t kTable = kHead + 2 + 5 * 58;  // the picture table
constexpr size_t kBullets = kHead + 360;

struct Bullet {
  int16_t level;
  int16_t character;  // or the picture slot
  int16_t kind;       // -2: a picture bullet
};

// An empty drawing element table in packed form, little-endian.
inline Bytes EmptyPackedTable() {
  Bytes b;
  Put(b, 0, int32_t(20));
  Put(b, 4, uint32_t(0));  // no label list
  b.push_back(1);          // little-endian
  b.push_back(0);
  for (int i = 0; i < 3; i++) Put(b, b.size(), int16_t(-1));
  Put(b, b.size(), uint32_t(0));  // no spare block
  Put(b, b.size(), int16_t(0));
  Put(b, b.size(), int16_t(0));
  return b;  // 24 bytes
}

// The block: a ruler with a left indent, two levels with indents, the given
// bullets, and the pictures of the slots (empty: no picture) at offsets
// one behind the other.
inline Bytes MacBulletBlock(const std::vector<Bullet>& bullets, const std::vector<Bytes>& slots) {
  Bytes b(kBullets, 0);
  Put(b, 4, int32_t(512));  // left indent
  b[kHead] = uint8_t(bullets.size());
  b[kHead + 1] = 0x5A;
  Put(b, kHead + 2, int32_t(1024));       // level 0, first indent
  Put(b, kHead + 2 + 58, int32_t(2048));  // level 1, first indent
  Put(b, kHead + 2 + 58 + 12, int16_t(0x2022));  // level 1's bullet character
  int32_t at = 0;
  for (size_t k = 0; k < 5; k++) {
    const int32_t size = k < slots.size() ? int32_t(slots[k].size()) : 0;
    Put(b, kTable + 4 + 4 * k, at);
    Put(b, kTable + 24 + 4 * k, size);
    at += size;
  }
  Put(b, kTable, at);  // the picture area's total size
  Put(b, kTable + 52, uint16_t(0x1234));
  Put(b, kTable + 54, int16_t(7));
  Put(b, kTable + 56, int16_t(8));
  for (const Bullet& x : bullets) {
    const size_t p = b.size();
    Put(b, p, x.level);
    Put(b, p + 2, x.character);
    Put(b, p + 4, x.kind);
    Put(b, p + 6, uint8_t(0x11));
    Put(b, p + 7, uint8_t(0x22));
    Put(b, p + 8, int16_t(0x3344));
  }
  for (const Bytes& s : slots) b.insert(b.end(), s.begin(), s.end());
  return b;
}

}  // namespace bulletfix
