/*
 * Converts one part of a library item at a time by running it through the file library's
 * translators from the given handle into a new one. The public routines choose the kind of part
 * and go through ToNative or ToLibrary, which describe both ends as a Side and call Convert.
 * Convert installs the text converters, opens the two streams, dispatches on the kind and turns
 * the exceptions it catches into a null result and a code in gLastError. The error code, the text
 * callbacks and the memory manager are shared state, so conversions must follow one another and
 * not nest.
 */
#include "templates/item_conversion.h"
#include "platform/memory/owned_handle.h"
#include "filelib/core/finish_guard.h"

#include <functional>

#include "filelib/charts/format_adapters.h"
#include "filelib/charts/template_adapters.h"
#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/document_io.h"
#include "filelib/records/doc/colour_font_tables.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/text/text_converter.h"
#include "filelib/translate/translator.h"

namespace {

using namespace QPIO;
using namespace std::placeholders;

// Convert resets this on entry; reading it does not clear it. The version 38 data and gather
// routines that hand their input back bypass Convert, so an earlier code survives them.
int32_t gLastError = 0;

// The kinds of part, each one record class of the file library.
enum class Part { kObject, kChart, kData, kGather, kFont };

// One side of a conversion: the stream settings.
struct Side {
  EVersion version;
  EPlatform platform;
  ERepresentation representation;
  EEndian endian;
  EFloatFormat floats;
  EStructAlignment alignment;
};

// The native form: version 7, Mac, memory; little-endian, doubles, two-byte.
constexpr Side kNative{kVersion7, kPlatformMac, kRepresentationMemory, kLittleEndian, kFloatDouble, kPacking2};

// 36 and below read as version 3, 38 as version 6, and the rest as version 7: 70, but also 37.
EVersion ReadVersion(uint8_t version) {
  if (version <= 36) return kVersion3;
  return version == 38 ? kVersion6 : kVersion7;
}

// How a part of the item version was written.
Side SourceOf(Part part, uint8_t version, bool foreign, bool templateMemory) {
  const bool common = version >= 70;
  // Defaults that the switch then adjusts. A chart of version 70 that is not foreign keeps them:
  // version 7, cross platform, file, little-endian, extended, packing 8. The same chart at 36
  // gives version 3, Mac and packing 2.
  Side s{ReadVersion(version), common ? kPlatformCross : kPlatformMac, kRepresentationFile,
         foreign ? kBigEndian : kLittleEndian, kFloatExtended80, common ? kPacking8 : kPacking2};
  switch (part) {
    case Part::kObject:
      // The comma puts both assignments under the one condition; as two statements the second
      // would apply to every object.
      if (version == 38 && templateMemory) s.representation = kRepresentationMemory, s.floats = kFloatDouble;
      break;
    case Part::kData:
      // Resource-file libraries keep sheet data as the host held it in
      // memory: with doubles as this program stores it, with extended
      // numbers as a host of the other byte order did.
      if (version == 38) {
        s.representation = kRepresentationMemory;
        if (!foreign) s.floats = kFloatDouble;
      }
      break;
    case Part::kGather:
      // Convert also chooses its text converter by this version, so the change affects how text is
      // read as well as the record layout.
      if (version == 38) s.version = kVersion3;
      s.floats = common ? kFloatExtended80 : kFloatDouble;
      break;
    default:
      break;
  }
  return s;
}

// How a part is written in library form of the version.
Side DestinationOf(Part part, uint8_t version) {
  // An object at 38 is written as version 6 with packing 2, at 70 as version 7 with packing 8.
  // Data and gather lists at 38 do not get here, as their routines return early.
  const bool v6 = version == 38 && part != Part::kData && part != Part::kGather;
  return Side{v6 ? kVersion6 : kVersion7, kPlatformMac, kRepresentationFile, kLittleEndian, kFloatExtended80,
              v6 ? kPacking2 : kPacking8};
}

void TranslatePart(Part part, QPStream& src, QPStream& dst, TranslationData& td) {
  switch (part) {
    case Part::kObject: PackedElementHeadClass().Translate(src, dst, td); break;
    case Part::kChart: ListClass<ChartAdapter>().Translate(src, dst, td); break;
    case Part::kData: ListClass<CellListAdapter>().Translate(src, dst, td); break;
    case Part::kGather: ListClass<GatherAdapter>().Translate(src, dst, td); break;
    // The font translator is told how many bytes to read, here the whole input.
    case Part::kFont: FontsSequencer::TranslateFonts(src.GetLength(), src, dst, td); break;
  }
}

// Installs the text converters of a conversion for as long as it lives.
class Converters {
 public:
  // The callbacks are bound to the addresses of this object's members, so it must outlive every
  // translation that uses them.
  explicit Converters(bool olderText) {
    if (olderText)
      QPIOLibSetTextConversionCallbacksForRead(
          std::bind(&QPMacRomanMacJapaneseToUTF8Converter::RequiredBufferBytesForTextConversion, &older_, _1, _2,
                    _3, _4),
          std::bind(&QPMacRomanMacJapaneseToUTF8Converter::ConvertText, &older_, _1, _2, _3, _4, _5, _6),
          std::bind(&QPMacUTF8ToUTF8Converter::ConvertText, &utf8_, _1, _2, _3, _4, _5, _6));
    else
      QPIOLibSetTextConversionCallbacksForRead(
          std::bind(&QPMacUTF8ToUTF8Converter::RequiredBufferBytesForTextConversion, &utf8_, _1, _2, _3, _4),
          std::bind(&QPMacUTF8ToUTF8Converter::ConvertText, &utf8_, _1, _2, _3, _4, _5, _6),
          std::bind(&QPMacUTF8ToUTF8Converter::ConvertText, &utf8_, _1, _2, _3, _4, _5, _6));
    QPIOLibSetTextConversionCallbacksForWrite(
        std::bind(&InternalToUTF8Converter::InternalToUTF8, &internal_, _1, _2, _3, _4, _5));
  }
  // Runs before the members are destroyed, so no callback is left pointing at a dead converter. It
  // clears the callbacks and does not restore earlier ones.
  ~Converters() {
    QPIOLibSetTextConversionCallbacksForRead(nullptr, nullptr, nullptr);
    QPIOLibSetTextConversionCallbacksForWrite(nullptr);
  }
  // A copy's destructor would clear the callbacks while the first object still needed them.
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

 private:
  QPMacUTF8ToUTF8Converter utf8_;
  QPMacRomanMacJapaneseToUTF8Converter older_;
  InternalToUTF8Converter internal_;
};

// Translates one part from the source form to the destination form; the
// input is freed whatever happens.
Handle Convert(Part part, Handle input, const Side& from, const Side& to) {
  gLastError = 0;
  // Ownership starts below this test, so a value that is no handle is not freed.
  if (!input || !mem::IsHandle(input)) {
    gLastError = kNilHandleErr;
    return nullptr;
  }
  const mem::OwnedHandle ownedInput(input);
  Handle result = nullptr;
  TheMemManager().Initialize();
  try {
    // Declared before the streams and so destroyed after them, which keeps the callbacks installed
    // for the streams' whole life.
    Converters converters(from.version < kVersion6);
    QPHandleStream src(input, TranslationParams(from.endian, from.floats, from.alignment, kInputStream),
                       VPRInfo(from.version, from.platform, from.representation));
    FinishGuard giveBack([&] { src.DetachDataHandle(); });  // the input stays this scope's
    QPHandleStream dst(QPIONewHandle(0), TranslationParams(to.endian, to.floats, to.alignment, kOutputStream),
                       VPRInfo(to.version, to.platform, to.representation));
    TranslationData td;
    TranslatePart(part, src, dst, td);
    // Not reached when the translation throws, so result stays null and marks the failure for the
    // code below.
    result = dst.DetachDataHandle();
    giveBack.Done();
  } catch (const LException& e) {
    gLastError = e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    gLastError = kMemFullErr;
  }
  if (!result) Quietly([] { TheMemManager().CleanUp(); });
  // What the conversion made now belongs to the caller.
  TheMemManager().Initialize();
  return result;
}

Handle ToNative(Part part, Handle input, uint8_t version, bool foreign, bool templateMemory = false) {
  return Convert(part, input, SourceOf(part, version, foreign, templateMemory), kNative);
}

Handle ToLibrary(Part part, Handle input, uint8_t version) {
  return Convert(part, input, kNative, DestinationOf(part, version));
}

}  // namespace

Handle MakeANativeObjectHandle(Handle part, uint8_t version, bool foreign, bool templateMemory) {
  return ToNative(Part::kObject, part, version, foreign, templateMemory);
}
Handle MakeANativeChartHandle(Handle part, uint8_t version, bool foreign) {
  return ToNative(Part::kChart, part, version, foreign);
}
Handle MakeANativeDataHandle(Handle part, uint8_t version, bool foreign) {
  return ToNative(Part::kData, part, version, foreign);
}
Handle MakeANativeGatherHandle(Handle part, uint8_t version, bool foreign) {
  return ToNative(Part::kGather, part, version, foreign);
}
Handle MakeANativeFontHandle(Handle part, uint8_t version, bool foreign) {
  return ToNative(Part::kFont, part, version, foreign);
}

Handle MakeALibraryObjectHandle(Handle part, uint8_t version) { return ToLibrary(Part::kObject, part, version); }
Handle MakeALibraryChartHandle(Handle part, uint8_t version) { return ToLibrary(Part::kChart, part, version); }
Handle MakeALibraryDataHandle(Handle part, uint8_t version) {
  // The caller gets the very handle it passed in, not a copy, and must not free both.
  if (version == 38) return part;  // resource-file libraries keep sheet data native
  return ToLibrary(Part::kData, part, version);
}
Handle MakeALibraryGatherHandle(Handle part, uint8_t version) {
  if (version == 38) return part;
  return ToLibrary(Part::kGather, part, version);
}
Handle MakeALibraryFontHandle(Handle part, uint8_t version) { return ToLibrary(Part::kFont, part, version); }

int32_t LastItemConversionError() { return gLastError; }
