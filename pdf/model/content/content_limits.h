#pragma once

// Limits of the content writers against hostile input.

#include <cstddef>

namespace content_limits {

// Holders with more page objects than this skip the key-by-key search of
// existing graphics-state resources (the search for an identical one
// stays).
inline constexpr size_t kMaxObjectsForExtGStateSearch = 4999;
// Nested containers that making a resource's nested objects indirect
// follows; deeper ones are left as they are.
inline constexpr int kMaxNestedObjectDepth = 64;
// Objects that walk visits at most for one resource.
inline constexpr size_t kMaxNestedObjectVisits = 100000;
// Scopes a content writer opens at most; deeper marked content is written
// flat.
inline constexpr size_t kMaxScopeDepth = 1024;
// Forms drawn inside forms that a rewrite follows with recurseForms;
// deeper ones keep their content.
inline constexpr int kMaxFormRewriteDepth = 32;
// Output bytes reserved per page object by the generator.
inline constexpr size_t kGeneratorBytesPerObject = 512;
// Output bytes the rewriter reserves up front.
inline constexpr size_t kRewriterInitialBuffer = 10240;

}  // namespace content_limits
