#pragma once

// The subtype operations of the public annotation objects (slots from 20
// on): review state of Text, pop-up open state and parent, polygon and
// polyline intents, the attached file, link actions and destinations, and
// the actions of widgets and screens. Each clears the last error first; a
// null handle answers 0x80131509.

#include <cstdint>

#include "api/public/pdf_annotation.h"

class CAnnotHandle;
class CEngineDocument;

namespace subtype_slots {

int32_t GetStateModel(CAnnotHandle* handle);
bool SetStateModel(CAnnotHandle* handle, int32_t model);
int32_t GetState(CAnnotHandle* handle);
bool SetState(CAnnotHandle* handle, int32_t state);

bool GetOpen(CAnnotHandle* handle);
bool SetOpen(CAnnotHandle* handle, bool open);
IPdfAnnotation* GetParent(CAnnotHandle* handle, CEngineDocument* document);
bool SetParent(CAnnotHandle* handle, CEngineDocument* document, IPdfAnnotation* parent);

// `polyLine` selects the PolyLine reading of the engine's intent.
uint32_t GetIntent(CAnnotHandle* handle, bool polyLine);
bool SetIntent(CAnnotHandle* handle, bool polyLine, uint32_t intent);

IPdfFileSpec* GetFileSpec(CAnnotHandle* handle, CEngineDocument* document);
bool SetFileSpec(CAnnotHandle* handle, CEngineDocument* document, IPdfFileSpec* fileSpec);

bool SetAction(CAnnotHandle* handle, CEngineDocument* document, IPdfActionList* actions);
IPdfActionList* GetAction(CAnnotHandle* handle, CEngineDocument* document);
IPdfAction* GetAdditionalActions(CAnnotHandle* handle, CEngineDocument* document);
IPdfDestination* GetDest(CAnnotHandle* handle, CEngineDocument* document);
bool SetDest(CAnnotHandle* handle, CEngineDocument* document, IPdfDestination* destination);
IPdfURIAction* GetURIAction(CAnnotHandle* handle, CEngineDocument* document);
bool SetURIAction(CAnnotHandle* handle, CEngineDocument* document, IPdfURIAction* action);

}  // namespace subtype_slots
