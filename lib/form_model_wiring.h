#pragma once

// The form layer's part of the document model's wiring: the form model
// maker, the platform form of a model, the widget maintenance of a page
// being removed, and the field lookups that flattening runs on.

struct EngineModelWiring;

// Fills the form entries of `wiring`.
void WireFormModel(EngineModelWiring& wiring);
