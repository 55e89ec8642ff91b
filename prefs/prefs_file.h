// The preferences record and its file.
//
// Every user preference of the program lives in one 1966-byte record,
// PrefsRecord, held through currentPrefs and stored whole as the preferences
// file: 'STR#' 4000 item 26 names it, it lies in the user's preferences
// folder (files::Folder::kPreferences, beside the preference keys of
// platform/cf), its type is 'PRF6' and its creator 'QPM7'. The record is
// written in the program's own (little-endian) byte order, except the two
// grid spacings of the default rulers, which the file holds as 80-bit
// extended numbers, little-endian, and memory as doubles.
//
// The file is always written whole into a new file beside it, flushed to the
// disk and then exchanged with the old one, so a crash in the middle of a
// save leaves the old file or the new one, never a mixture. A file of
// another version or size is not overwritten: it is kept aside under a
// backup name, the user is told once, and a new file of defaults is made.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"  // TextElement
#include "platform/memory/memory.h"
#include "ui/windows/window_state.h"  // RulerRec

constexpr int16_t kPrefsVersion = 25;
constexpr int32_t kPrefsSize = 1966;
constexpr int16_t kPrefsNameList = 4000;  // 'STR#' 4000 item 26: the file's name
constexpr int16_t kPrefsNameItem = 26;

// Bits of PrefsRecord::flags read here.
enum : uint32_t {
  kPrefsHideRulers = 0x20,         // clear: new drawings show rulers and guides
  // The special colours: new charts take the general flag 0x1000000, and a
  // new background's page rectangle is filled with colour 106.
  kPrefsSpecialColours = 0x800,
  kPrefsJoinPolyLines = 0x8000000, // poly-lines stroke as one joined path
};
// The flags of new preferences.
constexpr uint32_t kPrefsDefaultFlags = 0x1 | 0x20 | 0x80 | 0x100 | kPrefsSpecialColours | 0x1000 | 0x1000000;

// Messages of the preferences file ('STR#' 1200).
enum : int16_t {
  kPrefsCannotOpenMessage = 117,  // ^1 the reason, ^2 the error number
  kPrefsResetMessage = 118,       // ^1 the name the old file was kept under
};

#pragma pack(push, 2)
struct PrefsRecord {
  int16_t version;              // 0
  uint32_t flags;               // 2
  uint32_t printOptions;        // 6
  uint32_t flags2;              // 10
  TextElement chartText;        // 14
  TextElement objectText;       // 44
  int16_t pagesDown;            // 74
  int16_t pagesAcross;          // 76
  uint8_t settings78[928];      // 78
  int16_t advisor[4];           // 1006
  int16_t advisor5;             // 1014
  uint8_t setting1016;          // 1016
  uint8_t exportChoice;         // 1017
  uint8_t saveOldFormat;        // 1018
  uint8_t saveOldLibraries;     // 1019
  uint8_t defaultPage[20];      // 1020
  uint8_t settings1040[8];      // 1040
  int16_t toolTop, toolLeft;    // 1048
  int16_t applicTop, applicLeft;        // 1052
  int16_t templToolTop, templToolLeft;  // 1056
  uint8_t plotInfo[314];        // 1060
  int16_t applicHeight, applicWidth;    // 1374
  uint8_t setting1378;          // 1378
  uint8_t settings1379[139];    // 1379
  uint8_t gridTicks[4][36];     // 1518: format items -3 to -6
  uint8_t item62[12];           // 1662
  int16_t symbolFontCount;      // 1674
  int16_t symbolFonts[21];      // 1676
  uint8_t symbols[44];          // 1718: count, then 21 symbols (16-bit)
  uint8_t symbolSizeCount;      // 1762
  uint8_t symbolSizes[21];      // 1763
  RulerRec rulers;              // 1784
  int16_t importLocation;       // 1814
  uint8_t symbolStyles[22];     // 1816: count, then 21 styles
  uint8_t settings1838[63];     // 1838
  uint8_t chartFont;            // 1901
  uint8_t settings1902[64];     // 1902
};
#pragma pack(pop)
static_assert(sizeof(PrefsRecord) == kPrefsSize, "PrefsRecord is 1966 bytes");
static_assert(offsetof(PrefsRecord, plotInfo) == 1060 && offsetof(PrefsRecord, rulers) == 1784 &&
                  offsetof(PrefsRecord, chartFont) == 1901 && offsetof(PrefsRecord, symbolSizes) == 1763,
              "PrefsRecord field offsets");

extern HandleTo<PrefsRecord> currentPrefs;
extern bool gFirstTimeThrough;  // no preferences file was found at start-up
extern int16_t DefaultSymbolFont;
// The font of new text: set at start-up (the element table keeps it).
extern int16_t DefaultFontNumber;

// What the chart engine adds to the preferences; each may be null.
struct PrefsChartServices {
  // Fills the default grid, tick and format-item records (1518 to 1673) and
  // the default symbol list (1718) for chart kind 2, with the general flag
  // 0x1000000 set as generalFlag says. False when they cannot be had.
  bool (*fillChartDefaults)(PrefsRecord* prefs, bool generalFlag);
  // The plot dialog's record: copied from the preferences at open, and into
  // new defaults.
  void (*takePlotInfo)(const uint8_t (&plotInfo)[314]);
  void (*givePlotInfo)(uint8_t (&plotInfo)[314]);
};
void SetPrefsChartServices(const PrefsChartServices* services);  // null removes them
const PrefsChartServices& PrefsChartServicesNow();

// True when currentPrefs holds a 1966-byte record afterwards. A failure is
// shown to the user with its reason before the answer.
bool OpenPrefs();
// Replaces currentPrefs with a cleared record; with fill, writes the defaults.
bool InitPrefs(bool fill);
// Whether the bit of PrefsRecord::flags is set: in currentPrefs, or in the
// defaults while no record is held, so that what is made then looks as it
// does under new preferences.
bool PrefsFlagSet(uint32_t bit);
bool InitQP40ChartPrefs(HandleTo<PrefsRecord> prefs);
// Makes the defaults and a new file of them in the preferences folder.
OSErr NewPrefsFile();
// Writes currentPrefs over the file where it was found; 1 on success, 0 when
// nothing could be written (the old file then stays as it was).
int16_t SavePrefsFile();
// Deletes the file; the delete's result, or 0 when there was no file.
OSErr DeletePrefsFile();
// Clears rulers (may be null), sets guide flags 24 with withGuides and fills
// the default grid; answers the spacing.
double GetDefaultGridSize(RulerRec* rulers, bool withGuides);
// True when the record is at the current version afterwards; records of
// other versions are not converted.
bool UpdatePrefs(HandleTo<PrefsRecord> prefs);

// The file's path where it is found, "" when there is none.
std::string FindPrefsFile();
// The backup name given to the last file kept aside (tests; "" none).
std::string LastPrefsBackup();
// Frees currentPrefs and forgets what the last open found (tests).
void ForgetPrefs();
