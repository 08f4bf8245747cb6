// Everything the generated parts of the binding table refer to: the wrapper template, the
// crossing kinds of every value type, and the host operations that entries perform.
#pragma once

#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/StructStoreTypes.h"
#include "bindings/runtime/Wrapper.h"
#include "bindings/runtime/ops/CollectionFamilies.h"
#include "bindings/runtime/ops/ElementTypes.h"
#include "bindings/runtime/ops/PlatformOperations.h"
#include "bindings/runtime/ops/ValueFamilies.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/app/ScreenOrientation.h"
