// Resource forks written by the old platform, read through their map: a bare
// fork as a file of its own, or the resource fork entry of an AppleDouble
// (`._name`) or AppleSingle file. Such files are only ever read.
//
// All numbers are big-endian. A fork is
//
//   header (16 bytes): offset of the data, offset of the map, length of the
//                      data, length of the map (from the fork's start)
//   data: per resource a 32-bit length and that many bytes
//   map:  a copy of the header, 4 + 2 + 2 bytes the platform's own, then the
//         offsets (from the map's start) of the type list and the name list
//   type list: number of types - 1, then per type its code, number of
//              resources - 1 and the offset (from the type list) of its
//              references
//   reference: id, offset of the name in the name list (-1: none), attributes,
//              a 24-bit offset into the data, 4 bytes the platform's own
//   name list: length-prefixed names
//
// An AppleDouble or AppleSingle file is a magic number, a version, 16 bytes of
// filler and a count of entries, each an id, an offset and a length; entry 2
// is the resource fork and entry 9 the Finder information, whose first four
// bytes are the file type.
//
// Every offset and length is checked in 64 bits against the bytes given, and
// a fork that fails any check, or that holds two resources of one type and
// id, is refused whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/resource_format.h"

namespace res {

constexpr uint32_t kAppleSingleMagic = 0x00051600u, kAppleDoubleMagic = 0x00051607u;
constexpr uint32_t kResourceForkEntry = 2, kFinderInfoEntry = 9;

// Parses the resources of a classic fork held in bytes[0..size), bare or in
// an AppleDouble or AppleSingle file, sorted by type and id, with offsets into
// bytes. Answers false, with a short reason, when it is none of these or
// anything in it is out of place.
bool ParseClassicFork(const char* bytes, size_t size, std::vector<StoredResource>* out,
                      std::string* reason);

// The file type kept in the Finder information of an AppleDouble or
// AppleSingle file held in bytes[0..size); 0 for any other file or when it
// keeps none.
uint32_t ContainerFileType(const char* bytes, size_t size);

}  // namespace res
