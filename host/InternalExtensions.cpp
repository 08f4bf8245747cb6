#include "host/InternalExtensions.h"

#include "host/LoadFromAssembly.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace host {

const lang::TypeInfo& InternalExtensions::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "InternalExtensions",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

void InternalExtensions::ShowLoadingScreen(bool show)
{
    if (!useLoadingScreen && show)
        return;
    lang::Ref<platform::GameObject> canvas = platform::GameObject::Find(u"CanvasLoadingScreen");
    if (!canvas)
        return;
    const platform::Transform& transform = lang::deref(canvas->transform());
    for (int32_t i = 0; i < transform.childCount(); ++i)
        lang::deref(lang::deref(transform.GetChild(i)).gameObject()).SetActive(show);
}

bool InternalExtensions::Exists(int32_t handle)
{
    lang::Ref<lang::Object> object = NativeScriptBindingsObjectStore::GetObject(handle);
    if (!object)
        return false;
    if (auto engineObject = lang::TryCast<platform::EngineObject>(object))
        return !engineObject->IsDestroyed();
    return true;
}

void InternalExtensions::DebugHostHeapUsage()
{
    // The type name carries a stray letter; only its last part is used to find the type.
    LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindingss.ObjectStore", "DebugHostHeapUsage", std::nullopt);
}

} // namespace host

namespace host {

lang::Ref<lang::String> InternalExtensions::ToJson(const lang::Ref<platform::EngineObject>& object)
{
    const platform::EngineObject& o = lang::deref(object);
    nlohmann::ordered_json json;
    json["name"] = lang::text::EncodeUtf8(o.GetName());
    if (auto go = lang::TryCast<platform::GameObject>(object)) {
        json["active"] = go->activeSelf();
        json["layer"] = go->layer();
        json["tag"] = lang::text::EncodeUtf8(go->tag());
    }
    return lang::String::FromUtf8Lossy(json.dump());
}

void InternalExtensions::FromJsonOverwrite(const lang::Ref<lang::String>& json, const lang::Ref<platform::EngineObject>& object)
{
    const std::string text = lang::text::EncodeUtf8(lang::deref(json).Units());
    platform::EngineObject& o = lang::deref(object);
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        lang::Throw<lang::ArgumentException>(u"FromJsonOverwrite: the text is not a JSON object");
    auto field = [&](const char* key, auto isKind) -> const nlohmann::json* {
        auto it = parsed.find(key);
        if (it == parsed.end())
            return nullptr;
        if (!isKind(*it))
            lang::Throw<lang::ArgumentException>(u"FromJsonOverwrite: the field " + lang::text::DecodeUtf8Lossy(key) + u" has the wrong kind");
        return &*it;
    };
    auto isString = [](const nlohmann::json& j) { return j.is_string(); };
    auto go = lang::TryCast<platform::GameObject>(object);
    // Every field is checked before anything changes.
    const nlohmann::json* name = field("name", isString);
    const nlohmann::json* active = go ? field("active", [](const nlohmann::json& j) { return j.is_boolean(); }) : nullptr;
    const nlohmann::json* layer = go ? field("layer", [](const nlohmann::json& j) {
        return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
    }) : nullptr;
    const nlohmann::json* tag = go ? field("tag", isString) : nullptr;
    if (name)
        o.SetName(lang::text::DecodeUtf8Lossy(name->get<std::string>()));
    if (go) {
        if (layer)
            go->SetLayer(static_cast<int32_t>(layer->get<int64_t>()));
        if (tag)
            go->SetTag(lang::text::DecodeUtf8Lossy(tag->get<std::string>()));
        if (active)
            go->SetActive(active->get<bool>());
    }
}

} // namespace host
