// Text import: a delimited text file made the cells of one data sheet.
//
// GetTextFileType tells the layout of a file nobody chose one for; then
// TextImport reads the file record by record (a carriage return, a line feed
// or both end a line; a quoted field is one field, its line breaks
// included, so its record runs on to the line that closes it), takes each
// record as UTF-8 (a record that is UTF-8, after a byte-order mark or not,
// as it is; any other as Windows-1252, the encoding such files are written
// in), cuts it into fields by the layout and stores each
// non-empty field as a value (a number, date or time) or a text cell.
//
// A record keeps its first 5120 bytes and a cell's text its first 255, cut
// at a character's end; the cells cut are counted in gImportOverflow.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/cellgrid.h"
#include "io/import_reading.h"

constexpr int32_t kMaxLineBytes = 5120;
constexpr int32_t kMaxFieldBytes = 255;
constexpr int32_t kDetectBlock = 512;

// The layout of the open file: 11 for binary (a NUL in the first block), 10
// for a first line starting "ID;", the preset layout when one is given, else
// 1 when a tab comes anywhere and 2 when only commas do, 1 for neither;
// 2599 when the user stopped. The file's mark is back at its start
// afterwards.
int16_t GetTextFileType(int16_t refNum, int16_t layout);
// Reads the request's file into its grid by its layout (1 to 5). 0, 2000,
// 1234 when stopped, or a file error.
int16_t TextImport(ImportInfo* info);
// Seam for tests and the benchmark: the number of threads TextImport runs
// on (1: the calling thread alone; n: the calling thread, which reads the
// lines and stores the cells, and n - 1 that cut and recognise the lines;
// 0, the default: one a core).
void SetTextImportWorkers(int count);

// A record as UTF-8: as it is when it is UTF-8 (a character its cut at the
// record's length left incomplete dropped); else read as Mac Japanese under
// a Japanese start-up when the bytes read as it, else as Windows-1252 (a
// byte that code page leaves unassigned reads as U+FFFD).
void UTF8RecordFromRecord(const char* line, size_t length, std::string* utf8);
// Cuts the next field at *cursor into *field: the delimiter ends it (and
// spaces after the delimiter are passed over), a double-quoted part keeps
// its delimiters and line breaks, a tab becomes a space, other control
// bytes are dropped. 1 when the cursor stands at the record's end (no field).
int16_t RecToStr(const char** cursor, std::string* field, const char* delimiter);
// 1 when the text at `at` begins with the delimiter (an empty one always).
int16_t DelimComp(const char* at, const char* delimiter);
// A text in double quotes (spaces around them allowed) loses them, a
// doubled quote inside standing for one; 1 when it had them.
int16_t StripOutLiteral(char* text);
