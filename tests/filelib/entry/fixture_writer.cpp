// Test documents written byte by byte from the stored layouts.
#include "fixture_writer.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdio>

namespace fixtures {

ByteWriter& ByteWriter::U8(uint8_t v) {
  out_.push_back(v);
  return *this;
}

ByteWriter& ByteWriter::U16(uint16_t v) {
  if (big_) return U8(uint8_t(v >> 8)).U8(uint8_t(v));
  return U8(uint8_t(v)).U8(uint8_t(v >> 8));
}

ByteWriter& ByteWriter::U32(uint32_t v) {
  if (big_) return U16(uint16_t(v >> 16)).U16(uint16_t(v));
  return U16(uint16_t(v)).U16(uint16_t(v >> 16));
}

ByteWriter& ByteWriter::Raw(const Bytes& b) {
  out_.insert(out_.end(), b.begin(), b.end());
  return *this;
}

ByteWriter& ByteWriter::Fill(size_t n, uint8_t v) {
  out_.insert(out_.end(), n, v);
  return *this;
}

ByteWriter& ByteWriter::AlignTo(size_t n, uint8_t v) {
  while (out_.size() % n) out_.push_back(v);
  return *this;
}

Bytes OldMacHeader(const OldHeader& h) {
  ByteWriter w(h.bigEndian);
  w.U32(h.creator).U16(h.storedVersion).U16(uint16_t(h.programVersion)).U16(uint16_t(h.sheets));
  w.U16(uint16_t(h.drawings)).U32(h.optionalParts).U16(uint16_t(h.slideShows));
  for (int i = 0; i < 82; i++) w.U8(uint8_t(i));
  return w.bytes();
}

Bytes BlockHeader(bool bigEndian, bool twoBytePacking, int16_t type, int32_t number, int32_t size) {
  ByteWriter w(bigEndian);
  w.U32(0x54434854).U16(uint16_t(type));
  if (!twoBytePacking) w.Fill(2, 0xBB);
  w.U32(uint32_t(number)).U32(uint32_t(size));
  return w.bytes();
}

namespace {

const uint8_t kId6[16] = {0xa7, 0xf1, 0x8e, 0xfa, 0xc7, 0x03, 0x4c, 0x68,
                          0xac, 0x82, 0x12, 0xf9, 0x4d, 0xd8, 0xd2, 0x9a};
const uint8_t kId7[16] = {0xb0, 0x01, 0x55, 0x20, 0x06, 0x94, 0x11, 0xe2,
                          0x89, 0x2e, 0x2e, 0x00, 0x20, 0x0c, 0x9a, 0x66};

}  // namespace

Bytes CommonFileHeaderBytes(const CommonHeader& h) {
  ByteWriter w;
  w.U8(0xFF).U8(0).U8(0).U8(0).U32(100).U32(h.formatNumber).U32(h.version);
  w.U8(h.platform).U8(0xFF).U8(0).U8(0).U32(uint32_t(h.sheets)).U16(uint16_t(h.drawings));
  const uint8_t* id = h.idVersion == 6 ? kId6 : h.idVersion == 7 ? kId7 : nullptr;
  for (int i = 0; i < 16; i++) w.U8(id ? id[i] : uint8_t(i));
  w.AlignTo(4);
  return w.bytes();
}

Bytes Win50Header(size_t preamble, int16_t sheets, uint32_t magic, uint32_t formatVersion) {
  ByteWriter w;
  for (size_t i = 0; i < preamble; i++) w.U8(uint8_t(0x30 + i % 7));
  w.U32(0x11223344).U32(magic).U32(formatVersion).U16(0x0102).U16(uint16_t(sheets));
  return w.bytes();
}

Bytes TagListBytes(const std::vector<Tag>& tags, int32_t count) {
  ByteWriter w;
  w.U32(uint32_t(count == kCountOfEntries ? int32_t(tags.size()) : count)).U32(0);
  for (const Tag& t : tags) w.U32(uint32_t(t.id)).U32(t.offset).U32(t.size);
  return w.bytes();
}

namespace {

// Name, flags, rectangle and token of the pre block.
void PreBlockStart(ByteWriter& w, const NotebookHead& h, size_t nameBytes) {
  w.U8(uint8_t(h.name.size()));
  for (char c : h.name) w.U8(uint8_t(c));
  w.Fill(nameBytes - 1 - h.name.size(), 0);
  w.U32(h.flags);
  w.U16(10).U16(20).U16(300).U16(400);  // rectangle
  w.U16(2).U16(1);                      // token: a data sheet, id 1
}

}  // namespace

Bytes OldMacNotebookHead(bool bigEndian, const NotebookHead& h) {
  ByteWriter w(bigEndian);
  PreBlockStart(w, h, 32);
  w.Fill(5 * 4, 0);  // colour table, gather list, chart list, unsaved, calc list
  w.U16(0).U16(uint16_t(h.drawingCount));
  w.Fill(58, 0);            // XDrawings
  w.Fill(488, 0);           // document extra data, empty
  w.Fill(1812 - 618, 0xBB); // the rest of the 1740-byte region
  w.U16(0).Fill(8, 0);      // word, two unsaved handles
  w.U32(0).Fill(8, 0);      // colour list, two unsaved handles
  w.U32(0);                 // font table
  w.U16(uint16_t(h.sheetCount)).U16(uint16_t(h.sheetCount)).U16(uint16_t(h.nextSheetID));
  w.U16(uint16_t(h.frontSheetID)).U16(0);
  w.Fill(5 * 4, 0);  // link list, draw array, blind data, drawing table, window data
  return w.bytes();
}

Bytes Win50NotebookHead(const NotebookHead& h) {
  ByteWriter w;
  PreBlockStart(w, h, 64);
  w.Fill(4 * 4, 0);  // colour table, gather list, chart list, unsaved (no calc list)
  w.U16(0).U16(uint16_t(h.drawingCount));
  w.Fill(60, 0);             // XDrawings
  w.Fill(456, 0);            // document extra data, empty
  w.Fill(1840 - 616, 0xBB);  // the rest of the 1740-byte region
  w.U16(0).Fill(2, 0xBB).Fill(8, 0).U32(0).Fill(8, 0).U32(0);
  w.U16(uint16_t(h.sheetCount)).U16(uint16_t(h.sheetCount)).U16(uint16_t(h.nextSheetID));
  w.U16(uint16_t(h.frontSheetID)).U16(0).Fill(2, 0xBB);
  w.Fill(6 * 4, 0);  // draw array, link list, two unsaved, drawing table, window data
  return w.bytes();
}

Bytes Win50EmptySheetSection(int32_t currentSheetId) {
  ByteWriter w;
  w.U32(0).U32(uint32_t(currentSheetId));
  return w.bytes();
}

void WritePlainFile(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

bool WriteCompoundFile(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& streams) {
  GError* error = nullptr;
  GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
  if (!sink) {
    if (error) g_error_free(error);
    return false;
  }
  GsfOutfile* root = gsf_outfile_msole_new(sink);
  bool ok = root != nullptr;
  for (const auto& s : streams) {
    if (!ok) break;
    GsfOutput* child = gsf_outfile_new_child(root, s.first.c_str(), FALSE);
    ok = child && (s.second.empty() || gsf_output_write(child, s.second.size(), s.second.data()));
    if (child) {
      ok = gsf_output_close(child) && ok;
      g_object_unref(child);
    }
  }
  if (root) {
    ok = gsf_output_close(GSF_OUTPUT(root)) && ok;
    g_object_unref(root);
  }
  if (!gsf_output_is_closed(sink)) gsf_output_close(sink);
  g_object_unref(sink);
  return ok;
}

}  // namespace fixtures
