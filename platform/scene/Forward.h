// Forward declarations of the scene kernel's types.
#pragma once

namespace platform {

class EngineObject;
class GameObject;
class Component;
class Transform;
class Behaviour;
class ScriptComponent;
struct Scene;
class ReferenceMap;

} // namespace platform
