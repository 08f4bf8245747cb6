#include "lang/Exception.h"

#include "lang/TextCodec.h"

#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

namespace lang {

namespace {

const TypeInfo& DefineSystemType(const char* name, const TypeInfo& base, const char* ns = "System")
{
    return DefineType({ .kind = TypeKind::Class, .ns = ns, .name = name, .baseType = &base });
}

} // namespace

const TypeInfo& Exception::StaticType()
{
    static const TypeInfo& type = DefineSystemType("Exception", Object::StaticType());
    return type;
}

#define MORVANE_DEFINE_EXCEPTION_TYPE(Name, Base, Ns)                               \
    const TypeInfo& Name::StaticType()                                              \
    {                                                                               \
        static const TypeInfo& type = DefineSystemType(#Name, Base::StaticType(), Ns); \
        return type;                                                                \
    }

MORVANE_DEFINE_EXCEPTION_TYPE(SystemException, Exception, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(NullReferenceException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(InvalidCastException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(IndexOutOfRangeException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(ArrayTypeMismatchException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(ArgumentException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(ArgumentNullException, ArgumentException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(ArgumentOutOfRangeException, ArgumentException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(InvalidOperationException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(NotImplementedException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(NotSupportedException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(KeyNotFoundException, SystemException, "System.Collections.Generic")
MORVANE_DEFINE_EXCEPTION_TYPE(OverflowException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(FormatException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(OutOfMemoryException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(IOException, SystemException, "System.IO")
MORVANE_DEFINE_EXCEPTION_TYPE(FileNotFoundException, IOException, "System.IO")
MORVANE_DEFINE_EXCEPTION_TYPE(DirectoryNotFoundException, IOException, "System.IO")
MORVANE_DEFINE_EXCEPTION_TYPE(CryptographicException, SystemException, "System.Security.Cryptography")
MORVANE_DEFINE_EXCEPTION_TYPE(DllNotFoundException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(EntryPointNotFoundException, SystemException, "System")
MORVANE_DEFINE_EXCEPTION_TYPE(TargetInvocationException, Exception, "System.Reflection")
MORVANE_DEFINE_EXCEPTION_TYPE(TargetException, Exception, "System.Reflection")
MORVANE_DEFINE_EXCEPTION_TYPE(TargetParameterCountException, Exception, "System.Reflection")

#undef MORVANE_DEFINE_EXCEPTION_TYPE

std::u16string Exception::ToString() const
{
    std::u16string out = text::WidenAscii(GetType().FullName());
    if (!m_message.empty())
        out += u": " + m_message;
    if (m_inner)
        out += u" ---> " + m_inner->ToString();
    return out;
}

ThrownException::ThrownException(Ref<Exception> exception)
    : m_exception(std::move(exception))
{
    m_what = m_exception ? text::EncodeUtf8(m_exception->ToString()) : "null exception";
}

void Throw(Ref<Exception> exception)
{
    if (!exception)
        exception = MakeRef<NullReferenceException>();
    throw ThrownException(std::move(exception));
}

Ref<Exception> ToExceptionObject(std::exception_ptr caught)
{
    if (!caught)
        return MakeRef<Exception>(u"No exception.");
    Ref<Exception> mapped = Catching([&]() -> Ref<Exception> { std::rethrow_exception(caught); },
                                     [](const Ref<Exception>& object) { return object; });
    if (!mapped)
        throw std::bad_alloc();
    return mapped;
}

namespace detail {

Ref<Exception> ForeignExceptionObject(int kind, const char* what) noexcept
{
    try {
        switch (kind) {
        case kOutOfMemory: return MakeRef<OutOfMemoryException>();
        case kOutOfRange: return MakeRef<ArgumentOutOfRangeException>(text::DecodeUtf8Lossy(what));
        case kInvalidArgument: return MakeRef<ArgumentException>(text::DecodeUtf8Lossy(what));
        case kIoFailure:
        case kSystemError: return MakeRef<IOException>(text::DecodeUtf8Lossy(what));
        case kOtherStd: return MakeRef<Exception>(text::DecodeUtf8Lossy(what));
        default: return MakeRef<Exception>(u"Unknown failure.");
        }
    } catch (...) {
        return nullptr;
    }
}

} // namespace detail

} // namespace lang
