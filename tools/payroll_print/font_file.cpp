/*
 * Finds the font file in two steps: fontconfig is asked first, then the fixed Debian path is
 * tried. Either result must be an existing regular file, and RunError is thrown when both steps
 * fail.
 */
#include "tools/payroll_print/font_file.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "core/errors.h"

namespace payroll {
namespace {

constexpr std::string_view kFamily = "DejaVu Sans Mono";
constexpr std::string_view kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The view's length is lost here, so the text must end in a NUL, as a string literal does.
const FcChar8* FcText(std::string_view text) {
  return reinterpret_cast<const FcChar8*>(text.data());
}

// The file fontconfig gives for the family, or empty when its best match is another family.
std::string MatchThroughFontconfig() {
  if (!FcInit()) return {};
  const Pattern wanted(FcNameParse(FcText("DejaVu Sans Mono:style=Book")));
  if (!wanted) return {};
  // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
  // rules first and then the defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  // fontconfig answers with the nearest font it has, so a match alone proves nothing; if another
  // family comes back, the result is empty and the caller goes on to the Debian path.
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      kFamily != reinterpret_cast<const char*>(family))
    return {};
  // The text belongs to the match, so it is copied into the returned string before the match is
  // destroyed.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string FindMonospacedFont() {
  std::error_code ignored;
  std::string file = MatchThroughFontconfig();
  if (!file.empty() && std::filesystem::is_regular_file(file, ignored)) return file;
  if (std::filesystem::is_regular_file(kDebianPath, ignored)) return std::string(kDebianPath);
  throw RunError(error_code::kFileNotFound,
                 "δε βρίσκω τη γραμματοσειρά DejaVu Sans Mono / font DejaVu Sans Mono not found: "
                 "install the Debian package fonts-dejavu-core");
}

}  // namespace payroll
