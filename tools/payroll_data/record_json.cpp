/*
 * Converts fixed-size binary records to JSON objects and back, driven by a RecordLayout that lists
 * the fields with their kinds and offsets. Reading a record leaves out zero fields, then rebuilds
 * the bytes from the JSON just made and stores whatever differs under "raw". Writing goes the
 * other way: it starts from zero bytes, sets the named fields and applies "raw" last. The two
 * directions depend on each other, so a change to how a field is read needs its counterpart in how
 * it is written. Groups of slots are handled by recursion with a nested layout.
 */
#include "tools/payroll_data/record_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/real48.h"
#include "data/records.h"
#include "editions/registry.h"
#include "tools/payroll_data/fixture_error.h"

namespace payroll::fixture {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    // Two digits and the terminating zero that snprintf writes.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    text += pair;
  }
  return text;
}

// Takes digits of either case, so "0fA0" gives the bytes 0x0F and 0xA0. An empty text gives no
// bytes.
Bytes FromHex(std::string_view text, const std::string& where) {
  const auto digit = [&](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw FixtureError(where + ": \"" + std::string(text) + "\" is not hex");
  };
  // Has to come before the loop, which reads the digits in pairs and would otherwise run past the
  // end.
  if (text.size() % 2) throw FixtureError(where + ": odd number of hex digits");
  Bytes bytes;
  for (std::size_t i = 0; i < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
  return bytes;
}

// Little-endian access to the bytes of one record.
class Cursor {
 public:
  // The cursor does not own the bytes, so the buffer must outlive it. Its methods are const yet
  // can change the record, since the view alone is constant.
  Cursor(std::span<std::uint8_t> bytes, std::size_t base) : bytes_(bytes), base_(base) {}
  // There is no bounds check: offsets come from a layout, and the buffer must be at least as long
  // as that layout says.
  std::uint8_t& At(std::size_t offset) const { return bytes_[base_ + offset]; }
  std::uint16_t Word(std::size_t offset) const {
    // The low byte comes first: 0x34 followed by 0x12 reads as 0x1234.
    return static_cast<std::uint16_t>(At(offset) | (At(offset + 1) << 8));
  }
  void SetWord(std::size_t offset, std::uint16_t v) const {
    At(offset) = static_cast<std::uint8_t>(v & 0xFF);
    At(offset + 1) = static_cast<std::uint8_t>(v >> 8);
  }
  std::span<std::uint8_t> Span(std::size_t offset, std::size_t size) const {
    return bytes_.subspan(base_ + offset, size);
  }
  // The same bytes with offsets counted from `offset` on.
  Cursor Shifted(std::size_t offset) const { return Cursor(bytes_, base_ + offset); }

 private:
  std::span<std::uint8_t> bytes_;
  std::size_t base_;
};

// Finds the shortest decimal text, from 2 to 12 places, that converts back to the very same six
// bytes. For 0.125 two places lose the last digit, so the result is "0.125", while 12.5 is exact
// at once as "12.50". Bytes that no such text reproduces are given in hex, so nothing is lost by
// rounding.
std::string AmountText(std::span<const std::uint8_t> bytes) {
  Real48::Bytes raw{};
  std::copy(bytes.begin(), bytes.end(), raw.begin());
  const Real48 value = Real48::FromBytes(raw);
  // Some byte patterns may not survive the conversion to a value and back. Those skip the decimal
  // attempts and go straight to hex.
  if (value.ToBytes() == raw) {
    for (int decimals = 2; decimals <= 12; ++decimals) {
      try {
        std::string text = value.ToFixed(decimals);
        if (Real48::FromDecimal(text).ToBytes() == raw) return text;
      } catch (const RunError&) {
        break;  // too large for a decimal text
      }
    }
  }
  return "0x" + Hex(bytes);
}

// Accepts a whole number, a decimal text or the hex form that AmountText writes. A JSON number
// with a fraction is refused, because it would already have passed through binary floating point.
Real48::Bytes AmountBytes(const Json& value, const std::string& where) {
  if (value.is_number_integer()) return Real48::FromInt(value.get<std::int64_t>()).ToBytes();
  if (!value.is_string()) throw FixtureError(where + ": write an amount as text, e.g. \"12.50\"");
  const std::string text = value.get<std::string>();
  if (text.starts_with("0x") || text.starts_with("0X")) {
    const Bytes bytes = FromHex(text.substr(2), where);
    // The length has to be checked before the copy below, which would otherwise overrun the
    // six-byte array.
    if (bytes.size() != 6) throw FixtureError(where + ": an amount in hex has 6 bytes");
    Real48::Bytes raw{};
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return raw;
  }
  try {
    return Real48::FromDecimal(text).ToBytes();
  } catch (const RunError&) {
    throw FixtureError(where + ": \"" + text + "\" is not a decimal amount");
  }
}

std::string DateText(const Cursor& c, std::size_t offset) {
  const auto part = [&](std::size_t k) {
    // Each part is a signed word, so the bytes FF FF print as -1 and not as 65535.
    return std::to_string(static_cast<std::int16_t>(c.Word(offset + 2 * k)));
  };
  return part(0) + "/" + part(1) + "/" + part(2);
}

// Stores "5/3/1998" as the words 5, 3 and 1998. The parts must fit 16 bits but are not checked
// against a calendar. All three are parsed before any is stored, so a bad date leaves the record
// as it was.
void SetDate(const Cursor& c, std::size_t offset, const Json& value, const std::string& where) {
  // A value that is no text becomes an empty one, which then fails at the first number with the
  // same message.
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  std::array<std::int16_t, 3> parts{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t k = 0; k < 3; ++k) {
    const auto [next, error] = std::from_chars(p, end, parts[k]);
    const char expected = k < 2 ? '/' : '\0';
    // The first two numbers must be followed by a slash and the third by the end of the text, so
    // trailing characters are refused.
    if (error != std::errc() || (k < 2 ? next == end || *next != expected : next != end))
      throw FixtureError(where + ": write a date as \"day/month/year\"");
    p = next + 1;
  }
  for (std::size_t k = 0; k < 3; ++k)
    c.SetWord(offset + 2 * k, static_cast<std::uint16_t>(parts[k]));
}

template <class Int>
Int IntegerValue(const Json& value, const std::string& where) {
  // The comparison is made in 64 bits before narrowing. For a byte, 256 is therefore an error and
  // does not wrap round to 0.
  if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<Int>::min() ||
      value.get<std::int64_t>() > std::numeric_limits<Int>::max())
    throw FixtureError(where + ": expected an integer from " +
                       std::to_string(std::numeric_limits<Int>::min()) + " to " +
                       std::to_string(std::numeric_limits<Int>::max()));
  return static_cast<Int>(value.get<std::int64_t>());
}

std::string TextValue(const Json& value, const std::string& where) {
  if (!value.is_string()) throw FixtureError(where + ": expected a text");
  // After the conversion one character is one byte, so callers can compare the size with a field's
  // capacity directly.
  return Cp737Strict(value.get<std::string>(), where);
}

bool AllZero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// The JSON value of a field, or null when it is zero and is left out.
Json FieldToJson(const Cursor& c, const FieldSpec& f) {
  const std::size_t at = f.offset;
  switch (f.kind) {
    case FieldKind::kByte:
      return c.At(at) ? Json(c.At(at)) : Json();
    case FieldKind::kChar:
      return c.At(at) ? Json(cp737::ToUtf8(std::string(1, static_cast<char>(c.At(at))))) : Json();
    case FieldKind::kWord:
      return c.Word(at) ? Json(c.Word(at)) : Json();
    case FieldKind::kReal:
      // The test is on the bytes and not on the value: a pattern that is not all zero is written
      // out even if it should stand for zero.
      return AllZero(c.Span(at, 6)) ? Json() : Json(AmountText(c.Span(at, 6)));
    case FieldKind::kDate:
      return AllZero(c.Span(at, 6)) ? Json() : Json(DateText(c, at));
    case FieldKind::kString: {
      // A length byte larger than the field must not lead the read into the next field. With
      // capacity 20 and a stored length of 200, 20 characters are read, and the rebuilt length of
      // 20 then differs, so "raw" keeps the 200.
      const std::size_t length = std::min<std::size_t>(c.At(at), f.capacity);
      const auto chars = c.Span(at + 1, length);
      return length ? Json(cp737::ToUtf8(std::string(chars.begin(), chars.end()))) : Json();
    }
    case FieldKind::kSlots:
    case FieldKind::kUnused:
      break;
  }
  return {};
}

// Writes one value at its offset and expects the field's bytes to be zero beforehand, since a
// short text does not clear the rest of its field.
void FieldFromJson(const Cursor& c, const FieldSpec& f, const Json& value,
                   const std::string& where) {
  const std::size_t at = f.offset;
  switch (f.kind) {
    case FieldKind::kByte:
      c.At(at) = IntegerValue<std::uint8_t>(value, where);
      return;
    case FieldKind::kChar: {
      const std::string text = TextValue(value, where);
      if (text.size() > 1) throw FixtureError(where + ": expected one character");
      // An empty text stands for the zero byte, the value that FieldToJson leaves out.
      c.At(at) = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
      return;
    }
    case FieldKind::kWord:
      c.SetWord(at, IntegerValue<std::uint16_t>(value, where));
      return;
    case FieldKind::kReal: {
      const Real48::Bytes raw = AmountBytes(value, where);
      std::copy(raw.begin(), raw.end(), c.Span(at, 6).begin());
      return;
    }
    case FieldKind::kDate:
      SetDate(c, at, value, where);
      return;
    case FieldKind::kString: {
      const std::string text = TextValue(value, where);
      if (text.size() > f.capacity)
        throw FixtureError(where + ": longer than " + std::to_string(f.capacity) + " characters");
      // The length is stored in one byte, so a layout must not give a string a capacity above 255.
      c.At(at) = static_cast<std::uint8_t>(text.size());
      std::copy(text.begin(), text.end(), c.Span(at + 1, f.capacity).begin());
      return;
    }
    case FieldKind::kSlots:
    case FieldKind::kUnused:
      return;
  }
}

bool HoldsValue(const FieldSpec& f) {
  return f.kind != FieldKind::kSlots && f.kind != FieldKind::kUnused;
}

// The fields that hold a value go first, in file order, and then each group of slots as an
// array of its slots' objects, up to the last slot that holds anything.
Json FieldsToJson(const Cursor& c, const RecordLayout& layout) {
  Json out = Json::object();
  for (const FieldSpec& f : layout.fields) {
    if (!HoldsValue(f)) continue;
    Json value = FieldToJson(c, f);
    if (!value.is_null()) out[std::string(f.name)] = std::move(value);
  }
  for (const FieldSpec& f : layout.fields) {
    if (f.kind != FieldKind::kSlots) continue;
    Json slots = Json::array();
    // One past the last slot that holds anything. Empty slots before it stay as {} because a
    // slot's place in the array is its index: with just the third of five filled, the array has
    // three entries.
    std::size_t used = 0;
    for (std::size_t s = 0; s < f.count; ++s) {
      Json slot = FieldsToJson(c.Shifted(f.offset + f.slot->size * s), *f.slot);
      if (!slot.empty()) used = s + 1;
      slots.push_back(std::move(slot));
    }
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(used), slots.end());
    if (!slots.empty()) out[std::string(f.name)] = std::move(slots);
  }
  return out;
}

const FieldSpec* FindField(const RecordLayout& layout, std::string_view name) {
  for (const FieldSpec& f : layout.fields)
    if (!f.name.empty() && f.name == name) return &f;
  return nullptr;
}

bool IsComment(std::string_view key) {
  return key.starts_with("_");
}

// Declared ahead because records and slots call each other: a slot is read like a small record of
// its own.
void FieldsFromJson(const Cursor& c, const RecordLayout& layout, const Json& in,
                    const std::string& where, const std::vector<std::string_view>& allowed);

void SlotsFromJson(const Cursor& c, const FieldSpec& group, const Json& slots,
                   const std::string& where) {
  // Fewer slots than the group holds are fine, and the rest keep their zero bytes.
  if (!slots.is_array() || slots.size() > group.count)
    throw FixtureError(where + ": expected an array of at most " + std::to_string(group.count) +
                       " slots");
  for (std::size_t s = 0; s < slots.size(); ++s)
    FieldsFromJson(c.Shifted(group.offset + group.slot->size * s), *group.slot, slots[s],
                   where + "[" + std::to_string(s) + "]", {});
}

// The fields that hold a value first, then the groups of slots.
void FieldsFromJson(const Cursor& c, const RecordLayout& layout, const Json& in,
                    const std::string& where, const std::vector<std::string_view>& allowed) {
  if (!in.is_object()) throw FixtureError(where + ": expected an object");
  for (const auto& [key, value] : in.items()) {
    if (IsComment(key) || std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    const FieldSpec* f = FindField(layout, key);
    if (!f) throw FixtureError(where + ": unknown field \"" + key + "\"");
    if (HoldsValue(*f)) FieldFromJson(c, *f, value, where + "." + key);
  }
  // This second pass goes by the layout and not by the keys. Had a group and a plain field bytes
  // in common, the group's values would be the ones that stay.
  for (const FieldSpec& f : layout.fields)
    if (f.kind == FieldKind::kSlots && in.contains(std::string(f.name)))
      SlotsFromJson(c, f, in.at(std::string(f.name)), where + "." + std::string(f.name));
}

// The runs of bytes where `actual` differs from `rebuilt`, as offset -> hex.
Json RawDifferences(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> rebuilt) {
  // Both spans must have the same length. Neighbouring differences form one run: 00 05 07 00
  // against four zero bytes gives {"1": "0507"}.
  Json raw = Json::object();
  for (std::size_t i = 0; i < actual.size();) {
    if (actual[i] == rebuilt[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < actual.size() && actual[end] != rebuilt[end]) ++end;
    raw[std::to_string(i)] = Hex(actual.subspan(i, end - i));
    i = end;
  }
  return raw;
}

// Overwrites bytes at decimal offsets from the start of the record. A patch may cross field
// borders but cannot lengthen the record.
void ApplyRaw(std::span<std::uint8_t> bytes, const Json& raw, const std::string& where) {
  if (!raw.is_object()) throw FixtureError(where + ": expected an object of offset: hex");
  for (const auto& [key, value] : raw.items()) {
    std::size_t offset = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), offset);
    if (error != std::errc() || end != key.data() + key.size())
      throw FixtureError(where + ": \"" + key + "\" is not an offset");
    if (!value.is_string()) throw FixtureError(where + "." + key + ": expected hex bytes");
    const Bytes patch = FromHex(value.get<std::string>(), where + "." + key);
    // Comparing with the space that remains avoids the sum of offset and size, which could wrap
    // round for a huge offset.
    if (offset > bytes.size() || patch.size() > bytes.size() - offset)
      throw FixtureError(where + "." + key + ": beyond the end of the record");
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
}

// The record from its fields alone, raw bytes not applied.
Bytes FieldsOnly(const Json& record, const RecordLayout& layout, const std::string& where,
                 std::initializer_list<std::string_view> extraKeys) {
  // Starting from zero is what lets the JSON leave out zero fields.
  Bytes bytes(layout.size, 0);
  std::vector<std::string_view> allowed(extraKeys);
  // Makes the field reader pass over "raw", which RecordFromJson applies afterwards and
  // RecordToJson works out by comparison.
  allowed.push_back("raw");
  FieldsFromJson(Cursor(bytes, 0), layout, record, where, allowed);
  return bytes;
}

// The unit list's layout, then those of the editions' month files, each once.
std::vector<const RecordLayout*> KnownLayouts() {
  std::vector<const RecordLayout*> layouts = {&UnitEntry::kLayout};
  // Layouts are compared by address, so editions that share one layout object add it once.
  for (const RegisteredEdition& entry : kRegisteredEditions)
    if (std::ranges::find(layouts, &entry.layout) == layouts.end())
      layouts.push_back(&entry.layout);
  return layouts;
}

}  // namespace

std::vector<std::string> LayoutNames() {
  std::vector<std::string> names;
  for (const RecordLayout* layout : KnownLayouts()) names.emplace_back(layout->name);
  return names;
}

// Joins the names with commas, except before the last one: a, b and c with " or " give "a, b or
// c". The list is never empty, as the unit list's layout is always in it, so taking the front is
// valid.
std::string LayoutList(std::string_view beforeLast) {
  const std::vector<std::string> names = LayoutNames();
  std::string list = names.front();
  for (std::size_t k = 1; k < names.size(); ++k)
    list += (k + 1 == names.size() ? std::string(beforeLast) : ", ") + names[k];
  return list;
}

// The reference is to a layout that the registry or UnitEntry holds, not to the temporary list of
// pointers, so it stays valid after the return.
const RecordLayout& LayoutNamed(std::string_view name) {
  for (const RecordLayout* layout : KnownLayouts())
    if (layout->name == name) return *layout;
  throw FixtureError("unknown record layout \"" + std::string(name) + "\" (use " +
                     LayoutList(" or ") + ")");
}

std::string Cp737Strict(std::string_view utf8, const std::string& where) {
  std::string text;
  for (std::size_t pos = 0; pos < utf8.size();) {
    // The decoder moves pos past the character it read, which is why the loop has no step of its
    // own.
    const char32_t cp = cp737::DecodeUtf8(utf8, pos);
    const int byte = cp737::FromUnicode(cp);
    if (byte < 0 || cp == U'\uFFFD')
      throw FixtureError(where + ": a character that code page 737 lacks");
    text += static_cast<char>(byte);
  }
  return text;
}

Json RecordToJson(std::span<const std::uint8_t> bytes, const RecordLayout& layout) {
  if (bytes.size() != layout.size) throw FixtureError("record of the wrong size");
  // A cursor needs bytes it may change, and the input is read-only.
  Bytes copy(bytes.begin(), bytes.end());
  Json record = FieldsToJson(Cursor(copy, 0), layout);
  // Rebuilding with the same code that reads descriptions shows exactly what the fields fail to
  // carry, such as old characters behind a shorter text or bytes that belong to no named field.
  Json raw = RawDifferences(bytes, FieldsOnly(record, layout, "record", {}));
  if (!raw.empty()) record["raw"] = std::move(raw);
  return record;
}

std::vector<std::uint8_t> RecordFromJson(const Json& record, const RecordLayout& layout,
                                         const std::string& where,
                                         std::initializer_list<std::string_view> extraKeys) {
  Bytes bytes = FieldsOnly(record, layout, where, extraKeys);
  // Comes after the fields so that the raw bytes win where both give a value.
  if (record.contains("raw")) ApplyRaw(bytes, record.at("raw"), where + ".raw");
  return bytes;
}

Json RecordsToJson(std::span<const std::uint8_t> bytes, const RecordLayout& layout) {
  Json records = Json::array();
  // Stops before an incomplete record: 120 bytes with records of 50 give those at 0 and 50. The
  // layout's size must not be zero, or the loop would never advance.
  for (std::size_t at = 0; at + layout.size <= bytes.size(); at += layout.size)
    records.push_back(RecordToJson(bytes.subspan(at, layout.size), layout));
  return records;
}

std::vector<std::uint8_t> RecordsFromJson(const Json& records, const RecordLayout& layout,
                                          const std::string& where,
                                          std::initializer_list<std::string_view> extraKeys) {
  if (!records.is_array()) throw FixtureError(where + ": expected an array of records");
  Bytes bytes;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const Bytes record =
        RecordFromJson(records[k], layout, where + "[" + std::to_string(k) + "]", extraKeys);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

}  // namespace payroll::fixture
