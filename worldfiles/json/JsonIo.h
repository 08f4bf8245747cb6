// The serializer's entry points below the typed helpers of VellFileUtilities: read a UTF-8
// text or an object-model node into a target through its reader, and write a value to a text
// or a node, with a converter list. An empty or blank text reads as JSON null. Both give the
// same value or the same failure for a text and for its parsed node: a text with a repeated
// member, or one a reader refuses, is read again through the object model (a repeated member
// counts by its last occurrence, whole; the first fault of the whole text is reported), so the
// root reader must make a fresh value when its value begins (an optional's reader does). A
// failed read raises JsonReadException (the file name when given, the member path, the reason)
// and may leave the target partly filled: callers read into a fresh value. Main thread.
#pragma once

#include "worldfiles/json/JsonConverter.h"
#include "worldfiles/json/JsonNode.h"
#include "worldfiles/json/JsonOut.h"
#include "worldfiles/json/ValueReader.h"

#include <string>
#include <string_view>

namespace worldfiles {

void ReadJsonText(std::string_view utf8, const ValueReader& reader, void* target, const ConverterList& converters,
                  std::u16string_view fileName = {});
void ReadJsonNode(const JsonNode& node, const ValueReader& reader, void* target, const ConverterList& converters);

using ValueWriter = void (*)(JsonOut& out, const void* value);
std::string WriteJsonText(ValueWriter write, const void* value, const ConverterList& converters, bool indented);
JsonNode WriteJsonNode(ValueWriter write, const void* value, const ConverterList& converters);

} // namespace worldfiles
