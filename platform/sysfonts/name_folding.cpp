#include "platform/sysfonts/name_folding.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <vector>

#include "platform/sysfonts/limits.h"

namespace sysfonts {

std::string FoldName(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > kMaxFontNameBytes) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  std::vector<UChar> units(utf8.size() + 1);
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return {};
  // Full folding can lengthen a text up to three times.
  std::vector<UChar> folded(static_cast<size_t>(length) * 3 + 1);
  int32_t foldedLength = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), units.data(),
                                       length, U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return {};
  std::string out(static_cast<size_t>(foldedLength) * 3 + 1, '\0');
  int32_t outLength = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength, folded.data(), foldedLength, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(outLength));
  return out;
}

}  // namespace sysfonts
