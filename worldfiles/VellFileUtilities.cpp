/*
 * Keeps two separate converter lists, one for reading and one for writing, each filled on its
 * first call.
 */
#include "worldfiles/VellFileUtilities.h"

#include "worldfiles/WorldConverters.h"

namespace worldfiles {

ConverterList& VellFileUtilities::convertersRead()
{
    static ConverterList list = WorldConverterList();
    return list;
}

ConverterList& VellFileUtilities::convertersWrite()
{
    static ConverterList list = WorldConverterList();
    return list;
}

} // namespace worldfiles
