#pragma once

// CDocTextRun: one run of a Word 97 story. Making it starts a new run
// record in its story, without the formatting of the run before it; SetText appends the text to the story, wrapped in an
// EQ field (" eq \o\ac(" enclosure character "," text ")") for an enclosed
// character. Document-bound runs write through the Word file object, so
// that its character counts follow; story-bound runs (table text) write
// into their own story. The run's properties write their settings into
// its record when SetText places the text (doc_run_properties.h).

#include <cstdint>
#include <memory>
#include <string>

#include <optional>

#include "layout/export/text_targets.h"
#include "writers/office97/doc/builder/doc_run_properties.h"

namespace doc97 {

class CWordFile;
class WordDocumentProperties;
struct CChpxRun;

class CDocTextRun final : public IWriterRun, public std::enable_shared_from_this<CDocTextRun> {
 public:
  // `faces` is the face answer the run's properties share with the runs
  // of its body.
  CDocTextRun(const std::shared_ptr<CWordFile>& file, bool inTextBox, bool inTable, int32_t enclosure,
              std::shared_ptr<CFaceAnswer> faces = nullptr);
  // `fontFile` gives the run properties their font table.
  CDocTextRun(const std::shared_ptr<WordDocumentProperties>& story, int32_t enclosure,
              const std::shared_ptr<CWordFile>& fontFile = nullptr, std::shared_ptr<CFaceAnswer> faces = nullptr);
  ~CDocTextRun() override = default;

  // Slot 0: the run's character properties, one object held with the run
  // (its settings are written when the last holder of either lets go);
  // empty when its record is gone before they are first asked for.
  std::shared_ptr<IRunProperties> NewProperties() override;
  // Slot 1.
  void SetText(const std::wstring& text, int32_t flag) override;

 private:
  std::weak_ptr<CWordFile> file_;
  std::weak_ptr<WordDocumentProperties> story_;
  std::weak_ptr<CChpxRun> run_;
  std::optional<CDocRunProperties> properties_;
  std::shared_ptr<CFaceAnswer> faces_;
  int32_t enclosure_ = 0;
  bool inTextBox_ = false;
  bool inTable_ = false;
};

// The field instruction in front of an enclosed character: " eq \o\ac("
// with the enclosure character of the kind and ","; empty for kind 0.
std::u32string EnclosurePrefix(int32_t enclosure);

}  // namespace doc97
