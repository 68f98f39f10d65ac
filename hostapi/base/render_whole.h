#pragma once

// RenderWhole: draws a render context onto a device in one go, with the
// default render options: the progressive renderer is started and run on
// until it stops, inside one StartRendering/EndRendering pair.

class CPdfiumRenderContext;
class CPdfiumRenderDevice;

// True when the renderer finished (rather than stopping on a failure).
bool RenderWhole(CPdfiumRenderContext* context, CPdfiumRenderDevice* device);
