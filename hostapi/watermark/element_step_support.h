#pragma once

// Reference bookkeeping shared by the element collections' edit steps.

#include "hostapi/watermark/watermark_manager.h"

// Adds a reference to every non-null content of the list.
void AddRefContents(const ContentList& list);
// Releases every non-null content of the list and empties it.
void ReleaseContents(ContentList* list);
// Sets the last error to 0x80131509 and answers false.
bool FailedElementStep();
// Places `content` on its pages through `manager` (apply) or takes it off
// them; false with 0x80131509 when either is missing or the manager
// answers false.
bool RunElementContentStep(CWatermarkManager* manager, IPdfArtifactContent* content, bool apply, IPdfProgress* progress);
