/*
 * Edits one line of text at the cursor, key by key. InputField::Edit works on a copy in EditState
 * and stores it back only on Enter, so Esc discards the changes. Each editing function changes the
 * string, redraws it from the starting column and moves the console cursor, which must stay p
 * columns right of x0. ReadInteger repeats Edit until the text is a command, a number in range or
 * empty; Esc ends either loop through the QuitFlag in Ui.
 */
#include "ui/line_editor.h"

#include <array>

#include "ui/cells.h"

namespace payroll {
namespace {

// Limits the initial text only; typed characters are limited by the field's maxLength.
constexpr std::size_t kMaxFieldText = 80;
constexpr int kBeepHertz = 500;
constexpr int kBeepMilliseconds = 75;

// The text being edited and the cursor inside it (p characters left of it).
struct EditState {
  std::string s;
  std::size_t p;
  int x0;
  int y0;
};

void MoveCursor(Console& console, int by) {
  console.GotoXY(console.WhereX() + by, console.WhereY());
}

// Redraws the whole text, since an insertion or deletion shifts all that follows. PutText does not
// move the cursor, so callers move it themselves; tail covers the cell that a shortened text gives
// up.
void Rewrite(Ui& ui, const EditState& edit, std::string_view tail = {}) {
  PutText(ui, edit.x0, edit.y0, edit.s + std::string(tail));
}

// An optional sign and at least one digit; nothing for any other text or a number beyond
// 16 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested at every digit, so value never exceeds 32768 * 10 + 9 and cannot overflow. 32768
    // itself passes because "-32768" is valid; without the minus sign it is refused after the
    // loop.
    if (value > 32768) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > 32767) return std::nullopt;
  return value;
}

void InsertChar(Ui& ui, EditState& edit, char c, int maxLength) {
  if (static_cast<int>(edit.s.size()) >= maxLength) {
    Beep(ui);
    return;
  }
  // Inserts at the old p and leaves p behind the new character: "12" with p = 1 and the key 5
  // becomes "152" with p = 2.
  edit.s.insert(edit.p++, 1, c);
  Rewrite(ui, edit);
  MoveCursor(ui.Console(), 1);
}

void Backspace(Ui& ui, EditState& edit, char pad) {
  if (edit.p == 0) return;
  // p steps back first, so the character left of the cursor goes: "123" with p = 3 becomes "12",
  // and the pad hides the old 3.
  edit.s.erase(--edit.p, 1);
  Rewrite(ui, edit, std::string_view(&pad, 1));
  MoveCursor(ui.Console(), -1);
}

void Delete(Ui& ui, EditState& edit, char pad) {
  if (edit.s.empty()) return;
  if (edit.p < edit.s.size()) edit.s.erase(edit.p, 1);
  Rewrite(ui, edit, std::string_view(&pad, 1));
}

// Only raises the flag; the loop in Edit tests it after the key and ends without storing the text.
void Quit(Ui& ui, EditState&, char) {
  ui.SetQuitFlag(true);
}

void Left(Ui& ui, EditState& edit, char) {
  if (edit.p == 0) return;
  --edit.p;
  MoveCursor(ui.Console(), -1);
}

void Right(Ui& ui, EditState& edit, char) {
  if (edit.p == edit.s.size()) return;
  ++edit.p;
  MoveCursor(ui.Console(), 1);
}

// All actions share one signature so that they fit the table; those that need no pad leave the
// parameter unnamed.
struct EditingKey {
  Key key;
  void (*apply)(Ui& ui, EditState& edit, char pad);
};

constexpr std::array kEditingKeys = {
    EditingKey{keys::kBackspace, Backspace},
    EditingKey{keys::kDelete, Delete},
    EditingKey{keys::kEsc, Quit},
    EditingKey{keys::kLeft, Left},
    EditingKey{keys::kRight, Right},
};

// Backspace, Delete, Esc and the arrows; any other key beeps.
void ApplyEditingKey(Ui& ui, EditState& edit, Key key, char pad) {
  for (const EditingKey& editing : kEditingKeys)
    if (editing.key == key) return editing.apply(ui, edit, pad);
  Beep(ui);
}

// Only a lone sign or point is a command; "-5" goes on to ParseInteger.
bool IsCommand(std::string_view text) {
  return text.size() == 1 && std::string_view("+-.").find(text[0]) != std::string_view::npos;
}

}  // namespace

void Beep(Ui& ui) {
  ui.Console().Tone(kBeepHertz, kBeepMilliseconds);
}

InputField::InputField(int maxLength, std::string_view initialText, const CharSet& allowed,
                       char pad)
    : maxLength_(maxLength),
      allowed_(allowed),
      pad_(pad),
      text_(initialText.substr(0, kMaxFieldText)) {}

void InputField::Edit(Ui& ui) {
  Console& console = ui.Console();
  // Clears an Esc left from an earlier screen, which would otherwise end this edit after its first
  // key.
  ui.SetQuitFlag(false);
  // p starts at the end of the text, where Write leaves the cursor.
  EditState edit{text_, text_.size(), console.WhereX(), console.WhereY()};
  console.Write(edit.s);
  do {
    const Key key = console.ReadKey();
    const std::optional<char> c = key.Character();
    // Allowed characters are tested first, so the set decides what is inserted before any key is
    // taken as an editing key.
    if (c && allowed_.Contains(*c)) {
      InsertChar(ui, edit, *c, maxLength_);
    } else if (key == keys::kEnter) {
      text_ = edit.s;
      empty_ = edit.s.empty();
      break;
    } else {
      ApplyEditingKey(ui, edit, key, pad_);
    }
  } while (!ui.QuitFlag());
  FillCells(ui, console.WhereX(), console.WhereY(), maxLength_ - static_cast<int>(edit.s.size()),
            ' ', console.TextAttr());
}

IntegerEntry ReadInteger(Ui& ui, int maxLength, int min, int max) {
  Console& console = ui.Console();
  InputField field(maxLength, {}, NumberChars, ' ');
  const int x0 = console.WhereX();
  const int y0 = console.WhereY();
  IntegerEntry entry;
  for (;;) {
    field.Edit(ui);
    entry.empty = field.Empty();
    // After Esc the entry has no value, a blank command and empty = false, because the loop comes
    // round only after a text that was not empty. Callers therefore tell Esc by QuitFlag.
    if (field.Empty() || ui.QuitFlag()) return entry;
    const std::string text = field.Text();
    if (IsCommand(text)) {
      entry.command = text[0];
      return entry;
    }
    // Back to where the field began: the cursor may stand inside the text, so stepping left by
    // the text's length could reach into the question written before the field.
    console.GotoXY(x0, y0);
    console.ClearToEndOfLine();
    // Edit starts from the stored text, so without this a refused number would appear again.
    field.ClearText();
    const std::optional<std::int32_t> number = ParseInteger(text);
    // With the range 1 to 12, "13" parses but fails here and the field is edited afresh. The cast
    // below loses nothing, as ParseInteger returns only 16-bit values.
    if (number && min <= *number && *number <= max) {
      entry.value = static_cast<std::int16_t>(*number);
      return entry;
    }
  }
}

std::string ReadPath(Ui& ui, int maxLength) {
  InputField field(maxLength, {}, PathChars, ' ');
  field.Edit(ui);
  return field.Text();
}

}  // namespace payroll
