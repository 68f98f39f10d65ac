#pragma once

// What every save of a public document does to the engine document first:
// annotations created since the last save are completed (appearance and
// required keys), and the page tree is made to say what the page list
// holds (see CPdfiumDocument::RepairPageTreeForSave), so that a file whose
// tree was damaged or whose counts lie is written with the pages it shows.

class CEngineDocument;

void PrepareForSave(CEngineDocument* engine);
