#include "pdf/annot/format/xml_depth.h"

namespace {

// The index behind the first `end` at or after `from`; the text's size
// when there is none.
size_t After(std::string_view text, size_t from, std::string_view end) {
  size_t at = text.find(end, from);
  return at == std::string_view::npos ? text.size() : at + end.size();
}

}  // namespace

bool XmlNestingWithin(std::string_view text, size_t limit) {
  size_t depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) break;
    std::string_view rest = text.substr(lt);
    if (rest.starts_with("<!--")) {
      i = After(text, lt + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = After(text, lt + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      i = After(text, lt + 2, "?>");
    } else if (rest.starts_with("<!")) {
      i = After(text, lt + 2, ">");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      i = After(text, lt + 2, ">");
    } else {
      // A start tag: up to its ">" outside quoted attribute values.
      if (++depth > limit) return false;
      size_t k = lt + 1;
      char quote = '\0';
      for (; k < text.size(); ++k) {
        char c = text[k];
        if (quote != '\0') {
          if (c == quote) quote = '\0';
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (k < text.size() && k > lt + 1 && text[k - 1] == '/') --depth;
      i = k + 1;
    }
  }
  return true;
}
