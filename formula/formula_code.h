// Formula code: the byte string of records, in postfix order, that every
// formula is stored and run as.
//
// A record is a 16-bit header (low byte the op: operator, subtype, count or
// index; high byte bits 0-6 the class, bit 7 set when no length word
// follows), an optional signed 16-bit length and that many data bytes (at
// most 256). Words, longs and doubles are in the running machine's order.
// Compiled code starts with the word 0xFFFF and ends with a class 0 record.
//
// This module holds the record format, the emitters the compiler and the
// conversion of older calculations write with, the identifier table of curve
// formulas, the formula error report shared by compiling and running, the
// formula keyword list, and the check that code read from a document is well
// formed before it runs.
#pragma once

#include <cstdint>

#include "formula/lexer.h"
#include "foundation/fillhandle.h"
#include "foundation/keywords.h"
#include "platform/memory/memory.h"

// --- records -----------------------------------------------------------------------
enum : uint8_t {
  kFCEnd = 0,
  kFCUnary = 1,
  kFCBinary = 2,
  kFCToken = 3,          // punctuation as written; not run
  kFCWhite = 4,          // op spaces as written; not run
  kFCOperand = 5,
  kFCStore = 6,          // end of formula: store into the target column
  kFCFunction = 7,
  kFCListStart = 8,
  kFCListEnd = 9,        // op: the argument count
  kFCFunctionStart = 10, // names the function; not run
  kFCHashConstant = 11,
  kFCIdentRead = 12,
  kFCIdentName = 13,     // not run
  kFCIdentAssign = 15,
  kFCAssignStart = 16,   // long: offset of the matching class 17 record
  kFCAssignEnd = 17,
  kFCReturn = 18,
  kFCArgSeparator = 19,  // not run
  kFCUserFunction = 20,  // long: the user function's name
  kFCStartMarker = 127,
};
constexpr uint8_t kFCShortForm = 0x80;
constexpr uint16_t kFormulaStartWord = 0xFFFF;
constexpr int32_t kMaxRecordData = 256;
constexpr int32_t kMaxRecordSize = 260;
constexpr int32_t kCodeBlockingFactor = 100;

// Operand subtypes (class 5).
enum : uint8_t {
  kOperandNumber = 1,       // a double and 2 filler bytes
  kOperandColumn = 2,       // a column of the formula's own sheet
  kOperandSheetColumn = 3,  // sheet identifier, column
  kOperandDate = 4,         // a double of seconds since 1904 and 2 filler bytes
};
constexpr int16_t kOperandNumberLength = 10;

// Operators (classes 1 and 2).
enum : uint8_t {
  kOpAdd = 2, kOpSubtract = 3, kOpMultiply = 4, kOpDivide = 5, kOpNegate = 7,
  kOpTreeNegate = 8, kOpPower = 9, kOpSubscript = 10, kOpPercent = 11, kOpAnd = 13, kOpOr = 14,
  kOpNotEqual = 15, kOpEqual = 16, kOpLessEqual = 17, kOpGreaterEqual = 18, kOpLess = 19,
  kOpGreater = 20, kOpNot = 21,
};
constexpr uint8_t kUserFunctionNumber = 255;
constexpr uint8_t kColumnKeywordOp = 40;

// One record as read: where it starts and how many bytes it takes.
struct FormulaRecord {
  uint8_t cls;
  uint8_t op;
  bool isShort;
  int16_t length;  // 0 for a short record
  int32_t offset;
  int32_t size;    // 2, or 4 + length
};

// The record at offset of code holding size bytes; false when its header or
// length word does not lie wholly inside. A class 0 record is the end and
// takes 2 bytes in either form.
bool ReadFormulaRecord(const uint8_t* code, int32_t size, int32_t offset, FormulaRecord* record);
uint16_t CodeWord(const uint8_t* at);
int32_t CodeLong(const uint8_t* at);
double CodeDouble(const uint8_t* at);

// --- the code being written ----------------------------------------------------------
// The state of one compile (or one conversion of an older calculation).
struct tFStuff {
  tFillHandleControl code;          // blocking factor 100
  int16_t error;                    // the first error only
  LexToken errorToken;              // the lexer's token when the error was recorded
  int16_t kind;                     // curve-mode kind, 0 for a column formula
  tFillHandleControl* identTable;   // or null
};
extern tFStuff* ptfStuff;

// Records the error and the lexer's current token unless one is recorded.
void FError(int16_t number);

// Each appends to ptfStuff's code and answers the offset it wrote at, or -1
// after reporting 2000 through FError.
int32_t StuffAHeader(uint8_t cls, uint8_t op, int16_t length);
int32_t StuffAShort(uint16_t word);
int32_t StuffALong(int32_t value);
int32_t StuffADouble(const double* value);
// The current lexer token as a number constant; 2825 unless it converts whole.
int32_t StuffAConstant();
int32_t StuffData(const void* bytes, int32_t count);
void BackStuffALong(int32_t offset, int32_t value);

// On any growable buffer.
int16_t ShortHeadToFiller(tFillHandleControl* buffer, uint8_t cls, uint8_t op);
int32_t MoveToFiller(tFillHandleControl* buffer, const void* bytes, int32_t count);
// Copies the record at offset (never past the code's end, never more than
// 260 bytes) into buffer; its new offset, or -1.
int32_t CopyStuff(Handle code, int32_t offset, tFillHandleControl* buffer);

// --- identifiers -----------------------------------------------------------------------
enum : uint32_t {
  kIdentHasValue = 0x1,
  kIdentIsColumn = 0x2,
};
constexpr int16_t kIdentNumberKind = 3;   // holds one number: a fitted parameter
constexpr int16_t kIdentTableEndKind = 111;
constexpr int32_t kMaxIdentNameLength = 63;

#pragma pack(push, 2)
struct tFIdentRecord {
  uint32_t flags;
  int16_t kind;
  uint32_t column;      // handle reference of a cell grid, or 0 (a number here:
                        // a Handle at this 2-byte boundary must not have its
                        // members called)
  uint32_t reserved10;
  uint32_t reserved14;
  double value;
  uint8_t reserved26[2];
  char name[64];        // zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(tFIdentRecord) == 92, "stored in charts and documents: 92 bytes");
static_assert(offsetof(tFIdentRecord, column) == 6 && offsetof(tFIdentRecord, value) == 18 &&
                  offsetof(tFIdentRecord, name) == 28,
              "identifier record fields keep their offsets");

// A tFIdentTable is a fill buffer of tFIdentRecords.
typedef tFillHandleControl tFIdentTable;

int32_t IdentCount(const tFIdentTable* table);
tFIdentRecord* IdentAt(const tFIdentTable* table, int32_t index);  // null outside
int16_t GetIdentIndex(const tFIdentTable* table, const char* name);  // -1 none
// The new index; -1 no table, -2835 declared already, -2836 name too long,
// -2000 no memory.
int16_t IdentDeclare(tFIdentTable* table, const char* name, int16_t kind);

// --- the error report ---------------------------------------------------------------------
#pragma pack(push, 2)
struct FormulaMessage {
  int16_t sheet;
  int16_t column;
  int16_t error;
  int32_t kind;       // 0 compiling, 1 running
  int32_t position;   // compiling: byte offset in the text; running: in the code
  char message[256];  // zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(FormulaMessage) == 270, "the error report is 270 bytes");
static_assert(offsetof(FormulaMessage, kind) == 6 && offsetof(FormulaMessage, position) == 10 &&
                  offsetof(FormulaMessage, message) == 14,
              "error report fields keep their offsets");

enum : int32_t { kReportCompiling = 0, kReportRunning = 1 };

extern Handle hFormulaMessage;
void ClearFormulaMessage();
// Makes the report; 0 or 2000.
int16_t MakeFormulaMessage(int16_t sheet, int16_t column, int16_t error, int32_t kind,
                           int32_t position, const char* message);

// --- keywords -------------------------------------------------------------------------------
constexpr int16_t kFormulaKeywordList = 2091;
enum : int16_t {
  kKeySheet = 1,
  kKeyColumnZero = 2,
  kKeyColumn = 40,
};
extern KeyControl formulaKeyControl;
int16_t LoadFormulaKeywords();  // 0, or 2807 when the list is missing

// --- checking stored code ---------------------------------------------------------------------
// Checks code before it runs: every record lies inside the handle with data of
// at most 256 bytes, operands carry the data their subtype needs, the offsets
// of class 7 and 16 records name records of the code, and identifier records
// that are run address a record of a table of identCount records; an end
// record is reached. 0, 2850 when the code ends without an end record, 2859
// for an identifier outside the table, 2898 for any other fault; *badOffset
// is the faulty record's offset.
int16_t CheckFormulaCode(Handle code, int32_t identCount, int32_t* badOffset);
