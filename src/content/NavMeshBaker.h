#pragma once
// Builds the navigation mesh as part of the scene load: the geometry's sources are dormant
// while the scene is built, so the build waits for the load's end (every source is active
// then, and no Start has run). That keeps the costly build out of the frames the player
// sees. A baker added outside a scene load builds in its Start instead.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"

class NavMeshBaker : public Behaviour {
    TT_COMPONENT(NavMeshBaker)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(settings);
    }
    NavMeshBuildSettings settings;

    NavMeshBaker() = default;

    void Awake() override {
        Ref<NavMeshBaker> self(this);
        listener_ = SceneManager::sceneLoaded.Subscribe([self](Scene&) {
            if (NavMeshBaker* baker = self.Get(); baker && baker->isActiveAndEnabled()) baker->Bake();
        });
    }
    void Start() override {
        if (!baked_) Bake();
    }
    void OnDestroy() override { Unsubscribe(); }

  private:
    void Bake() {
        Unsubscribe();
        baked_ = true;
        NavMesh::Build(settings);
    }
    void Unsubscribe() {
        if (listener_) SceneManager::sceneLoaded.Unsubscribe(listener_);
        listener_ = 0;
    }
    int listener_ = 0;
    bool baked_ = false;
};
