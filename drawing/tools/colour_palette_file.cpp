// Colour palette files (see colour_palette_file.h).
#include "drawing/tools/colour_palette_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "drawing/tools/checked_format.h"
#include "platform/cf/bundle.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"

namespace {

constexpr int kEntries = 16;
// Each record takes 82 bytes in the file, so the sixteen fill 384 to 1696. Reader and writer both
// step through the file by this size and use the record's own field offsets, so a change to the
// struct changes the file format.
constexpr size_t kSpotSize = sizeof(ExtendedPantoneColor);
constexpr size_t kSpotWordsAt = offsetof(PantoneColor, red);   // nine words from here
constexpr int kSpotWords = 9;
static_assert(kPaletteColoursSize + 16 * 8 + 16 * 82 == kPaletteFileSize, "the palette file's layout");

// Lives as long as the program runs and is not saved, so a new run proposes number 1 again.
int fileNum = 1;

// Shifts put the high byte first whatever the machine's own byte order: 0x1234 is stored as 12 34.
void PutWord(uint8_t* p, uint16_t w) {
  p[0] = uint8_t(w >> 8);
  p[1] = uint8_t(w);
}
uint16_t GetWord(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// n words from memory order to the file's, or back.
void WordsOut(const void* from, uint8_t* to, int n) {
  const uint8_t* f = static_cast<const uint8_t*>(from);
  for (int i = 0; i < n; ++i) {
    uint16_t w;
    // Copied through a local word because the byte pointer need not be aligned for a 16-bit
    // access.
    std::memcpy(&w, f + 2 * i, 2);
    PutWord(to + 2 * i, w);
  }
}
void WordsIn(const uint8_t* from, void* to, int n) {
  uint8_t* t = static_cast<uint8_t*>(to);
  for (int i = 0; i < n; ++i) {
    uint16_t w = GetWord(from + 2 * i);
    std::memcpy(t + 2 * i, &w, 2);
  }
}

// Reads at most 1696 bytes into the vector and closes the file on success and on error alike. The
// length is checked before reading, so a file under 256 bytes is refused without a read.
int16_t ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
  int16_t ref = 0;
  OSErr err = files::Open(path, files::kPermRead, &ref);
  if (err != kNoErr) return err;
  int32_t eof = 0;
  err = files::GetEOF(ref, &eof);
  if (err == kNoErr && eof < kPaletteColoursSize) err = kPaletteTooShortErr;
  // Nothing past the panel is read.
  int32_t count = eof > kPaletteFileSize ? kPaletteFileSize : eof;
  if (err == kNoErr) {
    bytes->resize(size_t(count));
    err = files::Read(ref, &count, bytes->data());
    // The vector was sized before the read, so after a short read its tail would be zeros that
    // look like data. That counts as an error instead.
    if (err == kNoErr && count != int32_t(bytes->size())) err = files::kEofErr;
  }
  files::Close(ref);
  return err;
}

}  // namespace

// Lays the three arrays out one after the other. Entry 2, for example, has its colour at 32, its
// extended value at 256 + 16 = 272 and its spot record at 384 + 164 = 548. The buffer starts as
// zeros, so a byte that no copy reaches is written as 0.
std::vector<uint8_t> PaletteFileBytes(const AColor colours[16], const ExtendedColorValue extended[16],
                                      const ExtendedPantoneColor spots[16]) {
  std::vector<uint8_t> out(kPaletteFileSize, 0);
  for (int i = 0; i < kEntries; ++i) {
    WordsOut(&colours[i], &out[16 * i], 8);
    WordsOut(&extended[i], &out[kPaletteColoursSize + 8 * i], 4);
    uint8_t* s = &out[kPaletteExtendedEnd + kSpotSize * i];
    std::memcpy(s, spots[i].color.name, sizeof spots[i].color.name);
    WordsOut(reinterpret_cast<const uint8_t*>(&spots[i]) + kSpotWordsAt, s + kSpotWordsAt, kSpotWords);
  }
  return out;
}

// Takes the blocks in file order and loads a block only when it is there in full. 300 bytes give
// the colours alone; 400 bytes give colours and extended values, and the 16 bytes of spot data are
// ignored.
int16_t ReadPaletteBytes(const std::vector<uint8_t>& bytes, AColor colours[16], ExtendedColorValue extended[16],
                         ExtendedPantoneColor spots[16]) {
  const size_t n = bytes.size();
  if (n < size_t(kPaletteColoursSize)) return kPaletteTooShortErr;
  for (int i = 0; i < kEntries; ++i) WordsIn(&bytes[16 * i], &colours[i], 8);
  if (n >= size_t(kPaletteExtendedEnd))
    for (int i = 0; i < kEntries; ++i) WordsIn(&bytes[kPaletteColoursSize + 8 * i], &extended[i], 4);
  if (n >= size_t(kPaletteFileSize)) {
    for (int i = 0; i < kEntries; ++i) {
      const uint8_t* s = &bytes[kPaletteExtendedEnd + kSpotSize * i];
      ExtendedPantoneColor& spot = spots[i];
      std::memcpy(spot.color.name, s, sizeof spot.color.name);
      // The name's length byte is trusted no further than its field.
      if (spot.color.name[0] > sizeof spot.color.name - 1) spot.color.name[0] = uint8_t(sizeof spot.color.name - 1);
      WordsIn(s + kSpotWordsAt, reinterpret_cast<uint8_t*>(&spot) + kSpotWordsAt, kSpotWords);
    }
  }
  return 0;
}

// The file is read whole into a local buffer before a destination is touched, which is what keeps
// the panel unchanged after an error. A null record returns at once and leaves LastFileError as it
// was.
int16_t LoadColors(FileRec* file, AColor colours[16], ExtendedColorValue extended[16],
                   ExtendedPantoneColor spots[16]) {
  if (!file) return kParamErr;
  std::string path = files::SpecPath(file->spec);
  if (path.empty()) return LastFileError = files::kFileNotFoundErr;
  std::vector<uint8_t> bytes;
  int16_t err = ReadWhole(path, &bytes);
  if (err == kNoErr) err = ReadPaletteBytes(bytes, colours, extended, spots);
  LastFileError = err;
  return err;
}

// Builds the bytes in memory, writes them to a pending file in the target's folder, then swaps
// that file in. The first error skips the steps after it, and ClosePendingFile is told whether the
// save succeeded.
int16_t SaveColors(const FileRec* file, const AColor colours[16], const ExtendedColorValue extended[16],
                   const ExtendedPantoneColor spots[16]) {
  if (!file) return kParamErr;
  std::string target = files::SpecPath(file->spec);
  size_t slash = target.rfind('/');
  if (target.empty() || slash == std::string::npos) return files::kBadNameErr;
  std::vector<uint8_t> bytes = PaletteFileBytes(colours, extended, spots);
  files::PendingFile pending;
  // The folder is the path up to the last slash: "/x/a.qpl" gives "/x". For "/a.qpl" the slash
  // itself is kept, since an empty folder name would not mean the root.
  OSErr err = files::CreatePendingFile(target.substr(0, slash == 0 ? 1 : slash), ".palette-", kPaletteCreator,
                                       kPaletteFileType, &pending);
  if (err == kNoErr) {
    size_t done = 0;
    while (err == kNoErr && done < bytes.size()) {
      // One write may take fewer bytes than asked, so the loop goes on from where it stopped; a
      // call interrupted by a signal is repeated.
      ssize_t n = ::write(pending.fd, bytes.data() + done, bytes.size() - done);
      if (n > 0) done += size_t(n);
      else if (n < 0 && errno == EINTR) continue;
      else err = errno == ENOSPC ? files::kDiskFullErr : files::kIOErr;
    }
    // The data is flushed before the new file takes the old one's place, so the old file is not
    // given up for bytes still in a cache.
    if (err == kNoErr && ::fsync(pending.fd) != 0) err = files::kIOErr;
    if (err == kNoErr) err = files::NamePendingFile(&pending);
    if (err == kNoErr) err = files::ReplaceFile(target, pending.path);
    if (err == kNoErr) {
      files::FinderInfo info{};
      // Done after the swap, and only when type or creator differ. A failure here does not change
      // err, because the colours are already in place.
      if (files::GetInfo(target, &info) == kNoErr && (info.type != kPaletteFileType || info.creator != kPaletteCreator)) {
        info.type = kPaletteFileType;
        info.creator = kPaletteCreator;
        files::SetInfo(target, info);
      }
    }
    files::ClosePendingFile(&pending, err == kNoErr);
  }
  LastFileError = err;
  return err;
}

// Compares the last four characters in lower case, ASCII letters only: "Sky.QPL" is returned as it
// is, "Sky" becomes "Sky.qpl".
std::string WithPaletteExtension(const std::string& name) {
  if (name.size() >= 4) {
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (end == ".qpl") return name;
  }
  return name + ".qpl";
}

std::string ProposedPaletteName() {
  static const char kKey[] = "Untitled Color Palette #%i";
  std::string format;
  // With no localized string, or an empty one, the key itself serves as the format.
  if (!bundle::FindLocalizedString(kKey, std::string(), &format) || format.empty()) format = kKey;
  return WithPaletteExtension(FormatChecked(format, {double(fileNum)}));
}

// Kept apart from ProposedPaletteName so that asking for a name and then cancelling does not use
// up a number.
void AdvancePaletteNumber() { ++fileNum; }
