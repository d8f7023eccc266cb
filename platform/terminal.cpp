#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/cp737.h"
#include "core/errors.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_final_screen.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_resize.h"

namespace payroll {
namespace {

constexpr int kEscDelayMilliseconds = 25;
// Key reads wake up this often to notice a SIGINT.
constexpr int kKeyPollMilliseconds = 100;

constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// Signals that end the program through its exit screen, with their stop codes.
struct EndSignal {
  int signal;
  int stopCode;
};
constexpr std::array kEndSignals = {EndSignal{SIGHUP, stop_code::kHangUp},
                                    EndSignal{SIGTERM, stop_code::kTerminated}};

volatile std::sig_atomic_t gInterrupted = 0;
volatile std::sig_atomic_t gEndSignal = 0;
bool gTerminalOpen = false;
std::array<struct sigaction, kCrashSignals.size()> gPreviousCrashActions;
std::array<struct sigaction, kEndSignals.size()> gPreviousEndActions;
struct sigaction gPreviousInterruptAction;

void RestoreCrashAction(int signal) {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    if (kCrashSignals[i] == signal) sigaction(signal, &gPreviousCrashActions[i], nullptr);
}

// The terminal first, then whatever handled the signal before us.
void OnCrashSignal(int signal) {
  endwin();
  RestoreCrashAction(signal);
  raise(signal);
}

void OnInterrupt(int) {
  gInterrupted = 1;
}

void OnEndSignal(int signal) {
  gEndSignal = signal;
}

// A signal that the program was started to ignore (nohup) stays ignored.
void InstallEndSignalHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndSignal;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i].signal, nullptr, &gPreviousEndActions[i]);
    if (gPreviousEndActions[i].sa_handler != SIG_IGN)
      sigaction(kEndSignals[i].signal, &action, nullptr);
  }
}

// The stop for an end signal that has come; none has come when it returns.
void StopOnEndSignal() {
  const int signal = gEndSignal;
  for (const EndSignal& end : kEndSignals)
    if (end.signal == signal) throw StopProgram(end.stopCode);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnCrashSignal;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    sigaction(kCrashSignals[i], &action, &gPreviousCrashActions[i]);
  action.sa_handler = OnInterrupt;
  sigaction(SIGINT, &action, &gPreviousInterruptAction);
  InstallEndSignalHandlers();
}

void RemoveSignalHandlers() {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    sigaction(kCrashSignals[i], &gPreviousCrashActions[i], nullptr);
  sigaction(SIGINT, &gPreviousInterruptAction, nullptr);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i].signal, &gPreviousEndActions[i], nullptr);
}

bool LocaleIsUtf8() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// ncursesw shows and reads Greek only under a UTF-8 locale; take one even when the environment
// names none.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (LocaleIsUtf8()) return;
    std::setlocale(LC_CTYPE, name);
  }
}

bool TerminalTooSmall() {
  return LINES < kScreenRows || COLS < kScreenColumns;
}

void ShowEnlargeRequest() {
  const std::string size = std::to_string(COLS) + " × " + std::to_string(LINES);
  const std::array<std::string, 3> lines = {
      "Μεγαλώστε το παράθυρο του τερματικού",
      "σε 80 × 25 τουλάχιστον",
      "(τώρα " + size + ")",
  };
  erase();
  const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(cp737::FromUtf8(lines[i]).size());
    mvaddstr(top + static_cast<int>(i), std::max(0, (COLS - width) / 2), lines[i].c_str());
  }
  refresh();
}

void DrawCell(int col, int row, const Cell& cell, terminal::ColourDepth depth) {
  const terminal::CellStyle style = terminal::StyleOf(cell.attr, depth);
  const wchar_t glyph[2] = {
      static_cast<wchar_t>(cp737::ToScreenGlyph(static_cast<std::uint8_t>(cell.ch))), L'\0'};
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.reverse) attrs |= A_REVERSE;
  cchar_t shaped;
  setcchar(&shaped, glyph, attrs, style.pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot advance) but is drawn.
  mvadd_wch(row, col, &shaped);
}

terminal::ColourDepth SetUpColours() {
  const bool wanted = has_colors() && !terminal::NoColorRequested(std::getenv("NO_COLOR"));
  if (wanted) start_color();
  const terminal::ColourDepth depth = terminal::DepthFor(wanted, COLORS, COLOR_PAIRS);
  if (depth == terminal::ColourDepth::kNone) return depth;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int pair = 1; pair < terminal::PairCount(depth); ++pair) {
    const terminal::PairColours colours = terminal::ColoursOfPair(pair, depth);
    init_pair(static_cast<short>(pair), colours.foreground, colours.background);
  }
  return depth;
}

// Also over what the terminal's description says of them: its keypad keys are not digits.
void DefineKeySequences() {
  const auto sequences = terminal::KeySequences();
  for (std::size_t i = 0; i < sequences.size(); ++i)
    define_key(sequences[i].sequence, terminal::KeySequenceCode(i));
}

// One read of curses within the current timeout; nothing when no key came.
std::optional<terminal::CursesInput> ReadInput() {
  using Kind = terminal::CursesInput::Kind;
  wint_t code = 0;
  errno = 0;
  const int result = wget_wch(stdscr, &code);
  if (result == ERR) {
    // Bytes that are not UTF-8 end the read with this error: a key, all the same.
    if (errno == EILSEQ) return terminal::CursesInput{Kind::kNotACharacter};
    return std::nullopt;
  }
  return terminal::CursesInput{result == KEY_CODE_YES ? Kind::kFunctionKey : Kind::kCharacter,
                               static_cast<unsigned>(code)};
}

// The input that follows an Esc at once, as a terminal sends an Alt combination or a control
// sequence.
std::optional<terminal::CursesInput> ReadInputAfterEscape() {
  wtimeout(stdscr, kEscDelayMilliseconds);
  const std::optional<terminal::CursesInput> input = ReadInput();
  wtimeout(stdscr, kKeyPollMilliseconds);
  return input;
}

}  // namespace

UnknownTerminal::UnknownTerminal(std::string term)
    : std::runtime_error("cannot drive the terminal \"" + term + "\""), term_(std::move(term)) {}

struct TerminalBackend::State {
  SCREEN* screen = nullptr;
  terminal::ColourDepth depth = terminal::ColourDepth::kNone;
  ScreenBuffer shown;  // what the program presented last
  ScreenBuffer drawn;  // what the terminal holds
  CursorView cursor;
  bool presented = false;
  bool fullRedraw = true;
  std::optional<Key> pending;
  // Every curses call; the resize watcher draws from its own thread.
  std::mutex curses;
  std::optional<terminal::ResizeWatcher> resizeWatcher;
};

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  if (gTerminalOpen) throw std::logic_error("a terminal backend is already open");
  UseUtf8Locale();
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw UnknownTerminal(term ? term : "");
  }
  gTerminalOpen = true;
  set_term(state_->screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMilliseconds);
  wtimeout(stdscr, kKeyPollMilliseconds);
  DefineKeySequences();
  state_->depth = SetUpColours();
  gInterrupted = 0;
  gEndSignal = 0;
  InstallSignalHandlers();
  state_->resizeWatcher.emplace([this] { Resize(); });
}

TerminalBackend::~TerminalBackend() {
  state_->resizeWatcher.reset();
  RemoveSignalHandlers();
  endwin();
  if (state_->presented) terminal::RepaintFinalScreen(state_->shown, state_->cursor, state_->depth);
  delscreen(state_->screen);
  gTerminalOpen = false;
}

void TerminalBackend::Present(const ScreenBuffer& screen, const CursorView& cursor) {
  const std::lock_guard lock(state_->curses);
  state_->shown = screen;
  state_->cursor = cursor;
  state_->presented = true;
  Draw();
}

void TerminalBackend::Draw() {
  if (TerminalTooSmall()) {
    ShowEnlargeRequest();
    state_->fullRedraw = true;
    return;
  }
  State& s = *state_;
  if (s.fullRedraw) clear();
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenColumns; ++col)
      if (s.fullRedraw || s.shown.At(col, row) != s.drawn.At(col, row))
        DrawCell(col, row, s.shown.At(col, row), s.depth);
  s.drawn = s.shown;
  s.fullRedraw = false;
  move(s.cursor.row, s.cursor.col);
  curs_set(s.cursor.visible ? 1 : 0);
  refresh();
}

void TerminalBackend::Redraw() {
  state_->fullRedraw = true;
  if (state_->presented) Draw();
}

void TerminalBackend::Resize() {
  const std::lock_guard lock(state_->curses);
  if (const auto size = terminal::CurrentTerminalSize()) resize_term(size->rows, size->columns);
  Redraw();
}

Key TerminalBackend::ReadKey() {
  for (;;) {
    StopOnEndSignal();
    if (state_->pending) {
      const Key key = *state_->pending;
      state_->pending.reset();
      return key;
    }
    if (gInterrupted) {
      gInterrupted = 0;
      return Key::Break();
    }
    const std::lock_guard lock(state_->curses);
    state_->pending = PollKey();
  }
}

bool TerminalBackend::KeyWaiting() {
  if (state_->pending || gInterrupted || gEndSignal) return true;
  const std::lock_guard lock(state_->curses);
  wtimeout(stdscr, 0);
  state_->pending = PollKey();
  wtimeout(stdscr, kKeyPollMilliseconds);
  return state_->pending.has_value();
}

std::optional<Key> TerminalBackend::PollKey() {
  using Kind = terminal::CursesInput::Kind;
  const std::optional<terminal::CursesInput> input = ReadInput();
  if (!input) return std::nullopt;
  // The watcher redraws on a resize; this is one curses took before the watcher was there.
  if (input->kind == Kind::kFunctionKey && input->code == KEY_RESIZE) {
    Redraw();
    return std::nullopt;
  }
  const Key key = input->kind == Kind::kCharacter && input->code == '\x1b'
                      ? terminal::KeyAfterEscape(ReadInputAfterEscape)
                      : terminal::KeyFromInput(*input);
  // Until the terminal is large enough only the break key gets through.
  if (!key.IsBreak() && TerminalTooSmall()) return std::nullopt;
  return key;
}

void TerminalBackend::Tone(int, int) {
  const std::lock_guard lock(state_->curses);
  beep();
}

void TerminalBackend::Delay(int milliseconds) {
  napms(milliseconds);
}

bool TerminalBackend::Monochrome() const {
  return state_->depth == terminal::ColourDepth::kNone;
}

}  // namespace payroll
