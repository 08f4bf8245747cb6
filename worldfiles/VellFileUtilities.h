// The world-data serializer: texts become records and back with the world's converter lists.
// Writing is compact unless readableJSON is on (then indented by two blanks). Reading goes
// through the JSON library's SAX interface straight into a fresh value, which is handed out
// only when the whole text was read: a failed read raises JsonReadException and assigns
// nothing. A JSON null (or an empty text) gives nothing. The same readers serve callers that
// hold an object-model node. The folders, loading and writing of files join this class with
// the map files. Main thread only: the flag and the lists are plain statics.
#pragma once

#include "worldfiles/json/FieldTable.h"
#include "worldfiles/json/JsonIo.h"
#include "worldfiles/json/JsonNode.h"
#include "worldfiles/json/JsonReadException.h"

#include <optional>
#include <string>
#include <string_view>

namespace worldfiles {

class VellFileUtilities {
public:
    static inline bool readableJSON = false;

    // Both lists hold, in this order: TransformJSONCOnverter, VellEditorObjectJSONConverter,
    // VellEditorFullObjectForPartitionJSONCOnverter, MeshConverter.
    static ConverterList& convertersRead();
    static ConverterList& convertersWrite();

    // `fileName`, when known, starts the error message.
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view json, std::u16string_view fileName = {})
    {
        std::optional<T> value;
        ReadJsonText(json, JsonTraits<std::optional<T>>::Reader(), &value, convertersRead(), fileName);
        return value;
    }

    // Nothing given: a new T; else DeserializeObject.
    template <class T>
    static std::optional<T> LoadJSONFromString(const std::optional<std::string>& json, std::u16string_view fileName = {})
    {
        if (!json)
            return T {};
        return DeserializeObject<T>(*json, fileName);
    }

    template <class T>
    static std::string SerializeObject(const T& o)
    {
        return WriteJsonText(&WriteValue<T>, &o, convertersWrite(), readableJSON);
    }
    template <class T>
    static std::string ConvertJSONObject(const T& o)
    {
        return SerializeObject(o);
    }

    // The object-model forms of the same conversions.
    template <class T>
    static JsonNode SerializeToNode(const T& o)
    {
        return WriteJsonNode(&WriteValue<T>, &o, convertersWrite());
    }
    template <class T>
    static std::optional<T> DeserializeNode(const JsonNode& node)
    {
        std::optional<T> value;
        ReadJsonNode(node, JsonTraits<std::optional<T>>::Reader(), &value, convertersRead());
        return value;
    }

private:
    template <class T>
    static void WriteValue(JsonOut& out, const void* v)
    {
        JsonTraits<T>::Write(out, *static_cast<const T*>(v));
    }
};

} // namespace worldfiles
