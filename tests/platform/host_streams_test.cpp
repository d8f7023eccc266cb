// Interrupts in a run without the screen, and whether the standard streams are terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <sstream>

#include "platform/interrupts.h"
#include "platform/standard_streams.h"

namespace payroll {
namespace {

// A handler may portably write only a volatile sig_atomic_t or a lock-free atomic. The flag goes
// from 0 to 1 and is not reset, so the check for 0 depends on no earlier SIGINT having reached
// this handler.
volatile std::sig_atomic_t gEarlierHandlerRan = 0;
extern "C" void EarlierHandler(int) {
  gEarlierHandlerRan = 1;
}

// EarlierHandler is installed first, so that each InterruptRequests has a known action to replace
// and to put back when its scope ends. The raise after both scopes would leave the flag at 0 if
// that hand-back were missing.
TEST(InterruptRequestsTest, NotesTheFirstInterruptAndGivesTheEarlierHandlingBack) {
  struct sigaction earlier {};
  earlier.sa_handler = EarlierHandler;
  sigemptyset(&earlier.sa_mask);
  struct sigaction before {};
  // Keeps the process's own action for SIGINT in before; the last line of the test puts it back
  // for the tests that follow.
  sigaction(SIGINT, &earlier, &before);
  {
    const InterruptRequests interrupts;
    EXPECT_FALSE(interrupts.StopRequested());
    // raise returns only after the handler has run, so the request can be checked on the next line
    // without waiting.
    std::raise(SIGINT);
    EXPECT_TRUE(interrupts.StopRequested());
    EXPECT_EQ(gEarlierHandlerRan, 0);
  }
  {
    // The object above noted a stop in this same process, so this one must start from a cleared
    // state.
    const InterruptRequests again;
    EXPECT_FALSE(again.StopRequested()) << "a new run starts without a stop";
  }
  std::raise(SIGINT);
  EXPECT_EQ(gEarlierHandlerRan, 1);
  sigaction(SIGINT, &before, nullptr);
}

// EXPECT_EXIT runs the block in a child process, which the second interrupt may end without ending
// the test run. Exit code 3 means the first interrupt was not noted, 4 that the program survived
// the second.
TEST(InterruptRequestsDeathTest, SecondInterruptEndsTheProcessAtOnceWith255) {
  EXPECT_EXIT(
      {
        const InterruptRequests interrupts;
        std::raise(SIGINT);
        if (!interrupts.StopRequested()) _exit(3);
        std::raise(SIGINT);
        _exit(4);
      },
      ::testing::ExitedWithCode(kInterruptedStatus), "");
}

struct StreamCase {
  StandardStream stream;
  int descriptor;
};

// Each test swaps the real descriptor of one standard stream for something else, so the original
// is held in a duplicate and put back afterwards.
class StandardStreamTest : public ::testing::TestWithParam<StreamCase> {
 protected:
  void SetUp() override {
    // Text still in the stdio buffers belongs to the real stream and must leave before the
    // descriptor changes.
    std::fflush(nullptr);
    saved_ = dup(GetParam().descriptor);
    ASSERT_GE(saved_, 0);
  }
  void TearDown() override {
    std::fflush(nullptr);
    dup2(saved_, GetParam().descriptor);
    close(saved_);
  }
  // Puts `fd` in place of the stream and closes it.
  void Connect(int fd) {
    // A failed open arrives here as -1, so callers can pass its result straight in.
    ASSERT_GE(fd, 0);
    std::fflush(nullptr);
    dup2(fd, GetParam().descriptor);
    close(fd);
  }

  int saved_ = -1;
};

TEST_P(StandardStreamTest, IsATerminalOnlyWhenConnectedToOne) {
  Connect(open("/dev/null", O_RDWR));
  EXPECT_FALSE(IsTerminal(GetParam().stream));

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // Input takes the reading end, pipeEnds[0], and the two outputs the writing end, pipeEnds[1];
  // the end left over is closed next.
  Connect(pipeEnds[GetParam().descriptor == STDIN_FILENO ? 0 : 1]);
  close(pipeEnds[GetParam().descriptor == STDIN_FILENO ? 1 : 0]);
  EXPECT_FALSE(IsTerminal(GetParam().stream));

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The terminal side can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from
  // becoming the controlling terminal of the test process.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  Connect(open(ptsname(master), O_RDWR | O_NOCTTY));
  EXPECT_TRUE(IsTerminal(GetParam().stream));
  Connect(open("/dev/null", O_RDWR));  // before the terminal goes
  close(master);
}

INSTANTIATE_TEST_SUITE_P(Streams, StandardStreamTest,
                         ::testing::Values(StreamCase{StandardStream::kInput, STDIN_FILENO},
                                           StreamCase{StandardStream::kOutput, STDOUT_FILENO},
                                           StreamCase{StandardStream::kError, STDERR_FILENO}));

// Text passes on at once, controls escaped; the program's own control sequence as it is.
TEST(VisibleTextBufferTest, EscapesTheTextAndPassesTheProgramsOwnControls) {
  std::ostringstream target;
  VisibleTextBuffer visible(*target.rdbuf());
  std::ostream out(&visible);
  out << "ΑΒ\x1b]0;title\a" << '\n';
  EXPECT_EQ(target.str(), "ΑΒ\\u001b]0;title\\u0007\n") << "nothing is held back";
  out << TerminalControl{"\r\x1b[K"} << "[██] 1/2 \x1b[2J" << std::flush;
  EXPECT_EQ(target.str(), "ΑΒ\\u001b]0;title\\u0007\n\r\x1b[K[██] 1/2 \\u001b[2J");
}

// A character cut between two writes is joined; a flush shows what is cut as bytes.
TEST(VisibleTextBufferTest, JoinsACutCharacterUntilAFlush) {
  std::ostringstream target;
  VisibleTextBuffer visible(*target.rdbuf());
  std::ostream out(&visible);
  // Omega is the two bytes CE A9: the first write ends after CE, the second completes it. The CE
  // that follows has no partner and stays back until the flush writes it as the four characters
  // \xce.
  out << "\xce"
      << "\xa9" << '\xce';
  EXPECT_EQ(target.str(), "Ω");
  out << std::flush;
  EXPECT_EQ(target.str(), "Ω\\xce");
}

// On any other stream the control goes out as any text would.
TEST(TerminalControlTest, IsPlainTextOnAnotherStream) {
  std::ostringstream out;
  out << TerminalControl{"\r\x1b[K"};
  EXPECT_EQ(out.str(), "\r\x1b[K");
}

}  // namespace
}  // namespace payroll
