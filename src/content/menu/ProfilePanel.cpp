/*
 * Builds the profile editor: four tabs with their pages, and a card beside them that previews the
 * choices. Three components on the panel share the work, and the builders here fill their fields
 * and lists with the widgets as they create them. A tap on a choice passes its index to the
 * components concerned, so each list must be filled in the order of those indices. The pages are
 * built in the order of the tabs, and the card comes last because it links the selection component
 * to pictures on the card and on the main menu.
 */
#include <string>

#include "content/Palette.h"
#include "content/art/Avatars.h"
#include "content/art/Flags.h"
#include "content/art/Icons.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/AvatarSelection.h"
#include "menus/ProfileSelection.h"
#include "menus/UIManager.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"
#include "progress/ProfileData.h"

// Four tabs: name and age (with gender), country, avatar and the card's frame. The editor runs
// the tabs, age, gender and Save; the name, country and avatar live in the preference store
// through ProfileSelection, and the card (name, age, avatar, flag, frame) in the saved progress
// through AvatarSelection.

using namespace menuui;

namespace {
constexpr int kFlags = 12;
const Color kCard{0.16f, 0.18f, 0.28f, 0.95f};
// One colour for each frame button, looked up by the button's index; the loop in FramePage runs to
// 6 and must not pass the end of this list.
const Color kFrameColours[] = {palette::Sun,   palette::Concrete, palette::Alert,
                               palette::Sky,   palette::Grass,    Color(0.7f, 0.35f, 0.85f)};

// The three components the pages fill in, on the panel.
struct Profile {
    Transform* panel;
    ProfileData* data;
    ProfileSelection* selection;
    AvatarSelection* card;
};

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

void Tabs(const Profile& pr) {
    Ref<ProfileData> p(pr.data);
    const char* tabs[] = {"NAME", "COUNTRY", "AVATAR", "FRAME"};
    // The index i ties together the tab, its image in _selectionBtn and the page at the same place
    // in Profilepanels. The four tabs stand 360 apart, at x = -540, -180, 180 and 540.
    for (int i = 0; i < 4; ++i) {
        auto* tab = RoundButton(pr.panel, std::string("Tab") + tabs[i], tabs[i],
                                {{0.5f, 0.8f}, {-540.0f + 360 * i, 0}, {320, 90}}, palette::Shadow, [p, i] {
                                    if (p) p->btnchangepanel(i);
                                });
        pr.data->_selectionBtn.push_back(Ref<Image>(tab->GetComponent<Image>()));
    }
    pr.data->selectedTab = Sprites::RoundedRect(20);
    pr.data->unselectedTab = Sprites::RoundedRect(8);
}

// One tab's page; the editor shows one at a time.
Transform* Page(const Profile& pr, const char* name) {
    auto* go = ui::Node(pr.panel, name, {{0.5f, 0.42f}, {-120, 0}, {1260, 560}});
    pr.data->Profilepanels.push_back(Ref<GameObject>(go));
    return go->transform();
}

void NamePage(const Profile& pr) {
    Ref<ProfileData> p(pr.data);
    Ref<AvatarSelection> as(pr.card);
    auto* page = Page(pr, "NamePage");
    pr.selection->profileNamepanel = Ref<GameObject>(page->gameObject());
    ui::Label(page, "NameLabel", "YOUR NAME", {{0.5f, 1}, {-250, -60}, {500, 70}}, 40);
    auto* name = UiFactory::CreateInputField(page, "NameInput", "Up to 12 letters", {560, 100});
    ui::Rect(name->gameObject())->anchoredPosition = {-250, 120};
    // The finished text goes to the card component alone; the other two components only receive a
    // reference to the field below.
    name->onEndEdit.AddListener([as](const std::string& text) {
        if (as) as->GetUserName(text);
    });
    pr.data->nameInput = Ref<InputField>(name);
    pr.selection->nameField = Ref<InputField>(name);
    pr.card->nameField = Ref<InputField>(name);
    ui::Label(page, "AgeLabel", "AGE", {{0.5f, 1}, {300, -60}, {300, 70}}, 40);
    auto* age = UiFactory::CreateInputField(page, "AgeInput", "Age", {300, 100});
    age->characterLimit = 3;
    ui::Rect(age->gameObject())->anchoredPosition = {300, 120};
    // One edit feeds two components: the editor's save method takes no argument, and the card is
    // given the text itself.
    age->onEndEdit.AddListener([p, as](const std::string& text) {
        if (p) p->SaveAgeOnChangeValue();
        if (as) as->GetUserage(text);
    });
    pr.data->ageInput = Ref<InputField>(age);
    pr.card->ageField = Ref<InputField>(age);
    // Builds a gender button with its hidden tick. The helper captures by reference because it
    // runs only while the page is being built; the click handler inside copies p and op, since it
    // runs long after.
    auto gender = [&](const char* nm, const char* label, float x, void (ProfileData::*op)()) {
        auto* b = RoundButton(page, nm, label, {{0.5f, 0.5f}, {x, -80}, {300, 100}}, palette::Sky, [p, op] {
            if (p) (p.Get()->*op)();
        });
        auto* tick = Picture(b->transform(), "Tick", Icons::Get("check"), {{1, 1}, {-20, -20}, {50, 50}});
        tick->gameObject()->SetActive(false);
        return b;
    };
    pr.data->maleBtn = Ref<Button>(gender("MaleButton", "MALE", -170, &ProfileData::MaleBtn));
    pr.data->femaleBtn = Ref<Button>(gender("FemaleButton", "FEMALE", 170, &ProfileData::FemaleBtn));
    auto* savedName =
        ui::Label(page, "SavedName", "", {{0.5f, 0}, {0, 60}, {800, 70}}, 44, TextAnchor::MiddleCenter, palette::Sun);
    // The editor and the selection component share this one label, so a change made through either
    // shows in the same place.
    pr.data->_nametext = Ref<Text>(savedName);
    pr.selection->savedNameText = Ref<Text>(savedName);
    pr.data->_agetext = Ref<Text>(ui::Label(page, "SavedAge", "", {{0.5f, 0}, {0, 10}, {400, 50}}, 32));
}

void CountryPage(const Profile& pr) {
    Ref<ProfileSelection> ps(pr.selection);
    Ref<AvatarSelection> as(pr.card);
    auto* page = Page(pr, "CountryPage");
    pr.selection->profileCountrypanel = Ref<GameObject>(page->gameObject());
    const auto& codes = Flags::Codes();
    for (int i = 0; i < kFlags; ++i) {
        // The remainder wraps round to the first codes if there are fewer than twelve, which keeps
        // the index in range; the list must hold at least one code.
        const std::string code = codes[static_cast<size_t>(i) % codes.size()];
        auto* b = ChoiceButton(page, "Flag_" + code, Flags::Get(code),
                               {{0.5f, 0.5f}, {-525.0f + 210 * (i % 6), i < 6 ? 150.0f : -70.0f}, {170, 110}},
                               [ps, as, i] {
                                   // Both components get the same index, so countryButtons and
                                   // flagSprites have to stay in step.
                                   if (ps) ps->selectcountrybtn(i);
                                   if (as) as->SelectFlagSprite(i);
                               });
        // Added after the button is complete, so the selection mark remains child 0 for the lookup
        // below.
        auto* label = ui::Label(b->transform(), "CountryName", CountryName(code), {{0.5f, 0}, {0, -30}, {200, 40}}, 26);
        label->raycastTarget = false;
        pr.selection->countryButtons.push_back(Ref<Button>(b));
        pr.selection->countrySelected.push_back(Ref<GameObject>(b->transform()->GetChild(0)->gameObject()));
        pr.selection->countryNames.push_back(Ref<Text>(label));
        // The second member stays empty here, as the mark was given to countrySelected; FramePage
        // fills both because only the card component handles frames.
        pr.card->flagSprites.push_back({Ref<GameObject>(b->gameObject()), {}});
    }
    // Starts without a sprite, as no flag has been picked while the panel is being built.
    pr.selection->CSelectedframe = Ref<Image>(Picture(page, "ChosenFlag", nullptr, {{0.5f, 0}, {-150, 40}, {120, 80}}));
    pr.selection->countryNameText =
        Ref<Text>(ui::Label(page, "ChosenCountry", "", {{0.5f, 0}, {40, 40}, {260, 70}}, 40, TextAnchor::MiddleLeft));
    RoundButton(page, "DoneButton", "OK", {{1, 0}, {-80, 40}, {160, 80}}, palette::Grass, [ps] {
        if (ps) ps->namesavebtn();
    });
}

// Two rows of four.
ui::Place GridPlace(int i, float size) {
    return {{0.5f, 0.5f}, {-450.0f + 300 * (i % 4), i < 4 ? 120.0f : -120.0f}, {size, size}};
}

void AvatarPage(const Profile& pr) {
    Ref<ProfileSelection> ps(pr.selection);
    Ref<AvatarSelection> as(pr.card);
    auto* page = Page(pr, "AvatarPage");
    for (int i = 0; i < kMenuAvatars; ++i) {
        // As with the flags, one tap informs both the selection component and the card, and i must
        // match the position in each list filled below.
        auto* b = ChoiceButton(page, "Avatar_" + std::to_string(i), Avatars::Get(i), GridPlace(i, 180), [ps, as, i] {
            if (ps) ps->selectavaterbtn(i);
            if (as) as->SelectAvatar(i);
        });
        pr.selection->avatarButtons.push_back(Ref<Button>(b));
        pr.selection->avatarSelected.push_back(Ref<GameObject>(b->transform()->GetChild(0)->gameObject()));
        pr.card->avatarSprites.push_back({Ref<GameObject>(b->gameObject()), {}});
    }
}

void FramePage(const Profile& pr) {
    Ref<AvatarSelection> as(pr.card);
    auto* page = Page(pr, "FramePage");
    for (int i = 0; i < 6; ++i) {
        // The ring value repeats every three frames, 0.08, 0.11, 0.14, so frames 0 and 3 share a
        // shape and differ by colour alone.
        auto* b = ChoiceButton(page, "Frame_" + std::to_string(i), Sprites::Ring(0.08f + 0.03f * (i % 3)),
                               GridPlace(i, 170), [as, i] {
                                   if (as) as->SelectFrame(i);
                               });
        b->GetComponent<Image>()->color = kFrameColours[i];
        pr.card->frameSprites.push_back(
            {Ref<GameObject>(b->gameObject()), Ref<GameObject>(b->transform()->GetChild(0)->gameObject())});
    }
}

// The card: the avatar in its frame, the flag at its corner, name and age below.
void Card(const Profile& pr, Image* menuAvatar) {
    AvatarSelection* card = pr.card;
    Transform* c = Rounded(pr.panel, "ProfileCard", {{1, 0.42f}, {-200, 0}, {300, 440}}, kCard, 24)->transform();
    // The card starts with avatar 0, frame 0 and the first flag, the same pictures that index 0
    // has on the pages.
    card->avatarImg = Ref<Image>(Picture(c, "CardAvatar", Avatars::Get(0), {{0.5f, 1}, {0, -130}, {180, 180}}));
    // Centred on the same point as the avatar but 230 wide against 180, which leaves the ring 25
    // units beyond the picture on each side.
    auto* frame = Picture(c, "CardFrame", Sprites::Ring(0.08f), {{0.5f, 1}, {0, -130}, {230, 230}});
    frame->color = kFrameColours[0];
    card->frameImg = Ref<Image>(frame);
    card->flagImg =
        Ref<Image>(Picture(c, "CardFlag", Flags::Get(Flags::Codes()[0]), {{0.5f, 1}, {85, -215}, {90, 60}}));
    card->nameTxt = Ref<Text>(ui::Label(c, "CardName", "", {{0.5f, 0}, {0, 120}, {280, 60}}, 40));
    card->ageTxt = Ref<Text>(ui::Label(c, "CardAge", "", {{0.5f, 0}, {0, 70}, {280, 50}}, 30));
    // Copies the reference set above, so avatarImg has to be assigned first; otherwise the
    // selection component would get an empty one.
    pr.selection->DpSelectedframe = card->avatarImg;
    pr.selection->DpSelected = Ref<Image>(menuAvatar);
}
}  // namespace

GameObject* BuildProfilePanel(Transform* root, const MainPanel& main) {
    auto* panel = Screen(root, "ProfilePanel", "PROFILE", palette::Panel);
    // The three components are added before any page is built, because the pages write into their
    // lists and bind click handlers to them.
    const Profile pr{panel->transform(), panel->AddComponent<ProfileData>(), panel->AddComponent<ProfileSelection>(),
                     panel->AddComponent<AvatarSelection>()};
    // Keep the four page calls in the order name, country, avatar, frame, matching the labels in
    // Tabs; swapping two of them would make their tabs open each other's page.
    Tabs(pr);
    NamePage(pr);
    CountryPage(pr);
    AvatarPage(pr);
    FramePage(pr);
    Card(pr, main.playerAvatar);
    auto* back = BackButton(panel, Call(&UIManager::MainMenuPanel));
    // The editor also holds the Back button's object, although the click itself goes to the
    // controller.
    pr.data->backbtn = Ref<GameObject>(back->gameObject());
    Ref<ProfileData> p(pr.data);
    RoundButton(pr.panel, "SaveButton", "SAVE", {{1, 0}, {-200, 100}, {300, 110}}, palette::Grass, [p] {
        if (p) p->backmainbtn();
    });
    // The main menu's badge shows the saved name and picture.
    pr.data->_menunametext = Ref<Text>(main.playerName);
    return panel;
}
