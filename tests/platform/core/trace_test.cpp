#include "platform/core/trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace eng {
namespace {

// Texts from outside (a bundle name, a server's answer) reach trace lines that a terminal
// shows and grep reads: no control byte may pass as it is.
TEST(TraceTest, ControlBytesAreWrittenOutAndLineBreaksAsBefore) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"a\nb", "a\\nb"},
      {"a\r\nb", "a\\nb"},
      {"a\rb", "a\\x0db"},  // would return to the start of the line and write over it
      {std::string("book\0.bundle", 12), "book\\x00.bundle"},
      {"\x1b[2Jname", "\\x1b[2Jname"},
      {"a\tb\x7f", "a\\x09b\\x7f"},
      {"책 01 \xff", "책 01 \xff"},  // not a control byte: as it stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(Trace::Escape(c.text), c.written);
    Trace trace;
    std::ostringstream out;
    trace.AddSink(&out);
    trace.Write("log", c.text);
    EXPECT_EQ(trace.lines().back(), "0.000 log " + c.written);
    EXPECT_EQ(out.str(), "0.000 log " + c.written + "\n");
  }
}

}  // namespace
}  // namespace eng
