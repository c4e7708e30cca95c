/*
 * Checks how slash-separated paths find objects in the loaded scene and among kept objects, and
 * what error text a failed lookup leaves. The one test changes a single scene step by step, so
 * later checks depend on what was destroyed and created before them.
 */
#include <gtest/gtest.h>

#include "app/automation/ObjectPath.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using ScriptObjectPath = EngineFixture;

TEST_F(ScriptObjectPath, KeptInactiveFoundDestroyedAndTemplatesNot) {
    SceneManager::Register("PathTestScene", 92, [] {
        auto* canvas = GameObject::Create("Canvas");
        auto* panel = GameObject::Create("Panel", canvas->transform());
        GameObject::Create("Back", panel->transform())->SetActive(false);
    });
    auto* music = GameObject::Create("Music");
    GameObject::Create("Track", music->transform());
    DontDestroyOnLoad(music);
    // The template shares its name with the scene's inactive button, so a lookup that counted
    // templates would find two.
    GameObject::CreateTemplate("Back");
    ASSERT_TRUE(engine->LoadFirstScene("PathTestScene"));

    std::string error;
    GameObject* back = FindByPath("Canvas/Panel/Back", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(FindByPath("Back", error), back) << "inactive objects count, templates do not";
    EXPECT_EQ(PathOf(back), "Canvas/Panel/Back");
    EXPECT_NE(FindByPath("Music/Track", error), nullptr) << "kept objects are roots too: " << error;

    Destroy(back);
    // The object is looked up again only after a step has let the destruction take effect.
    Step();
    EXPECT_EQ(FindByPath("Canvas/Panel/Back", error), nullptr);
    EXPECT_EQ(error, "'Canvas/Panel/Back' not found: 'Canvas/Panel' has no child 'Back'");

    GameObject::Create("Panel", FindByPath("Canvas", error)->transform());
    // Both panels now have the same path, so FindAllByPath and an index are needed to give each
    // its own child. FindByPath accepts only a single match.
    GameObject::Create("Back", FindAllByPath("Canvas/Panel")[1]->transform());
    GameObject::Create("Back", FindAllByPath("Canvas/Panel")[0]->transform());
    EXPECT_EQ(FindAllByPath("Canvas/Panel/Back").size(), 2u) << "duplicate names are walked on every branch";
    EXPECT_EQ(FindByPath("Canvas/Panel/Back", error), nullptr);
    EXPECT_NE(error.find("is ambiguous: 2 objects match"), std::string::npos) << error;
}
