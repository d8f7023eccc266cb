/*
 * Feeds arbitrary bytes to the two ways text leaves the program, the escaped form for terminals
 * and the CSV export, and checks both by reading the result back. FuzzText takes two cut positions
 * and a tax number from the front of the input and uses the rest as the text. The visible form
 * made in one call is the reference that the piecewise escaper and the stream buffer must match.
 * The same bytes are then read as CP737, once for the terminal and once as a name in a CSV row.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/cp737.h"
#include "core/visible_text.h"
#include "export/csv_text.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "platform/standard_streams.h"

namespace payroll::fuzz {
namespace {

// Tab and carriage return count as controls here; the line feed alone is let through.
bool IsShownAsEscape(std::uint8_t b) {
  return (b < 0x20 && b != '\n') || b == 0x7F;
}

// The text a terminal gets: no control but the line feed, UTF-8 throughout, and nothing left to
// escape.
void CheckNothingDrivesATerminal(const std::string& shown) {
  for (std::size_t at = 0; at < shown.size();) {
    const auto b = static_cast<std::uint8_t>(shown[at]);
    Check(!IsShownAsEscape(b), "a control byte reaches the terminal");
    // DecodeUtf8 moves at past the character, and the start is needed to tell a real U+FFFD,
    // spelled EF BF BD in the text, from the same value returned for bad bytes.
    const std::size_t start = at;
    const char32_t cp = cp737::DecodeUtf8(shown, at);
    Check(cp != U'\uFFFD' || shown.compare(start, 3, "\xEF\xBF\xBD") == 0,
          "a byte that is not UTF-8 reaches the terminal");
    Check(cp < 0x80 || cp > 0x9F, "a C1 control reaches the terminal");
  }
  // Escaping twice must change nothing, so the backslashes of the escapes themselves have to stay
  // as they are.
  Check(VisibleText(shown) == shown, "the visible form still holds something to escape");
}

// Takes 0-9 and lower-case a-f only: 'c' gives 2 + 10 = 12.
std::uint8_t HexValue(char c) {
  return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
}

// The text back from its visible form, for a text without a backslash of its own.
std::string Unescaped(std::string_view shown) {
  std::string text;
  for (std::size_t at = 0; at < shown.size();) {
    if (shown[at] != '\\') {
      text += shown[at++];
      continue;
    }
    const bool character = shown.substr(at, 4) == "\\u00";
    const std::size_t digits = at + (character ? 4 : 2);
    Check(digits + 2 <= shown.size(), "an escape is cut short");
    const auto value =
        static_cast<std::uint8_t>(HexValue(shown[digits]) << 4 | HexValue(shown[digits + 1]));
    if (character)
      cp737::AppendUtf8(text, value);
    else
      text += static_cast<char>(value);
    at = digits + 2;
  }
  return text;
}

// The text in pieces cut at two places, through the escaper and through the stream buffer.
void CheckPiecesGiveTheWhole(const std::string& text, std::size_t first, std::size_t second,
                             const std::string& whole) {
  // Keeps 0 <= a <= b <= size, so pieces may be empty. For 5 bytes with first = 7 and second = 9,
  // a = 7 % 6 = 1 and b = 1 + 9 % 5 = 5, giving pieces of 1, 4 and 0 bytes.
  const std::size_t a = text.empty() ? 0 : first % (text.size() + 1);
  const std::size_t b = a + (text.size() - a == 0 ? 0 : second % (text.size() - a + 1));
  const std::vector<std::string_view> pieces = {std::string_view(text).substr(0, a),
                                                std::string_view(text).substr(a, b - a),
                                                std::string_view(text).substr(b)};
  // One escaper serves all the pieces because a cut may fall inside a UTF-8 character; Finish
  // follows the last piece, as the text may also end inside one.
  ControlEscaper escaper;
  std::string joined;
  for (const std::string_view piece : pieces) escaper.Append(piece, joined);
  escaper.Finish(joined);
  Check(joined == whole, "a text in pieces is shown otherwise than whole");

  std::ostringstream target;
  VisibleTextBuffer visible(*target.rdbuf());
  std::ostream out(&visible);
  for (const std::string_view piece : pieces) out << piece;
  // The flush has to come before target is read, or bytes still held by the buffer would be
  // missing.
  out << std::flush;
  Check(target.str() == whole, "the stream shows a text otherwise than the escaper");
}

// The records of a CSV text as a strict RFC 4180 reader has them.
std::vector<std::vector<std::string>> CsvRecords(std::string_view csv) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  std::size_t at = 0;
  while (at < csv.size()) {
    if (csv[at] == '"') {
      for (++at;; ++at) {
        Check(at < csv.size(), "a quoted field does not end");
        // A quote ends the field unless another follows; of such a pair the first is skipped and
        // the second kept, so "a""b" reads as a"b.
        if (csv[at] == '"' && (at + 1 >= csv.size() || csv[at + 1] != '"')) break;
        if (csv[at] == '"') ++at;
        field += csv[at];
      }
      ++at;
    }
    for (; at < csv.size() && csv[at] != ',' && csv[at] != '\r'; ++at) {
      Check(csv[at] != '"' && csv[at] != '\n', "a quote or line feed in an unquoted field");
      field += csv[at];
    }
    Check(at < csv.size(), "the last record has no CR LF");
    // Empties field for the next one; a field with no characters is still recorded and keeps its
    // column.
    fields.push_back(std::exchange(field, {}));
    if (csv[at] == ',') {
      ++at;
      continue;
    }
    Check(csv.substr(at, 2) == "\r\n", "a CR without its LF");
    at += 2;
    records.push_back(std::exchange(fields, {}));
  }
  return records;
}

bool StartsAFormula(std::string_view utf8) {
  return !utf8.empty() && std::string_view("=+-@\t\r").find(utf8.front()) != std::string::npos;
}

// A name and a tax number of any bytes keep their cell, guarded when they start a formula.
void CheckCsvCells(const std::string& name, const std::string& taxNumber) {
  StatementRow row;
  row.lineNumber = 1;
  row.name = name;
  row.taxNumber = taxNumber;
  const auto records = CsvRecords(CsvText({"1001", {row}, {}, {}}, {"Α/Α"}));
  // The size is checked before the cells are indexed: a header and one row, with the line number
  // first and the tax number last.
  Check(records.size() == 2 && records[1].size() == 3 + kAmountColumns + 1,
        "a name or tax number breaks the CSV record");
  const auto cellOf = [](const std::string& cp737Text) {
    // The guard is decided on the converted text, as that is what the cell holds: a name "=1" must
    // come out as "'=1".
    const std::string utf8 = cp737::ToUtf8(cp737Text);
    return StartsAFormula(utf8) ? "'" + utf8 : utf8;
  };
  Check(records[1][1] == cellOf(name), "the name's cell is not the name");
  Check(records[1].back() == cellOf(taxNumber), "the tax number's cell is not the tax number");
  Check(records[1][0] == "1" && records[1][2] == "0.00", "a number cell is not a number");
}

}  // namespace

void FuzzText(Input input) {
  InputReader in(input);
  const std::size_t first = in.Byte();
  const std::size_t second = in.Byte();
  const std::string taxNumber = in.Text(21);
  const Input rest = in.Rest();
  const std::string text(rest.begin(), rest.end());

  const std::string shown = VisibleText(text);
  CheckNothingDrivesATerminal(shown);
  CheckPiecesGiveTheWhole(text, first, second, shown);
  // A backslash already in the text could not be told from the start of an escape, so such a text
  // is not turned back.
  if (text.find('\\') == std::string::npos)
    Check(Unescaped(shown) == text, "the escapes do not give the text back");
  const std::string cp737Shown = VisibleText(cp737::ToUtf8(text));
  CheckNothingDrivesATerminal(cp737Shown);
  CheckCsvCells(text, taxNumber);
}

}  // namespace payroll::fuzz
