// PostScript comments in a recorded picture: a clip bracketed by "gsave" and
// "grestore" is held in the picture's stream in order and verbatim around
// the drawing it clips; empty text still makes its three comments; text
// longer than a comment can carry is refused.
#include <gtest/gtest.h>

#include <string>

#include "drawing/elements/postscript_comments.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

// The picture's bytes.
std::string Bytes(gfx::PicHandle pict) { return std::string(*pict, size_t(mem::GetSize(pict))); }

// The three comments of a text: short begin, long handle (or a short one
// for empty text), short end, as the picture stream holds them.
std::string Bracket(const std::string& text) {
  std::string out = std::string("\x00\xA0\x00\xC4", 4);
  if (text.empty()) {
    out += std::string("\x00\xA0\x00\xC0", 4);
  } else {
    out += std::string("\x00\xA1\x00\xC0", 4) + char(text.size() >> 8) + char(text.size() & 0xFF) + text;
    if (text.size() & 1) out += '\0';
  }
  return out + std::string("\x00\xA0\x00\xBF", 4);
}

using PostScriptComments = elemfix::ElementTest;

TEST_F(PostScriptComments, BracketAClipInARecordedPicture) {
  gfx::PicHandle pict = gfx::OpenPicture(Rect{0, 0, 50, 50});
  ASSERT_NE(pict, nullptr);
  StickCommentInOutput("gsave\r");
  gfx::ClipRect(Rect{10, 10, 40, 40});
  gfx::PaintRect(Rect{0, 0, 50, 50});
  StickCommentInOutput("grestore\r");
  StickCommentInOutput("gsave\r");
  gfx::ClipRect(Rect{-32767, -32767, 32767, 32767});
  StickCommentInOutput("grestore\r");
  StickCommentInOutput("");
  gfx::ClosePicture();
  std::string bytes = Bytes(pict);
  size_t first = bytes.find(Bracket("gsave\r"));
  ASSERT_NE(first, std::string::npos);
  size_t restore = bytes.find(Bracket("grestore\r"), first);
  ASSERT_NE(restore, std::string::npos);
  EXPECT_GT(restore, first + Bracket("gsave\r").size()) << "the clipped drawing lies between";
  std::string tail = Bracket("grestore\r") + Bracket("gsave\r");
  size_t second = bytes.find(tail, restore);
  ASSERT_EQ(second, restore) << "grestore and gsave follow each other";
  EXPECT_NE(bytes.find(Bracket("grestore\r"), second + tail.size()), std::string::npos);
  EXPECT_NE(bytes.find(Bracket("")), std::string::npos) << "empty text still makes three comments";
  // The picture still draws, the comments passed over by a screen.
  EXPECT_EQ(gfx::DrawPicture(pict, Rect{0, 0, 50, 50}), 0);
  mem::DisposeHandle(pict);
}

TEST(StickCommentInOutput, RefusesTextLongerThanAComment) {
  gfx::Port port = gfx::NewPort(10, 10);
  gfx::SetPort(port);
  gfx::PicHandle pict = gfx::OpenPicture(Rect{0, 0, 10, 10});
  int32_t before = mem::GetSize(pict);
  StickCommentInOutput(std::string(40000, 'x').c_str());
  gfx::ClosePicture();
  EXPECT_LE(mem::GetSize(pict), before + 2) << "nothing but the end of the picture was added";
  mem::DisposeHandle(pict);
  gfx::DisposePort(port);
}

}  // namespace
