#pragma once

// CDocxHyperlink: linked text as a w:hyperlink holding the link's runs.
// Web addresses (kind 1) and e-mail addresses (kind 3) become external
// relationships of the main document, pages of the document (kind 4) the
// anchor of their page bookmark "_bookmark<index>". Only http, https and
// mailto targets and pages become links: any other target (another scheme,
// no scheme, file links of kind 2, UNC paths) leaves the text as plain runs
// of the paragraph and the w:hyperlink leaves the paragraph.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

class CDocxLayoutTarget;
namespace wml {
class CHyperlink;
class CParagraph;
}  // namespace wml

// Link kinds of SetTarget.
enum DocxLinkKind : int32_t {
  kDocxLinkWeb = 1,
  kDocxLinkFile = 2,
  kDocxLinkMail = 3,
  kDocxLinkPage = 4,
};

class CDocxHyperlink final : public IWriterHyperlink {
 public:
  // `paragraph` holds `element` and receives the runs of a link that is
  // not kept.
  CDocxHyperlink(std::weak_ptr<CDocxLayoutTarget> target, std::shared_ptr<wml::CHyperlink> element,
                 std::shared_ptr<wml::CParagraph> paragraph);
  ~CDocxHyperlink() override = default;

  // Slots 0 to 3: not used by this writer (all zero).
  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // Slot 4: a run of the link (plain runs of the paragraph once the target
  // was refused), with field markers for an enclosure code other than 0.
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // Slot 5: the target text as SetTarget received it.
  std::wstring GetTarget() override { return text_; }
  // Slot 6: the target and its kind (see the class comment).
  void SetTarget(const std::wstring& target, int32_t kind) override;
  // Slot 7: nothing.
  void SetColor(uint8_t, uint8_t, uint8_t) override {}

  // True once SetTarget refused the target.
  bool IsPlain() const { return plain_; }

 private:
  // Moves what the w:hyperlink holds into the paragraph at its place and
  // takes it out.
  void Unwrap();

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<wml::CHyperlink> element_;
  std::shared_ptr<wml::CParagraph> paragraph_;
  std::wstring text_;
  bool plain_ = false;
};

// The relationship target of a web address: "&#" becomes "& #", then
// double quotes, "[" and "]" become "%22", "%5b" and "%5d".
std::wstring EscapeWebLink(std::wstring text);
// A mail target: "mailto:" in front unless the text starts with it; an
// empty text stays empty.
std::wstring MakeMailLink(std::wstring text);
// True for a target that may become an active link: it starts with
// "http://", "https://" or "mailto:" (letters in any case) and has more
// after the scheme.
bool IsActiveLinkTarget(const std::wstring& target);
