#pragma once

// Conversions between engine action chains and public action lists.

#include <memory>

#include "api/public/pdf_action.h"

class CActionDict;
class CEngineDocument;
class CPdfiumDictionary;

// A new list (one reference) of public actions for the action and its Next
// chain, depth first; a chain that loops back ends where it repeats. Types
// without a public class are skipped. Null when memory runs out.
IPdfActionList* WrapAction(const CActionDict& action, CEngineDocument* document);
// A new action chain for the actions of `list` (copies, each the Next of
// the one before); null when the list yields no library action.
std::unique_ptr<CPdfiumDictionary> UnwrapAction(IPdfActionList* list);
