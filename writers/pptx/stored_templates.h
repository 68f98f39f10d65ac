#pragma once

// The stored slide master, slide layouts and theme of every presentation:
// XML texts (UTF-8, each with its declaration and one root element) that
// the build embeds from writers/pptx/templates.

#include <cstddef>
#include <string_view>

enum class StoredTemplate : size_t {
  kSlideMaster = 0,
  // Layouts 1 to 11 follow in order: kSlideLayout1 + (k - 1).
  kSlideLayout1 = 1,
  kTheme = 12,
};

inline constexpr size_t kStoredLayoutCount = 11;

// The layout k (1 to 11).
inline StoredTemplate StoredSlideLayout(size_t k) {
  return static_cast<StoredTemplate>(static_cast<size_t>(StoredTemplate::kSlideLayout1) + k - 1);
}

// The text; empty for a value outside the table.
std::string_view StoredTemplateText(StoredTemplate which);
