#pragma once

// CRewriteRecord and CRewriteGroup: the records the content rewriter
// builds from a holder's page objects. A leaf record draws one object
// after writing the state groups it needs (general state, colours, line
// state, text state); a group writes its children between its own
// opening and closing operators. Each record runs Begin, Write and End;
// a record that fails makes the whole rewrite fail.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumClipPath;
class CPdfiumPageObject;
class CRewriteContext;

enum class RewriteRecordKind : uint32_t {
  kText = 1,
  kPath = 2,
  kImage = 3,
  kShading = 4,
  kForm = 5,
  kInlineImage = 6,
  kTextBlock = 7,
  kMarkedContent = 8,
  kClip = 9,
  kRoot = 10,
};

class CRewriteRecord {
 public:
  CRewriteRecord(CRewriteContext* context, CPdfiumPageObject* object) : context_(context), object_(object) {}
  virtual ~CRewriteRecord() = default;
  CRewriteRecord(const CRewriteRecord&) = delete;
  CRewriteRecord& operator=(const CRewriteRecord&) = delete;

  virtual bool Write(std::string* out) = 0;
  virtual RewriteRecordKind GetKind() const = 0;
  // Leaf records: Begin only checks for a context; End closes the saved
  // state the record opened.
  virtual bool Begin(std::string* out) { return context_ != nullptr; }
  virtual bool End(std::string* out);
  // The identity, the text matrix for text, the image matrix for inline
  // images.
  virtual CPdfiumMatrix GetMatrix() const { return CPdfiumMatrix(); }
  // The object's clip; null for groups.
  virtual const CPdfiumClipPath* GetClip() const;

  CPdfiumPageObject* GetObject() const { return object_; }
  CRewriteRecord* GetParent() const { return parent_; }
  void SetParent(CRewriteRecord* parent) { parent_ = parent; }
  // Set for text written as part of a clip (no render mode).
  bool clipMode = false;
  // The state groups the record writes: 1 general state, 2 colours, 4 line
  // state, 8 text state.
  uint32_t stateMask = 15;

 protected:
  // "q" with a private copy of the state in force, unless the holder has a
  // single object; End then writes "Q" and pops it.
  void SaveState(std::string* out);
  // The state groups of the object (see stateMask); false when one cannot
  // be written. Inside a text block a "gs" needing "cm" restarts the block
  // (*restarted set).
  bool WriteStates(std::string* out, bool inTextBlock = false, bool* restarted = nullptr);
  // Leaf drawing: the state groups with the transformation in force kept
  // across them.
  bool WriteStatesKeepingTransformation(std::string* out);

  CRewriteContext* context_;
  CPdfiumPageObject* object_;
  bool saved_ = false;
  CRewriteRecord* parent_ = nullptr;
};

class CRewriteGroup : public CRewriteRecord {
 public:
  explicit CRewriteGroup(CRewriteContext* context) : CRewriteRecord(context, nullptr) {}

  // Runs Begin, Write and End of each child in order; false at the first
  // child that fails.
  bool Write(std::string* out) override;
  bool Begin(std::string* out) override { return true; }
  bool End(std::string* out) override { return true; }
  const CPdfiumClipPath* GetClip() const override { return nullptr; }
  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kRoot; }

  void AddChild(std::unique_ptr<CRewriteRecord> child);
  std::vector<std::unique_ptr<CRewriteRecord>>& Children() { return children_; }

 private:
  std::vector<std::unique_ptr<CRewriteRecord>> children_;
};
