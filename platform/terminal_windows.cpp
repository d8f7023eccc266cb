#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "platform/console_input_keys.h"
#include "platform/terminal.h"

namespace payroll {
namespace {

// Key reads wake up this often to notice a Ctrl-Break.
constexpr DWORD kKeyPollMilliseconds = 100;
// The cursor as the PC's text mode draws it: the bottom lines of the cell.
constexpr DWORD kCursorPercent = 25;

std::atomic<bool> gBreakPressed = false;
std::atomic<bool> gConsoleOpen = false;

// Ctrl-C arrives as a key while the console is open; Ctrl-Break is always a signal. Closing the
// window or logging off goes on to the default handler, which ends the process.
BOOL WINAPI OnControlEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  gBreakPressed = true;
  return TRUE;
}

SMALL_RECT WindowOf(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return {0, 0, 0, 0};
  return info.srWindow;
}

int WidthOf(const SMALL_RECT& window) {
  return window.Right - window.Left + 1;
}
int HeightOf(const SMALL_RECT& window) {
  return window.Bottom - window.Top + 1;
}

bool WindowTooSmall(HANDLE output) {
  const SMALL_RECT window = WindowOf(output);
  return WidthOf(window) < kScreenColumns || HeightOf(window) < kScreenRows;
}

// A console smaller than the screen is first made large enough; the user is asked only where
// the console cannot grow (a window at its largest on a small display).
void GrowToScreen(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return;
  const COORD size = {std::max<SHORT>(info.dwSize.X, kScreenColumns),
                      std::max<SHORT>(info.dwSize.Y, kScreenRows)};
  // Every change of the buffer is an event of its own, which comes back here: only a change that
  // is needed is made, or the console would never stop sending them.
  if (size.X != info.dwSize.X || size.Y != info.dwSize.Y) SetConsoleScreenBufferSize(output, size);
  const SHORT top = std::min<SHORT>(info.srWindow.Top, static_cast<SHORT>(size.Y - kScreenRows));
  const SMALL_RECT window = {0, top, kScreenColumns - 1, static_cast<SHORT>(top + kScreenRows - 1)};
  if (WidthOf(info.srWindow) < kScreenColumns || HeightOf(info.srWindow) < kScreenRows)
    SetConsoleWindowInfo(output, TRUE, &window);
}

std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  for (std::size_t pos = 0; pos < utf8.size();)
    wide.push_back(static_cast<wchar_t>(cp737::DecodeUtf8(utf8, pos)));
  return wide;
}

void ShowEnlargeRequest(HANDLE output) {
  const SMALL_RECT window = WindowOf(output);
  const std::wstring size =
      std::to_wstring(WidthOf(window)) + L" × " + std::to_wstring(HeightOf(window));
  const std::array<std::wstring, 3> lines = {
      Wide("Μεγαλώστε το παράθυρο της κονσόλας"),
      Wide("σε 80 × 25 τουλάχιστον"),
      L"(" + Wide("τώρα ") + size + L")",
  };
  const int top = window.Top + std::max(0, (HeightOf(window) - static_cast<int>(lines.size())) / 2);
  DWORD written = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size());
    const COORD at = {static_cast<SHORT>(window.Left + std::max(0, (WidthOf(window) - width) / 2)),
                      static_cast<SHORT>(top + static_cast<int>(i))};
    SetConsoleCursorPosition(output, at);
    WriteConsoleW(output, lines[i].c_str(), static_cast<DWORD>(lines[i].size()), &written, nullptr);
  }
}

// The PC attribute and the console's have the same bits: blue, green, red and intensity of the
// foreground, then of the background, where the PC's blink bit is the bright background.
WORD ConsoleAttribute(std::uint8_t attr) {
  return static_cast<WORD>(attr);
}

console_input::KeyEvent EventOf(const KEY_EVENT_RECORD& record) {
  return {.virtualKey = record.wVirtualKeyCode,
          .scanCode = record.wVirtualScanCode,
          .character = static_cast<char16_t>(record.uChar.UnicodeChar),
          .controlState = record.dwControlKeyState};
}

}  // namespace

struct TerminalBackend::State {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD savedInputMode = 0;
  CONSOLE_CURSOR_INFO savedCursor{};
  SHORT top = 0;  // the console row the screen's first row is drawn on
  bool monochrome = false;
  ScreenBuffer shown;
  CursorView cursor;
  bool presented = false;
  std::vector<Key> pending;
};

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  if (gConsoleOpen.exchange(true)) throw std::logic_error("a console backend is already open");
  State& s = *state_;
  s.input = GetStdHandle(STD_INPUT_HANDLE);
  s.output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(s.input, &s.savedInputMode)) {
    gConsoleOpen = false;
    throw std::runtime_error("cannot drive the console");
  }
  GetConsoleCursorInfo(s.output, &s.savedCursor);
  SetConsoleMode(s.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  GrowToScreen(s.output);
  s.top = WindowOf(s.output).Top;
  const char* noColor = std::getenv("NO_COLOR");
  s.monochrome = noColor != nullptr && *noColor != '\0';
  gBreakPressed = false;
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

// The last screen stays in the console, with the cursor where the screen put it.
TerminalBackend::~TerminalBackend() {
  State& s = *state_;
  SetConsoleCtrlHandler(OnControlEvent, FALSE);
  SetConsoleMode(s.input, s.savedInputMode);
  CONSOLE_CURSOR_INFO shown = s.savedCursor;
  shown.bVisible = TRUE;
  SetConsoleCursorInfo(s.output, &shown);
  if (s.presented)
    SetConsoleCursorPosition(
        s.output, {static_cast<SHORT>(s.cursor.col), static_cast<SHORT>(s.top + s.cursor.row)});
  gConsoleOpen = false;
}

void TerminalBackend::Present(const ScreenBuffer& screen, const CursorView& cursor) {
  state_->shown = screen;
  state_->cursor = cursor;
  state_->presented = true;
  Draw();
}

void TerminalBackend::Draw() {
  State& s = *state_;
  if (WindowTooSmall(s.output)) {
    ShowEnlargeRequest(s.output);
    return;
  }
  std::array<CHAR_INFO, kScreenCells> cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = s.shown.cells[i];
    cells[i].Char.UnicodeChar =
        static_cast<WCHAR>(cp737::ToScreenGlyph(static_cast<std::uint8_t>(cell.ch)));
    cells[i].Attributes = ConsoleAttribute(cell.attr);
  }
  SMALL_RECT region = {0, s.top, kScreenColumns - 1, static_cast<SHORT>(s.top + kScreenRows - 1)};
  WriteConsoleOutputW(s.output, cells.data(), {kScreenColumns, kScreenRows}, {0, 0}, &region);
  const CONSOLE_CURSOR_INFO shape = {kCursorPercent, s.cursor.visible ? TRUE : FALSE};
  SetConsoleCursorInfo(s.output, &shape);
  SetConsoleCursorPosition(
      s.output, {static_cast<SHORT>(s.cursor.col), static_cast<SHORT>(s.top + s.cursor.row)});
}

void TerminalBackend::Redraw() {
  GrowToScreen(state_->output);
  state_->top = WindowOf(state_->output).Top;
  Draw();
}

Key TerminalBackend::ReadKey() {
  for (;;) {
    if (gBreakPressed.exchange(false)) return Key::Break();
    if (const std::optional<Key> key = PollKey()) return *key;
    WaitForSingleObject(state_->input, kKeyPollMilliseconds);
  }
}

bool TerminalBackend::KeyWaiting() {
  if (gBreakPressed) return true;
  if (!state_->pending.empty()) return true;
  if (const std::optional<Key> key = PollKey()) {
    state_->pending.insert(state_->pending.begin(), *key);
    return true;
  }
  return false;
}

// The next key of the events waiting, without waiting for more; a change of the window's size
// redraws the screen.
std::optional<Key> TerminalBackend::PollKey() {
  State& s = *state_;
  if (!s.pending.empty()) {
    const Key key = s.pending.front();
    s.pending.erase(s.pending.begin());
    return key;
  }
  DWORD waiting = 0;
  while (GetNumberOfConsoleInputEvents(s.input, &waiting) && waiting > 0) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(s.input, &record, 1, &read) || read == 0) return std::nullopt;
    // Back to the caller after a resize, so that a break pressed meanwhile is seen.
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      Redraw();
      return std::nullopt;
    }
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const std::optional<Key> key = console_input::KeyFromEvent(EventOf(record.Event.KeyEvent));
    if (!key) continue;
    // Until the console is large enough only the break key gets through.
    if (!key->IsBreak() && WindowTooSmall(s.output)) continue;
    for (WORD repeat = 1; repeat < record.Event.KeyEvent.wRepeatCount; ++repeat)
      s.pending.push_back(*key);
    return key;
  }
  return std::nullopt;
}

void TerminalBackend::Tone(int hertz, int milliseconds) {
  Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(milliseconds));
}

void TerminalBackend::Delay(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
}

bool TerminalBackend::Monochrome() const {
  return state_->monochrome;
}

}  // namespace payroll
