#pragma once

// cairo's handle types, declared without cairo's headers so that render
// headers can pass them around; only .cpp files include cairo.h.

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;
