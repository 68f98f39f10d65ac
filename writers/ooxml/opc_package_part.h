#pragma once

#include <memory>
#include <string>

#include "writers/ooxml/opc_part.h"

class COpcRelationships;

// A part with relationships of its own, and the package's two flags: in
// stream mode the part keeps its bulk content in temporary files while the
// document is built; with option 2 it releases its content once saved. The
// subclasses that read the flags override Save.
class COpcPackagePart : public COpcPart {
 public:
  COpcPackagePart(std::wstring folder, std::wstring name,
                  std::shared_ptr<COpcRelationships> relationships);

  // Saves the part, then its relationships part; false when either fails
  // (the relationships are not saved when the part fails).
  bool Save(const std::wstring& workingFolder) override;
  // Saves the relationships part when there is one; its result, true
  // without one.
  virtual bool SaveRelationships(const std::wstring& workingFolder);

  std::shared_ptr<COpcRelationships> GetRelationships() const { return relationships_; }
  // Sets both flags.
  void SetStreamMode(bool on) { streamMode_ = option2_ = on; }
  void SetOption2(bool on) { option2_ = on; }
  bool GetStreamMode() const { return streamMode_; }
  bool GetOption2() const { return option2_; }

 private:
  std::shared_ptr<COpcRelationships> relationships_;
  bool streamMode_ = false;
  bool option2_ = false;
};
