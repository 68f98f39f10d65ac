#pragma once

// Fills the factory's wiring table and registers the platform modules, once
// per process. CreateFactory calls it; tests of upper layers that link the
// library statically may call it themselves.
void WireLibrary();
