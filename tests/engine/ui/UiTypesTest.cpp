/*
 * Checks how UI components appear to scene data: which fields the TypeRegistry lists for each
 * type, and how the fields of Text turn JSON into values and back. The second test creates a Text
 * from its TypeInfo and reads into it through the field table, as data-driven code would.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Resolves no reference and drops deferred work, which is enough for fields that hold plain
// values, such as text, colour and alignment.
struct NoRefs : LoadContext {
    Object* resolve(const std::string&) const override { return nullptr; }
    void defer(std::function<void(const LoadContext&)>) override {}
};

}  // namespace

TEST(UiTypes, RegisteredWithTheirDataNames) {
    const std::map<std::string, std::set<std::string>> expected = {
        {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortOrder"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Image", {"sprite", "plain", "color", "raycastTarget", "fillAmount"}},
        {"Text", {"text", "color", "raycastTarget", "fontSize", "alignment"}},
        {"ScrollRect", {"content", "vertical"}},
        {"RectMask2D", {}},
    };
    for (const auto& [type, fields] : expected) {
        SCOPED_TRACE(type);
        const TypeInfo* info = TypeRegistry::instance().find(type);
        ASSERT_NE(info, nullptr);
        std::set<std::string> got;
        for (const FieldInfo& f : info->fields) got.insert(f.name);
        // Comparing whole sets catches a missing field as well as an extra one, whatever the order
        // of registration.
        EXPECT_EQ(got, fields);
    }
}

TEST(UiTypes, TextReadsItsFieldsAndNamesABadAlignment) {
    const TypeInfo* info = TypeRegistry::instance().find("Text");
    ASSERT_NE(info, nullptr);
    auto made = info->create();
    Text& text = dynamic_cast<Text&>(*made);
    NoRefs ctx;
    info->field("alignment")->read(&text, Json("LowerRight"), ctx);
    info->field("text")->read(&text, Json("Ni\u00f1o \u00e9t\u00e9"), ctx);
    info->field("color")->read(&text, Json::array({180, 180, 180, 255}), ctx);
    EXPECT_EQ(text.alignment, TextAlignment::LowerRight);
    EXPECT_EQ(text.text, "Ni\u00f1o \u00e9t\u00e9");
    EXPECT_EQ(text.color, (Color32{180, 180, 180, 255}));
    EXPECT_EQ(info->field("alignment")->write(&text), Json("LowerRight"));
    try {
        info->field("alignment")->read(&text, Json("Centre"), ctx);
        FAIL() << "an unknown alignment was accepted";
    } catch (const FieldError& e) {
        // The message must quote the refused name and also mention MiddleCentre.
        EXPECT_NE(std::string(e.what()).find("unknown alignment \"Centre\""), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("MiddleCentre"), std::string::npos);
    }
    // A value of the wrong JSON type must surface as FieldError too.
    EXPECT_THROW(info->field("alignment")->read(&text, Json(3), ctx), FieldError);
}
