// The template readers of the stand-in engine's own component types (lights, audio sources,
// animators, ...). The engine knows its own types: reading a template registers them first,
// once, so that no caller has to. Types of the layers above register theirs themselves.
// Main thread only.
#pragma once

namespace platform {

// Registers every engine type's reader; later calls do nothing.
void RegisterEngineTemplateReaders();

} // namespace platform
