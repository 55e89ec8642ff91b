// Colour palette files: the sixteen colours of one colour-editor panel with
// their extended values and spot colour records, so that a set of colours
// can go from one notebook to another.
//
// The file is 1696 bytes without a header, every 16-bit word big-endian:
// 16 colour entries (256 bytes), 16 extended values (128 bytes), 16 spot
// colour records (1312 bytes; names byte for byte). Its type is 'QPCP', its
// creator 'QPM7', its name ends in ".qpl".
//
// A shorter file of at least 256 bytes loads what it holds: the entries, and
// the extended values when it has them; the rest keeps its value. A file
// under 256 bytes is refused. Saving writes a new file beside the chosen one
// and puts it in its place only when it is whole, so a failed save keeps the
// old file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawkit/color_records.h"
#include "foundation/fileclass.h"

constexpr uint32_t kPaletteFileType = 0x51504350;   // 'QPCP'
constexpr uint32_t kPaletteCreator = 0x51504D37;    // 'QPM7'
constexpr int32_t kPaletteFileSize = 1696;
constexpr int32_t kPaletteColoursSize = 256, kPaletteExtendedEnd = 384;
// A file too short to hold the sixteen colour entries.
constexpr int16_t kPaletteTooShortErr = -39;

// The panel as the file's bytes.
std::vector<uint8_t> PaletteFileBytes(const AColor colours[16], const ExtendedColorValue extended[16],
                                      const ExtendedPantoneColor spots[16]);
// The file's bytes into the three destinations, as far as the bytes reach;
// kPaletteTooShortErr (nothing changed) under 256 bytes.
int16_t ReadPaletteBytes(const std::vector<uint8_t>& bytes, AColor colours[16], ExtendedColorValue extended[16],
                         ExtendedPantoneColor spots[16]);

// Loads the file the record names (its Spec). 0, or the error of opening or
// reading it, or kPaletteTooShortErr; after an error nothing has changed.
int16_t LoadColors(FileRec* file, AColor colours[16], ExtendedColorValue extended[16],
                   ExtendedPantoneColor spots[16]);
// Writes the panel to the file the record names, type and creator set;
// 0 or the error (the old file, if any, is then as it was).
int16_t SaveColors(const FileRec* file, const AColor colours[16], const ExtendedColorValue extended[16],
                   const ExtendedPantoneColor spots[16]);

// The name proposed for the next palette: the localized form of
// "Untitled Color Palette #%i" with the running number, then ".qpl".
std::string ProposedPaletteName();
// After a save: the next proposal takes the next number.
void AdvancePaletteNumber();
// A name with ".qpl" unless it ends so already, in any letter case.
std::string WithPaletteExtension(const std::string& name);
