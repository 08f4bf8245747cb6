// Exceptions are objects, as in the managed language the host is modelled on: they carry a
// message and an inner exception, can be stored under a handle and thrown again. They are
// thrown through one C++ carrier type, ThrownException; ToExceptionObject is the one place
// that maps any caught C++ exception to an exception object.
#pragma once

#include "lang/Object.h"

#include <exception>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lang {

class Exception : public Object {
    MORVANE_OBJECT_TYPE(Exception)
public:
    explicit Exception(std::u16string message = {}, Ref<Exception> inner = nullptr)
        : m_message(std::move(message)), m_inner(std::move(inner)) {}

    const std::u16string& Message() const { return m_message; }
    const Ref<Exception>& InnerException() const { return m_inner; }
    // "Full.Type.Name: message", then " ---> " and the inner exception's text.
    std::u16string ToString() const override;

private:
    std::u16string m_message;
    Ref<Exception> m_inner;
};

// The C++ exception that carries an exception object through C++ frames.
class ThrownException final : public std::exception {
public:
    explicit ThrownException(Ref<Exception> exception);
    const Ref<Exception>& Object() const { return m_exception; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    Ref<Exception> m_exception;
    std::string m_what;
};

[[noreturn]] void Throw(Ref<Exception> exception);

template <class E, class... Args>
[[noreturn]] void Throw(Args&&... args)
{
    Throw(MakeRef<E>(std::forward<Args>(args)...));
}

// Maps a caught C++ exception to an exception object: the carrier's own object,
// std::bad_alloc, std::out_of_range, std::invalid_argument, IO failures, anything else.
Ref<Exception> ToExceptionObject(std::exception_ptr caught);
inline Ref<Exception> CurrentExceptionObject() { return ToExceptionObject(std::current_exception()); }

namespace detail {
// The objects of the C++ exceptions that are not carriers; null when even that object cannot
// be made (no memory).
Ref<Exception> ForeignExceptionObject(int kind, const char* what) noexcept;
enum ForeignKind { kOutOfMemory, kOutOfRange, kInvalidArgument, kIoFailure, kSystemError, kOtherStd, kUnknown };
} // namespace detail

// Runs `body` and returns its result; a C++ exception it raises is mapped, in the order of
// ToExceptionObject and without throwing again, to its exception object, and the result is
// then onException(object). The object is null only when memory ran out while making it.
template <class Body, class OnException>
decltype(auto) Catching(Body&& body, OnException&& onException)
{
    using detail::ForeignExceptionObject;
    try {
        return body();
    } catch (const ThrownException& e) {
        return onException(e.Object());
    } catch (const std::bad_alloc&) {
        return onException(ForeignExceptionObject(detail::kOutOfMemory, nullptr));
    } catch (const std::out_of_range& e) {
        return onException(ForeignExceptionObject(detail::kOutOfRange, e.what()));
    } catch (const std::invalid_argument& e) {
        return onException(ForeignExceptionObject(detail::kInvalidArgument, e.what()));
    } catch (const std::ios_base::failure& e) {
        return onException(ForeignExceptionObject(detail::kIoFailure, e.what()));
    } catch (const std::system_error& e) {
        return onException(ForeignExceptionObject(detail::kSystemError, e.what()));
    } catch (const std::exception& e) {
        return onException(ForeignExceptionObject(detail::kOtherStd, e.what()));
    } catch (...) {
        return onException(ForeignExceptionObject(detail::kUnknown, nullptr));
    }
}

} // namespace lang

// Declares an exception type with its default message (the language's own text).
#define MORVANE_DECLARE_EXCEPTION(Name, Base, DefaultMessage)                          \
    class Name : public Base {                                                      \
        MORVANE_OBJECT_TYPE(Name)                                                   \
    public:                                                                         \
        explicit Name(std::u16string message = DefaultMessage, ::lang::Ref<::lang::Exception> inner = nullptr) \
            : Base(std::move(message), std::move(inner)) {}                         \
    };

namespace lang {

MORVANE_DECLARE_EXCEPTION(SystemException, Exception, u"System error.")
MORVANE_DECLARE_EXCEPTION(NullReferenceException, SystemException, u"Object reference not set to an instance of an object.")
MORVANE_DECLARE_EXCEPTION(InvalidCastException, SystemException, u"Specified cast is not valid.")
MORVANE_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException, u"Index was outside the bounds of the array.")
MORVANE_DECLARE_EXCEPTION(ArrayTypeMismatchException, SystemException, u"Attempted to access an element as a type incompatible with the array.")
MORVANE_DECLARE_EXCEPTION(ArgumentException, SystemException, u"Value does not fall within the expected range.")
MORVANE_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, u"Value cannot be null.")
MORVANE_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, u"Specified argument was out of the range of valid values.")
MORVANE_DECLARE_EXCEPTION(InvalidOperationException, SystemException, u"Operation is not valid due to the current state of the object.")
MORVANE_DECLARE_EXCEPTION(NotImplementedException, SystemException, u"The method or operation is not implemented.")
MORVANE_DECLARE_EXCEPTION(NotSupportedException, SystemException, u"Specified method is not supported.")
MORVANE_DECLARE_EXCEPTION(KeyNotFoundException, SystemException, u"The given key was not present in the dictionary.")
MORVANE_DECLARE_EXCEPTION(OverflowException, SystemException, u"Arithmetic operation resulted in an overflow.")
MORVANE_DECLARE_EXCEPTION(FormatException, SystemException, u"Input string was not in a correct format.")
MORVANE_DECLARE_EXCEPTION(OutOfMemoryException, SystemException, u"Insufficient memory to continue the execution of the program.")
MORVANE_DECLARE_EXCEPTION(IOException, SystemException, u"I/O error occurred.")
MORVANE_DECLARE_EXCEPTION(FileNotFoundException, IOException, u"Unable to find the specified file.")
MORVANE_DECLARE_EXCEPTION(DirectoryNotFoundException, IOException, u"Could not find a part of the path.")
MORVANE_DECLARE_EXCEPTION(CryptographicException, SystemException, u"Error occurred during a cryptographic operation.")
MORVANE_DECLARE_EXCEPTION(DllNotFoundException, SystemException, u"Dll was not found.")
MORVANE_DECLARE_EXCEPTION(EntryPointNotFoundException, SystemException, u"Entry point was not found.")
MORVANE_DECLARE_EXCEPTION(TargetInvocationException, Exception, u"Exception has been thrown by the target of an invocation.")
MORVANE_DECLARE_EXCEPTION(TargetException, Exception, u"Non-static method requires a target.")
MORVANE_DECLARE_EXCEPTION(TargetParameterCountException, Exception, u"Parameter count mismatch.")

} // namespace lang
