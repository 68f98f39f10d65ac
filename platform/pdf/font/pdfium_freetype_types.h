#pragma once

// FreeType's handle types, declared without FreeType's headers so that
// font headers can pass faces around; only .cpp files include FreeType.

struct FT_FaceRec_;
typedef struct FT_FaceRec_* FT_Face;
struct FT_LibraryRec_;
typedef struct FT_LibraryRec_* FT_Library;
