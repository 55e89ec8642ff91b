// The section walk that every sequencer shares.
//
// A sequencer translates a document section by section in the order of the
// tag list. Reading, each entry's handler translates its section from the
// source, and the walk checks afterwards that the handler stayed inside the
// bytes the entry declares: a handler that read less is moved on to the
// entry's end, one that read more means a damaged file. Writing, the walk
// records for each entry where its section began and how long it became.
// QPFileInfo carries the counts a read gathers on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "filelib/files/tag_list.h"

namespace QPIO {

class QPStream;

// The counts gathered while a file is read.
class QPFileInfo {
 public:
  // Both keep the low 16 bits, as the file's counts are 16-bit values.
  void SetNumberOfSheets(long n) { sheets_ = int16_t(n); }
  void SetNumberOfDrawings(long n) { drawings_ = int16_t(n); }
  int16_t GetNumberOfSheets() const { return sheets_; }
  int16_t GetNumberOfDrawings() const { return drawings_; }
  void SetSheetDataMark(long mark) { sheetDataMark_ = int32_t(mark); }
  int32_t GetSheetDataMark() const { return sheetDataMark_; }

 private:
  int16_t sheets_ = 0;
  int16_t drawings_ = 0;
  int32_t sheetDataMark_ = 0;
};

typedef std::function<void(const QPTagItem& item)> TagSectionProc;

// Reading: calls handle for each entry in list order. A handler that
// consumed nothing is not stepped over (an entry it ignores lets the next
// section start where this one began); one that consumed fewer bytes than
// the entry's size is moved on to its end; one that consumed more (compared
// as unsigned, so a handler that moved backwards counts as more) throws
// kErrStreamPosition "Error reading file"; one whose rest lies beyond the
// end of the stream throws kErrBadStoredSize. An entry of an id outside 1
// to 17 (one a newer writer added) is passed over whole, unless one of the
// known ids, which every writer lists, is missing: then the unknown entry
// holding bytes is a known section with a damaged id, and the read throws
// kErrUnknownSection rather than lose that section's data.
void ReadTagSections(QPStream& src, const std::vector<QPTagItem>& items, const TagSectionProc& handle);

// Writing: calls write for each entry in list order and sets the entry's
// offset to the destination's marker before the call and its size to the
// bytes the call wrote.
void WriteTagSections(QPStream& dst, std::vector<QPTagItem>& items, const TagSectionProc& write);

// The common file's tag list as the reader takes it: count, reserved value
// and the entries as plain 32-bit values. A count the stream cannot hold
// throws kErrBadStoredSize.
void ReadCommonTagList(QPStream& src, std::vector<QPTagItem>& items);

// Sections the readers pass over without translating: tag 9 is stepped
// over; tags 10 and 11 are read through a temporary handle of the entry's
// size (stepped over when no such handle can be had). A size beyond the end
// of the stream throws kReadErr before anything is allocated.
void SkipSection(QPStream& src, const QPTagItem& item);
void ReadSectionIntoTemporaryHandle(QPStream& src, const QPTagItem& item);

}  // namespace QPIO
