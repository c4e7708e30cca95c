/*
 * Base fixture for menu tests: it empties the shared preferences and scene registry before each
 * test, then loads a scene that builds nothing.
 */
#pragma once
// A headless menu: an engine with tweens, empty preferences and a blank scene.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

class MenuFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tweens = std::make_unique<TweenSystem>();
        PlayerPrefs::Reset();
        SceneManager::ClearRegistry();
        SceneManager::Register("Here", 0, [] {});
        engine->LoadFirstScene("Here");
    }
    void TearDown() override {
        // The tween system is created after the engine starts, so it is released before the engine
        // goes.
        tweens.reset();
        EngineFixture::TearDown();
    }
    static GameObject* Hidden(const char* name) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    std::unique_ptr<TweenSystem> tweens;
};
