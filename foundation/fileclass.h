// The base file class: the four data operations on an open file (write,
// read, set and get the end of file) and the hand-over of every other file
// message to the file class of the current document format.
//
// Every piece of the program that reads or writes a file fills a FileRec and
// sends it file messages through FileClass(message, 0, &record). The data
// operations keep their result in LastFileError and report a failure with
// ShowError unless the record asks for quiet operation.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/memory/memory.h"

#pragma pack(push, 2)
// The file parameter block, 1124 bytes, cleared by its owner before use.
struct FileRec {
  uint32_t window;
  int16_t typeCount;
  uint32_t typeList[10];      // four-character file types
  uint8_t prompt[256];        // length-prefixed
  uint32_t creator;
  uint32_t fileType;
  int16_t quiet;              // nonzero: errors are not shown
  files::Spec spec;           // volume, folder, short name
  uint8_t longName[256];      // length-prefixed UTF-8
  uint8_t fileChosen;         // reply flags
  uint8_t replacing;
  files::FinderInfo finderInfo;
  uint32_t renameTarget;      // a FileRec of the new name, by the owner's table
  int16_t formatFlags;        // 1 no byte-order conversion, 32 version 6, 64 older library
  int16_t readOnly;
  Ptr dataPtr;                // the bytes when isHandle is 0
  char16_t unicodeName[177];  // zero-terminated
  int16_t version;
  files::Ref parentFolder;
  int16_t refNum;             // the open data fork
  int16_t isHandle;           // nonzero: data is a handle
  Handle data;                // the bytes when isHandle is nonzero
  int32_t count;              // bytes to transfer; transferred afterwards
  int32_t eof;
};
#pragma pack(pop)
static_assert(sizeof(FileRec) == 1124, "FileRec is 1124 bytes");

// The result of the last data operation.
extern int16_t LastFileError;

// Contexts of the reports.
enum : int16_t { kFileReadContext = 3, kFileWriteContext = 4, kFileSizeContext = 5 };

// 1 on success, 0 on failure for the data operations (34 write, 35 read,
// 36 set and 58 get the end of file); the locating, opening, creating and
// describing messages go to the format's file class; 0 for every other.
int32_t FileClass(int32_t message, intptr_t object, intptr_t fileRec);

int16_t WriteProc(FileRec* file);
int16_t ReadProc(FileRec* file);
int16_t SetEOFProc(FileRec* file);
int16_t GetEOFProc(FileRec* file);

// The file class of the current document format (installed by the document
// files; without it those messages answer 0).
void SetFormatFileClass(ClassProc proc);
