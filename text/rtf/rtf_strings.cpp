// Rich-text strings (see rtf_strings.h).
#include "text/rtf/rtf_strings.h"

#include <cstring>
#include <string>

#include "foundation/unitext.h"
#include "platform/memory/memory.h"
#include "text/rtf/rtf.h"

namespace {

// The record and its text handle locked for the time of a read, their
// states restored after.
class HeldRecord {
 public:
  // A bad record handle leaves both members null, so Read answers false and the destructor touches
  // nothing. A good record with a bad text handle is still locked and restored.
  explicit HeldRecord(TxHandle tx) : tx_(Handle(tx)) {
    if (!mem::IsHandle(tx_)) {
      tx_ = nullptr;
      return;
    }
    txState_ = mem::GetState(tx_);
    mem::Lock(tx_);
    text_ = Handle(reinterpret_cast<TxRecord*>(*tx_)->text);
    if (!mem::IsHandle(text_)) text_ = nullptr;
    if (text_) {
      textState_ = mem::GetState(text_);
      mem::Lock(text_);
    }
  }
  ~HeldRecord() {
    if (text_) mem::SetState(text_, textState_);
    if (tx_) mem::SetState(tx_, txState_);
  }
  // The rich text of the RTF, false when there is none to read.
  bool Read(txt::RichText* out) const {
    if (!tx_ || !text_ || !(reinterpret_cast<TxRecord*>(*tx_)->flags & kTxRichText)) return false;
    return ReadRTF(reinterpret_cast<const char*>(*text_), size_t(mem::GetSize(text_)), out);
  }

 private:
  Handle tx_ = nullptr;
  Handle text_ = nullptr;
  int8_t txState_ = 0, textState_ = 0;
};

}  // namespace

bool SetRTFChars(TxHandle tx, const char* utf8) {
  txt::RichText rt;
  {
    // The block ends the hold before SetRTFText disposes of the old text handle; held any longer,
    // the destructor would set the state of a handle that is gone.
    HeldRecord held(tx);
    if (!held.Read(&rt)) return false;
  }
  std::u16string characters;
  if (!utf8 || !DecodeText(utf8, std::strlen(utf8), kTextEncodingUTF8, &characters)) return false;
  // Copied, because the assign below replaces the runs these attributes were read from.
  const txt::RichAttrs first = txt::RichAttrsAt(rt, 0);
  rt.text = characters;
  rt.runs.assign(1, txt::RichRun{0, first});
  return SetRTFText(tx, rt);
}

bool SetRTFText(TxHandle tx, const txt::RichText& rt) {
  if (!mem::IsHandle(tx)) return false;
  const std::string rtf = WriteRTF(rt);
  if (rtf.empty()) return false;
  // The handle comes cleared, so the byte after the copied RTF is already the closing zero: 200
  // bytes of RTF give a handle and a length of 201.
  Handle replacement = mem::NewClearHandle(int32_t(rtf.size() + 1));
  if (!replacement) return false;
  std::memcpy(*replacement, rtf.data(), rtf.size());
  // From here on nothing can fail. The failures above return before the record is touched, and the
  // old text is disposed of once the record points to the new one.
  Handle old((*tx)->text);
  (*tx)->text = replacement.ref;
  (*tx)->flags |= kTxRichText;
  (*tx)->length = mem::GetSize(replacement);
  if (old) mem::DisposeHandle(old);
  return true;
}

std::optional<txt::RichText> CreateRTFString(TxHandle tx) {
  HeldRecord held(tx);
  txt::RichText rt;
  if (!held.Read(&rt)) return std::nullopt;
  return rt;
}
