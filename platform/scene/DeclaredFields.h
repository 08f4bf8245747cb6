// The declared-field copy of a component type: MORVANE_DECLARED_FIELDS(Self, a, b, ...) in
// the class names the fields that exactly this type declares (not its bases') and gives it
// the CopyDeclaredFieldsFrom that copies them, by plain assignment, from another component of
// exactly the same type: values are copied, references stay shared. A type deriving from
// Self without its own list declares nothing of its own, so the copy leaves such an object
// as it is. A type that must hear of the copy (a counter of writes, say) gives itself a public
// DeclaredFieldsCopied() member, which runs after the fields. The engine types list the state
// their setters keep (not their records or registrations). Main thread only.
#pragma once

#include <typeinfo>

namespace platform::detail {

template <class T>
void AfterDeclaredFieldsCopied(T& self)
{
    if constexpr (requires { self.DeclaredFieldsCopied(); })
        self.DeclaredFieldsCopied();
}

} // namespace platform::detail

// Calls m(x) for each argument (up to 256 of them).
#define MORVANE_PARENS ()
#define MORVANE_EXPAND(...) MORVANE_EXPAND4(MORVANE_EXPAND4(MORVANE_EXPAND4(MORVANE_EXPAND4(__VA_ARGS__))))
#define MORVANE_EXPAND4(...) MORVANE_EXPAND3(MORVANE_EXPAND3(MORVANE_EXPAND3(MORVANE_EXPAND3(__VA_ARGS__))))
#define MORVANE_EXPAND3(...) MORVANE_EXPAND2(MORVANE_EXPAND2(MORVANE_EXPAND2(MORVANE_EXPAND2(__VA_ARGS__))))
#define MORVANE_EXPAND2(...) MORVANE_EXPAND1(MORVANE_EXPAND1(MORVANE_EXPAND1(MORVANE_EXPAND1(__VA_ARGS__))))
#define MORVANE_EXPAND1(...) __VA_ARGS__
#define MORVANE_FOR_EACH(m, ...) __VA_OPT__(MORVANE_EXPAND(MORVANE_FOR_EACH_HELPER(m, __VA_ARGS__)))
#define MORVANE_FOR_EACH_HELPER(m, a, ...) m(a) __VA_OPT__(MORVANE_FOR_EACH_AGAIN MORVANE_PARENS(m, __VA_ARGS__))
#define MORVANE_FOR_EACH_AGAIN() MORVANE_FOR_EACH_HELPER

#define MORVANE_COPY_DECLARED_FIELD(field) this->field = from.field;

#define MORVANE_DECLARED_FIELDS(Self, ...)                                                   \
    void CopyDeclaredFieldsFrom(const ::platform::Component& other) override               \
    {                                                                                      \
        if (typeid(*this) != typeid(Self) || typeid(other) != typeid(Self))                \
            return;                                                                        \
        [[maybe_unused]] const Self& from = static_cast<const Self&>(other);               \
        MORVANE_FOR_EACH(MORVANE_COPY_DECLARED_FIELD, __VA_ARGS__)                         \
        ::platform::detail::AfterDeclaredFieldsCopied(*this);                              \
    }
