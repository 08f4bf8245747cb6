// Where the world's JSON files live and how their texts are read and written. A file's stored
// name is its logical name + ".txt". Reads look, in order, in the level archive's table (map
// files, while LOADMAPTOZIPHACKFORALLMAPFILES is on), the levels-content and map bundles, the
// app's folders and the platform's built-in resource store; they never fail for a missing
// file (nothing is answered). Two folder rules: "external" names lie under the persistent data
// folder, "relative" names under the app's data folder with every "Assets/" removed, for reads
// and writes alike; both join through SafePath.h, so a name that would leave its folder reads
// as missing and fails a write. Writes go beside the file and are renamed into place; while an
// archive is being built (SAVEMAPTOZIPHACK) they go into it instead. Texts are UTF-8 on disk
// and in archives; invalid bytes read as U+FFFD. The typed loads (LoadJSON<T>) parse the UTF-8
// text where it lies (an archive entry is read in place when it is valid UTF-8); a text that
// is not JSON or does not fit T raises JsonReadException naming the stored file.
// Main thread only; the flags are plain statics.
// The world-data serializer: texts become records and back with the world's converter lists.
// Writing is compact unless readableJSON is on (then indented by two blanks). Reading goes
// through the JSON library's SAX interface straight into a fresh value, which is handed out
// only when the whole text was read: a failed read raises JsonReadException and assigns
// nothing. A JSON null (or an empty text) gives nothing. The same readers serve callers that
// hold an object-model node, with the same results (json/JsonIo.h).
#pragma once

#include "worldfiles/json/FieldTable.h"
#include "worldfiles/json/JsonIo.h"
#include "worldfiles/json/JsonNode.h"
#include "worldfiles/json/JsonReadException.h"

#include "lang/Ref.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Texture2D;
}

namespace worldfiles {

class VellFileUtilities {
public:
    static constexpr std::u16string_view ExportDirectory = u"Assets/Levels/Export/";
    static constexpr std::u16string_view ExportAssetBundleDirectory = u"Assets/Levels/ResourcesAssetBundle/Export/";
    static constexpr std::u16string_view ImportDirectory = u"Assets/Levels/ResourcesImport/Import/";
    static constexpr std::u16string_view AmberReachBaseDir = u"Assets/Levels/3DPlugin/Assets/Levels/";
    static constexpr std::u16string_view TemplatesDirectory = u"Packages/com.fernhold.morvanelevelsbuild/RunTime/Resources/Templates/";
    // The platform's template-file suffix, dot included (7 characters).
    static constexpr std::u16string_view TemplateFileSuffix = u".prefab";

    static inline bool logJSON = false;

    // The UTF-8 text of a file found by LoadJSONFileUtf8: a view of the level archive table's
    // bytes when they are valid UTF-8 (valid until the table changes), else its own copy, in
    // which invalid bytes have become U+FFFD as the lossy decoding makes them.
    class Utf8Text {
    public:
        explicit Utf8Text(std::string owned) : m_owned(std::move(owned)), m_ownsText(true) {}
        // A view of `bytes` when they are valid UTF-8 (they must then outlive the text), else
        // the repaired copy.
        static Utf8Text FromBytes(std::span<const uint8_t> bytes);
        std::string_view View() const { return m_ownsText ? std::string_view(m_owned) : m_view; }

    private:
        Utf8Text() = default;
        std::string m_owned;
        std::string_view m_view;
        bool m_ownsText = false;
    };

    // The text of path + ".txt", or nothing.
    static std::optional<std::u16string> LoadJSONFile(const std::u16string& path, bool fromExternal, bool noPathModification);
    // The same lookup (same sources, same lines), without the detour through UTF-16.
    static std::optional<Utf8Text> LoadJSONFileUtf8(const std::u16string& path, bool fromExternal, bool noPathModification);

    // LoadJSONFile(path, fromExternal, false) read as an object model (its parts built as they
    // are first used: JsonNode::ParseDeferred). Found: `loaded` true
    // (with logJSON, the line "JSON :" path " loaded =" text). Missing: `loaded` false, `json`
    // nothing and the line "coundnt load JSON at:" path. JsonReadException for a text that is
    // not JSON.
    static void LoadJSON(const std::u16string& path, std::optional<JsonNode>& json, bool& loaded, bool fromExternal);
    // LoadJSONFile(path, fromExternal, false) as a T: found, `*loaded` true and the text read
    // with convertersRead (a JSON null gives nothing); missing, `*loaded` false and a new T.
    // (`loaded` is a pointer so that the call never reads like the form below.) A text that
    // is not JSON or does not fit T raises JsonReadException naming the file.
    template <class T>
    static std::optional<T> LoadJSON(const std::u16string& path, bool* loaded, bool fromExternal)
    {
        const std::optional<Utf8Text> text = LoadJSONFileUtf8(path, fromExternal, false);
        if (loaded)
            *loaded = text.has_value();
        if (!text)
            return T {};
        return DeserializeObject<T>(text->View(), StoredName(path));
    }
    // LoadJSONFromString<T> of LoadJSONFile(path, fromExternal, noPathModification).
    template <class T>
    static std::optional<T> LoadJSON(const std::u16string& path, bool fromExternal, bool noPathModification)
    {
        const std::optional<Utf8Text> text = LoadJSONFileUtf8(path, fromExternal, noPathModification);
        if (!text)
            return T {};
        return DeserializeObject<T>(text->View(), StoredName(path));
    }

    // Writes json as path + ".txt" (into the archive being built while SAVEMAPTOZIPHACK is on);
    // with logJSON, logs the name, or for an external write the path written.
    // ArgumentException for a refused name, IOException for a failed write.
    static void WriteJSON(const std::u16string& path, const std::u16string& json, bool toExternal);
    // The same for a UTF-8 text.
    static void WriteJSONUtf8(const std::u16string& path, std::string_view json, bool toExternal);
    // WriteJSON(path, SerializeObject(o), toExternal).
    template <class T>
    static void WriteJSONObject(const std::u16string& path, const T& o, bool toExternal)
    {
        WriteJSONUtf8(path, SerializeObject(o), toExternal);
    }

    static bool IsFileFromAMap(std::u16string_view name);
    static std::optional<std::u16string> LoadFromRessourcesAssetBundle(const std::u16string& path);

    // persistent folder + "/" + path; "" (and an error line) for a refused path.
    static std::u16string ConvertToExternalPath(std::u16string_view path);
    // app data folder + "/" + path with every "Assets/" removed; "" (and an error line) for a
    // refused path.
    static std::u16string ConvertToRelativePath(std::u16string_view path);
    // Creates the folder (and its parents) under the external or the relative rule, unless a
    // file of that name exists. ArgumentException for a refused name.
    static void CreateDirectory(std::u16string_view directory, bool external);
    static void CreateExportDirectory();

    static std::u16string GetAssetNameFromPath(std::u16string_view path);
    static std::u16string GetAssetExtensionFromPath(std::u16string_view path);
    static std::u16string GetAssetNameFromPathWithoutExtension(std::u16string_view path);
    static std::u16string GetPathFromFilePath(std::u16string_view filePath);
    static std::u16string GetAssetPathFromResources(std::u16string_view path, bool removeSuffix);

    // Files of a folder given as a path (not joined): DirectoryNotFoundException when it is
    // no folder. Sub-folders that are symbolic links are not entered.
    static std::vector<std::u16string> GetFilePathListInDirectory(std::u16string_view directory, std::u16string_view onlyExtension, bool recursive);
    static std::vector<std::u16string> GetFileNameListInDirectory(std::u16string_view directory);

    // A 2 x 2 texture; when the file (a full path, not joined) exists, its PNG or JPG image.
    static lang::Ref<platform::Texture2D> LoadPNG(const std::u16string& filePath);

    // The serializer.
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
    // The stored name of a logical name, as errors name the file.
    static std::u16string StoredName(const std::u16string& path) { return path + u".txt"; }

    template <class T>
    static void WriteValue(JsonOut& out, const void* v)
    {
        JsonTraits<T>::Write(out, *static_cast<const T*>(v));
    }
};

} // namespace worldfiles
