// Operations of the language's base library and of the platform's value types that this host
// binds for itself: string, character, conversion and parsing members, rectangle, vector,
// plane and quaternion members, time spans, and the base exception's constructor (the one the
// native core uses to report a failure through SetException). Each is one line of the entry
// list. Any thread.
#pragma once

#include "bindings/runtime/Crossing.h"
#include "lang/String.h"
#include "platform/math/Color32.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/values/Plane.h"
#include "platform/values/Ray.h"
#include "platform/values/TimeSpan.h"

namespace bindings::ops {

using lang::Ref;
using lang::String;

lang::Ref<lang::Exception> NewException(const Ref<String>& message);

int32_t StringLength(String& self);
bool StringContains(String& self, const Ref<String>& value);
char16_t CharToUpper(char16_t c);
char16_t ConvertToChar(int32_t value);
int32_t ConvertCharToInt32(char16_t value);
int32_t ConvertBoolToInt32(bool value);
bool BooleanParse(const Ref<String>& value);
bool Int32TryParse(const Ref<String>& s, Out<int32_t> result);
Ref<String> InterlockedExchangeString(InOut<Ref<String>> location1, const Ref<String>& value);

platform::Rect RectZero();
float RectX(const platform::Rect& self);
void RectSetX(platform::Rect& self, float value);
bool RectContains(platform::Rect& self, platform::Vector2 point);
Ref<String> RectToString(platform::Rect& self);
platform::Vector2 Vector2SmoothDamp(platform::Vector2 current, platform::Vector2 target, InOut<platform::Vector2> currentVelocity,
                                    float smoothTime, float maxSpeed, float deltaTime);
bool PlaneRaycast(platform::Plane& self, platform::Ray ray, Out<float> enter);

platform::TimeSpan TimeSpanParse(const Ref<String>& s);
bool TimeSpanTryParse(const Ref<String>& s, Out<platform::TimeSpan> result);
double TimeSpanTotalSeconds(const platform::TimeSpan& self);

// The colour of four bytes for a colour of four floats (each channel clamped and scaled).
platform::Color32 Color32FromColor(platform::Color c);

platform::Vector3 Vector3Add(platform::Vector3 a, platform::Vector3 b);
float Vector3Magnitude(const platform::Vector3& self);
void Vector3Normalize(platform::Vector3& self);
void QuaternionToAngleAxis(platform::Quaternion& self, Out<float> angle, Out<platform::Vector3> axis);

} // namespace bindings::ops
