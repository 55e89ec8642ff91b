// Helpers of the document record tests: the stored forms as stream
// parameters, and block files of a form in a private folder.
#pragma once

#include <functional>
#include <string>

#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"

namespace docfix {

using namespace QPIO;
using fixtures::Bytes;

struct Form {
  const char* name;
  EEndian endian;
  EFloatFormat floats;
  EStructAlignment packing;
  VPRInfo vpr;

  TranslationParams Params(EStreamUsage usage) const { return TranslationParams(endian, floats, packing, usage); }
};

inline Form MacMemForm() { return {"Mac memory", kLittleEndian, kFloatDouble, kPacking2, fixtures::MacMem()}; }
inline Form CommonForm() { return {"common file", kLittleEndian, kFloatExtended80, kPacking8, fixtures::CommonFile()}; }
inline Form WinMemForm() {
  return {"Windows memory", kLittleEndian, kFloatDouble, kPacking4, VPRInfo(kVersion6, kPlatformWin, kRepresentationMemory)};
}
inline Form Win50Form() {
  return {"Windows 5.0 file", kLittleEndian, kFloatExtended80, kPacking8, VPRInfo(kVersion5, kPlatformWin, kRepresentationFile)};
}
inline Form OldMacForm() {
  return {"old Mac file", kBigEndian, kFloatExtended80, kPacking2, VPRInfo(kVersion5, kPlatformMac, kRepresentationFile)};
}

// A block file of one form: written by one function, read back by another.
class BlockFile {
 public:
  explicit BlockFile(const Form& form) : form_(form), path_(dir_.File("document")) {}
  Bytes Write(const std::function<void(QPStream&)>& write) {
    QPMTypeFileStream file(fixtures::TempFolder::RefOf(path_), form_.Params(kOutputStream), form_.vpr);
    file.OpenDataFork(3);
    write(file);
    file.CloseDataFork();
    return fixtures::TempFolder::Read(path_);
  }
  void Read(const Bytes& bytes, const std::function<void(QPMTypeFileStream&)>& read) {
    dir_.File("document", bytes);
    FileBlockClass::ResetFirstBlockProcessed();
    QPMTypeFileStream file(fixtures::TempFolder::RefOf(path_), form_.Params(kInputStream), form_.vpr);
    file.OpenDataFork(1);
    read(file);
    file.CloseDataFork();
  }

 private:
  Form form_;
  fixtures::TempFolder dir_;
  std::string path_;
};

// One block of an old Mac file as its writer stores it: a big-endian
// 14-byte header, then the body.
inline Bytes OldMacBlock(int16_t type, const Bytes& body) {
  Bytes b = {'T', 'C', 'H', 'T', uint8_t(type >> 8), uint8_t(type), 0, 0, 0, 2};
  const uint32_t n = uint32_t(body.size());
  for (int shift : {24, 16, 8, 0}) b.push_back(uint8_t(n >> shift));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// An extended colour table of 256 bytes, byte k holding k.
inline Bytes ColourRamp() {
  Bytes b(256);
  for (size_t k = 0; k < b.size(); k++) b[k] = uint8_t(k);
  return b;
}


}  // namespace docfix
