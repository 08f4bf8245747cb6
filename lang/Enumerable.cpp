#include "lang/Enumerable.h"

#include "lang/Exception.h"

namespace lang {

const TypeInfo& Enumerator::StaticType()
{
    static const TypeInfo& type = DefineType({ .kind = TypeKind::Class, .ns = "System.Collections", .name = "IEnumerator",
                                               .baseType = &Object::StaticType() });
    return type;
}

bool IndexEnumerator::MoveNext()
{
    size_t count = m_count(m_source);
    if (m_position < static_cast<int64_t>(count))
        ++m_position;
    return m_position < static_cast<int64_t>(count);
}

Ref<Object> IndexEnumerator::Current() const
{
    if (m_position < 0 || static_cast<size_t>(m_position) >= m_count(m_source))
        Throw<InvalidOperationException>(u"Enumeration has either not started or has already finished.");
    return m_get(m_source, static_cast<size_t>(m_position));
}

} // namespace lang
