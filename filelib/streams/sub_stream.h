// SubStream: the stream a parent stream handed out for one linked block.
//
// CreateReadStreamForHandle and its kin answer either the parent itself
// (file and measuring streams translate a linked block in place) or a new
// stream (memory streams give every block a handle of its own). Once given
// back to the parent's Finalize a new stream is the parent's to delete;
// until then the holder owns it and deletes it when it goes. The parent
// itself is only ever borrowed.
#pragma once

#include "filelib/streams/stream.h"

namespace QPIO {

class SubStream {
 public:
  explicit SubStream(QPStream& parent) : parent_(parent) {}
  ~SubStream() { Hold(nullptr); }
  SubStream(const SubStream&) = delete;
  SubStream& operator=(const SubStream&) = delete;

  // Takes what the parent answered (null included), deleting a stream of
  // its own held before.
  void Hold(QPStream* stream) {
    if (stream_ && stream_ != &parent_) delete stream_;
    stream_ = stream;
  }
  // Gives the stream up, for the parent's Finalize; the holder is left empty.
  QPStream* Release() {
    QPStream* s = stream_;
    stream_ = nullptr;
    return s;
  }
  QPStream* Get() const { return stream_; }
  QPStream* operator->() const { return stream_; }
  explicit operator bool() const { return stream_ != nullptr; }

 private:
  QPStream& parent_;
  QPStream* stream_ = nullptr;
};

}  // namespace QPIO
