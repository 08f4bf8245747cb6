#include "host/ScriptSamples.h"

#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/loop/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Primitive.h"

#include <cmath>

namespace host {

const lang::TypeInfo& LoadFromAssetBundle::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "LoadFromAssetBundle",
                                                           .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

const lang::TypeInfo& MovingCube::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MovingCube",
                                                           .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void LoadFromAssetBundle::Start()
{
    const std::u16string path = platform::Application::streamingAssetsPath() + u"/bomb2-pc-.assetbundle.txt";
    lang::Ref<platform::AssetBundle> bundle = platform::AssetBundle::LoadFromFile(path);
    if (!bundle) {
        platform::Debug::Log(u"Failed to load AssetBundle!");
        return;
    }
    if (auto prefab = bundle->LoadAsset<platform::GameObject>(u"Bomb2"))
        platform::Instantiate(prefab);
}

float MovingCube::PingPong(float t, float length)
{
    if (!(length > 0.0f))
        return 0.0f;
    const float period = length * 2.0f;
    float repeated = t - std::floor(t / period) * period;
    repeated = repeated < 0.0f ? 0.0f : (repeated > period ? period : repeated);
    return length - std::fabs(repeated - length);
}

void MovingCube::Start()
{
    cube = platform::CreatePrimitive(platform::PrimitiveType::Cube);
    cube->transform()->SetPosition({ 0.0f, 0.0f, 0.0f });
}

void MovingCube::Update()
{
    if (!cube)
        return;
    platform::Vector3 position = cube->transform()->position();
    const auto length = static_cast<float>(hight);
    position.y = yCenter + PingPong(2.0f * platform::Time::time(), length) - length * 0.5f;
    cube->transform()->SetPosition(position);
}

} // namespace host
