#pragma once

// CFontMatcher: the interface of the match strategies. A strategy finds a
// face for a text among the candidate faces it is given (or for them in
// the installed fonts) and hands it to its font source (ResolveMatch), whose
// answer is the strategy's. The caller sets the font source and the option
// bits before each call.

#include <cstdint>
#include <memory>
#include <string>

#include "fonts/font_list.h"

// Option bits of the strategies.
enum : uint32_t {
  kMatchOptionCffAllowed = 1,  // candidates may be replaced by CFF-outline families
  kMatchOptionAllowNew = 2,    // passed as allow-new to GetFontForText
  kMatchOptionVertical = 4,    // the replacing family must be vertical
  kMatchOptionForce = 8,       // passed as force to GetFontForText
};

class CFontMatcher {
 public:
  virtual ~CFontMatcher() = default;

  // A font for the text (one character, or empty) in place of the
  // candidates; empty when the strategy finds none.
  virtual std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) = 0;

  void SetFontSource(std::shared_ptr<IFontList> source) { fontSource_ = std::move(source); }
  const std::shared_ptr<IFontList>& GetFontSource() const { return fontSource_; }
  void SetOptions(uint32_t options) { options_ = options; }
  uint32_t GetOptions() const { return options_; }

 protected:
  std::shared_ptr<IFontList> fontSource_;
  uint32_t options_ = kMatchOptionCffAllowed;
};

// GetFontForText of the strategy's font source, with allow-new and force
// from its options.
std::shared_ptr<IFontInfo> ResolveMatch(const CFontMatcher& strategy, const std::shared_ptr<IFontInfo>& face,
                                        const std::wstring& text);
