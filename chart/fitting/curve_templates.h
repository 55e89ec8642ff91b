// Curve templates: the texts of the curve define dialog (formula, variable
// name, constants, parameters, report) kept as one list store of list type
// 1 with a header item, written to and read from curve files of type 'QCRV'
// by the shell's LoadCurve and SaveCurve. The file holds the list with its
// head and index big-endian; the items are bytes (the header item stays in
// little-endian order: B9 FD 20 64 01 00).
//
// A file is read only after its head, index and every offset and size have
// been checked against its length, and its header item against the magic;
// a damaged file is refused with 4042 and the dialog keeps its texts.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/dialog_items.h"

constexpr uint32_t kCurveTemplateMagic = 0x6420FDB9;
constexpr uint32_t kDefaultCurveLoadDoFlags = 0x3F;

// The shell's curve files: LoadCurve lets the user choose a 'QCRV' file and
// the parts to load (the four dialog bits, read and written back) and
// answers the file's bytes as a new handle, or null; SaveCurve lets the user
// choose a place and writes the handle's bytes there.
struct CurveFileServices {
  Handle (*loadCurve)(uint32_t* dialogBits);
  void (*saveCurve)(Handle bytes);
};
void SetCurveFileServices(const CurveFileServices* services);  // copied; null removes them
const CurveFileServices& CurveFileServicesNow();

// The five texts of a template as the dialog items hold them: the formula
// (item 2), the X name as its length-prefixed bytes (item 3), constants (4),
// parameters (5) and report (6). An empty text is not stored.
struct CurveTemplateTexts {
  std::string formula, variable, constants, parameters, report;
  bool has[7] = {};  // has[k]: item k was present and not empty
};

// The list of the texts, or null when it cannot be made.
Handle MakeCurveTemplate(const CurveTemplateTexts& texts);
// Reads the items asked for by the do flags (bit k - 1: item k) from the
// list; 0, 4042 for a wrong header, or the list error.
int16_t ReadCurveTemplate(Handle list, uint32_t doFlags, CurveTemplateTexts* out);
// Converts the list's head and index to the file's order (direction 0) or
// from it (1). From the file the whole list is checked first; 0, or 4042
// for a list that does not fit its bytes (left as it was).
int16_t SwapUserCurve(Handle list, int16_t direction);

uint32_t DoFlagsToDialogBits(uint32_t doFlags);
uint32_t DialogBitsToDoFlags(uint32_t bits);
void SetCurrentDoFlags(uint32_t flags);
uint32_t GetCurrentDoFlags();

// The define dialog's Save and Load buttons.
int16_t SaveCurveTemplate(DialogItemListH dialog);
int16_t LoadCurveTemplate(DialogItemListH dialog);
