#pragma once

// Recording page writers: an ILayoutTarget with the units of one of the
// six page writers (docx, Word 97, pptx, PowerPoint 97, Pages, HWPX) whose
// page builder, groups and element objects record every slot call in a
// CallLog and answer what a simple writer would: getters return what was
// set last, every Add... and New... slot hands out a new recording object
// (or nothing, where the log says so), label offers are accepted unless
// the log says nothing for them. Conversions are recorded with their
// answer. A log made disabled gives a null target of the same units for
// timing.

#include <memory>

#include "layout/export/layout_target.h"
#include "tests/support/call_log.h"

namespace export_test {

// The target of one writer kind (LayoutTargetKind) over `log`.
std::shared_ptr<ILayoutTarget> MakeRecordingLayoutTarget(uint32_t kind, std::shared_ptr<CallLog> log);

// The six writer kinds in table order.
inline constexpr uint32_t kAllLayoutTargetKinds[] = {kLayoutTargetDocx,  kLayoutTargetWord97,
                                                     kLayoutTargetPptx,  kLayoutTargetPowerPoint97,
                                                     kLayoutTargetPages, kLayoutTargetHwpx};

// "docx", "doc", "pptx", "ppt", "pages", "hwpx".
const char* LayoutTargetKindName(uint32_t kind);

}  // namespace export_test
