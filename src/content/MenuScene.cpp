#include "content/MenuScene.h"

#include <functional>
#include <string>
#include <vector>

#include "boot/LoadSceneAutomatic.h"
#include "boot/SplashScreen.h"
#include "content/AdsObjects.h"
#include "content/MenuStepAdverts.h"
#include "content/DailyRewardPanel.h"
#include "content/DeviceGuards.h"
#include "content/MusicControls.h"
#include "content/Palette.h"
#include "content/RemoteConfigObjects.h"
#include "content/SpinWheelPanel.h"
#include "content/StandLookRegion.h"
#include "content/UiKit.h"
#include "content/VehicleTemplates.h"
#include "content/WeatherCards.h"
#include "content/art/Avatars.h"
#include "content/art/Flags.h"
#include "content/art/Icons.h"
#include "menus/AvatarSelection.h"
#include "menus/CarSelection.h"
#include "menus/ChoiceTabs.h"
#include "menus/CharacterSelection.h"
#include "menus/GunSelection.h"
#include "menus/ItemNamePlate.h"
#include "menus/LevelSelection.h"
#include "menus/MenuCatalog.h"
#include "cameras/CameraOrbitControl.h"
#include "menus/MenuTurntable.h"
#include "menus/ModeSelection.h"
#include "menus/OrbitFraming.h"
#include "menus/Panels_Handler.h"
#include "menus/ProfileSelection.h"
#include "menus/UIManager.h"
#include "menus/ContinuousRotation.h"
#include "menus/ObjectRotation.h"
#include "control/TouchRegionInput.h"
#include "menus/Typewriter.h"
#include "menus/UIClickDetector.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/ProfileData.h"

namespace {
using ui::Place;

constexpr int kLevels = 5;
constexpr int kAvatars = 8;
constexpr int kFlags = 12;
const Color kClear{0, 0, 0, 0};
const Color kCard{0.16f, 0.18f, 0.28f, 0.95f};

// ---- the showroom ------------------------------------------------------------------------

GameObject* Prim(PrimitiveType type, const std::string& name, Color colour, Transform* parent, Vector3 at,
                 Vector3 scale) {
    auto* go = CreatePrimitive(type, name, Material::Create(colour), parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    return go;
}

struct Stand {
    Transform* turntable;
    Transform* target;
    ParticleSystem* particles;
};

// A round stand with a turning top, a camera target above it and a burst of sparks for browsing.
Stand MakeStand(Transform* room, const std::string& name, Vector3 at, float radius, float targetHeight,
                bool spins = true) {
    auto* stand = GameObject::Create(name, room);
    stand->transform()->SetLocalPosition(at);
    Prim(PrimitiveType::Cylinder, "Base", palette::Shadow, stand->transform(), {0, 0.1f, 0},
         {radius * 2, 0.1f, radius * 2});
    auto* top = GameObject::Create("Turntable", stand->transform());
    top->transform()->SetLocalPosition({0, 0.2f, 0});
    if (spins) top->AddComponent<MenuTurntable>();
    Prim(PrimitiveType::Cylinder, "Plate", palette::Concrete, top->transform(), {0, 0.05f, 0},
         {radius * 1.9f, 0.05f, radius * 1.9f});
    auto* target = GameObject::Create("CameraTarget", stand->transform());
    target->transform()->SetLocalPosition({0, targetHeight, 0});
    auto* sparks = GameObject::Create("BrowseParticles", stand->transform())->AddComponent<ParticleSystem>();
    sparks->UsePreset(ParticlePreset::Sparks);
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->duration = 0.3f;
    sparks->transform()->SetLocalPosition({0, 0.3f, 0});
    sparks->emitDirection = Vector3::up();
    return {top->transform(), target->transform(), sparks};
}

GameObject* CharacterModel(Transform* parent, const std::string& name, Color colour) {
    auto* root = GameObject::Create(name, parent);
    Prim(PrimitiveType::Capsule, "Body", colour, root->transform(), {0, 1, 0}, {0.8f, 1, 0.8f});
    Prim(PrimitiveType::Sphere, "Head", {0.95f, 0.8f, 0.65f, 1}, root->transform(), {0, 2.15f, 0},
         {0.5f, 0.5f, 0.5f});
    return root;
}

GameObject* VehicleModel(Transform* parent, const MenuCatalog::Car& car, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    const float w = car.width, h = car.height, l = car.length;
    const float wheel = std::min(0.8f, h * 0.6f);
    Prim(PrimitiveType::Box, "Body", car.colour, root->transform(), {0, wheel * 0.5f + h * 0.3f, 0},
         {w, h * 0.6f, l});
    Prim(PrimitiveType::Box, "Cabin", car.colour * 0.8f, root->transform(), {0, wheel * 0.5f + h * 0.8f, -l * 0.08f},
         {w * 0.85f, h * 0.4f, l * 0.5f});
    // Narrow vehicles are bikes: two wheels in line.
    const bool bike = w < 1;
    const int wheels = bike ? 2 : 4;
    for (int i = 0; i < wheels; ++i) {
        const float x = bike ? 0 : (i % 2 ? 1.0f : -1.0f) * w * 0.5f;
        const float z = (bike ? (i ? -1.0f : 1.0f) : (i < 2 ? 1.0f : -1.0f)) * l * (bike ? 0.4f : 0.33f);
        auto* t = Prim(PrimitiveType::Cylinder, "Wheel" + std::to_string(i), palette::Asphalt, root->transform(),
                       {x, wheel * 0.5f, z}, {wheel, bike ? 0.12f : 0.15f, wheel});
        t->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    }
    return root;
}

GameObject* GunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPosition({0, 1.1f, 0});
    Prim(PrimitiveType::Box, "Barrel", gun.colour, root->transform(), {0, 0, 0}, {0.12f, 0.14f, gun.length});
    Prim(PrimitiveType::Box, "Grip", gun.colour * 0.7f, root->transform(), {0, -0.16f, -gun.length * 0.25f},
         {0.1f, 0.3f, 0.12f});
    return root;
}

GameObject* Showroom() {
    RenderSettings::skybox = SkyMaterial::Night();
    RenderSettings::fog = false;
    RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.52f);
    auto* room = GameObject::Create("MainEnviroment");
    auto* sun = GameObject::Create("Directional Light", room->transform());
    sun->transform()->SetRotation(Quaternion::Euler(45, -35, 0));
    RenderSettings::sun = Ref<Light>(sun->AddComponent<Light>());
    Prim(PrimitiveType::Plane, "Floor", palette::Asphalt, room->transform(), {0, 0, 0}, {6, 1, 4});
    Prim(PrimitiveType::Box, "BackWall", palette::Shadow, room->transform(), {0, 4, 12}, {60, 8, 0.5f});
    Prim(PrimitiveType::Box, "LeftWall", palette::Shadow, room->transform(), {-22, 4, 0}, {0.5f, 8, 24});
    Prim(PrimitiveType::Box, "RightWall", palette::Shadow, room->transform(), {22, 4, 0}, {0.5f, 8, 24});
    Prim(PrimitiveType::Box, "Stripe", palette::Sun, room->transform(), {0, 0.6f, 11.7f}, {60, 0.3f, 0.1f});
    return room;
}

// ---- the canvas --------------------------------------------------------------------------

Ref<UIManager> gMenu;  // the controller the scene's buttons call; replaced on every build

std::function<void()> Call(void (UIManager::*op)()) {
    return [op] {
        if (gMenu) (gMenu.Get()->*op)();
    };
}

// Panels start hidden, so their components wake the first time the controller opens them.
GameObject* Screen(Transform* parent, const std::string& name, const std::string& title, Color background) {
    auto* panel = ui::Panel(parent, name, background);
    panel->SetActive(false);
    ui::Label(panel->transform(), "Title", title, {{0.5f, 1}, {0, -90}, {1200, 120}}, 72, TextAnchor::MiddleCenter,
              palette::Sun);
    return panel;
}

Button* Btn(Transform* parent, const std::string& name, const std::string& label, const Place& place, Color colour,
            std::function<void()> onClick) {
    auto* b = ui::TextButton(parent, name, label, place, colour, std::move(onClick));
    if (auto* image = b->GetComponent<Image>()) {
        image->sprite = Sprites::RoundedRect(20);
        image->type = ImageType::Sliced;
    }
    return b;
}

// The back and next buttons have their own click sounds.
Button* WithClick(Button* button, int clickType) {
    button->gameObject()->AddComponent<UIClickDetector>()->clickType = clickType;
    return button;
}

Button* BackButton(GameObject* panel, std::function<void()> onClick) {
    return WithClick(Btn(panel->transform(), "BackButton", "BACK", {{0, 1}, {170, -90}, {240, 100}}, palette::Shadow,
                         std::move(onClick)),
                     1);
}

Button* NextButton(GameObject* panel, std::function<void()> onClick) {
    return WithClick(Btn(panel->transform(), "NextButton", "NEXT", {{1, 0}, {-200, 100}, {300, 110}}, palette::Grass,
                         std::move(onClick)),
                     2);
}

Image* Picture(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const Place& place) {
    auto* image = ui::Box(parent, name, place, Color::white());
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

Text* CoinReadout(Transform* parent, const std::string& name, const char* icon, Vector2 at) {
    auto* box = ui::Box(parent, name, {{1, 1}, at, {260, 80}}, palette::Panel);
    box->sprite = Sprites::RoundedRect(20);
    box->type = ImageType::Sliced;
    Picture(box->transform(), "Icon", Icons::Get(icon), {{0, 0.5f}, {40, 0}, {60, 60}});
    return ui::Label(box->transform(), "Value", "0", {{0.5f, 0.5f}, {30, 0}, {180, 70}}, 44, TextAnchor::MiddleRight);
}

GameObject* Notice(Transform* parent, const std::string& name, const std::string& text, Color colour) {
    auto* box = ui::Box(parent, name, {{0.5f, 0.5f}, {0, 0}, {900, 180}}, colour);
    box->sprite = Sprites::RoundedRect(24);
    box->type = ImageType::Sliced;
    box->raycastTarget = false;
    ui::Label(box->transform(), "Text", text, {{0.5f, 0.5f}, {0, 0}, {860, 160}}, 52);
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

// A choice button whose first child is its selection mark.
Button* ChoiceButton(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const Place& place,
                     std::function<void()> onClick) {
    auto* go = ui::Node(parent, name, place);
    auto* ring = Picture(go->transform(), "Selected", Sprites::Ring(0.12f), {{0.5f, 0.5f}, {0, 0}, place.size * 1.2f});
    ring->color = palette::Sun;
    ring->gameObject()->SetActive(false);
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// The designer's names for the first twelve flags.
const char* CountryName(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"FR", "France"},  {"DE", "Germany"}, {"IT", "Italy"},   {"ES", "Spain"},
        {"GB", "Britain"}, {"US", "USA"},     {"IE", "Ireland"}, {"BE", "Belgium"},
        {"NL", "Holland"}, {"RU", "Russia"},  {"PL", "Poland"},  {"UA", "Ukraine"}};
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return "";
}

// Four tabs: name and age (with gender), country, avatar and the card's frame. The editor runs
// the tabs, age, gender and Save; the name, country and avatar live in the preference store
// through ProfileSelection, and the card (name, age, avatar, flag, frame) in the saved progress
// through AvatarSelection.
void ProfilePage(GameObject* panel, Text* menuName, Image* menuAvatar) {
    auto* profile = panel->AddComponent<ProfileData>();
    auto* selection = panel->AddComponent<ProfileSelection>();
    auto* card = panel->AddComponent<AvatarSelection>();
    Ref<ProfileData> p(profile);
    Ref<ProfileSelection> ps(selection);
    Ref<AvatarSelection> as(card);
    auto* t = panel->transform();
    const char* tabs[] = {"NAME", "COUNTRY", "AVATAR", "FRAME"};
    for (int i = 0; i < 4; ++i) {
        auto* tab = Btn(t, std::string("Tab") + tabs[i], tabs[i], {{0.5f, 0.8f}, {-540.0f + 360 * i, 0}, {320, 90}},
                        palette::Shadow, [p, i] {
                            if (p) p->btnchangepanel(i);
                        });
        profile->_selectionBtn.push_back(Ref<Image>(tab->GetComponent<Image>()));
    }
    profile->selectedTab = Sprites::RoundedRect(20);
    profile->unselectedTab = Sprites::RoundedRect(8);
    auto page = [&](const char* name) {
        auto* go = ui::Node(t, name, {{0.5f, 0.42f}, {-120, 0}, {1260, 560}});
        profile->Profilepanels.push_back(Ref<GameObject>(go));
        return go->transform();
    };

    auto* namePage = page("NamePage");
    selection->profileNamepanel = Ref<GameObject>(namePage->gameObject());
    ui::Label(namePage, "NameLabel", "YOUR NAME", {{0.5f, 1}, {-250, -60}, {500, 70}}, 40);
    auto* name = UiFactory::CreateInputField(namePage, "NameInput", "Up to 12 letters", {560, 100});
    ui::Rect(name->gameObject())->anchoredPosition = {-250, 120};
    name->onEndEdit.AddListener([as](const std::string& text) {
        if (as) as->GetUserName(text);
    });
    profile->nameInput = Ref<InputField>(name);
    selection->nameField = Ref<InputField>(name);
    card->nameField = Ref<InputField>(name);
    ui::Label(namePage, "AgeLabel", "AGE", {{0.5f, 1}, {300, -60}, {300, 70}}, 40);
    auto* age = UiFactory::CreateInputField(namePage, "AgeInput", "Age", {300, 100});
    age->characterLimit = 3;
    ui::Rect(age->gameObject())->anchoredPosition = {300, 120};
    age->onEndEdit.AddListener([p, as](const std::string& text) {
        if (p) p->SaveAgeOnChangeValue();
        if (as) as->GetUserage(text);
    });
    profile->ageInput = Ref<InputField>(age);
    card->ageField = Ref<InputField>(age);
    auto gender = [&](const char* nm, const char* label, float x, void (ProfileData::*op)()) {
        auto* b = Btn(namePage, nm, label, {{0.5f, 0.5f}, {x, -80}, {300, 100}}, palette::Sky, [p, op] {
            if (p) (p.Get()->*op)();
        });
        auto* tick = Picture(b->transform(), "Tick", Icons::Get("check"), {{1, 1}, {-20, -20}, {50, 50}});
        tick->gameObject()->SetActive(false);
        return b;
    };
    profile->maleBtn = Ref<Button>(gender("MaleButton", "MALE", -170, &ProfileData::MaleBtn));
    profile->femaleBtn = Ref<Button>(gender("FemaleButton", "FEMALE", 170, &ProfileData::FemaleBtn));
    auto* savedName = ui::Label(namePage, "SavedName", "", {{0.5f, 0}, {0, 60}, {800, 70}}, 44,
                                TextAnchor::MiddleCenter, palette::Sun);
    profile->_nametext = Ref<Text>(savedName);
    selection->savedNameText = Ref<Text>(savedName);
    profile->_agetext = Ref<Text>(ui::Label(namePage, "SavedAge", "", {{0.5f, 0}, {0, 10}, {400, 50}}, 32));

    auto* countryPage = page("CountryPage");
    selection->profileCountrypanel = Ref<GameObject>(countryPage->gameObject());
    const auto& codes = Flags::Codes();
    for (int i = 0; i < kFlags; ++i) {
        const std::string code = codes[static_cast<size_t>(i) % codes.size()];
        auto* b = ChoiceButton(countryPage, "Flag_" + code, Flags::Get(code),
                               {{0.5f, 0.5f}, {-525.0f + 210 * (i % 6), i < 6 ? 150.0f : -70.0f}, {170, 110}},
                               [ps, as, i] {
                                   if (ps) ps->selectcountrybtn(i);
                                   if (as) as->SelectFlagSprite(i);
                               });
        auto* label = ui::Label(b->transform(), "CountryName", CountryName(code), {{0.5f, 0}, {0, -30}, {200, 40}}, 26);
        label->raycastTarget = false;
        selection->countryButtons.push_back(Ref<Button>(b));
        selection->countrySelected.push_back(Ref<GameObject>(b->transform()->GetChild(0)->gameObject()));
        selection->countryNames.push_back(Ref<Text>(label));
        card->flagSprites.push_back({Ref<GameObject>(b->gameObject()), {}});
    }
    selection->CSelectedframe = Ref<Image>(Picture(countryPage, "ChosenFlag", nullptr, {{0.5f, 0}, {-150, 40}, {120, 80}}));
    selection->countryNameText =
        Ref<Text>(ui::Label(countryPage, "ChosenCountry", "", {{0.5f, 0}, {40, 40}, {260, 70}}, 40, TextAnchor::MiddleLeft));
    Btn(countryPage, "DoneButton", "OK", {{1, 0}, {-80, 40}, {160, 80}}, palette::Grass, [ps] {
        if (ps) ps->namesavebtn();
    });

    auto* avatarPage = page("AvatarPage");
    for (int i = 0; i < kAvatars; ++i) {
        auto* b = ChoiceButton(avatarPage, "Avatar_" + std::to_string(i), Avatars::Get(i),
                               {{0.5f, 0.5f}, {-450.0f + 300 * (i % 4), i < 4 ? 120.0f : -120.0f}, {180, 180}},
                               [ps, as, i] {
                                   if (ps) ps->selectavaterbtn(i);
                                   if (as) as->SelectAvatar(i);
                               });
        selection->avatarButtons.push_back(Ref<Button>(b));
        selection->avatarSelected.push_back(Ref<GameObject>(b->transform()->GetChild(0)->gameObject()));
        card->avatarSprites.push_back({Ref<GameObject>(b->gameObject()), {}});
    }

    auto* framePage = page("FramePage");
    const Color frameColours[] = {palette::Sun, palette::Concrete, palette::Alert, palette::Sky, palette::Grass,
                                  Color(0.7f, 0.35f, 0.85f)};
    for (int i = 0; i < 6; ++i) {
        Ref<AvatarSelection> c(card);
        auto* b = ChoiceButton(framePage, "Frame_" + std::to_string(i), Sprites::Ring(0.08f + 0.03f * (i % 3)),
                               {{0.5f, 0.5f}, {-450.0f + 300 * (i % 4), i < 4 ? 120.0f : -120.0f}, {170, 170}},
                               [c, i] {
                                   if (c) c->SelectFrame(i);
                               });
        b->GetComponent<Image>()->color = frameColours[i];
        card->frameSprites.push_back(
            {Ref<GameObject>(b->gameObject()), Ref<GameObject>(b->transform()->GetChild(0)->gameObject())});
    }

    // The card: the avatar in its frame, the flag at its corner, name and age below.
    auto* cardBox = ui::Box(t, "ProfileCard", {{1, 0.42f}, {-200, 0}, {300, 440}}, kCard);
    cardBox->sprite = Sprites::RoundedRect(24);
    cardBox->type = ImageType::Sliced;
    Transform* c = cardBox->transform();
    card->avatarImg = Ref<Image>(Picture(c, "CardAvatar", Avatars::Get(0), {{0.5f, 1}, {0, -130}, {180, 180}}));
    auto* frame = Picture(c, "CardFrame", Sprites::Ring(0.08f), {{0.5f, 1}, {0, -130}, {230, 230}});
    frame->color = frameColours[0];
    card->frameImg = Ref<Image>(frame);
    card->flagImg = Ref<Image>(Picture(c, "CardFlag", Flags::Get(codes[0]), {{0.5f, 1}, {85, -215}, {90, 60}}));
    card->nameTxt = Ref<Text>(ui::Label(c, "CardName", "", {{0.5f, 0}, {0, 120}, {280, 60}}, 40));
    card->ageTxt = Ref<Text>(ui::Label(c, "CardAge", "", {{0.5f, 0}, {0, 70}, {280, 50}}, 30));
    selection->DpSelectedframe = card->avatarImg;
    selection->DpSelected = Ref<Image>(menuAvatar);

    auto* back = BackButton(panel, Call(&UIManager::MainMenuPanel));
    profile->backbtn = Ref<GameObject>(back->gameObject());
    Btn(t, "SaveButton", "SAVE", {{1, 0}, {-200, 100}, {300, 110}}, palette::Grass, [p] {
        if (p) p->backmainbtn();
    });

    // The main menu's badge shows the saved name and picture.
    profile->_menunametext = Ref<Text>(menuName);
}

// A loading panel: its bars fill while `scene` loads. The open-world panel loads on a timer
// beside a plain filling bar; the level-mode panel loads when its bar is full.
GameObject* LoadingPanel(Transform* parent, const char* name, const char* title, const char* scene, bool timed) {
    auto* panel = ui::Panel(parent, name, palette::Night);
    panel->SetActive(false);  // the loader starts loading as soon as it is shown
    ui::Label(panel->transform(), "Title", title, {{0.5f, 0.62f}, {0, 0}, {1400, 200}}, 110,
              TextAnchor::MiddleCenter, palette::Sun);
    LoadingBars bars;
    bars.loadingBar = Ref<Image>(ui::FillBar(panel->transform(), "LoadingBar", {{0.5f, 0.3f}, {0, 0}, {1000, 16}},
                                             palette::Shadow, palette::Sky));
    bars._loadingslider = Ref<Image>(ui::FillBar(panel->transform(), "LoadingSlider", {{0.5f, 0.25f}, {0, 0}, {1000, 40}},
                                                 palette::Shadow, palette::Sun));
    bars.loadingText = Ref<Text>(ui::Label(panel->transform(), "LoadingText", "0%", {{0.5f, 0.18f}, {0, 0}, {400, 80}}, 48));
    auto* spinner = ui::Box(panel->transform(), "Spinner", {{0.5f, 0.42f}, {0, 0}, {110, 110}}, palette::Sun);
    spinner->sprite = Icons::Get("coin");
    spinner->raycastTarget = false;
    auto* spin = spinner->gameObject()->AddComponent<ContinuousRotation>();
    spin->rotateX = spin->rotateZ = false;
    spin->rotationSpeed = 180;
    constexpr float kSeconds = 3;
    if (timed) {
        auto* filler = panel->AddComponent<LoadingBarFiller>();
        filler->bars = bars;
        filler->initialDelay = kSeconds;
        auto* loader = panel->AddComponent<LoadSceneAutomatic>();
        loader->sceneToLoadName = scene;
        loader->delayInLoading = kSeconds;
    } else {
        auto* loader = panel->AddComponent<SplashScreen>();
        loader->bars = bars;
        loader->sceneName = scene;
        loader->initialDelay = kSeconds;
    }
    return panel;
}

// The shared look of the three shops: arrows, name, price, bars, buy / unlock / use.
void ShopLayout(GameObject* panel, ItemSelection* shop, std::vector<std::string> names, const char* const statNames[4],
                bool sliders, std::function<void()> next, std::function<void()> prev, std::function<void()> buy,
                std::function<void()> unlock, std::function<void()> use) {
    auto* t = panel->transform();
    Btn(t, "PreviousItemButton", "<", {{0, 0.5f}, {120, 0}, {140, 180}}, palette::Shadow, std::move(prev));
    Btn(t, "NextItemButton", ">", {{1, 0.5f}, {-120, 0}, {140, 180}}, palette::Shadow, std::move(next));
    auto* stats = ui::Box(t, "Stats", {{0, 0.5f}, {450, 0}, {480, 360}}, palette::Panel);
    stats->sprite = Sprites::RoundedRect(24);
    stats->type = ImageType::Sliced;
    for (int i = 0; i < 4; ++i) {
        const float y = 120.0f - 80 * i;
        ui::Label(stats->transform(), std::string(statNames[i]) + "Label", statNames[i],
                  {{0, 0.5f}, {20, y}, {200, 50}, {0, 0.5f}}, 30, TextAnchor::MiddleLeft);
        const Place bar{{0, 0.5f}, {330, y}, {260, 22}};
        if (sliders) {
            auto* s = ui::ValueSlider(stats->transform(), std::string(statNames[i]) + "Bar", bar, 0);
            s->interactable = false;
            shop->bars[static_cast<size_t>(i)].slider = Ref<Slider>(s);
        } else {
            auto* fill = ui::FillBar(stats->transform(), std::string(statNames[i]) + "Bar", bar, palette::Shadow,
                                     palette::Sky);
            fill->SetFillAmount(0);
            shop->bars[static_cast<size_t>(i)].fill = Ref<Image>(fill);
        }
    }
    auto* coinBox = ui::Box(t, "Balance", {{1, 1}, {-170, -90}, {280, 90}}, palette::Panel);
    coinBox->sprite = Sprites::RoundedRect(20);
    coinBox->type = ImageType::Sliced;
    Picture(coinBox->transform(), "Icon", Icons::Get("coin"), {{0, 0.5f}, {45, 0}, {60, 60}});
    shop->ScoreText = Ref<Text>(ui::Label(coinBox->transform(), "ScoreText", "0", {{0.5f, 0.5f}, {30, 0}, {190, 70}},
                                          44, TextAnchor::MiddleRight));
    shop->priceText = Ref<Text>(ui::Label(t, "PriceText", "", {{0.5f, 0}, {0, 250}, {500, 60}}, 44,
                                          TextAnchor::MiddleCenter, palette::Sun));
    shop->buyButton = Ref<GameObject>(Btn(t, "BuyButton", "BUY", {{0.5f, 0}, {-170, 120}, {300, 110}}, palette::Sun,
                                          std::move(buy))->gameObject());
    shop->unlockButton = Ref<GameObject>(Btn(t, "UnlockButton", "WATCH AD", {{0.5f, 0}, {170, 120}, {300, 110}},
                                             palette::Sky, std::move(unlock))->gameObject());
    shop->useButton = Ref<GameObject>(Btn(t, "UseButton", "USE", {{0.5f, 0}, {0, 120}, {340, 110}}, palette::Grass,
                                          std::move(use))->gameObject());
    shop->NotEnoughCash = Ref<GameObject>(Notice(t, "NotEnoughCash", "NOT ENOUGH COINS", palette::Alert));
    auto* plate = ui::Box(t, "NamePlate", {{0.5f, 0}, {0, 340}, {520, 80}}, palette::Panel);
    plate->sprite = Sprites::RoundedRect(20);
    plate->type = ImageType::Sliced;
    auto* name = plate->gameObject()->AddComponent<ItemNamePlate>();
    name->shop = Ref<ItemSelection>(shop);
    name->names = std::move(names);
    name->text = Ref<Text>(ui::Label(plate->transform(), "ItemName", "", {{0.5f, 0.5f}, {0, 0}, {500, 70}}, 46,
                                     TextAnchor::MiddleCenter, palette::Sun));
}

// The display names of a catalogue list, in its order.
const std::string& DisplayName(const MenuCatalog::Character& c) { return c.info.characterName; }
const std::string& DisplayName(const MenuCatalog::Car& c) { return c.info.carName; }
const std::string& DisplayName(const MenuCatalog::Gun& g) { return g.info.gunName; }
template <class Entries>
std::vector<std::string> NamesOf(const Entries& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(DisplayName(e));
    return names;
}

template <class Shop>
std::function<void()> On(Ref<Shop> shop, void (Shop::*op)()) {
    return [shop, op] {
        if (shop) (shop.Get()->*op)();
    };
}
}  // namespace

void BuildMenuScene() {
    const MenuCatalog catalog = MenuCatalog::Load();
    InstallMenuPanelSwitches();
    AddSceneBanners(false);

    // Backdrop and camera.
    auto* room = Showroom();
    // The cars stand as scale models, so the shop's close camera shows a whole car beside its stats.
    constexpr float kShowroomCarScale = 0.62f;
    Stand carStand = MakeStand(room->transform(), "CarStand", {0, 0, 0}, 3.4f * kShowroomCarScale, 0.8f * kShowroomCarScale);
    Stand characterStand = MakeStand(room->transform(), "CharacterStand", {-8, 0, 2}, 1.2f, 1.2f);
    // The gun is turned by hand (a drag on its panel) rather than by the stand.
    Stand gunStand = MakeStand(room->transform(), "GunStand", {8, 0, 2}, 0.9f, 1.1f, false);
    room->SetActive(false);  // the controller shows it once the scene is built

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Skybox;
    // Looking a little down on the stand; a drag off the buttons turns round it.
    camGo->transform()->SetRotation(Quaternion::Euler(16, 0, 0));
    auto* orbit = camGo->AddComponent<CameraOrbitControl>();
    orbit->target = Ref<Transform>(carStand.target);
    orbit->distance = 7;

    ui::EventSystemObject();
    GameObject::Create("Pane_Handle_Next_Pre")->AddComponent<Pane_Handle_Next_Pre>();
    auto* canvas = ui::Canvas("Canvas");
    auto* safe = ui::Node(canvas->transform(), "SafeArea", {});
    ui::Rect(safe)->FillParent();
    safe->AddComponent<SafeAreaFitter>();
    auto* root = safe->transform();

    // The controller waits, inactive, until its panels exist.
    auto* controller = GameObject::Create("UIManager");
    controller->SetActive(false);
    auto* menu = controller->AddComponent<UIManager>();
    gMenu = Ref<UIManager>(menu);
    menu->MainEnviroment = Ref<GameObject>(room);
    menu->orbitControl = Ref<CameraOrbitControl>(orbit);
    menu->playerCarTarget = Ref<Transform>(carStand.target);
    menu->playerCharacterTarget = Ref<Transform>(characterStand.target);
    menu->playerGunTarget = Ref<Transform>(gunStand.target);
    menu->virtualCameras.push_back(Ref<Camera>(cam));
    menu->storeAddress = catalog.storeAddress;
    menu->packageIdentifier = catalog.packageIdentifier;
    menu->developerPageAddress = catalog.developerPageAddress;
    menu->privacyPolicyAddress = catalog.privacyPolicyAddress;

    std::vector<GameObject*> panels(kMenuPanelCount, nullptr);
    auto at = [&](MenuPanel p) -> GameObject*& { return panels[static_cast<size_t>(p)]; };

    // 2: main menu (built before the profile page, whose name read-out lives on it).
    auto* main = at(MenuPanel::MainMenu) = Screen(root, "MainMenuPanel", "TORQUE TOWN", kClear);
    {
        auto* t = main->transform();
        menu->totalCoins = Ref<ScoreCounter>(ui::Counter(CoinReadout(t, "Coins", "coin", {-170, -90})));
        menu->totalGems = Ref<ScoreCounter>(ui::Counter(CoinReadout(t, "Gems", "gem", {-450, -90})));
        Btn(t, "PlayButton", "PLAY", {{0.5f, 0.3f}, {0, 0}, {520, 150}}, palette::Grass,
            Call(&UIManager::ModeSelectionPanel));
        Btn(t, "GunsButton", "GUNS", {{0.5f, 0.3f}, {-420, 0}, {260, 110}}, palette::Sky,
            Call(&UIManager::GunSelectionPanel));
        Btn(t, "FreeCoinsButton", "+500 COINS", {{0.5f, 0.3f}, {420, 0}, {260, 110}}, palette::Sun,
            Call(&UIManager::RewardOnAdComplete));
        const struct {
            const char* name;
            const char* label;
            void (UIManager::*op)();
        } row[] = {{"ProfileButton", "PROFILE", &UIManager::ProfilePanel},
                   {"DailyRewardButton", "DAILY", &UIManager::DailyRewardPanel},
                   {"SpinWheelButton", "SPIN", &UIManager::SpinWheelPanel},
                   {"SettingsButton", "SETTINGS", &UIManager::SettingPanel},
                   {"RateButton", "RATE US", &UIManager::RateUs},
                   {"MoreGamesButton", "MORE GAMES", &UIManager::MoreGames},
                   {"PrivacyButton", "PRIVACY", &UIManager::PolicyPanel},
                   {"ExitButton", "EXIT", &UIManager::ExitPanel}};
        for (int i = 0; i < 8; ++i) {
            auto* b = Btn(t, row[i].name, row[i].label, {{0.5f, 0}, {-805.0f + 230 * i, 90}, {210, 90}},
                          palette::Shadow, Call(row[i].op));
            // One size for the row that fits its longest label, "MORE GAMES", on one line.
            b->transform()->Find("Text")->gameObject()->GetComponent<Text>()->fontSize = 30;
        }
    }
    // The profile page keeps these up to date once it has been opened.
    Text* menuName = ui::Label(main->transform(), "PlayerName", PlayerPrefs::GetString(PrefKeys::SavedName),
                               {{0, 1}, {350, -90}, {420, 70}}, 44, TextAnchor::MiddleLeft);
    const int avatar = PlayerPrefs::GetInt(PrefKeys::Avater);
    Image* menuAvatar = Picture(main->transform(), "PlayerAvatar",
                                Avatars::Get(avatar >= 0 && avatar < kAvatars ? avatar : 0),
                                {{0, 1}, {85, -90}, {100, 100}});

    BuildDailyGift(main->transform());

    // 0: profile.
    auto* profile = at(MenuPanel::Profile) = Screen(root, "ProfilePanel", "PROFILE", palette::Panel);
    ProfilePage(profile, menuName, menuAvatar);

    // 1: daily reward calendar (it leads back to the menu).
    auto* daily = at(MenuPanel::DailyReward) = Screen(root, "DailyRewardPanel", "DAILY REWARD", palette::Panel);
    BuildDailyRewardCalendar(daily);
    auto* dailyBack = BackButton(daily, Call(&UIManager::MainMenuPanel));
    auto* dailyNext = NextButton(daily, Call(&UIManager::MainMenuPanel));
    auto* dailyHandler = daily->AddComponent<Panels_Handler>();
    dailyHandler->placement_Panel = AdPlacement::daily_reward_4;
    dailyHandler->data.Back_button = Ref<Button>(dailyBack);
    dailyHandler->data.Next_Button = Ref<Button>(dailyNext);

    // 3: mode selection.
    auto* modes = at(MenuPanel::ModeSelection) = Screen(root, "ModeSelectionPanel", "CHOOSE A MODE", kClear);
    {
        auto* t = modes->transform();
        auto* modePage = modes->AddComponent<ModeSelection>();
        Ref<ModeSelection> mp(modePage);
        const char* names[] = {"LevelModeButton", "OpenWorldButton"};
        const char* labels[] = {"LEVELS", "OPEN WORLD"};
        for (int m = 0; m < 2; ++m) {
            auto* outline = ui::Box(t, std::string(names[m]) + "Outline", {{0.5f, 0.5f}, {-340.0f + 680 * m, 0}, {600, 400}},
                                    palette::Sun);
            outline->sprite = Sprites::RoundedRect(30);
            outline->type = ImageType::Sliced;
            outline->raycastTarget = false;
            outline->gameObject()->SetActive(false);
            menu->modeSelectionOutline.push_back(Ref<GameObject>(outline->gameObject()));
            Btn(t, names[m], labels[m], {{0.5f, 0.5f}, {-340.0f + 680 * m, 0}, {560, 360}}, m ? palette::Grass : palette::Sky,
                [m, mp] {
                    if (gMenu) gMenu->ModeSelection(m);
                    if (mp) mp->SelectMode(m);
                });
        }
        BackButton(modes, Call(&UIManager::MainMenuPanel));
        auto* next = NextButton(modes, Call(&UIManager::WeatherSelectionPanel));
        next->gameObject()->SetActive(false);
        menu->modeSelectNextBtn = Ref<GameObject>(next->gameObject());
    }

    // 4: level selection.
    auto* levels = at(MenuPanel::LevelSelection) = Screen(root, "LevelSelectionPanel", "CHOOSE A LEVEL", palette::Panel);
    {
        auto* t = levels->transform();
        auto* page = levels->AddComponent<LevelSelection>();
        Ref<LevelSelection> lp(page);
        for (int i = 0; i < kLevels; ++i) {
            auto* go = ui::Node(t, "Level" + std::to_string(i + 1), {{0.5f, 0.5f}, {-680.0f + 340 * i, 0}, {280, 280}});
            auto* face = go->AddComponent<Image>();
            face->sprite = Sprites::RoundedRect(30);
            face->type = ImageType::Sliced;
            face->color = palette::Sky;
            auto* b = go->AddComponent<Button>();
            b->targetGraphic = face;
            b->onClick.AddListener([lp, i] {
                if (lp) lp->SelectLevel(i);
            });
            ui::Label(b->transform(), "Open", std::to_string(i + 1), {{0.5f, 0.5f}, {0, 0}, {260, 260}}, 120);
            auto* lock = ui::Box(b->transform(), "Lock", {{0.5f, 0.5f}, {0, 0}, {280, 280}}, palette::Dim);
            lock->raycastTarget = false;
            Picture(lock->transform(), "Icon", Icons::Get("lock"), {{0.5f, 0.5f}, {0, 0}, {120, 120}});
            auto* mark = Picture(b->transform(), "Selected", Sprites::Ring(0.06f), {{0.5f, 0.5f}, {0, 0}, {320, 320}});
            mark->color = palette::Sun;
            mark->gameObject()->SetActive(false);
            page->levelButtons.push_back(Ref<GameObject>(b->gameObject()));
            page->levelSelected.push_back(Ref<GameObject>(mark->gameObject()));
        }
        BackButton(levels, Call(&UIManager::WeatherSelectionPanel));
        auto* next = NextButton(levels, Call(&UIManager::CarSelectionPanel));
        next->gameObject()->SetActive(false);
        page->nextBtn = Ref<GameObject>(next->gameObject());
    }

    // 5: weather cards (filled below, once the no-video notice exists; Next follows the mode's branch).
    auto* weather = at(MenuPanel::WeatherSelection) = Screen(root, "WeatherSelectionPanel", "WEATHER", palette::Panel);
    auto* weatherBack = BackButton(weather, Call(&UIManager::ModeSelectionPanel));
    auto* weatherNext = NextButton(weather, Call(&UIManager::OnSelectWeather));
    menu->weatherSelectNextBtn = Ref<GameObject>(weatherNext->gameObject());
    auto* weatherHandler = weather->AddComponent<Panels_Handler>();
    weatherHandler->placement_Panel = AdPlacement::weather_sel_ad_7;
    weatherHandler->data.Back_button = Ref<Button>(weatherBack);
    weatherHandler->data.Next_Button = Ref<Button>(weatherNext);

    // 6: guns.
    auto* gunPanel = at(MenuPanel::GunSelection) = Screen(root, "GunSelectionPanel", "GUNS", kClear);
    {
        auto* shop = gunPanel->AddComponent<GunSelection>();
        Ref<GunSelection> s(shop);
        auto* stand = GameObject::Create("GunsMainObject", gunStand.turntable);
        for (size_t i = 0; i < catalog.guns.size(); ++i) {
            GunInfo info = catalog.guns[i].info;
            info.gunPrefab = Ref<GameObject>(GunModel(stand->transform(), catalog.guns[i], "Gun" + std::to_string(i)));
            info.gunPrefab->SetActive(false);
            shop->guns.push_back(std::move(info));
        }
        stand->SetActive(false);  // shown with its panel
        shop->GunsMainObject = Ref<GameObject>(stand);
        shop->gunParticle = Ref<ParticleSystem>(gunStand.particles);
        const char* stats[] = {"ACCURACY", "FIRE RATE", "DAMAGE", "RANGE"};
        ShopLayout(gunPanel, shop, NamesOf(catalog.guns), stats, true, On(s, &GunSelection::SelectNextGun), On(s, &GunSelection::SelectPreviousGun),
                   On(s, &GunSelection::UnlockGun), On(s, &GunSelection::UnlockGunWithAd), On(s, &GunSelection::UseTheGun));
        shop->comingSoon = Ref<GameObject>(Notice(gunPanel->transform(), "ComingSoon", "COMING SOON", palette::Shadow));
        shop->comingSoon->GetComponent<RectTransform>()->anchoredPosition = {0, -340};
        BackButton(gunPanel, Call(&UIManager::MainMenuPanel));
        stand->AddComponent<ObjectRotation>()->TouchRegion = Ref<TouchRegionInput>(AddStandDragRegion(gunPanel));
    }

    // 7: vehicles.
    auto* carPanel = at(MenuPanel::CarSelection) = Screen(root, "CarSelectionPanel", "VEHICLES", kClear);
    {
        auto* shop = carPanel->AddComponent<CarSelection>();
        Ref<CarSelection> s(shop);
        auto* stand = GameObject::Create("CarsMainObject", carStand.turntable);
        stand->transform()->SetLocalScale(Vector3::one() * kShowroomCarScale);
        for (size_t i = 0; i < catalog.cars.size(); ++i) {
            CarInfo info = catalog.cars[i].info;
            ShowTuningInBars(info);
            info.carPrefab =
                Ref<GameObject>(VehicleModel(stand->transform(), catalog.cars[i], "Vehicle" + std::to_string(i)));
            // The first vehicle stands in the showroom until the shop is first opened.
            info.carPrefab->SetActive(i == 0);
            shop->cars.push_back(std::move(info));
        }
        shop->CarsMainObject = Ref<GameObject>(stand);
        shop->carBelowParticles = Ref<ParticleSystem>(carStand.particles);
        const char* stats[] = {"SPEED", "BRAKE", "POWER", "ENGINE"};
        ShopLayout(carPanel, shop, NamesOf(catalog.cars), stats, false, On(s, &CarSelection::SelectNextCar), On(s, &CarSelection::SelectPreviousCar),
                   On(s, &CarSelection::UnlockCar), On(s, &CarSelection::UnlockCarWithAd), On(s, &CarSelection::UseTheCar));
        BackButton(carPanel, Call(&UIManager::OnClickCarSelectionBack));
        AddStandLookRegion(carPanel, orbit);
    }

    // 8: characters.
    auto* charPanel = at(MenuPanel::CharacterSelection) = Screen(root, "CharacterSelectionPanel", "CHARACTERS", kClear);
    {
        auto* shop = charPanel->AddComponent<CharacterSelection>();
        Ref<CharacterSelection> s(shop);
        auto* stand = GameObject::Create("CharactersMainObject", characterStand.turntable);
        for (size_t i = 0; i < catalog.characters.size(); ++i) {
            CharacterInfo info = catalog.characters[i].info;
            info.characterPrefab = Ref<GameObject>(
                CharacterModel(stand->transform(), "Character" + std::to_string(i + 1), catalog.characters[i].colour));
            info.characterPrefab->SetActive(false);
            shop->characters.push_back(std::move(info));
        }
        stand->SetActive(false);  // shown with its panel
        shop->CharactersMainObject = Ref<GameObject>(stand);
        shop->charParticle = Ref<ParticleSystem>(characterStand.particles);
        const char* stats[] = {"SPEED", "POWER", "HEALTH", "STRENGTH"};
        ShopLayout(charPanel, shop, NamesOf(catalog.characters), stats, false, On(s, &CharacterSelection::SelectNextCharacter),
                   On(s, &CharacterSelection::SelectPreviousCharacter), On(s, &CharacterSelection::UnlockCharacter),
                   On(s, &CharacterSelection::UnlockCharacterWithAd), On(s, &CharacterSelection::UseTheCharacter));
        BackButton(charPanel, Call(&UIManager::CarSelectionPanel));
        AddStandLookRegion(charPanel, orbit);
    }
    // The shops show their item to the right of the stats and above the name.
    // A standing character is tall: it keeps to the middle of the screen's height.
    for (auto [shopPanel, at] : {std::pair{gunPanel, Vector2(0.26f, 0.12f)}, std::pair{carPanel, Vector2(0.26f, 0.12f)},
                                 std::pair{charPanel, Vector2(0.3f, 0)}}) {
        auto* framing = shopPanel->AddComponent<OrbitFraming>();
        framing->orbit = Ref<CameraOrbitControl>(orbit);
        framing->framing = at;
    }

    // 9: exit confirmation.
    auto* exitPanel = at(MenuPanel::Exit) = Screen(root, "ExitPanel", "QUIT TORQUE TOWN?", palette::Panel);
    Btn(exitPanel->transform(), "YesButton", "QUIT", {{0.5f, 0.45f}, {-220, 0}, {360, 130}}, palette::Alert,
        Call(&UIManager::ExitFromGame));
    Btn(exitPanel->transform(), "NoButton", "STAY", {{0.5f, 0.45f}, {220, 0}, {360, 130}}, palette::Grass,
        Call(&UIManager::MainMenuPanel));

    // 10: settings.
    auto* settings = at(MenuPanel::Settings) = Screen(root, "SettingsPanel", "SETTINGS", palette::Panel);
    {
        auto* t = settings->transform();
        auto* gs = settings->AddComponent<GameSettings>();
        Ref<GameSettings> g(gs);
        ui::Label(t, "MusicLabel", "MUSIC", {{0.5f, 0.68f}, {-420, 0}, {300, 70}}, 44, TextAnchor::MiddleLeft);
        auto* music = ui::ValueSlider(t, "MusicSlider", {{0.5f, 0.68f}, {150, 0}, {700, 40}}, 1);
        music->onValueChanged.AddListener([g](float v) {
            if (g) g->GetMusicValueFromSlider(v);
        });
        ui::Label(t, "SfxLabel", "EFFECTS", {{0.5f, 0.54f}, {-420, 0}, {300, 70}}, 44, TextAnchor::MiddleLeft);
        auto* sfx = ui::ValueSlider(t, "SfxSlider", {{0.5f, 0.54f}, {150, 0}, {700, 40}}, 1);
        sfx->onValueChanged.AddListener([g](float v) {
            if (g) g->GetSFXValueFromSlider(v);
        });
        gs->musicSlider = Ref<Slider>(music);
        gs->sfxSlider = Ref<Slider>(sfx);
        menu->bgMusicSlider = Ref<Slider>(music);
        menu->bgSfxSlider = Ref<Slider>(sfx);
        auto* choice = settings->AddComponent<ChoiceTabs>();
        choice->chosenColour = palette::Sun;
        choice->plainColour = palette::Shadow;
        Ref<ChoiceTabs> c(choice);
        ui::Label(t, "GraphicsLabel", "GRAPHICS", {{0.5f, 0.36f}, {-420, 80}, {300, 60}}, 36, TextAnchor::MiddleLeft);
        const char* tabs[] = {"LOW", "MEDIUM", "HIGH"};
        for (int i = 0; i < 3; ++i) {
            auto* b = Btn(t, std::string("Graphics") + tabs[i], tabs[i], {{0.5f, 0.36f}, {-380.0f + 380 * i, 0}, {340, 110}},
                          palette::Shadow, [g, c, i] {
                              if (g) g->OnClickGraphicButton(i);
                              if (c) c->Choose(i);
                          });
            auto* hover = Picture(b->transform(), "Selected", Sprites::Ring(0.05f), {{0.5f, 0.5f}, {0, 0}, {360, 130}});
            hover->color = Color(1, 1, 1, 0.35f);
            gs->graphicsTabs.push_back({Ref<GameObject>(hover->gameObject())});
            choice->tabs.push_back({Ref<Image>(b->GetComponent<Image>()), Ref<GameObject>(hover->gameObject())});
        }
        BuildMusicControls(t);
        BackButton(settings, Call(&UIManager::MainMenuPanel));
    }

    // 11: privacy policy.
    auto* policy = at(MenuPanel::Policy) = Screen(root, "PolicyPanel", "PRIVACY POLICY", palette::Panel);
    ui::Label(policy->transform(), "Info",
              "Torque Town keeps your progress on this device.\nRead the full policy online.",
              {{0.5f, 0.55f}, {0, 0}, {1500, 240}}, 44)
        ->gameObject()
        ->AddComponent<Typewriter>();
    Btn(policy->transform(), "ReadButton", "READ ONLINE", {{0.5f, 0.3f}, {-230, 0}, {400, 120}}, palette::Sky,
        Call(&UIManager::PrivacyPolicy));
    Btn(policy->transform(), "AcceptButton", "OK", {{0.5f, 0.3f}, {230, 0}, {400, 120}}, palette::Grass,
        Call(&UIManager::MainMenuPanel));

    // 12: spin wheel (filled below, once the no-video notice exists).
    auto* spin = at(MenuPanel::SpinWheel) = Screen(root, "SpinWheelPanel", "SPIN WHEEL", palette::Panel);
    BackButton(spin, Call(&UIManager::MainMenuPanel));
    NextButton(spin, Call(&UIManager::MainMenuPanel));

    // 13, 14: the loading panels.
    at(MenuPanel::LoadingLevelMode) = LoadingPanel(root, "LevelModeLoadingPanel", "LEVEL MODE", "Gameplay", false);
    at(MenuPanel::LoadingOpenWorld) = LoadingPanel(root, "OpenWorldLoadingPanel", "OPEN WORLD", "OpenWorld", true);

    menu->adNotAvailable = Ref<GameObject>(Notice(root, "AdNotAvailable", "NO VIDEO AVAILABLE RIGHT NOW", palette::Alert));
    {
        Ref<GameObject> notice = menu->adNotAvailable;
        auto* close = notice->AddComponent<Button>();
        close->onClick.AddListener([notice] {
            if (notice) notice->SetActive(false);
        });
        notice->GetComponent<Image>()->raycastTarget = true;
    }

    BuildWeatherCards(weather, room->transform(), weatherNext->gameObject(), menu->adNotAvailable.Get());
    BuildSpinWheelPanel(spin, menu->adNotAvailable.Get());

    for (auto* p : panels) {
        p->SetActive(false);
        menu->uiPanels.push_back(Ref<GameObject>(p));
    }
    AddMenuStepAdverts(root);
    controller->SetActive(true);
    BuildNoInternetGuard();
}
