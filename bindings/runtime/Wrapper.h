// The binding wrapper template: Wrapper<&Operation>::Call is the C-callable entry of one
// host operation. It reads its arguments in order (the instance first), performs the
// operation, writes back struct-store instances and outputs, converts the result, and on any
// failure takes the one failure path (FailurePath.h): outputs zeroed, zero result.
// The operation is a plain function whose parameters use the forms listed in Crossing.h.
// Threads: any; a wrapper takes no lock of its own.
#pragma once

#include "bindings/runtime/Crossing.h"
#include "bindings/runtime/FailurePath.h"

#include <utility>

namespace bindings {

// The arguments of one call, read in place from left to right (members are made in the order
// they are declared: the head first): the instance first.
template <class... A>
struct ArgList;

template <>
struct ArgList<> {
    explicit ArgList(ReadFailure&) {}
    template <class F, class... Done>
    decltype(auto) Apply(F&& f, Done&&... done) { return f(std::forward<Done>(done)...); }
    void Commit() {}
};

template <class H, class... T>
struct ArgList<H, T...> {
    template <class N, class... Ns>
    ArgList(ReadFailure& failure, N native, Ns... natives) : head(native, failure), tail(failure, natives...) {}
    // f(every argument's Get(), in order).
    template <class F, class... Done>
    decltype(auto) Apply(F&& f, Done&&... done)
    {
        return tail.Apply(std::forward<F>(f), std::forward<Done>(done)..., head.Get());
    }
    void Commit()
    {
        head.Commit();
        tail.Commit();
    }
    Arg<H> head;
    ArgList<T...> tail;
};

// The failure path of a failed argument read, out of line.
template <class R, class OnFailure>
[[gnu::noinline, gnu::cold]] R FailRead(const ReadFailure& failure, OnFailure& onFailure)
{
    return Fail<R>(failure.MakeException(), onFailure);
}

template <auto Op, ResultHandle Policy = ResultHandle::Existing, class Sig = decltype(Op)>
struct GenericWrapper;

template <auto Op, ResultHandle Policy, class R, class... A>
struct GenericWrapper<Op, Policy, R (*)(A...)> {
    using NativeResult = typename Result<R>::Native;

    static NativeResult Call(typename Arg<A>::Native... natives) noexcept
    {
        auto zeroOutputs = [&]() noexcept { (Arg<A>::ZeroOnFailure(natives), ...); };
        return Guarded<NativeResult>(
            [&]() -> NativeResult {
                ReadFailure failure;
                ArgList<A...> args(failure, natives...);
                if (failure) [[unlikely]]
                    return FailRead<NativeResult>(failure, zeroOutputs);
                if constexpr (std::is_void_v<R>) {
                    args.Apply([](auto&&... a) { Op(std::forward<decltype(a)>(a)...); });
                    args.Commit();
                } else {
                    R result = args.Apply([](auto&&... a) -> R { return Op(std::forward<decltype(a)>(a)...); });
                    args.Commit();
                    return Result<R>::template ToNative<Policy>(result);
                }
            },
            zeroOutputs);
    }
};

template <auto Op, ResultHandle Policy = ResultHandle::Existing, class Sig = decltype(Op)>
struct Wrapper : GenericWrapper<Op, Policy, Sig> {};

// A method of a class instance with scalar arguments and a scalar or no result: the usual call
// (the instance pinned in the thread's first hazard slot, of its type) runs here with nothing
// more than the pin, the call and the guard; anything else is left to the generic wrapper, which
// pins again and takes its own way (the same counts, log lines and failure path). No argument
// of these can fail to read and no output needs zeroing, so the guard's failure path is the
// generic one.
template <auto Op, ResultHandle Policy, class R, ObjectType T, Scalar... A>
    requires(std::is_void_v<R> || Scalar<R>)
struct Wrapper<Op, Policy, R (*)(T&, A...)> {
    using NativeResult = typename Result<R>::Native;

    static NativeResult Call(int32_t self, typename Arg<A>::Native... natives) noexcept
    {
        if (lang::Object* pinned = ObjectStore::TryPinFirst(self)) [[likely]] {
            if (T* instance = OfType(pinned)) [[likely]] {
                ObjectStore::CountPin();
                return Run(*instance, natives...);
            }
            ObjectStore::UnpinFirst();
        }
        return Generic(self, natives...);
    }

private:
    // As AsType, except that a final class's type is matched by address alone: a type_info
    // met twice under one name is left to the generic wrapper, so that no call before the
    // method needs the arguments kept.
    static T* OfType(lang::Object* obj) noexcept
    {
        if constexpr (std::is_final_v<T>)
            return &typeid(*obj) == &typeid(T) ? static_cast<T*>(obj) : nullptr;
        else
            return AsType<T>(obj);
    }
    static NativeResult Run(T& instance, typename Arg<A>::Native... natives) noexcept
    {
        return Guarded<NativeResult>([&]() -> NativeResult {
            struct Unpin {
                ~Unpin() { ObjectStore::UnpinFirst(); }
            } unpin;
            if constexpr (std::is_void_v<R>)
                Op(instance, FromNativeScalar<A>(natives)...);
            else
                return Result<R>::template ToNative<Policy>(Op(instance, FromNativeScalar<A>(natives)...));
        });
    }
    [[gnu::noinline]] static NativeResult Generic(int32_t self, typename Arg<A>::Native... natives) noexcept
    {
        return GenericWrapper<Op, Policy>::Call(self, natives...);
    }
};

// Constructors, Box and array constructors: an object result always gets a new handle.
template <auto Op>
using NewWrapper = Wrapper<Op, ResultHandle::New>;

} // namespace bindings
