// Edition elements. See edition_classes.h.
#include "drawing/elements/edition_classes.h"

#include "drawing/elements/element_drawing.h"
#include "drawing/elements/pict_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "platform/cf/launch.h"
#include "platform/resources/resources.h"

namespace {

// Draws the borders of publisher and subscriber elements and finds or starts the application that
// belongs to a creator code. The two classes add DrawBorder to RectClass and PictClass and leave
// most other messages to them. SignatureToApp goes from code to document type through
// CreatorDocumentType, from type to application, and then to a running process or, if the mode
// asks for it, a launch.
constexpr int32_t kMsgPublisherQuery = 59;
constexpr int16_t kCreatorTypes = 1660;   // "CODE mime/type" lines
constexpr int16_t kMaxCreatorTypes = 255;
// Optional test for windows without borders; while it is null, only printing and picture making
// suppress them.
bool (*gUndecorated)(WindowRef window) = nullptr;

bool ShowsBorder(WindowRef window) {
  return !IAmPrinting && !MakingPicture && !(gUndecorated && gUndecorated(window));
}

// A frame of the pen width whose outer edge lies 4 pixels (plus half the
// element's pen) outside the defining rectangle, in the grey (or, plain,
// black).
void DrawBorder(WindowRef window, const ElementRec* e, CGFloat plainWidth, CGFloat width, CGFloat grey) {
  if (!ShowsBorder(window)) return;
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return;
  LargeRect d = e->defining;
  // Works on a copy, so the frame grows outwards even if the stored corners are swapped, and the
  // element stays unchanged.
  NormalLRect(&d);
  CGRect r = LargeRectToCGRect(window, &d, &q.portRect);
  bool plain = IsPlain(e);
  CGFloat pen = plain ? plainWidth : width;
  // A stroke lies half on each side of its line, hence the minus pen / 2. With an element pen of 2
  // and a frame pen of 3, out is 4 + 1 - 1.5 = 3.5, and the frame covers 2 to 5 outside the
  // rectangle.
  CGFloat out = 4 + CGFloat(LCStoFloat(window, e->attr.graphic.penWidth)) / 2 - pen / 2;
  CGRect frame = {{r.origin.x - out, r.origin.y - out}, {r.size.width + 2 * out, r.size.height + 2 * out}};
  gfx::CGContextSaveGState(q.context);
  CGFloat level = plain ? 0 : grey;
  gfx::CGContextSetRGBStrokeColor(q.context, level, level, level, 1);
  gfx::CGContextSetLineWidth(q.context, pen);
  gfx::CGContextStrokeRect(q.context, frame);
  gfx::CGContextRestoreGState(q.context);
  EndElementQuartz(&q);
}

}  // namespace

void SetEditionDecorationTest(bool (*undecorated)(WindowRef window)) { gUndecorated = undecorated; }

int32_t PublisherClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw:
      DrawBorder(WindowRef(object), reinterpret_cast<const ElementRec*>(parameter), 5, 3, 0.5f);
      return 1;
    case kMsgPublisherQuery: return 1;
    default: return RectClass(message, object, parameter);
  }
}

int32_t SubscriberClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw:
      // The picture goes first, so the border lies on top of it.
      PictClass(kMsgElementDraw, object, parameter);
      DrawBorder(WindowRef(object), reinterpret_cast<const ElementRec*>(parameter), 4, 3, 0.25f);
      return 1;
    // A subscriber is not deleted by the delete message; a whole table
    // disposed takes it and its picture all the same.
    case kMsgDelete: return 0;
    default: return PictClass(message, object, parameter);
  }
}

std::string CreatorDocumentType(uint32_t signature) {
  // The highest byte comes first, so the comparison does not depend on the machine's byte order.
  char code[4] = {char(signature >> 24), char(signature >> 16), char(signature >> 8), char(signature)};
  for (int16_t k = 1; k <= kMaxCreatorTypes; ++k) {
    std::string line = res::GetIndexedString(kCreatorTypes, k);
    if (line.empty()) break;
    // A line "ABCD text/plain" answers "text/plain" for the code ABCD; a line with nothing after
    // the space is passed over.
    if (line.size() > 5 && line[4] == ' ' && line.compare(0, 4, code, 4) == 0) return line.substr(5);
  }
  return std::string();
}

OSErr SignatureToApp(uint32_t signature, const char*, ProcessSerialNumber* process, files::Spec* file,
                     int16_t* launched, int16_t mode, uint16_t launchFlags) {
  if (launched) *launched = 0;
  ProcessSerialNumber local;
  // Gives the writes below a target, so a caller may pass null for process.
  if (!process) process = &local;
  std::string type = CreatorDocumentType(signature), appId, program;
  bool known = !type.empty() && cf::FindAppForType(type, &appId, &program);
  if (known && file) files::SpecFromPath(program, file);
  if (int32_t running = known ? cf::FindProcessRunning(program) : 0) {
    *process = ProcessSerialNumber{0, uint32_t(running)};
    // With kLaunchDontSwitch the running application is reported but not brought to the front.
    return (launchFlags & kLaunchDontSwitch) ? 0 : OSErr(cf::SetFrontProcess(running));
  }
  // Reached when nothing is running. A mode of 0 or less stops here, mode 2 launches, and other
  // positive modes answer 0 for a known application without starting it.
  if (mode <= 0) return kProcNotFoundErr;
  if (!known) return files::kFileNotFoundErr;
  if (mode != 2) return 0;
  if (launched) *launched = 1;
  int32_t pid = 0;
  OSErr err = OSErr(cf::LaunchApp(appId, &pid));
  if (err == 0) *process = ProcessSerialNumber{0, uint32_t(pid)};
  return err;
}
