// The root of every engine object (scene objects, components, and later textures, meshes,
// sounds...): a name, a process-unique instance id and a destroyed flag. A destroyed object
// still exists as long as someone holds a Ref to it, but the engine treats it as null:
// IsAlive() is false for it and EngineEquals(obj, nullptr) is true.
// Destroy() is deferred to the end of the frame (optionally later, by game time);
// DestroyImmediate() destroys at once. Main thread only.
#pragma once

#include "lang/Object.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

class EngineObject : public lang::Object {
    MORVANE_OBJECT_TYPE(EngineObject)
public:
    ~EngineObject() override = default;

    virtual std::u16string GetName() const { return m_name; }
    virtual void SetName(std::u16string name) { m_name = std::move(name); }
    int32_t GetInstanceID() const { return m_instanceId; }
    bool IsDestroyed() const { return m_destroyed; }

    // Destroys the object at the end of the current frame, or once `delaySeconds` of game
    // time have passed. Null and already destroyed objects are ignored.
    static void Destroy(const lang::Ref<EngineObject>& object, float delaySeconds = 0.0f);
    // Destroys the object now (its callbacks run before this returns).
    static void DestroyImmediate(const lang::Ref<EngineObject>& object);

    // Runs the deferred destroys that are due; the frame loop calls it at the end of a frame.
    static void ProcessPendingDestroys();
    // Forgets pending destroys without running them (test reset).
    static void ClearPendingDestroys();

    std::u16string ToString() const override;

protected:
    explicit EngineObject(std::u16string name = {});
    // A copy is a new object: new instance id, not destroyed, same name.
    EngineObject(const EngineObject& other);
    EngineObject& operator=(const EngineObject&) = delete;

    // Does the work of destroying; the default only marks the object. Overrides must end by
    // calling MarkDestroyed() (directly or through the base version).
    virtual void DestroyNow() { MarkDestroyed(); }
    void MarkDestroyed() { m_destroyed = true; }

    const std::u16string& StoredName() const { return m_name; }

    template <class T>
    lang::Ref<T> SelfRef() const
    {
        return std::static_pointer_cast<T>(std::const_pointer_cast<lang::Object>(shared_from_this()));
    }

private:
    std::u16string m_name;
    int32_t m_instanceId;
    bool m_destroyed = false;
};

// True for a non-null reference that is not a destroyed engine object.
bool IsAlive(const lang::Ref<lang::Object>& object);
// The same for a reference typed as an engine object: no cast and no copy of the reference.
template <class T>
    requires std::is_base_of_v<EngineObject, T>
bool IsAlive(const lang::Ref<T>& object)
{
    return object && !object->IsDestroyed();
}
// The engine's equality of references: a destroyed engine object equals null; otherwise
// engine objects compare by identity and other objects by their own Equals.
bool EngineEquals(const lang::Ref<lang::Object>& a, const lang::Ref<lang::Object>& b);

} // namespace platform
