#pragma once

// The page-artefact engine's part of the wiring: the elements and the
// manager that the document's element collections reach through pdf/api.

// Fills pdf/api's element table.
void WireArtifactElements();
