// The editor's tag on a placed object: where its template came from, whether it is static, a
// tile-collider or part of a pattern, its layer's name, its collision setting in the editor, and
// the chunk grid it was entered into. No host code reads it; templates made by the editor carry
// it, so its template reader is registered (RegisterCombineTemplateReaders). Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string>

namespace world {

class PartitionSystem;

class uteTagObject : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(uteTagObject)
    MORVANE_DECLARED_FIELDS(uteTagObject, objPath, isStatic, isTC, layerName, isPattern, editorNoCollision, buildTilesToMapPartitionSystem)
public:
    uteTagObject() = default;
    uteTagObject(const uteTagObject& other) = default;
    MORVANE_COMPONENT_CLONE(uteTagObject)

    std::u16string objPath;
    bool isStatic = false;
    bool isTC = false;
    std::u16string layerName;
    bool isPattern = false;
    int32_t editorNoCollision = 0;
    // Set by the editor's build; a template never sets it.
    lang::Ref<PartitionSystem> buildTilesToMapPartitionSystem;
};

// Registers the template readers of the combining components: uteTagObject with its plain
// fields ("objPath", "isStatic", "isTC", "layerName", "isPattern", "editorNoCollision").
void RegisterCombineTemplateReaders();

} // namespace world
