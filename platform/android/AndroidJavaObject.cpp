/*
 * Runs constructors, calls and field reads by name against JavaVM and turns their failures into
 * AndroidJavaException. Invoke and Read first check the platform, a pending exception and the held
 * reference, in that order, then look the member up and answer an untyped JavaValue, which the
 * header's templates convert. A JavaThrow from a Java body is caught here and raised again as the
 * host's exception, so it does not become a pending one.
 */
#include "platform/android/AndroidJavaObject.h"

#include "lang/TypeInfo.h"
#include "platform/app/Application.h"

namespace platform {

namespace {

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

[[noreturn]] void ThrowJava(std::u16string text) { lang::Throw<AndroidJavaException>(std::move(text)); }

// A pending JNI exception makes every further Java call fail, as on a device.
void RequireNoPendingException()
{
    if (JavaVM::PendingException())
        ThrowJava(u"a Java exception is pending: " + *JavaVM::PendingException());
}

std::vector<JavaValue> Values(std::initializer_list<JavaArg> args)
{
    std::vector<JavaValue> values;
    values.reserve(args.size());
    for (const JavaArg& arg : args)
        values.push_back(arg.value);
    return values;
}

} // namespace

void RequireAndroid()
{
    if (Application::platform() != RuntimePlatform::Android)
        ThrowJava(u"Java interop is only available on Android");
}

// The local static registers the type once, on first use. Asking for the base's StaticType within
// the initializer defines the base first, whichever type is asked for first.
const lang::TypeInfo& AndroidJavaObject::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AndroidJavaObject",
        .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& AndroidJavaClass::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AndroidJavaClass",
        .baseType = &AndroidJavaObject::StaticType() });
    return type;
}

const lang::TypeInfo& AndroidJavaProxy::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AndroidJavaProxy",
        .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& AndroidJavaException::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AndroidJavaException",
        .baseType = &lang::Exception::StaticType() });
    return type;
}

// A null reference turns into the empty value, which stands for Java's null.
JavaArg::JavaArg(const lang::Ref<AndroidJavaObject>& v) : value(v ? JavaValue { v->javaObject() } : JavaValue {}) {}

AndroidJavaObject::AndroidJavaObject(const std::string& className, std::initializer_list<JavaArg> args) : m_className(className)
{
    RequireAndroid();
    RequireNoPendingException();
    if (!JavaVM::HasClass(className))
        ThrowJava(u"java.lang.ClassNotFoundException: " + Widen(className));
    m_object = JavaVM::NewObject(className);
    // FindMethod also climbs to superclasses, but constructors are not inherited, so one declared
    // higher up is passed over: a subclass of android.util.DisplayMetrics without its own
    // constructor would start with no fields.
    if (auto init = JavaVM::FindMethod(className, "<init>", "", false); init && init->className == className) {
        try {
            JavaVM::Invoke(*init, m_object, Values(args));
        } catch (const JavaThrow& thrown) {
            ThrowJava(thrown.text);
        }
    } else {
        JavaVM::Record(className + ".<init>");
    }
    // Counted last: an object whose constructor throws gets no destructor call, so a reference
    // taken earlier would never be given back.
    JavaVM::AddReference();
    m_holdsReference = true;
}

AndroidJavaObject::AndroidJavaObject(ClassOnly, const std::string& className) : m_className(className)
{
    RequireAndroid();
    RequireNoPendingException();
    if (!JavaVM::HasClass(className))
        ThrowJava(u"java.lang.ClassNotFoundException: " + Widen(className));
    JavaVM::AddReference();
    m_holdsReference = true;
}

AndroidJavaObject::AndroidJavaObject(JavaObjectId object, std::string className) : m_object(object), m_className(std::move(className))
{
    JavaVM::AddReference();
    m_holdsReference = true;
}

AndroidJavaObject::~AndroidJavaObject() { Dispose(); }

void AndroidJavaObject::Dispose()
{
    // The flag makes a second Dispose, or the destructor after one, do nothing, so each
    // AddReference is matched by one RemoveReference. m_object stays set, so the released object
    // can still be passed as an argument.
    if (!m_holdsReference)
        return;
    m_holdsReference = false;
    JavaVM::RemoveReference();
}

lang::Ref<AndroidJavaObject> AndroidJavaObject::Adopt(JavaObjectId object)
{
    if (!object)
        return nullptr;
    // MakeRef cannot reach the protected constructor; this local subclass gives it a public one.
    struct Adopted final : AndroidJavaObject {
        Adopted(JavaObjectId o, std::string c) : AndroidJavaObject(o, std::move(c)) {}
    };
    return lang::MakeRef<Adopted>(object, JavaVM::ClassOf(object));
}

JavaValue AndroidJavaObject::Invoke(const std::string& method, std::initializer_list<JavaArg> args, bool isStatic)
{
    RequireAndroid();
    RequireNoPendingException();
    if (!m_holdsReference)
        ThrowJava(u"java.lang.IllegalStateException: the Java object was released");
    // Found by name alone, nearest class first; among overloads in one class the earliest defined
    // wins, whatever the arguments.
    std::optional<JavaVM::MethodRef> found = JavaVM::FindMethod(m_className, method, "", isStatic);
    if (!found)
        ThrowJava(u"java.lang.NoSuchMethodError: no " + std::u16string(isStatic ? u"static" : u"non-static") + u" method with name='" +
                  Widen(method) + u"' in class " + Widen(m_className));
    try {
        return JavaVM::Invoke(*found, isStatic ? JavaObjectId {} : m_object, Values(args));
    } catch (const JavaThrow& thrown) {
        ThrowJava(thrown.text);
    }
}

JavaValue AndroidJavaObject::Read(const std::string& field, bool isStatic)
{
    RequireAndroid();
    RequireNoPendingException();
    if (!m_holdsReference)
        ThrowJava(u"java.lang.IllegalStateException: the Java object was released");
    // Recorded before the lookup, so a failed read shows too. Static fields are searched up the
    // superclasses, while instance fields sit on the object itself and raise if never set.
    JavaVM::Record(m_className + "." + field);
    std::optional<JavaValue> value = isStatic ? JavaVM::GetStaticField(m_className, field) : JavaVM::GetField(m_object, field);
    if (!value)
        ThrowJava(u"java.lang.NoSuchFieldError: no field with name='" + Widen(field) + u"' in class " + Widen(m_className));
    return *value;
}

AndroidJavaClass::AndroidJavaClass(const std::string& className) : AndroidJavaObject(ClassOnly {}, className) {}

} // namespace platform
