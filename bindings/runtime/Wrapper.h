// The binding wrapper template: Wrapper<&Operation>::Call is the C-callable entry of one
// host operation. It reads its arguments in order (the instance first), performs the
// operation, writes back struct-store instances and outputs, converts the result, and on any
// failure takes the one failure path (FailurePath.h): outputs zeroed, zero result.
// The operation is a plain function whose parameters use the forms listed in Crossing.h.
// Threads: any; a wrapper takes no lock of its own.
#pragma once

#include "bindings/runtime/Crossing.h"
#include "bindings/runtime/FailurePath.h"

#include <tuple>

namespace bindings {

template <auto Op, ResultHandle Policy = ResultHandle::Existing, class Sig = decltype(Op)>
struct Wrapper;

template <auto Op, ResultHandle Policy, class R, class... A>
struct Wrapper<Op, Policy, R (*)(A...)> {
    using NativeResult = typename Result<R>::Native;

    static NativeResult Call(typename Arg<A>::Native... natives) noexcept
    {
        auto zeroOutputs = [&]() noexcept { (Arg<A>::ZeroOnFailure(natives), ...); };
        return Guarded<NativeResult>(
            [&]() -> NativeResult {
                ReadFailure failure;
                // Braced initialisation reads the arguments left to right: the instance first.
                std::tuple<Arg<A>...> args{ Arg<A>(natives, failure)... };
                if (failure) [[unlikely]]
                    return Fail<NativeResult>(std::move(failure.exception), zeroOutputs);
                if constexpr (std::is_void_v<R>) {
                    std::apply([](auto&... a) { Op(a.Get()...); }, args);
                    std::apply([](auto&... a) { (a.Commit(), ...); }, args);
                } else {
                    R result = std::apply([](auto&... a) -> R { return Op(a.Get()...); }, args);
                    std::apply([](auto&... a) { (a.Commit(), ...); }, args);
                    return Result<R>::template ToNative<Policy>(result);
                }
            },
            zeroOutputs);
    }
};

// Constructors, Box and array constructors: an object result always gets a new handle.
template <auto Op>
using NewWrapper = Wrapper<Op, ResultHandle::New>;

} // namespace bindings
