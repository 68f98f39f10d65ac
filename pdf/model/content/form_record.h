#pragma once

// CFormRecord: a form XObject drawn with "Do" under the CTM of its Do in a
// saved state. With recurseForms the form's own content is rewritten once
// per optimisation run (its stream's number enters the form set), starting
// from the graphics state in force where it is drawn.

#include "pdf/model/content/rewrite_record.h"

class CFormRecord : public CRewriteRecord {
 public:
  using CRewriteRecord::CRewriteRecord;

  RewriteRecordKind GetKind() const override { return RewriteRecordKind::kForm; }
  // Fails when the form stream cannot be named, or when the rewrite of the
  // form fails.
  bool Write(std::string* out) override;
};
