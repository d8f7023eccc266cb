/*
 * Checks how the end of a program, a number plus a flag, turns into a message, a bell and a
 * process status. The flag is true for a run error and false for a deliberate stop, so the same
 * number can carry two texts: 7 is a wrong branch as a stop but an unknown error as a run error.
 * Exceptions enter the same path through ExitStateOf, which maps each to such a pair.
 */
#include "core/exit_state.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>

#include "core/cp737.h"
#include "core/errors.h"

namespace payroll {
namespace {

using namespace payroll::literals;

struct MessageCase {
  ExitState state;
  const char* utf8;
  // Only a stop with 0 is silent in the cases below; a run error numbered 0 still beeps.
  bool beeps;
  // Equals the number up to 255; the case with 1000 expects 255.
  int status;
};

class ExitMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ExitMessageTest, MessageBellAndStatus) {
  const MessageCase& c = GetParam();
  // The message is held in code page 737, so it is converted before comparison with the UTF-8
  // literal.
  EXPECT_EQ(cp737::ToUtf8(ExitMessage(c.state)), c.utf8);
  EXPECT_EQ(ExitBeeps(c.state), c.beeps);
  EXPECT_EQ(ProcessExitStatus(c.state), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExitMessageTest,
    testing::Values(MessageCase{{0, false}, "Ευχαριστούμε για τη συνεργασία", false, 0},
                    MessageCase{{7, false}, "Λάθος Κλάδος", true, 7},
                    MessageCase{{10, false}, "Λάθος Βαθμός", true, 10},
                    MessageCase{{255, false}, "Λάθος", true, 255},
                    MessageCase{{129, false}, "Το τερματικό έκλεισε", true, 129},
                    MessageCase{{143, false}, "Τερματισμός από το σύστημα", true, 143},
                    MessageCase{{3, false}, "Λάθος", true, 3},
                    MessageCase{{2, true}, "Δε βρίσκω το αρχείο", true, 2},
                    MessageCase{{3, true}, "Δε βρίσκω το μονοπάτι", true, 3},
                    MessageCase{{15, true}, "Λάθος drive", true, 15},
                    MessageCase{{155, true}, "Λάθος drive", true, 155},
                    MessageCase{{159, true}, "Ο εκτυπωτής δεν έχει χαρτί", true, 159},
                    MessageCase{{205, true}, "Κάποια πράξη δημιούργησε υπερχείληση", true, 205},
                    MessageCase{{209, true}, "Ηδη είμαστε σε Overlay", true, 209},
                    MessageCase{{7, true}, "Αγνωστο λάθος", true, 7},
                    MessageCase{{0, true}, "Αγνωστο λάθος", true, 0},
                    MessageCase{{1000, true}, "Αγνωστο λάθος", true, 255}));

TEST(ExitStateTest, EveryTabledRunErrorHasItsOwnText) {
  // 155 is absent because it shares its text with 15, which would leave the set one short.
  const int codes[] = {2,   3,   4,   5,   6,   12,  15,  16,  17,  100, 101, 102, 103,
                       104, 105, 106, 150, 151, 152, 153, 154, 156, 157, 158, 159, 160,
                       161, 162, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209};
  std::set<std::string_view> texts;
  for (int code : codes) {
    // Needed beside the size check: a single code falling back to the unknown text would still be
    // distinct in the set.
    EXPECT_NE(RunErrorMessage(code), "Αγνωστο λάθος"_cpv) << code;
    texts.insert(RunErrorMessage(code));
  }
  EXPECT_EQ(texts.size(), std::size(codes));
}

TEST(ExitStateTest, ExceptionsBecomeTheirEnds) {
  // Taking the error by its concrete type keeps make_exception_ptr from slicing it.
  const auto stateOf = [](auto error) { return ExitStateOf(std::make_exception_ptr(error)); };
  EXPECT_EQ(stateOf(RunError(101)), (ExitState{101, true}));
  EXPECT_EQ(stateOf(StopProgram(10)), (ExitState{10, false}));
  EXPECT_EQ(stateOf(std::bad_alloc()), (ExitState{203, true}));
  EXPECT_EQ(stateOf(std::logic_error("x")), (ExitState{1, true}));
}

TEST(ExitStateTest, DetailIsWhatTheExceptionSays) {
  EXPECT_EQ(FailureDetail(std::make_exception_ptr(std::logic_error("no such file"))),
            "no such file");
  // An int is no std::exception, so it has no what() to quote.
  EXPECT_EQ(FailureDetail(std::make_exception_ptr(42)), "");
}

}  // namespace
}  // namespace payroll
