// Drives the terminal smoke program in a real terminal (tmux) and reads the screen back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace payroll {
namespace {

// Single quotes keep the shell that starts tmux from expanding the text, so $? is left for the
// shell inside the pane. The text itself must hold no single quote.
std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// Takes a string because a frame character is several bytes in UTF-8.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The numbers of every SGR sequence on a captured row ("\x1b[30;46m" gives 30 and 46); other
// escape sequences are skipped.
std::set<int> SgrParameters(const std::string& row) {
  // The result merges the whole row, so it tells that an attribute occurs there but not in which
  // cells.
  std::set<int> params;
  for (std::size_t at = row.find("\x1b["); at != std::string::npos;
       at = row.find("\x1b[", at + 1)) {
    // The parameters run from after the two introducer characters to the first character that is
    // neither digit nor semicolon; an "m" there makes it an SGR sequence. Empty parameters are
    // skipped below, as std::stoi would throw on them.
    const std::size_t end = row.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || row[end] != 'm') continue;
    std::stringstream list(row.substr(at + 2, end - at - 2));
    for (std::string param; std::getline(list, param, ';');)
      if (!param.empty()) params.insert(std::stoi(param));
  }
  return params;
}

// One tmux server of our own (its own socket) running the smoke program in a fixed-size pane.
class TmuxPane {
 public:
  // The environment text goes straight after "env", so it may hold assignments or -u options. The
  // closing sleep keeps the pane open after the program has ended, so that its last screen and
  // exit status can still be read.
  TmuxPane(int cols, int rows, const std::string& environment) {
    static int serial = 0;
    // Must be set before the first Tmux call, which builds it into the command. The process id
    // separates parallel test runs, and the serial number separates panes within one.
    socket_ = "payroll-ui-smoke-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    // The shell reports the exit status on the pane after the program's own last rows.
    Tmux("new-session -d -s smoke -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
         " " +
         Quoted("env " + environment + " TERM=xterm-256color " + TERMINAL_SMOKE_APP +
                "; echo \"[exit $?]\"; sleep 600"));
    // Asked for now, because a stopped server can no longer tell the destructor where its socket
    // file is.
    socketPath_ = Tmux("display-message -p '#{socket_path}'");
    // With empty output the search gives npos, and npos + 1 is 0, so the path stays empty and the
    // destructor removes nothing.
    socketPath_.erase(socketPath_.find_last_not_of('\n') + 1);
  }
  ~TmuxPane() {
    Tmux("kill-server");
    if (!socketPath_.empty()) std::remove(socketPath_.c_str());
  }

  // The words reach tmux unquoted: "Down Down" is two key presses, while "-l" sends the text after
  // it literally.
  void SendKeys(const std::string& keys) { Tmux("send-keys -t smoke " + keys); }
  void Resize(int cols, int rows) {
    Tmux("resize-window -t smoke -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }

  // Rows of the pane, 1-based; with attributes the rows carry their SGR sequences.
  std::vector<std::string> Capture(bool attributes = false) {
    // An empty row at index 0 makes the index equal the screen row.
    std::vector<std::string> rows{""};
    std::stringstream text(
        Tmux(std::string("capture-pane -p") + (attributes ? " -e" : "") + " -t smoke"));
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    // Padding to at least 40 entries lets callers index a row of the pane even when tmux prints
    // fewer lines.
    rows.resize(std::max<std::size_t>(rows.size(), 40));
    return rows;
  }

  // The program's exit status once it has ended.
  std::optional<int> ExitStatus() {
    // For "[exit 255]" the number starts 6 characters in and ends at the bracket. Without both
    // marks there is no status yet, so a half-written line is not parsed.
    const std::string screen = Screen();
    const std::size_t at = screen.find("[exit ");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = screen.find(']', at);
    if (end == std::string::npos) return std::nullopt;
    return std::stoi(screen.substr(at + 6, end - at - 6));
  }

  // Polls the pane until the condition holds; false after ten seconds.
  bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A last look, for a condition that came true during the final sleep.
    return condition();
  }
  bool WaitForText(int row, const std::string& text) {
    return WaitFor(
        [&] { return Capture()[static_cast<std::size_t>(row)].find(text) != std::string::npos; });
  }
  bool WaitForExit() {
    return WaitFor([&] { return ExitStatus().has_value(); });
  }
  // Only the item on screen row `row` (18-21) carries the selection bar's cyan background (46).
  bool WaitForBarOn(int row) {
    return WaitFor([&] {
      const std::vector<std::string> rows = Capture(true);
      // The two sides must agree for each of the four rows: for row 20, rows 18, 19 and 21 must
      // lack 46 and row 20 must have it. A missing bar and a second bar both fail.
      for (int y = 18; y <= 21; ++y)
        if (SgrParameters(rows[static_cast<std::size_t>(y)]).contains(46) != (y == row))
          return false;
      return true;
    });
  }
  std::string Screen() {
    std::string all;
    for (const std::string& row : Capture()) all += row + "\n";
    return all;
  }

 private:
  // Runs one tmux command and returns its output with the error text merged in, which then shows
  // up in failure messages. Dropping TMUX and naming the socket keep it away from a session the
  // tests may be run from, and the empty configuration keeps the user's settings out.
  std::string Tmux(const std::string& args) {
    const std::string command =
        "env -u TMUX LANG=C.UTF-8 tmux -u -L " + socket_ + " -f /dev/null " + args + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> chunk;
      while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        output.append(chunk.data(), n);
      // Waits for the command to end, so successive calls take effect in order.
      pclose(pipe);
    }
    return output;
  }

  std::string socket_;
  std::string socketPath_;
};

class TerminalSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no pane is started without tmux.
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed: the terminal smoke test needs it";
  }
};

const std::string kUtf8 = "LANG=C.UTF-8";

TEST_F(TerminalSmokeTest, FramedWindowMenuAndGreekKeys) {
  TmuxPane pane(80, 25, kUtf8);
  ASSERT_TRUE(pane.WaitForText(17, "Παράμετροι")) << pane.Screen();
  const std::vector<std::string> rows = pane.Capture();
  // The program writes a blank after the title too, but tmux leaves trailing blanks out of a
  // capture.
  EXPECT_EQ(rows[1], " Δοκιμή τερματικού");
  // The title's 10 characters leave 43 - 10 = 33 cells of frame, 16 before it and 17 after.
  EXPECT_EQ(rows[17],
            std::string(17, ' ') + "╔" + Repeat("═", 16) + "Παράμετροι" + Repeat("═", 17) + "╗");
  EXPECT_EQ(rows[18],
            std::string(17, ' ') + "║ Εξοδος    : Εκπαιδευτικοί" + std::string(17, ' ') + "║");
  EXPECT_EQ(rows[22], std::string(17, ' ') + "╚" + Repeat("═", 43) + "╝");
  // The frame is drawn before the menu, so the bar is the sign that the menu is up.
  ASSERT_TRUE(pane.WaitForBarOn(18));

  pane.SendKeys("Down Down");
  EXPECT_TRUE(pane.WaitForBarOn(20)) << pane.Screen();
  pane.SendKeys("End");
  EXPECT_TRUE(pane.WaitForBarOn(21));
  pane.SendKeys("Home");
  EXPECT_TRUE(pane.WaitForBarOn(18));
  pane.SendKeys("Up");
  EXPECT_TRUE(pane.WaitForBarOn(21)) << "Up on the first item wraps to the last";

  // The small letter must match the capital among the exit keys. Up has just wrapped to the last
  // item, hence choice 4 on the status row.
  pane.SendKeys("-l λ");
  EXPECT_TRUE(pane.WaitForText(25, "Επιλογή 4, πλήκτρο Λ")) << pane.Screen();

  pane.SendKeys("Escape");
  ASSERT_TRUE(pane.WaitForExit()) << pane.Screen();
  EXPECT_EQ(pane.ExitStatus(), 0);
  // Read after the exit, so it shows what the program leaves behind in the terminal.
  const std::string after = pane.Screen();
  EXPECT_NE(after.find("Τέλος δοκιμής"), std::string::npos) << "the last screen stays readable:\n"
                                                            << after;
  EXPECT_NE(after.find("Επιλογή 4, πλήκτρο Λ"), std::string::npos) << after;
}

TEST_F(TerminalSmokeTest, CtrlCStopsWithCode255EvenWithoutALocaleInTheEnvironment) {
  // The tmux command itself sets LANG, which the pane could inherit, so the variables are removed
  // right before the program starts.
  TmuxPane pane(80, 25, "-u LANG -u LC_ALL -u LC_CTYPE");
  ASSERT_TRUE(pane.WaitForText(17, "Παράμετροι")) << "Greek needs a UTF-8 locale:\n"
                                                  << pane.Screen();
  pane.SendKeys("C-c");
  ASSERT_TRUE(pane.WaitForExit()) << pane.Screen();
  // The program catches StopProgram, draws the "Λάθος" panel and returns the exception's code.
  EXPECT_EQ(pane.ExitStatus(), 255);
  EXPECT_NE(pane.Screen().find("Λάθος"), std::string::npos);
}

TEST_F(TerminalSmokeTest, ASmallTerminalIsAskedToGrowAndKeysWait) {
  TmuxPane pane(60, 20, kUtf8);
  ASSERT_TRUE(pane.WaitFor([&] {
    return pane.Screen().find("Μεγαλώστε το παράθυρο") != std::string::npos;
  })) << pane.Screen();
  EXPECT_NE(pane.Screen().find("(τώρα 60 × 20)"), std::string::npos) << pane.Screen();
  // Sent before the resize; had it been kept, the bar would move on to row 19.
  pane.SendKeys("Down");
  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitForText(17, "Παράμετροι")) << pane.Screen();
  EXPECT_TRUE(pane.WaitForBarOn(18)) << "the Down pressed while too small was dropped";
  pane.SendKeys("Escape");
  ASSERT_TRUE(pane.WaitForExit()) << pane.Screen();
  EXPECT_EQ(pane.ExitStatus(), 0);
}

// A resize during a long job that reads no key is drawn at once, not when the job ends.
TEST_F(TerminalSmokeTest, AResizeDuringALongJobIsDrawnAtOnce) {
  TmuxPane pane(80, 25, kUtf8);
  // The key for the job is sent once the menu is up. Shrinking and growing the pane must then both
  // fit into the job's four seconds.
  ASSERT_TRUE(pane.WaitForBarOn(18)) << pane.Screen();
  pane.SendKeys("-l Δ");
  ASSERT_TRUE(pane.WaitForText(25, "Εργασία...")) << pane.Screen();
  pane.Resize(60, 20);
  ASSERT_TRUE(pane.WaitFor([&] {
    return pane.Screen().find("Μεγαλώστε το παράθυρο") != std::string::npos;
  })) << pane.Screen();
  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitForText(17, "Παράμετροι")) << pane.Screen();
  // Looks once without waiting: a redraw held back until the job ended would find the closing
  // message on this row instead.
  EXPECT_NE(pane.Capture()[25].find("Εργασία..."), std::string::npos)
      << "drawn only when the job had ended:\n"
      << pane.Screen();
  ASSERT_TRUE(pane.WaitForText(25, "Τέλος εργασίας")) << pane.Screen();
  pane.SendKeys("Escape");
  ASSERT_TRUE(pane.WaitForExit()) << pane.Screen();
  EXPECT_EQ(pane.ExitStatus(), 0);
}

// Ctrl-C while the terminal is too small: the last picture keeps its rows whole in the narrower
// window, the message panel's frame right above and below the message.
TEST_F(TerminalSmokeTest, TheLastPictureOfASmallTerminalFitsIt) {
  TmuxPane pane(60, 20, kUtf8);
  ASSERT_TRUE(pane.WaitFor([&] {
    return pane.Screen().find("Μεγαλώστε το παράθυρο") != std::string::npos;
  })) << pane.Screen();
  pane.SendKeys("C-c");
  ASSERT_TRUE(pane.WaitForExit()) << pane.Screen();
  EXPECT_EQ(pane.ExitStatus(), 255);
  const std::vector<std::string> rows = pane.Capture();
  // The search leaves out the first and last entries, so a match has a neighbour on both sides.
  // The end of the range means not found and is ruled out before the neighbours are read.
  const auto message = std::find_if(rows.begin() + 1, rows.end() - 1, [](const std::string& row) {
    return row.find("║ Λάθος") != std::string::npos;
  });
  ASSERT_NE(message, rows.end() - 1) << pane.Screen();
  EXPECT_NE(std::prev(message)->find("╔"), std::string::npos) << pane.Screen();
  EXPECT_NE(std::next(message)->find("╚"), std::string::npos) << pane.Screen();
}

TEST_F(TerminalSmokeTest, NoColorShowsTheBarInReverseVideo) {
  TmuxPane pane(80, 25, kUtf8 + " NO_COLOR=1");
  ASSERT_TRUE(pane.WaitForText(17, "Παράμετροι")) << pane.Screen();
  pane.SendKeys("Down");
  EXPECT_TRUE(pane.WaitFor([&] {
    const std::vector<std::string> rows = pane.Capture(true);
    // Parameter 7 is reverse video. It must be on row 19 and gone from row 18, and the cyan
    // background 46 must not appear with it.
    return SgrParameters(rows[19]).contains(7) && !SgrParameters(rows[18]).contains(7) &&
           !SgrParameters(rows[19]).contains(46);
  })) << pane.Screen();
  pane.SendKeys("Escape");
  EXPECT_TRUE(pane.WaitForExit()) << pane.Screen();
}

}  // namespace
}  // namespace payroll
