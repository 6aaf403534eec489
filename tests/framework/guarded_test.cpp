/*
 * Checks that a guarded call swallows a failure, reports false and writes one line naming the
 * action and the reason to the debug channel. Each test first creates a channel, which hooks the
 * process's exception handling, then runs small throwing lambdas through the guard and compares
 * the collected lines. The lines sit in static storage shared by all channels, so only one channel
 * may be alive at a time.
 */
#include "framework/guarded.h"

#include <windows.h>

#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "gtest_win.h"

namespace {

// What the program writes to the debug channel, as a debugger sees it: OutputDebugStringA
// raises DBG_PRINTEXCEPTION_C with the text, which a vectored handler sees first.
class DebugChannel {
 public:
  DebugChannel() { handler_ = AddVectoredExceptionHandler(1, &DebugChannel::Seen); }
  ~DebugChannel() {
    RemoveVectoredExceptionHandler(handler_);
    // Cleared only after the handler is gone, so the next test starts from an empty list.
    lines_.clear();
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  static LONG CALLBACK Seen(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
      // The length in the record counts the closing NUL, hence the minus one: a text of 27
      // characters arrives as 28.
      lines_.emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]),
                          static_cast<std::size_t>(record->ExceptionInformation[0]) - 1);
    }
    // Only listens: the search goes on, so the raise inside OutputDebugStringA is still handled as
    // usual.
    return EXCEPTION_CONTINUE_SEARCH;
  }

  // Static because Windows calls a vectored handler without any pointer to an object.
  static std::vector<std::string> lines_;
  void* handler_;
};

std::vector<std::string> DebugChannel::lines_;

TEST(Guarded, AnIgnoredFailureIsWrittenToTheDebugChannelWithWhatFailed) {
  DebugChannel channel;
  int after = 0;
  EXPECT_FALSE(Guarded("Drawing the reels", [] { throw EOutOfResources("no device context"); }));
  // Reached only if the guard kept the exception in; the successful lambda below adds the second
  // count.
  ++after;
  EXPECT_FALSE(Guarded("Saving", [] { throw 42; }));
  EXPECT_TRUE(Guarded("Nothing wrong", [&] { ++after; }));
  EXPECT_EQ(after, 2);
  EXPECT_EQ(channel.Lines(), (std::vector<std::string>{"Drawing the reels failed: no device context\n",
                                                       "Saving failed: an exception of an unknown kind\n"}));
}

TEST(Guarded, AGuardForOneKindOfFailureLetsTheOthersThrough) {
  DebugChannel channel;
  EXPECT_FALSE(Guarded<EOutOfResources>("Painting", [] { throw EOutOfResources("no bitmap"); }));
  EXPECT_THROW(Guarded<EOutOfResources>("Painting", [] { throw EListError("index out of bounds"); }), EListError);
  // A failure that passes through leaves no line either, so the list below holds the first one
  // only.
  EXPECT_THROW(Guarded<EOutOfResources>("Painting", [] { throw 7; }), int);
  EXPECT_EQ(channel.Lines(), std::vector<std::string>{"Painting failed: no bitmap\n"});
}

}  // namespace
