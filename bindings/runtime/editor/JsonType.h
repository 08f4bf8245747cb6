// One bound type of the generator's configuration document, with its merge operations and the
// rules that form the names of the generated native-side code. A JsonTypeTemplate is a type
// made at run time from a base type and a template type; its name rules answer those of the
// base type formed with the template. The rules that look the type up first go through
// TypeManagement, which needs the editor-only generator assembly. Not synchronised: one thread.
#pragma once

#include "bindings/runtime/editor/JsonRecords.h"

namespace bindings::editor {

class JsonType {
public:
    virtual ~JsonType() = default;

    bool isComposite = false;
    std::string Name;
    bool fullReflection = false;
    std::optional<std::vector<std::shared_ptr<JsonConstructor>>> Constructors;
    std::optional<std::vector<std::shared_ptr<JsonMethod>>> Methods;
    std::optional<std::vector<std::shared_ptr<JsonProperty>>> Properties;
    Names Fields;
    std::optional<std::vector<std::shared_ptr<JsonEvent>>> Events;
    GenericParamsList GenericParams;
    int32_t MaxSimultaneous = 0;
    std::optional<std::vector<std::shared_ptr<JsonBaseType>>> BaseTypes;

    // Merges t2 into t1 (constructors, methods, properties) and answers t1.
    static JsonType& Merge(JsonType& t1, const JsonType& t2);
    static std::vector<std::string> MergeFields(const Names& list1, const Names& list2);

    bool isTemplateClass() const;
    virtual std::string Get_Type() const;
    std::string GetVerboseClassNameWithTemplate(const JsonType& templateType) const;
    static std::string GetTTypeForClassesWithTemplate(const std::string& name);
    virtual std::string GetTType(const JsonType* templateType = nullptr) const;
    virtual std::string GetSmallType(const JsonType* templateType = nullptr) const;
    virtual std::string GetBindingsStructName(const JsonType* templateType = nullptr) const;
};

class JsonTypeTemplate final : public JsonType {
public:
    JsonTypeTemplate(std::shared_ptr<JsonType> baseType, std::shared_ptr<JsonType> templateType);

    std::shared_ptr<JsonType> baseType;
    std::shared_ptr<JsonType> templateType;

    std::string GetTType(const JsonType* = nullptr) const override { return baseType->GetTType(templateType.get()); }
    std::string GetSmallType(const JsonType* = nullptr) const override { return baseType->GetSmallType(templateType.get()); }
    std::string GetBindingsStructName(const JsonType* = nullptr) const override
    {
        return baseType->GetBindingsStructName(templateType.get());
    }
};

} // namespace bindings::editor
